// The dialogs of the window, driven through their real widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "core/csvpreview.h"
#include "core/format.h"
#include "core/libversions.h"
#include "gui/archive/csvimportdialog.h"
#include "gui/archive/drawdialog.h"
#include "gui/common/filedialogs.h"
#include "gui/common/graphwindow.h"
#include "gui/common/messageboxes.h"
#include "gui/common/qttext.h"
#include "gui/help/aboutdialog.h"
#include "gui/help/greetingdialog.h"
#include "gui/main/application.h"
#include "gui/script/propertiesdialog.h"
#include "gui/settings/configdialog.h"
#include "gui/settings/proxydialog.h"
#include "gui/settings/shreddingdialog.h"
#include "gui/settings/useridentitydialog.h"
#include "guitest.h"

using namespace kavrin;
using namespace kavrin::gui;

class DialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void standardButtonsAreRussian();
  void messageBoxesShowOutsideTextEscapedAndPlain();
  void drawDialogRefusesInvalidNumbers_data();
  void drawDialogRefusesInvalidNumbers();
  void drawDialogAcceptsAndKeepsWhatWasTyped();
  void csvImportPreviewFollowsTheLayout();
  void segmentCellOutOfRangeBecomesOne();
  void proxyDialogRefusesManualWithoutServer();
  void userIdentityDialogRefusesABadAddressOnItsField();
  void shreddingDialogRefusesAFormulaThatDoesNotParse();
  void scriptPropertiesKeepBothChoices_data();
  void scriptPropertiesKeepBothChoices();
  void graphWindowFindsSeriesWithoutCase();
  void fileFilters();
  void fileChoosersOpenInTheDataFolderThenTheLastOneOfTheirKind();
  void greetingReturnsTheChosenButton_data();
  void greetingReturnsTheChosenButton();
  void greetingOffersTheDemonstrationOnlyWhenAskedAndAsMadeUp();
  void aboutNamesEveryLinkedLibrary();
};

void DialogsTest::initTestCase() { QVERIFY2(SetUpApplication(*qApp), "Qt's own translations are installed"); }

void DialogsTest::standardButtonsAreRussian() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Подтверждение"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Да"));
  QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));
  QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Отмена"));
}

// A message may quote a file or a server: its control characters are shown, its markup is text.
void DialogsTest::messageBoxesShowOutsideTextEscapedAndPlain() {
  test::ScriptedUser user;
  gui::ShowErrorBox(nullptr, "Ошибка!\r\r<b>x</b>\x1b]0;t\x07");
  QCOMPARE(user.boxes.size(), size_t{1});
  QCOMPARE(user.boxes[0].text, QStringLiteral("Ошибка!\n\n<b>x</b>\\x1b]0;t\\x07"));
  QCOMPARE(user.boxes[0].format, Qt::PlainText);
}

void DialogsTest::drawDialogRefusesInvalidNumbers_data() {
  QTest::addColumn<QString>("numbers");
  QTest::newRow("no extra") << QStringLiteral("1;2;3;4;5");
  QTest::newRow("repeated main") << QStringLiteral("1;2;3;3;5;6");
  QTest::newRow("extra 12") << QStringLiteral("1;2;3;4;5;12");
  QTest::newRow("main 51") << QStringLiteral("1;2;3;4;51;6");
  QTest::newRow("new draw's zeros") << QStringLiteral("0;0;0;0;0;0");
}

void DialogsTest::drawDialogRefusesInvalidNumbers() {
  QFETCH(QString, numbers);
  test::ScriptedUser user;
  TDrawDialogFields fields;
  fields.Number = 101;
  fields.NumbersText = "0;0;0;0;0;0";
  fields.DateTime = EncodeDateTime(2024, 3, 2, 20, 30);
  DrawDialog dialog(nullptr, QStringLiteral("Введите данные следующего тиража"), fields);
  dialog.show();
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edNumbers"));
  edit->setText(numbers);
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  QVERIFY2(dialog.isVisible(), "a refused OK keeps the dialog open");
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QCOMPARE(user.boxes.size(), size_t(1));
  QCOMPARE(user.boxes[0].caption, QStringLiteral("Ошибка"));
  QCOMPARE(user.boxes[0].text, QStringLiteral("Введена некорректная комбинация!"));
  QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(edit));
}

void DialogsTest::drawDialogAcceptsAndKeepsWhatWasTyped() {
  test::ScriptedUser user;
  TDrawDialogFields fields;
  fields.Number = 7;
  fields.NumbersText = "0;0;0;0;0;0";
  fields.DateTime = EncodeDateTime(2024, 3, 2, 20, 30);
  user.dialogs.push_back([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("edNumbers"))->setText(QStringLiteral("9, 3;;41,17;50;11"));
    dialog.findChild<QSpinBox*>(QStringLiteral("edNumber"))->setValue(1234);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    return dialog.result();
  });
  QVERIFY(EditDrawDialog(nullptr, "Введите данные следующего тиража", fields));
  QVERIFY(user.boxes.empty());
  const auto draw = DrawFromDialog(fields);
  QVERIFY(draw.has_value());
  QCOMPARE(draw->Number, 1234);
  QVERIFY2((draw->Numbers == TComb{9, 3, 41, 17, 50}), "the numbers in the order typed");
  QCOMPARE(int(draw->Extra), 11);
  QCOMPARE(DateTimeToDrawText(fields.DateTime), std::string("02.03.2024 20:30"));
}

// The preview reads the file again on every change through the core; a layout the core refuses
// shows why and disables OK; OK hands back the layout as edited.
void DialogsTest::csvImportPreviewFollowsTheLayout() {
  test::ScriptedUser user;
  const std::string text =
      "Тираж;Дата;n1;n2;n3;n4;n5;Доп\n7;01.02.2021;1;2;3;4;5;6\nшум\n8;02.02.2021;10;20;30;40;50;11\n";
  TCsvImportDialogFields fields;
  fields.Path = "/tmp/draws.csv";
  fields.Layout = DetectCsvLayout(text).value();
  fields.Preview = [&text](const TCsvLayout& layout) { return CsvImportPreview(text, layout, {}); };
  const TCsvLayout detected = fields.Layout;

  user.dialogs.push_back([](QDialog& dialog) {
    auto* preview = dialog.findChild<QTableWidget*>(QStringLiteral("tbPreview"));
    auto* columns = dialog.findChild<QTableWidget*>(QStringLiteral("tbColumns"));
    auto* rejected = dialog.findChild<QListWidget*>(QStringLiteral("lsRejected"));
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("lbProblem"));
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    auto combo = [&](const char* name) { return dialog.findChild<QComboBox*>(QLatin1String(name)); };
    [&] {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Импорт тиражей из файла CSV"));
      QCOMPARE(preview->rowCount(), 2);
      QCOMPARE(preview->item(0, 1)->text(), QStringLiteral("7"));
      QCOMPARE(preview->item(0, 2)->text(), QStringLiteral("01.02.2021"));
      QCOMPARE(preview->item(1, 7)->text(), QStringLiteral("50"));
      QCOMPARE(preview->item(1, 8)->text(), QStringLiteral("11"));
      QCOMPARE(rejected->count(), 1);
      QVERIFY(rejected->item(0)->text().startsWith(QStringLiteral("Строка 3: ")));
      QCOMPARE(columns->columnCount(), 8);
      QCOMPARE(columns->item(2, 1)->text(), QStringLiteral("01.02.2021"));
      QVERIFY(ok->isEnabled());

      combo("cbDateFormat")->setCurrentIndex(2);  // yyyy-mm-dd: no row reads
      QCOMPARE(preview->rowCount(), 0);
      QCOMPARE(rejected->count(), 3);
      QVERIFY(!ok->isEnabled());
      QCOMPARE(problem->text(), QStringLiteral("При этом формате ни одна строка файла не читается как тираж"));
      combo("cbDateFormat")->setCurrentIndex(1);
      QVERIFY(ok->isEnabled());

      combo("cbSeparator")->setCurrentIndex(1);  // a comma: one column only
      QVERIFY2(columns->columnCount() == 8, "the layout's columns stay choosable");
      QVERIFY(!ok->isEnabled());
      combo("cbSeparator")->setCurrentIndex(0);
      QCOMPARE(preview->rowCount(), 2);

      combo("cbColumn4")->setCurrentIndex(static_cast<int>(TCsvColumn::Main1));  // n1 twice
      QVERIFY(!ok->isEnabled());
      QVERIFY(!problem->text().isEmpty());
      QCOMPARE(preview->rowCount(), 0);
      ok->click();
      QVERIFY2(dialog.result() != QDialog::Accepted, "a disabled OK accepts nothing");
      combo("cbColumn4")->setCurrentIndex(static_cast<int>(TCsvColumn::Main2));
      combo("cbOrder")->setCurrentIndex(1);
      QVERIFY(ok->isEnabled());
      QCOMPARE(preview->rowCount(), 2);
    }();
    ok->click();
    return dialog.result();
  });
  QVERIFY(EditCsvImportDialog(nullptr, fields));
  TCsvLayout expected = detected;
  expected.NewestFirst = true;
  QCOMPARE(CsvLayoutToText(fields.Layout), CsvLayoutToText(expected));

  user.dialogs.push_back([](QDialog& dialog) {
    dialog.findChild<QComboBox*>(QStringLiteral("cbOrder"))->setCurrentIndex(0);
    dialog.reject();
    return dialog.result();
  });
  QVERIFY(!EditCsvImportDialog(nullptr, fields));
  QVERIFY2(fields.Layout.NewestFirst, "a cancelled preview changes nothing");
  QVERIFY(user.boxes.empty());
}

void DialogsTest::segmentCellOutOfRangeBecomesOne() {
  test::ScriptedUser user;
  TConfigData config;
  config.MatrixCols = 10;
  ConfigDialog dialog(nullptr, config);
  auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("sgSegments"));
  QCOMPARE(grid->columnCount(), 10);
  QCOMPARE(grid->rowCount(), 5);
  grid->item(0, 2)->setText(QStringLiteral("4"));
  grid->item(1, 0)->setText(QStringLiteral("0"));
  QCOMPARE(user.boxes.size(), size_t(1));
  QCOMPARE(user.boxes[0].text, QStringLiteral("Некорректное значение: 0!\n\nУкажите любое число от 1 до 9"));
  QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("1"));
  // Another column count lays out the same digits again.
  dialog.findChild<QSpinBox*>(QStringLiteral("edMatrixCols"))->setValue(7);
  QCOMPARE(grid->rowCount(), 8);
  QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("4"));
  QVERIFY2(grid->item(7, 6)->flags() == Qt::NoItemFlags, "no number 56");
  const TConfigData result = dialog.Result();
  QCOMPARE(result.MatrixCols, 7);
  QCOMPARE(int(result.MatrixSegments[2]), 4);
  QCOMPARE(int(result.MatrixSegments[10]), 1);
  QCOMPARE(result.Profits.size(), size_t(6));
}

void DialogsTest::proxyDialogRefusesManualWithoutServer() {
  test::ScriptedUser user;
  ProxyDialog dialog(nullptr, TProxyDialogFields{});
  dialog.show();
  auto* server = dialog.findChild<QLineEdit*>(QStringLiteral("edServer"));
  QVERIFY2(!server->isEnabled(), "fields only for the manual choice");
  dialog.findChild<QRadioButton*>(QStringLiteral("rbManual"))->setChecked(true);
  QVERIFY(server->isEnabled());
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  QVERIFY(dialog.isVisible());
  QCOMPARE(user.boxes.size(), size_t(1));
  QCOMPARE(user.boxes[0].caption, QStringLiteral("Ошибка"));
  server->setText(QStringLiteral("proxy.example"));
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.Fields().Server, std::string("proxy.example"));
  QCOMPARE(dialog.Fields().Choice, int(ProxyChoiceManual));
}

void DialogsTest::userIdentityDialogRefusesABadAddressOnItsField() {
  test::ScriptedUser user;
  UserIdentityDialog dialog(nullptr, TUserIdentity{"Иван", ""});
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  auto* mail = dialog.findChild<QLineEdit*>(QStringLiteral("edMail"));
  dialog.findChild<QLineEdit*>(QStringLiteral("edName"))->setFocus();
  mail->setText(QStringLiteral("ivan.mail.ru"));
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  QVERIFY(dialog.isVisible());
  QCOMPARE(user.boxes.size(), size_t(1));
  QVERIFY2(user.boxes[0].text.contains(QStringLiteral("имя@домен")), qPrintable(user.boxes[0].text));
  QVERIFY(mail->hasFocus());
  mail->setText(QStringLiteral(" ivan@mail.ru "));
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.Identity().Mail, std::string("ivan@mail.ru"));
  QCOMPARE(dialog.Identity().Name, std::string("Иван"));
}

void DialogsTest::shreddingDialogRefusesAFormulaThatDoesNotParse() {
  test::ScriptedUser user;
  ShreddingDialog dialog(nullptr, TShreddingConfig{});
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  auto* second = dialog.findChild<QLineEdit*>(QStringLiteral("edFormula2"));
  second->setText(QStringLiteral("(n4+n5)/(n1+n2"));
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  QVERIFY(dialog.isVisible());
  QCOMPARE(user.boxes.size(), size_t(1));
  QCOMPARE(user.boxes[0].text, QStringLiteral("Ошибка в формуле 2: Не хватает скобочки."));
  QVERIFY(second->hasFocus());
  second->setText(QStringLiteral("(n4+n5)/(n1+n2)"));
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.Result().Formulas[1], std::string("(n4+n5)/(n1+n2)"));
}

void DialogsTest::scriptPropertiesKeepBothChoices_data() {
  QTest::addColumn<bool>("universal");
  QTest::addColumn<bool>("published");
  QTest::newRow("here, mine") << false << false;
  QTest::newRow("here, public") << false << true;
  QTest::newRow("any app, mine") << true << false;
  QTest::newRow("any app, public") << true << true;
}

// The applicability and the availability are two separate choices: showing one must not clear
// the other, or sending the scenario back would lose "any application".
void DialogsTest::scriptPropertiesKeepBothChoices() {
  QFETCH(bool, universal);
  QFETCH(bool, published);
  TScriptData data;
  data.Universal = universal;
  data.Public = published;
  ScriptPropertiesDialog dialog(nullptr, data, true, {});
  const auto checked = [&dialog](const char* name) {
    return dialog.findChild<QRadioButton*>(QString::fromLatin1(name))->isChecked();
  };
  QCOMPARE(checked("rbAnyApp"), universal);
  QCOMPARE(checked("rbOnlyHere"), !universal);
  QCOMPARE(checked("rbEveryone"), published);
  QCOMPARE(checked("rbOnlyMe"), !published);
  QCOMPARE(dialog.Fields().Universal, universal);
  QCOMPARE(dialog.Fields().Public, published);
}

void DialogsTest::graphWindowFindsSeriesWithoutCase() {
  GraphWindow window(nullptr);
  QCOMPARE(window.windowTitle(), QStringLiteral("График"));
  window.AddGraphPoint(1, QStringLiteral("Прибыль"), 10, true, true, 0xFF0000);
  window.AddGraphPoint(2, QStringLiteral("ПРИБЫЛЬ"), -5, false, false, 0x00FF00);
  window.AddGraphPoint(1, QStringLiteral("Ставки"), 3, false, false, AutoColor);
  QCOMPARE(window.SeriesCount(), 2);
  QCOMPARE(window.Series(0)->count(), 2);
  QCOMPARE(window.Series(0)->color(), QColor(0xFF0000));
  QVERIFY(window.Series(0)->pointLabelsVisible());
  QVERIFY(!window.Series(1)->pointLabelsVisible());
  window.findChild<QCheckBox*>(QStringLiteral("cbMarks"))->setChecked(false);
  QVERIFY2(!window.Series(0)->pointLabelsVisible(), "the box hides the marks of the series created with them");
  window.findChild<QCheckBox*>(QStringLiteral("cbMarks"))->setChecked(true);
  QVERIFY(window.Series(0)->pointLabelsVisible());
  QVERIFY2(!window.Series(1)->pointLabelsVisible(), "and never shows marks of the others");
}

void DialogsTest::fileFilters() {
  QCOMPARE(FileDialogFilter("Файлы тиражей (*.csv)|*.csv"), QStringLiteral("Файлы тиражей (*.csv)"));
  QCOMPARE(FileDialogFilter("Списки|*.lcv;*.txt|Все файлы|*.*"),
           QStringLiteral("Списки (*.lcv *.txt);;Все файлы (*.*)"));
}

// Started from "/", the choosers used to open there; each kind now keeps its own last folder.
void DialogsTest::fileChoosersOpenInTheDataFolderThenTheLastOneOfTheirKind() {
  QTemporaryDir data, other;
  const QString dataDir = data.path(), otherDir = other.path();
  SetFileDialogFolders(dataDir.toStdString(), (dataDir + QStringLiteral("/settings.ini")).toStdString());
  test::ScriptedUser user;
  QStringList opened;
  QStringList types;
  const auto choose = [&](const QString& file) {
    user.dialogs.push_back([&, file](QDialog& dialog) {
      auto& chooser = static_cast<QFileDialog&>(dialog);
      opened << chooser.directory().absolutePath();
      types << chooser.iconProvider()->type(QFileInfo(otherDir));
      if (!chooser.testOption(QFileDialog::DontUseNativeDialog)) return int(QDialog::Rejected);
      chooser.selectFile(file);
      return int(QDialog::Accepted);
    });
  };
  std::string path;
  choose(otherDir + QStringLiteral("/draws.csv"));
  QVERIFY(ChooseSaveFileDialog(nullptr, "Файлы тиражей|*.csv", "csv", path));
  QCOMPARE(QString::fromStdString(path), otherDir + QStringLiteral("/draws.csv"));
  path.clear();
  choose(QString());
  ChooseOpenFileDialog(nullptr, "Файлы тиражей|*.csv", "csv", path);
  path.clear();
  choose(QString());
  ChooseOpenFileDialog(nullptr, "Списки|*.lcv", "lcv", path);
  QCOMPARE(opened, (QStringList{dataDir, otherDir, dataDir}));
  QCOMPARE(types.first(), QStringLiteral("Папка"));

  other.remove();
  choose(QString());
  ChooseOpenFileDialog(nullptr, "Файлы тиражей|*.csv", "csv", path);
  QCOMPARE(opened.last(), dataDir);  // the remembered folder is gone
  SetFileDialogFolders({}, {});
}

void DialogsTest::greetingReturnsTheChosenButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("choice");
  QTest::newRow("download") << QStringLiteral("btDownload") << int(TGreetingChoice::Download);
  QTest::newRow("import") << QStringLiteral("btImport") << int(TGreetingChoice::ImportCsv);
  QTest::newRow("demo") << QStringLiteral("btDemo") << int(TGreetingChoice::Demo);
  QTest::newRow("close") << QString() << int(TGreetingChoice::Close);
  QTest::newRow("escape") << QStringLiteral("escape") << int(TGreetingChoice::Close);
}

void DialogsTest::greetingReturnsTheChosenButton() {
  QFETCH(QString, button);
  QFETCH(int, choice);
  test::ScriptedUser user;
  user.dialogs.push_back([&](QDialog& dialog) {
    dialog.show();
    if (button.isEmpty())
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
    else if (button == QStringLiteral("escape"))
      QTest::keyClick(&dialog, Qt::Key_Escape);
    else
      dialog.findChild<QPushButton*>(button)->click();
    return dialog.result();
  });
  TGreeting greeting;
  greeting.DemoOffered = true;
  QCOMPARE(int(ShowGreetingDialog(nullptr, greeting)), choice);
  QVERIFY2(user.dialogs.empty(), "the greeting is a modal window");
}

void DialogsTest::greetingOffersTheDemonstrationOnlyWhenAskedAndAsMadeUp() {
  for (const bool offered : {false, true}) {
    TGreeting greeting;
    greeting.DemoOffered = offered;
    GreetingDialog dialog(nullptr, greeting);
    dialog.show();
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("btDemo"))->isVisible(), offered);
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("btDownload"))->isVisible());
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("btImport"))->isVisible());
  }
  GreetingDialog dialog(nullptr, TGreeting{true});
  const QString label = dialog.findChild<QLabel*>(QStringLiteral("lbDemo"))->text();
  QVERIFY2(label.contains(QStringLiteral("вымышленные тиражи")) && label.contains(QStringLiteral("не настоящие")),
           qPrintable(label));
  QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("btDemo"))->text().contains(QStringLiteral("вымышленные")));
}

void DialogsTest::aboutNamesEveryLinkedLibrary() {
  AboutDialog dialog(nullptr, "Kavrin 5x50", "1.0.0.0", "/tmp/data");
  const QString text = dialog.findChild<QTextBrowser*>(QStringLiteral("licences"))->toPlainText();
  for (const QString& library :
       {QStringLiteral("Qt "), QStringLiteral("libcurl "), QStringLiteral("zlib "),
        QStringLiteral("libxlsxwriter ") + ToQ(XlsxWriterVersionText()), QStringLiteral("OpenSSL")})
    QVERIFY2(text.contains(library), qPrintable(library));
}

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
