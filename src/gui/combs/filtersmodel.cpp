/*
 * Serves the applied-filters list from the filter history, one row per history row. Text comes
 * from the shared filter-list formatter, column 0 also shows the step's icon, and column 2 is
 * right-aligned.
 */
#include "gui/combs/filtersmodel.h"

#include "combs/comblistview.h"
#include "gui/combs/historyicons.h"
#include "gui/common/qttext.h"

namespace kavrin::gui {

FiltersModel::FiltersModel(const TFilterHistory& history, QObject* parent)
    : RowModel(
          FilterListColumnCount, [&history] { return static_cast<int>(history.Rows().size()); }, parent),
      history_(history) {}

QString FiltersModel::Caption(int column) const { return ToQ(FilterListCaptions()[column]); }

QVariant FiltersModel::data(const QModelIndex& index, int role) const {
  // Rows past the history's size give empty values.
  if (!index.isValid() || static_cast<size_t>(index.row()) >= history_.Rows().size()) return {};
  const THistoryRow& row = history_.Rows()[index.row()];
  switch (role) {
    case Qt::DisplayRole: return ShownQ(FilterListCell(row, index.column()));
    case Qt::DecorationRole: return index.column() == 0 ? HistoryIcon(row.Icon) : QVariant();
    case Qt::TextAlignmentRole: return index.column() == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default: return {};
  }
}

}  // namespace kavrin::gui
