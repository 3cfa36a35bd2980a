// The user guide as shipped: found beside the program or in the installed share folder, every tab
// mapped to a chapter and an anchor that exist, every link inside the guide leading somewhere, and
// F1 opening the chapter of the tab the host shows.
#include "app/helpguide.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "templatemain_fixture.h"
#include "test_paths.h"

namespace kavrin::test {
namespace {

namespace fs = std::filesystem;

const fs::path Guide = KAVRIN_HELP_DIR;

// The ids a page declares, which QTextBrowser and browsers scroll to.
std::set<std::string> Anchors(const std::string& html) {
  std::set<std::string> ids;
  static const std::regex id(R"re(\sid="([^"]+)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it)
    ids.insert((*it)[1]);
  return ids;
}

std::map<std::string, std::string> GuidePages() {
  std::map<std::string, std::string> pages;
  for (const fs::directory_entry& entry : fs::directory_iterator(Guide))
    if (entry.path().extension() == ".html") pages[entry.path().filename().string()] = ReadBytes(entry.path().string());
  return pages;
}

TEST(HelpGuide, EveryTabOpensAnExistingChapterAndAnchor) {
  const auto pages = GuidePages();
  std::set<std::string> tabs;
  for (const THelpTabTopic& topic : HelpTabTopics()) {
    EXPECT_TRUE(tabs.insert(topic.Tab).second) << topic.Tab;
    const THelpTopic found = HelpTopicForTab(topic.Tab);
    ASSERT_TRUE(pages.count(found.Page)) << topic.Tab << " -> " << found.Page;
    if (!found.Anchor.empty()) {
      EXPECT_TRUE(Anchors(pages.at(found.Page)).count(found.Anchor)) << topic.Tab;
    }
  }
  // The window's tabs: the left panel's and the main tab set's.
  for (const char* tab : {"Архив тиражей", "Комбинации", "Статистика", "Графики", "Карта", "Схема", "Неделя", "Ставки",
                          "Рейтинг", "Регуляры", "Сценарий", "Системы"})
    EXPECT_TRUE(tabs.count(tab)) << tab;
  EXPECT_EQ(HelpTopicForTab(""), (THelpTopic{HelpContentsPage, ""}));
  EXPECT_EQ(HelpTopicForTab("Нет такой вкладки"), (THelpTopic{HelpContentsPage, ""}));
}

TEST(HelpGuide, ContentsListsEveryChapterAndEveryChapterExists) {
  const auto pages = GuidePages();
  ASSERT_TRUE(pages.count(HelpContentsPage));
  for (const THelpChapter& chapter : HelpChapters()) {
    EXPECT_TRUE(pages.count(chapter.Page)) << chapter.Page;
    EXPECT_NE(pages.at(HelpContentsPage).find(std::string("href=\"") + chapter.Page + "\""), std::string::npos)
        << chapter.Page;
  }
}

TEST(HelpGuide, EveryLinkInsideTheGuideResolves) {
  const auto pages = GuidePages();
  static const std::regex reference(R"re(\s(href|src)="([^"]*)")re");
  int links = 0;
  for (const auto& [name, html] : pages) {
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << name;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), reference); it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[2];
      if (target.starts_with("https://")) continue;  // the desktop's browser opens these
      ++links;
      const size_t hash = target.find('#');
      const std::string file = hash == std::string::npos ? target : target.substr(0, hash);
      const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
      EXPECT_EQ(file.find(':'), std::string::npos) << name << ": " << target << " (no other scheme)";
      const std::string page = file.empty() ? name : file;
      EXPECT_TRUE(IsHelpGuidePage(Guide.string(), (Guide / page).string())) << name << ": " << target;
      if (!anchor.empty() && pages.count(page)) {
        EXPECT_TRUE(Anchors(pages.at(page)).count(anchor)) << name << ": " << target;
      }
    }
  }
  EXPECT_GT(links, 0);
}

TEST(HelpGuide, FoundBesideTheProgramOrInTheInstalledShareFolder) {
  TempDir dir;
  const std::string bin = dir.File("usr/bin");
  fs::create_directories(bin);
  EXPECT_EQ(FindHelpGuide(bin), "");
  fs::create_directories(dir.File("usr/share/kavrin-5x50/help"));
  EXPECT_EQ(FindHelpGuide(bin), "") << "a folder without its contents page is no guide";
  WriteBytes(dir.File("usr/share/kavrin-5x50/help/index.html"), "<!DOCTYPE html>");
  EXPECT_EQ(fs::path(FindHelpGuide(bin)), fs::path(dir.File("usr/share/kavrin-5x50/help")));
  fs::create_directories(bin + "/help");
  WriteBytes(bin + "/help/index.html", "<!DOCTYPE html>");
  EXPECT_EQ(fs::path(FindHelpGuide(bin)), fs::path(bin + "/help")) << "the build tree's copy first";
}

TEST(HelpGuide, OnlyFilesInsideTheGuideArePages) {
  TempDir dir;
  fs::create_directories(dir.File("help/images"));
  WriteBytes(dir.File("help/index.html"), "x");
  WriteBytes(dir.File("help/images/a.png"), "x");
  WriteBytes(dir.File("secret.txt"), "x");
  fs::create_symlink(dir.File("secret.txt"), dir.File("help/link.html"));
  const std::string guide = dir.File("help");
  EXPECT_TRUE(IsHelpGuidePage(guide, dir.File("help/index.html")));
  EXPECT_TRUE(IsHelpGuidePage(guide + "/", dir.File("help/images/a.png")));
  EXPECT_TRUE(IsHelpGuidePage(guide, dir.File("help/images/../index.html")));
  EXPECT_FALSE(IsHelpGuidePage(guide, dir.File("help/../secret.txt")));
  EXPECT_FALSE(IsHelpGuidePage(guide, dir.File("help/link.html"))) << "a link that leads out";
  EXPECT_FALSE(IsHelpGuidePage(guide, dir.File("help/missing.html")));
  EXPECT_FALSE(IsHelpGuidePage(guide, guide));
  EXPECT_FALSE(IsHelpGuidePage(dir.File("hel"), dir.File("help/index.html"))) << "a name's prefix is no folder";
  EXPECT_FALSE(IsHelpGuidePage("", dir.File("help/index.html")));
}

class HelpHost : public FakeHost {
 public:
  std::string CurrentTab() const override { return tab; }
  void ShowHelp(const std::string& guide, const THelpTopic& topic) override { shown.emplace_back(guide, topic); }
  std::string tab;
  std::vector<std::pair<std::string, THelpTopic>> shown;
};

TEST(HelpGuide, HelpCommandOpensTheChapterOfTheCurrentTab) {
  TempDir data;
  HelpHost host;
  TTemplateMain main(host, data.Path());
  EXPECT_FALSE(main.GetHelpUpdate()) << "no guide";
  main.HelpGuide = Guide.string();
  ASSERT_TRUE(main.GetHelpUpdate());
  host.tab = "Карта";
  main.GetHelpExecute();
  host.tab = "Архив тиражей";
  main.GetHelpExecute();
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[0], (std::pair{Guide.string(), THelpTopic{"views.html", "card"}}));
  EXPECT_EQ(host.shown[1].second, (THelpTopic{"start.html", "archive"}));
  {
    TTemplateMain::TOperation busy(main);
    EXPECT_FALSE(main.GetHelpUpdate());
  }
}

}  // namespace
}  // namespace kavrin::test
