#pragma once
// The user guide's window: the chapters on the left, the page on the right, back, forward and
// the contents above. Links inside the guide are followed; web links go to the desktop's
// browser; anything else (another local file, another scheme) is refused.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>

#include "app/helpguide.h"

class QAction;
class QListWidget;
class QTextBrowser;

namespace kavrin::gui {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // `openWeb` opens an http(s) address in the desktop's browser.
  HelpWindow(QWidget* parent, std::function<void(const std::string&)> openWeb);
  // Shows, raises and opens the guide in folder `guide` at `topic`.
  void Open(const std::string& guide, const THelpTopic& topic);
  QTextBrowser* Browser() const { return browser_; }

 private:
  void Follow(const QUrl& link);
  // Marks the chapter of the page at `url` in the contents.
  void SelectChapter(const QUrl& url);

  std::function<void(const std::string&)> openWeb_;
  std::string guide_;
  QTextBrowser* browser_;
  QListWidget* contents_;
};

}  // namespace kavrin::gui
