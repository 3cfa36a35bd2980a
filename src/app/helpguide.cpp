/*
 * Locates and indexes the program's HTML help guide. Fixed tables list the chapters and map each
 * tab caption to a page and anchor. FindHelpGuide picks the guide folder, and IsHelpGuidePage
 * checks that a path names an existing page inside that folder.
 */
#include "app/helpguide.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kavrin {

namespace fs = std::filesystem;

const std::vector<THelpChapter>& HelpChapters() {
  // Built once on first use; the returned reference stays valid for the rest of the program.
  static const std::vector<THelpChapter> chapters = {
      {"start.html", "Первые шаги"},
      {"statistics.html", "Статистика и фильтры"},
      {"combinations.html", "Список комбинаций"},
      {"scenarios.html", "Сценарии и тесты"},
      {"stakes.html", "Ставки и рейтинг"},
      {"regular.html", "Регулярные ставки"},
      {"systems.html", "Системы"},
      {"views.html", "Графики, карта, схема и неделя"},
      {"settings.html", "Параметры"},
      {"files.html", "Файлы программы"},
  };
  return chapters;
}

const std::vector<THelpTabTopic>& HelpTabTopics() {
  static const std::vector<THelpTabTopic> topics = {
      {"Архив тиражей", "start.html", "archive"},
      {"Комбинации", "combinations.html", ""},
      {"Статистика", "statistics.html", ""},
      {"Графики", "views.html", "graphs"},
      {"Карта", "views.html", "card"},
      {"Схема", "views.html", "layout"},
      {"Неделя", "views.html", "week"},
      {"Ставки", "stakes.html", ""},
      {"Рейтинг", "stakes.html", "rating"},
      {"Регуляры", "regular.html", ""},
      {"Сценарий", "scenarios.html", ""},
      {"Системы", "systems.html", ""},
  };
  return topics;
}

THelpTopic HelpTopicForTab(const std::string& tabCaption) {
  // The first caption that matches wins. "Карта", for example, gives views.html with the anchor
  // "card".
  for (const THelpTabTopic& topic : HelpTabTopics())
    if (tabCaption == topic.Tab) return {topic.Page, topic.Anchor};
  // An unknown caption falls back to the contents page with no anchor.
  return {HelpContentsPage, ""};
}

std::string FindHelpGuide(const std::string& programFolder) {
  const fs::path folder(programFolder);
  // The folder beside the program is tried first, then share/kavrin-5x50/help under its parent.
  // The first one that holds the contents page is returned.
  for (const fs::path& place : {folder / "help", folder.parent_path() / "share" / "kavrin-5x50" / "help"}) {
    // The error_code overload makes an unreadable place count as missing instead of throwing.
    std::error_code error;
    if (fs::is_regular_file(place / HelpContentsPage, error)) return place.string();
  }
  return "";
}

bool IsHelpGuidePage(const std::string& guide, const std::string& path) {
  if (guide.empty() || path.empty()) return false;
  std::error_code error;
  fs::path root = fs::weakly_canonical(guide, error);
  if (error) return false;
  if (root.filename().empty()) root = root.parent_path();  // "help/" and "help" alike
  const fs::path page = fs::weakly_canonical(path, error);
  if (error || !fs::is_regular_file(page, error)) return false;
  // Both canonical: the page lies inside when the folder's parts lead its own.
  const auto [r, p] = std::mismatch(root.begin(), root.end(), page.begin(), page.end());
  // Requiring the page to have more parts than the root rejects the root itself.
  // /x/help/views.html passes for /x/help, while /x/helpx/a.html fails because the parts differ at
  // helpx.
  return r == root.end() && p != page.end();
}

}  // namespace kavrin
