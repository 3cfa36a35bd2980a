/*
 * Gives a view the scenario lines as nine text columns: comment, options and seven filters.
 * CachedRowModel gets a row's cells from MakeRow, which asks the core's RowText, and data reads
 * one cell of that kept row.
 */
#include "gui/script/scriptlinesmodel.h"

#include "gui/common/qttext.h"

namespace kavrin::gui {

ScriptLinesModel::ScriptLinesModel(TTemplateMain& main, QObject* parent)
    : CachedRowModel(
          ScriptViewColumnCount, [&main] { return static_cast<int>(main.Scenarios.Lines().size()); }, parent),
      main_(main) {}

QString ScriptLinesModel::Caption(int column) const {
  if (column == 0) return QStringLiteral("Комментарии");
  if (column == 1) return QStringLiteral("Опции");
  // Columns 2 to 8 are headed "Фильтр 1" to "Фильтр 7".
  return QStringLiteral("Фильтр %1").arg(column - 1);
}

std::array<std::string, ScriptViewColumnCount> ScriptLinesModel::MakeRow(int row) const {
  return main_.Scenarios.RowText(row);
}

QVariant ScriptLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return ShownQ(CachedRow(index.row())[index.column()]);
}

}  // namespace kavrin::gui
