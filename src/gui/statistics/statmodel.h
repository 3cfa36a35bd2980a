#pragma once
// The statistics table's model: one row per row of the page's table, in the table's order, the
// cells read from the core's table when the view asks for them. No copy of the table. Reset after
// a calculation: new rows, so the view's selection goes with the old ones.
#include <vector>

#include "gui/common/rowmodel.h"
#include "stats/stattable.h"

namespace kavrin::gui {

class StatModel : public RowModel {
  Q_OBJECT
 public:
  StatModel(const TStatTable& table, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  // Around a new order of the same rows: the view keeps the selected values selected.
  void BeginReorder();
  void EndReorder();

 protected:
  QString Caption(int column) const override;

 private:
  const TStatTable& table_;
  std::vector<TStatDrawRec> reordered_;  // the values of the persistent indexes during a reorder
};

}  // namespace kavrin::gui
