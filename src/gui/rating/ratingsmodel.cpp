#include "gui/rating/ratingsmodel.h"

#include "gui/common/qttext.h"

namespace kavrin::gui {

RatingsModel::RatingsModel(TTemplateMain& main, QObject* parent)
    : RowModel(
          RatingsColumnCount, [&main] { return static_cast<int>(main.Ratings.Rows().size()); }, parent),
      main_(main) {}

QString RatingsModel::Caption(int column) const { return ToQ(RatingsCaptions()[column]); }

QVariant RatingsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Rows()) return {};
  switch (role) {
    case Qt::DisplayRole: return ShownQ(main_.Ratings.RowText(index.row())[index.column()]);
    case Qt::TextAlignmentRole:
      return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                 : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
  }
}

}  // namespace kavrin::gui
