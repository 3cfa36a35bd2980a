#pragma once
// The applied-filters list's model: one row per step of the filter history, newest last. Reset
// after every change of the history, which the application object tells once the history is
// final.
#include "combs/history.h"
#include "gui/common/rowmodel.h"

namespace kavrin::gui {

class FiltersModel : public RowModel {
  Q_OBJECT
 public:
  explicit FiltersModel(const TFilterHistory& history, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QString Caption(int column) const override;

 private:
  const TFilterHistory& history_;
};

}  // namespace kavrin::gui
