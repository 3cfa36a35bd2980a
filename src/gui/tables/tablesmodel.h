#pragma once
// The regular stakes list's model: one row per regular stake of the application object, cells
// made by the core when the view asks for them, the row count the application object's at every
// call. Reset after the rules changed.
#include "app/templatemain.h"
#include "gui/common/rowmodel.h"

namespace kavrin::gui {

class TablesModel : public RowModel {
  Q_OBJECT
 public:
  explicit TablesModel(const TTemplateMain& main, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QString Caption(int column) const override;

 private:
  const TTemplateMain& main_;
};

}  // namespace kavrin::gui
