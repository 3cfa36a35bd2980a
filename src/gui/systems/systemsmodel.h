#pragma once
// The systems catalog's model: one row per catalog row of the application object, cells made by
// the core; Qt::UserRole gives the value a column sorts by (numbers and times as numbers). Reset
// after the catalog changed; the row count is the application object's at every call.
#include "app/templatemain.h"
#include "gui/common/rowmodel.h"

namespace kavrin::gui {

class SystemsModel : public RowModel {
  Q_OBJECT
 public:
  explicit SystemsModel(const TTemplateMain& main, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QString Caption(int column) const override;

 private:
  const TTemplateMain& main_;
};

}  // namespace kavrin::gui
