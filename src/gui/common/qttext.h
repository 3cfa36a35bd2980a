#pragma once
// The core speaks UTF-8 with "\r" line breaks; widgets speak QString with "\n".
#include <QString>
#include <string>

#include <QColor>
#include "core/game.h"
#include "core/visibletext.h"

namespace kavrin::gui {

// A core text for a widget: "\r\n" and "\r" become "\n".
inline QString ToQ(const std::string& text) {
  QString result = QString::fromStdString(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

// A core text to be read, not edited: line breaks as ToQ makes them, every other control
// character shown escaped (VisibleText), for the text may quote a file or a server. Fields the
// user edits take ToQ, so that what they hold comes back unchanged.
inline QString ShownQ(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  return QString::fromStdString(VisibleText(lines));
}

inline std::string FromQ(const QString& text) { return text.toStdString(); }

inline QColor ToQColor(TColor color) { return QColor::fromRgb(color); }

}  // namespace kavrin::gui
