#pragma once
// The combination list's model: it reads the current list's storage itself, with no copy and no
// object per row, and makes cells only for the rows on screen. Refresh after the list or the
// colour switch changed.
#include "app/templatemain.h"
#include "gui/common/rowmodel.h"

namespace kavrin::gui {

class CombsModel : public RowModel {
  Q_OBJECT
 public:
  explicit CombsModel(TTemplateMain& main, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QString Caption(int column) const override;

 private:
  TTemplateMain& main_;
};

}  // namespace kavrin::gui
