#pragma once
// Icons by their freedesktop names: the desktop's icon theme first, then the program's own small
// SVG of the same name (resources/icons), so every desktop shows the same set at least.
#include <QIcon>
#include <string>

namespace kavrin::gui {

// The icon of that name; a null icon for an empty name or one neither the theme nor the
// program has.
QIcon ThemeIcon(const std::string& name);

}  // namespace kavrin::gui
