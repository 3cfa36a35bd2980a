#pragma once
// The scenario lines' model: cells normalised by the core when the view asks for them. Reset
// after any change of the lines.
#include <array>
#include <string>

#include "app/templatemain.h"
#include "gui/common/rowmodel.h"

namespace kavrin::gui {

inline constexpr int ScriptViewColumnCount = 9;

// The row kept is the last one asked for: normalising a line parses its seven filters.
class ScriptLinesModel : public CachedRowModel<std::array<std::string, ScriptViewColumnCount>> {
  Q_OBJECT
 public:
  explicit ScriptLinesModel(TTemplateMain& main, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QString Caption(int column) const override;
  std::array<std::string, ScriptViewColumnCount> MakeRow(int row) const override;

 private:
  TTemplateMain& main_;
};

}  // namespace kavrin::gui
