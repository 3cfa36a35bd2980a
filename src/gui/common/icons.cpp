#include "gui/common/icons.h"

#include <QFile>

#include "gui/common/qttext.h"

namespace kavrin::gui {

QIcon ThemeIcon(const std::string& name) {
  if (name.empty()) return {};
  const QString theme = ToQ(name);
  const QString bundled = QStringLiteral(":/icons/%1.svg").arg(theme);
  return QIcon::fromTheme(theme, QFile::exists(bundled) ? QIcon(bundled) : QIcon());
}

}  // namespace kavrin::gui
