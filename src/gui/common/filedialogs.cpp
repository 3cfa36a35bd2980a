/*
 * Builds Qt's open and save dialogs, converting the program's pipe-separated filter strings and
 * remembering, per default extension, the folder of each chosen file in the view-settings file.
 * SetFileDialogFolders fills a function-static pair of paths; until it gets a non-empty settings
 * path, dialogs start at the given path and nothing is remembered. Choose does the shared work for
 * both public entry points.
 */
#include "gui/common/filedialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStringList>
#include <exception>

#include "core/filefolders.h"
#include "gui/common/modal.h"
#include "gui/common/qttext.h"

namespace kavrin::gui {

QString FileDialogFilter(const std::string& filter) {
  const QStringList parts = ToQ(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken in caption-pattern pairs, and a trailing caption with no pattern is dropped.
  // "A|*.x;*.y" gives "A (*.x *.y)", and the pairs are joined with ";;".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString caption = parts[i].trimmed();
    const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    // A caption that already holds a bracket is taken as listing its own patterns.
    if (!caption.contains(QLatin1Char('('))) caption += QStringLiteral(" (%1)").arg(patterns);
    filters << caption;
  }
  return filters.join(QStringLiteral(";;"));
}

namespace {

struct TFileDialogFolders {
  std::string DataDir;
  std::string ViewSettingsPath;
};
TFileDialogFolders& Folders() {
  static TFileDialogFolders folders;
  return folders;
}

// The type column of Qt's file list names folders and unknown kinds in English whatever the
// translations loaded; files take the desktop's own (localised) names for their types.
class RussianIconProvider : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isRoot()) return QStringLiteral("Диск");
    if (info.isDir()) return QStringLiteral("Папка");
    if (info.isFile()) return QFileIconProvider::type(info);
    return info.isSymLink() ? QStringLiteral("Ссылка") : QStringLiteral("Неизвестно");
  }
};

// The remembered folder only spares the user a walk; a view-settings file that cannot be read
// or written costs nothing more, and its own commands report it.
std::string StartPath(const std::string& defaultExt, const std::string& path) {
  const TFileDialogFolders& folders = Folders();
  if (folders.ViewSettingsPath.empty()) return path;
  try {
    return FileChooserStartPath(TIniFile(folders.ViewSettingsPath), defaultExt, path, folders.DataDir);
  } catch (const std::exception&) {
    // If the settings file throws, the start path is still worked out from an ini object without a
    // file name, so the data folder and the given path apply.
    return FileChooserStartPath(TIniFile(""), defaultExt, path, folders.DataDir);
  }
}

void Remember(const std::string& defaultExt, const std::string& chosen) {
  const TFileDialogFolders& folders = Folders();
  if (folders.ViewSettingsPath.empty()) return;
  try {
    // Failures to read or write the settings are swallowed; the chosen file is still returned.
    TIniFile ini(folders.ViewSettingsPath);
    RememberFileChooserFolder(ini, defaultExt, chosen);
    ini.UpdateFile();
  } catch (const std::exception&) {
  }
}

bool Choose(QWidget* parent, QFileDialog::AcceptMode mode, const std::string& filter, const std::string& defaultExt,
            std::string& path) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("fileDialog"));
  // The icon provider only takes effect in Qt's own dialog, hence the non-native option.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  RussianIconProvider icons;
  dialog.setIconProvider(&icons);
  dialog.setAcceptMode(mode);
  // Open needs an existing file; save accepts any name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(FileDialogFilter(filter));
  dialog.setDefaultSuffix(ToQ(defaultExt));
  const std::string start = StartPath(defaultExt, path);
  if (!start.empty()) {
    const QFileInfo info(ToQ(start));
    dialog.setDirectory(info.absolutePath());
    // A start path with no file name part only sets the folder.
    if (!info.fileName().isEmpty()) dialog.selectFile(info.fileName());
  }
  // Cancelling, or accepting with no file, leaves path untouched.
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = FromQ(dialog.selectedFiles().constFirst());
  Remember(defaultExt, path);
  return true;
}

}  // namespace

void SetFileDialogFolders(const std::string& dataDir, const std::string& viewSettingsPath) {
  Folders() = {dataDir, viewSettingsPath};
}

bool ChooseOpenFileDialog(QWidget* parent, const std::string& filter, const std::string& defaultExt,
                          std::string& path) {
  return Choose(parent, QFileDialog::AcceptOpen, filter, defaultExt, path);
}

bool ChooseSaveFileDialog(QWidget* parent, const std::string& filter, const std::string& defaultExt,
                          std::string& path) {
  return Choose(parent, QFileDialog::AcceptSave, filter, defaultExt, path);
}

}  // namespace kavrin::gui
