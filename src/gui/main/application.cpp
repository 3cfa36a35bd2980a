#include "gui/main/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/format.h"

namespace kavrin::gui {

bool SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Kavrin_5x50"));
  // The interface is Russian whatever the desktop's language, Qt's own buttons and dialogs too.
  auto* translator = new QTranslator(&app);
  const bool loaded = translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (loaded) QApplication::installTranslator(translator);
  // Numbers follow the desktop's own separators; dates and the texts of Qt's dialogs are Russian.
  FormatSettings().DecimalSeparator = QLocale::system().decimalPoint().toStdString();
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  return loaded;
}

}  // namespace kavrin::gui
