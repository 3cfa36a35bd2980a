#pragma once
// The archive list's model: one row per draw, newest first, cells and colours made by the core
// when the view asks for them. No copy of the archive.
#include <array>
#include <string>

#include "app/templatemain.h"
#include "gui/common/rowmodel.h"

namespace kavrin::gui {

class DrawsModel : public CachedRowModel<std::array<std::string, DrawListColumnCount>> {
  Q_OBJECT
 public:
  // Refresh after the archive, the offset or a display switch changed.
  explicit DrawsModel(TTemplateMain& main, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QString Caption(int column) const override;
  std::array<std::string, DrawListColumnCount> MakeRow(int position) const override;

 private:
  TTemplateMain& main_;
};

}  // namespace kavrin::gui
