#include "gui/tables/tablesmodel.h"

#include "gui/common/qttext.h"

namespace kavrin::gui {

TablesModel::TablesModel(const TTemplateMain& main, QObject* parent)
    : RowModel(
          TablesColumnCount, [&main] { return static_cast<int>(main.Tables.Rows().size()); }, parent, TRowCount::Live),
      main_(main) {}

QString TablesModel::Caption(int column) const { return ToQ(TablesCaptions().at(column)); }

QVariant TablesModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(main_.Tables.Rows().size()))
    return {};
  return ShownQ(TablesRowCells(main_.Tables.Rows()[index.row()]).at(index.column()));
}

}  // namespace kavrin::gui
