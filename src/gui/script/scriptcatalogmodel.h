#pragma once
// The online catalog's model: one row per scenario of the catalog the application object holds.
// Reset after the catalog was reloaded or a row changed.
#include "app/templatemain.h"
#include "gui/common/rowmodel.h"

namespace kavrin::gui {

// Sorting by ScriptCatalogModel::SortRole keeps numbers in numeric order.
class ScriptCatalogModel : public RowModel {
  Q_OBJECT
 public:
  static constexpr int SortRole = Qt::UserRole + 1;
  explicit ScriptCatalogModel(TTemplateMain& main, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QString Caption(int column) const override;

 private:
  TTemplateMain& main_;
};

}  // namespace kavrin::gui
