#include "gui/archive/drawsmodel.h"

#include <QColor>

#include "core/drawlist.h"
#include "gui/common/qttext.h"

namespace kavrin::gui {

DrawsModel::DrawsModel(TTemplateMain& main, QObject* parent)
    : CachedRowModel(
          DrawListColumnCount, [&main] { return main.Draws.Archive().Count(); }, parent),
      main_(main) {}

QString DrawsModel::Caption(int column) const { return ToQ(DrawListCaptions()[column]); }

std::array<std::string, DrawListColumnCount> DrawsModel::MakeRow(int position) const {
  return DrawListRow(main_.Draws.Archive().At(main_.Draws.Archive().IndexOfPosition(position)), main_.View.SortedDraws);
}

QVariant DrawsModel::data(const QModelIndex& index, int role) const {
  const int position = index.row();
  if (!index.isValid() || position >= main_.Draws.Archive().Count()) return {};
  switch (role) {
    case Qt::DisplayRole: return ShownQ(CachedRow(position)[index.column()]);
    case Qt::BackgroundRole: {
      const auto color = DrawListCellColor(main_.Draws.Archive(), position, index.column(), main_.View.SortedDraws,
                                           main_.View.ColorDraws, main_.Config.ChannelSize);
      if (color) return ToQColor(*color);
      return {};
    }
    case Qt::ForegroundRole:
      // Coloured cells keep dark text whatever the desktop's theme.
      if (DrawListCellColor(main_.Draws.Archive(), position, index.column(), main_.View.SortedDraws,
                            main_.View.ColorDraws, main_.Config.ChannelSize))
        return QColor(Qt::black);
      return {};
    case Qt::TextAlignmentRole:
      return index.column() == DrawListColumnCount - 1 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                       : QVariant(Qt::AlignCenter);
    default: return {};
  }
}

}  // namespace kavrin::gui
