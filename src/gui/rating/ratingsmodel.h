#pragma once
// The rating list's model: the application object's rows in their current order, cells made
// by the core as the view asks for them. Refresh after the rows, their order or the efficiency
// mode changed.
#include "app/templatemain.h"
#include "gui/common/rowmodel.h"

namespace kavrin::gui {

class RatingsModel : public RowModel {
  Q_OBJECT
 public:
  explicit RatingsModel(TTemplateMain& main, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QString Caption(int column) const override;

 private:
  TTemplateMain& main_;
};

}  // namespace kavrin::gui
