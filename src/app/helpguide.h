#pragma once
// The user guide: HTML pages in a "help" folder that ships with the program, one page per
// chapter. Which chapter explains which tab is decided here, so the window, the tests and any
// other host open the same page for the same tab.
#include <string>
#include <vector>

namespace kavrin {

// The guide's first page, with the contents.
inline constexpr const char* HelpContentsPage = "index.html";
// The help window's texts.
inline constexpr const char* HelpWindowCaption = "Справка";
inline constexpr const char* HelpContentsCaption = "Содержание";
inline constexpr const char* HelpBackCaption = "Назад";
inline constexpr const char* HelpForwardCaption = "Вперёд";

// One chapter of the guide, in contents order: its page inside the guide's folder and its title.
struct THelpChapter {
  const char* Page;
  const char* Title;
};
const std::vector<THelpChapter>& HelpChapters();

// A place in the guide: a page of the guide's folder and an anchor on it (empty: the page's top).
struct THelpTopic {
  std::string Page;
  std::string Anchor;
  bool operator==(const THelpTopic&) const = default;
};

// The tab captions of the window and the place that explains each.
struct THelpTabTopic {
  const char* Tab;
  const char* Page;
  const char* Anchor;
};
const std::vector<THelpTabTopic>& HelpTabTopics();
// The topic of the tab with this caption; the contents for a caption the table does not know
// (no tab, or a tab of another window).
THelpTopic HelpTopicForTab(const std::string& tabCaption);

// The guide's folder: "help" beside the program (the build tree), then share/kavrin-5x50/help
// beside the program's bin folder (an installation). Empty when neither holds the contents page.
std::string FindHelpGuide(const std::string& programFolder);

// Whether `path` names an existing file inside the guide's folder `guide`: the only pages the
// help window follows a link to. A path that leaves the folder ("..", a link elsewhere) is not.
bool IsHelpGuidePage(const std::string& guide, const std::string& path);

}  // namespace kavrin
