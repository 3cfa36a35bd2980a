// The user guide's window, and what the window shows of each command: F1 opens the chapter of the
// tab in use, links stay inside the guide, every menu entry has its own Alt letter, no tool tip
// repeats its caption, and every named icon has the program's own picture behind the theme's.
#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <map>
#include <set>

#include "app/commandtable.h"
#include "app/helpguide.h"
#include "gui/archive/archivetab.h"
#include "gui/common/icons.h"
#include "gui/help/helpwindow.h"
#include "gui/main/actionregistry.h"
#include "gui/main/mainwindow.h"
#include "guitest.h"
#include "test_paths.h"

using namespace kavrin;
using namespace kavrin::gui;

namespace {

// The chapter the browser shows: its file name and anchor.
THelpTopic Shown(const QTextBrowser& browser) {
  return {browser.source().fileName().toStdString(), browser.source().fragment().toStdString()};
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT
 private slots:
  void f1OpensTheChapterOfTheTabInUse();
  void linksStayInsideTheGuide();
  void menusGiveEveryEntryItsOwnAltLetter();
  void toolTipsAddToTheCaptionAndIconsShow();
};

void HelpTest::f1OpensTheChapterOfTheTabInUse() {
  test::DataFolder folder;
  test::ScriptedUser user;
  auto window = test::StartWindow(folder);
  QVERIFY(window);
  window->Main().HelpGuide = KAVRIN_HELP_DIR;
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window.get()));

  QTabWidget* tabs = window->Tabs();
  for (int page = 0; page < tabs->count(); ++page) {
    if (!tabs->isTabVisible(page)) continue;
    tabs->setCurrentIndex(page);
    tabs->currentWidget()->setFocus();
    window->UpdateCommandStates();
    QTest::keyClick(tabs->currentWidget(), Qt::Key_F1);
    HelpWindow* help = window->Host().Help();
    QVERIFY(help != nullptr);
    QTRY_VERIFY(help->isVisible());
    const THelpTopic expected = HelpTopicForTab(tabs->tabText(page).toStdString());
    QCOMPARE(Shown(*help->Browser()).Page, expected.Page);
    QCOMPARE(Shown(*help->Browser()).Anchor, expected.Anchor);
    QVERIFY2(expected.Page != HelpContentsPage, qPrintable(tabs->tabText(page)));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }
  // The left panel's tab while its list has the focus.
  window->Archive().List()->setFocus();
  QTest::keyClick(window->Archive().List(), Qt::Key_F1);
  QCOMPARE(Shown(*window->Host().Help()->Browser()), (THelpTopic{"start.html", "archive"}));
  QVERIFY(user.boxes.empty());
}

void HelpTest::linksStayInsideTheGuide() {
  std::vector<std::string> web;
  HelpWindow help(nullptr, [&](const std::string& url) { web.push_back(url); });
  help.Open(KAVRIN_HELP_DIR, {"statistics.html", ""});
  QTextBrowser* browser = help.Browser();
  auto* back = help.findChild<QAction*>(QStringLiteral("helpBack"));
  QVERIFY(!back->isEnabled());
  auto* chapters = help.findChild<QListWidget*>(QStringLiteral("helpChapters"));
  QCOMPARE(chapters->currentItem()->text(), QStringLiteral("Статистика и фильтры"));

  emit browser->anchorClicked(QUrl(QStringLiteral("views.html#card")));
  QCOMPARE(Shown(*browser), (THelpTopic{"views.html", "card"}));
  QVERIFY(back->isEnabled());
  QCOMPARE(chapters->currentItem()->text(), QString::fromStdString(HelpChapters()[7].Title));
  back->trigger();
  QCOMPARE(Shown(*browser).Page, std::string("statistics.html"));

  // Web pages go to the desktop's browser; other files and schemes are refused.
  emit browser->anchorClicked(QUrl(QStringLiteral("https://kavrin5x50.example/articles")));
  QCOMPARE(web, std::vector<std::string>{"https://kavrin5x50.example/articles"});
  for (const char* refused :
       {"../CMakeLists.txt", "file:///etc/passwd", "missing.html", "ftp://example.org/x", "javascript:alert(1)"}) {
    emit browser->anchorClicked(QUrl(QString::fromLatin1(refused)));
    QCOMPARE(Shown(*browser).Page, std::string("statistics.html"));
  }
  QCOMPARE(web.size(), size_t(1));

  // An anchor near a page's end scrolls the page to it.
  emit browser->anchorClicked(QUrl(QStringLiteral("stakes.html#chance")));
  QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);

  help.findChild<QAction*>(QStringLiteral("helpContents"))->trigger();
  QCOMPARE(Shown(*browser).Page, std::string(HelpContentsPage));
}

void HelpTest::menusGiveEveryEntryItsOwnAltLetter() {
  test::DataFolder folder;
  test::ScriptedUser user;
  auto window = test::StartWindow(folder);
  QVERIFY(window);
  std::set<int> bar;
  std::function<void(QMenu*)> check = [&](QMenu* menu) {
    std::map<int, QString> letters;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      const QKeySequence letter = QKeySequence::mnemonic(action->text());
      QVERIFY2(!letter.isEmpty(), qPrintable(action->text()));
      const auto [seen, inserted] = letters.emplace(letter[0].toCombined(), action->text());
      QVERIFY2(inserted, qPrintable(action->text() + QStringLiteral(" / ") + seen->second));
      if (action->menu() != nullptr) check(action->menu());
    }
  };
  for (QAction* top : window->menuBar()->actions()) {
    QVERIFY2(bar.insert(QKeySequence::mnemonic(top->text())[0].toCombined()).second, qPrintable(top->text()));
    check(top->menu());
  }
  // The text without its mark is the caption as the program writes it.
  QCOMPARE(QString(window->Actions().Action("CombsUndo")->text()).remove(QLatin1Char('&')), QStringLiteral("Отменить"));
}

void HelpTest::toolTipsAddToTheCaptionAndIconsShow() {
  test::DataFolder folder;
  test::ScriptedUser user;
  auto window = test::StartWindow(folder);
  QVERIFY(window);
  for (const TCommand& command : window->Actions().Commands()) {
    const QAction* action = window->Actions().Action(command.Name);
    const QString caption = QString::fromStdString(WithoutMnemonic(command.Caption));
    QVERIFY2(action->toolTip() != caption, command.Name.c_str());
    QVERIFY2(!action->toolTip().isEmpty(), command.Name.c_str());
    if (command.Icon.empty()) continue;
    QVERIFY2(!action->icon().isNull(), command.Name.c_str());
    QVERIFY2(QFile::exists(QStringLiteral(":/icons/%1.svg").arg(QString::fromStdString(command.Icon))),
             command.Icon.c_str());
  }
  for (const char* name : {"go-previous", "go-next", "go-home"}) QVERIFY(!ThemeIcon(name).isNull());
  QVERIFY(ThemeIcon("").isNull());
  // The tool bar shows each command's picture beside its caption.
  auto* tools = window->findChild<QToolBar*>(QStringLiteral("tbMain"));
  QCOMPARE(tools->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  QVERIFY(!window->Actions().Action("ScriptRun")->icon().pixmap(16).isNull());
}

QTEST_MAIN(HelpTest)
#include "test_help.moc"
