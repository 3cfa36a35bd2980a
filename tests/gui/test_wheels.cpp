// The generator dialog of the systems tab: a system generated, shown with its guarantees and
// odds, and saved as the local system that system play then finds.
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/fileio.h"
#include "gui/main/mainwindow.h"
#include "gui/systems/wheeldialog.h"
#include "guitest.h"
#include "standin/web_standin.h"
#include "stakes/systemplay.h"
#include "ui_wheeldialog.h"
#include "wheels/wheel.h"

using namespace kavrin;
using namespace kavrin::gui;

class WheelsTest : public QObject {
  Q_OBJECT
 private slots:
  void generatedSystemIsShownAndSaved();
};

void WheelsTest::generatedSystemIsShownAndSaved() {
  test::DataFolder folder;
  QTemporaryDir site;
  WriteFileAtomic(site.filePath(QStringLiteral("service/sys_getlist.xml")).toStdString(), "<result></result>");
  standin::WebStandIn server(site.path().toStdString());
  test::ScriptedUser user;
  auto window = StartWindow(folder);
  QVERIFY(window);
  window->Main().Network.SystemsSite = server.Address();
  QVERIFY(test::Trigger(*window, "SystemsOn"));

  QString summary, saveCaption;
  int coverageRows = 0, oddsRows = 0;
  QStringList twoOfTwo;
  user.dialogs.push_back([&](QDialog& dialog) {
    auto* wheels = qobject_cast<WheelDialog*>(&dialog);
    if (!wheels) return int(QDialog::Rejected);
    Ui::WheelDialog& form = wheels->Form();
    form.edNumbers->setValue(8);
    form.edP->setValue(2);
    form.edT->setValue(2);
    form.edSeconds->setValue(5);
    QTest::mouseClick(form.btGenerate, Qt::LeftButton);
    summary = form.lbSummary->text();
    saveCaption = form.btSaveSystem->text();
    coverageRows = form.tbCoverage->rowCount();
    oddsRows = form.tbOdds->rowCount();
    for (int c = 0; c < form.tbCoverage->columnCount(); ++c) twoOfTwo << form.tbCoverage->item(5, c)->text();
    QTest::mouseClick(form.btSaveSystem, Qt::LeftButton);
    QTest::mouseClick(form.btClose, Qt::LeftButton);
    return dialog.result();
  });
  QVERIFY(test::Trigger(*window, "SystemsGenerate"));
  QVERIFY(user.dialogs.empty());
  // C(8,5,2) = 4 meets the Schönheim bound, so the search ends at once.
  QVERIFY2(summary.contains(QStringLiteral("комбинаций: 4, нижняя граница: 4")), qPrintable(summary));
  QCOMPARE(saveCaption, QStringLiteral("Сохранить как систему для 8 чисел"));
  QCOMPARE(coverageRows, 15);
  QCOMPARE(oddsRows, 10);
  // The percentage is written with the user's decimal separator.
  QCOMPARE(twoOfTwo.size(), 5);
  QCOMPARE(twoOfTwo[0], QStringLiteral("2/2"));
  QCOMPARE(twoOfTwo[1], QStringLiteral("28"));
  QCOMPARE(twoOfTwo[2], QStringLiteral("28"));
  QVERIFY(twoOfTwo[3].startsWith(QStringLiteral("100")));
  QCOMPARE(twoOfTwo[4], QStringLiteral("да"));

  const std::string saved = folder.File("Systems/5-08-0_0000.dat");
  QVERIFY(FileExists(saved));
  const TWheel wheel = ParseWheel(ReadFileBytes(saved), 8);
  QCOMPARE(wheel.Blocks.size(), size_t{4});
  QVERIFY(WheelHolds(wheel, {2, 2}));
  QCOMPARE(FindSystemFile(folder.File(SystemsFolderName), 8).value_or(""), saved);
}

QTEST_MAIN(WheelsTest)
#include "test_wheels.moc"
