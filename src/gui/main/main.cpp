// Kavrin_5x50: the desktop window. "--data-dir DIR" (or KAVRIN_DATA_DIR) names the data folder;
// the other arguments are the program's start-up switches.
#include <QApplication>
#include <string>
#include <vector>

#include "app/datadir.h"
#include "gui/main/application.h"
#include "gui/main/mainwindow.h"

int main(int argc, char* argv[]) {
  // Qt's own dialogs date their lists (the file chooser's) by the system locale's time category,
  // read once: Russian like the rest of the window. Numbers keep the desktop's separators.
  qputenv("LC_TIME", "ru_RU.UTF-8");
  QApplication app(argc, argv);
  kavrin::gui::SetUpApplication(app);
  std::string dataDir;
  std::vector<std::string> switches;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QStringLiteral("--data-dir") && i + 1 < arguments.size()) dataDir = arguments[++i].toStdString();
    else switches.push_back(arguments[i].toStdString());
  }
  kavrin::gui::MainWindow window(kavrin::ResolveDataDir(dataDir), switches);
  // Start-up already refused this run (another copy holds the data folder, its message shown).
  if (window.Main().QuitRequested()) return 1;
  window.show();
  return QApplication::exec();
}
