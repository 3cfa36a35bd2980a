/*
 * Serves the combination list's cells straight from the application object's current list. The row
 * count is asked afresh through the lambda, text and colours come from the shared combination-list
 * formatters, and column 0 is right-aligned while the others are centred.
 */
#include "gui/combs/combsmodel.h"

#include <QColor>

#include "combs/comblistview.h"
#include "gui/common/qttext.h"

namespace kavrin::gui {

CombsModel::CombsModel(TTemplateMain& main, QObject* parent)
    : RowModel(CombListColumnCount, [&main] { return main.Combs.List().Count(); }, parent), main_(main) {}

QString CombsModel::Caption(int column) const { return ToQ(CombListCaptions()[column]); }

QVariant CombsModel::data(const QModelIndex& index, int role) const {
  const TCombList& list = main_.Combs.List();
  const int row = index.row();
  // A row at or past the list's count, as when the list shrank before a refresh, gives an empty
  // value.
  if (!index.isValid() || row >= list.Count()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(CombListCell(list[row], row, index.column()));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      const auto color =
          CombListCellColor(list[row], index.column(), main_.View.ColorCombs, main_.Config.ChannelSize);
      if (!color) return {};
      // Coloured cells keep dark text whatever the desktop's theme.
      return role == Qt::BackgroundRole ? ToQColor(*color) : QColor(Qt::black);
    }
    case Qt::TextAlignmentRole:
      return QVariant(index.column() == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    default:
      return {};
  }
}

}  // namespace kavrin::gui
