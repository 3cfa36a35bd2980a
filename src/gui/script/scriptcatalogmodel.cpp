/*
 * Gives a view the online catalog rows held by the application object's Online part. The row count
 * is read live through the lambda handed to RowModel. data builds a row's cells through
 * ScriptRowCells on each call and keeps nothing. Column 0 carries the visibility icon and tooltip,
 * and SortRole returns raw values for columns 6 to 11 so that they sort by value.
 */
#include "gui/script/scriptcatalogmodel.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include "gui/common/qttext.h"
#include "online/scriptview.h"

namespace kavrin::gui {

ScriptCatalogModel::ScriptCatalogModel(TTemplateMain& main, QObject* parent)
    : RowModel(
          ScriptsColumnCount, [&main] { return static_cast<int>(main.Online.Rows().size()); }, parent),
      main_(main) {}

QString ScriptCatalogModel::Caption(int column) const { return ToQ(ScriptsColumnHeaders[column]); }

QVariant ScriptCatalogModel::data(const QModelIndex& index, int role) const {
  // Also guards against a row index left over after the catalog shrank and before the model was
  // reset.
  if (!index.isValid() || index.row() >= static_cast<int>(main_.Online.Rows().size())) return {};
  const TScriptInfo& row = main_.Online.Rows()[index.row()];
  const int column = index.column();
  switch (role) {
    // Builds all of the row's cells in order to show one, so column must be below the number of
    // cells.
    case Qt::DisplayRole: return ShownQ(ScriptRowCells(row)[column]);
    case Qt::DecorationRole:
      if (column != 0) return {};
      // A network drive for a scenario every user sees, a computer for one only its author sees.
      return QApplication::style()->standardIcon(row.Public ? QStyle::SP_DriveNetIcon : QStyle::SP_ComputerIcon);
    case Qt::ToolTipRole:
      if (column == 0)
        return row.Public ? QStringLiteral("Сценарий виден всем пользователям")
                          : QStringLiteral("Сценарий виден только мне");
      return {};
    // Numbers compare by value, so a count of 10 sorts after 9 instead of before it as the text
    // "10" would.
    case SortRole:
      switch (column) {
        case 7: return static_cast<double>(row.Rating);
        case 8: return row.RatingsCount;
        case 9: return row.YourRating;
        case 10: return row.Downloads;
        case 6: return row.Created;
        case 11: return row.LastDownload;
        default: return ShownQ(ScriptRowCells(row)[column]);
      }
    case Qt::TextAlignmentRole:
      // Only the four numeric columns, 7 to 10, are right-aligned.
      return column >= 7 && column <= 10 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default: return {};
  }
}

}  // namespace kavrin::gui
