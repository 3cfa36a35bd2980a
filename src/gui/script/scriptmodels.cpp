/*
 * Implements table models for the scenario lines and the online catalog directly on
 * QAbstractTableModel. Each keeps a row count taken at construction and at Refresh. Refresh resets
 * the model, so the views read everything again. The lines model also keeps the cells of one row,
 * and fetches them from the core whenever data is asked for a different row.
 */
#include "gui/script/scriptmodels.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <array>

#include "gui/common/qttext.h"
#include "online/scriptview.h"

namespace kavrin::gui {

// ---- scenario lines ----

ScriptLinesModel::ScriptLinesModel(TTemplateMain& main, QObject* parent)
    : QAbstractTableModel(parent), main_(main), rows_(static_cast<int>(main.Scenarios.Lines().size())) {}

// A flat table: a valid parent has no children. The count stored at the last Refresh is returned,
// so a change to the lines shows only after Refresh.
int ScriptLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ScriptLinesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ScriptViewColumnCount;
}

QVariant ScriptLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  // The whole row is built at once, so successive requests for the same row cost one RowText call,
  // for example nine cells of row 3.
  if (index.row() != cachedRow_) {
    cells_ = main_.Scenarios.RowText(index.row());
    cachedRow_ = index.row();
  }
  return ToQ(cells_[index.column()]);
}

QVariant ScriptLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ScriptViewColumnCount)
    return {};
  if (section == 0) return QStringLiteral("Комментарии");
  if (section == 1) return QStringLiteral("Опции");
  return QStringLiteral("Фильтр %1").arg(section - 1);
}

void ScriptLinesModel::Refresh() {
  beginResetModel();
  // -1 matches no row, so the next data call fetches again even if the same index now holds a
  // different line.
  cachedRow_ = -1;
  rows_ = static_cast<int>(main_.Scenarios.Lines().size());
  endResetModel();
}

// ---- online catalog ----

ScriptCatalogModel::ScriptCatalogModel(TTemplateMain& main, QObject* parent)
    : QAbstractTableModel(parent), main_(main), rows_(static_cast<int>(main.Online.Rows().size())) {}

int ScriptCatalogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ScriptCatalogModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ScriptsColumnCount;
}

QVariant ScriptCatalogModel::data(const QModelIndex& index, int role) const {
  // Checked against the live size, because rows_ may exceed the catalog after it shrank and before
  // Refresh.
  if (!index.isValid() || index.row() >= static_cast<int>(main_.Online.Rows().size())) return {};
  const tScriptInfo& row = main_.Online.Rows()[index.row()];
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: return ToQ(ScriptRowCells(row)[column]);
    case Qt::DecorationRole:
      if (column != 0) return {};
      // A network drive for a scenario every user sees, a computer for one only its author sees.
      return QApplication::style()->standardIcon(row.Public ? QStyle::SP_DriveNetIcon : QStyle::SP_ComputerIcon);
    case Qt::ToolTipRole:
      if (column == 0) return row.Public ? QStringLiteral("Сценарий виден всем пользователям")
                                         : QStringLiteral("Сценарий виден только мне");
      return {};
    case SortRole:
      switch (column) {
        case 7: return static_cast<double>(row.Rating);
        case 8: return row.RatingsCount;
        case 9: return row.YourRating;
        case 10: return row.Downloads;
        case 6: return row.Created;
        case 11: return row.LastDownload;
        // Other columns sort by their display text.
        default: return ToQ(ScriptRowCells(row)[column]);
      }
    case Qt::TextAlignmentRole:
      return column >= 7 && column <= 10 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default: return {};
  }
}

QVariant ScriptCatalogModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ScriptsColumnCount)
    return {};
  return ToQ(ScriptsColumnHeaders[section]);
}

void ScriptCatalogModel::Refresh() {
  beginResetModel();
  // This model keeps no row cache, so only the count needs renewing.
  rows_ = static_cast<int>(main_.Online.Rows().size());
  endResetModel();
}

}  // namespace kavrin::gui
