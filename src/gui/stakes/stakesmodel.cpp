/*
 * Supplies the stakes grid with one row per record of the stakes file, counted by the lambda
 * handed to the base. Rows are fetched through CachedRow; MakeRow reads the record at that
 * position and formats its cells. data answers the display, colour and alignment roles from that
 * record and those cells. A record that cannot be read becomes an empty one instead of an
 * exception.
 */
#include "gui/stakes/stakesmodel.h"

#include <QColor>
#include <algorithm>
#include <limits>

#include "gui/common/qttext.h"

namespace kavrin::gui {
namespace {

// A view holds at most int rows; a larger file shows its first ones.
int RecordsShown(const TStakesFile& file) {
  // A file that throws while asked its state or size shows as empty, so the exception never
  // reaches the view.
  try {
    if (!file.IsOpen()) return 0;
    // Example: a count of 3,000,000,000 is clamped to 2,147,483,647 rows.
    return static_cast<int>(std::min<int64_t>(file.Count(), std::numeric_limits<int>::max()));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// The lambda holds main by reference and counts the file anew on each call, so main must outlive
// the model.
StakesModel::StakesModel(TTemplateMain& main, QObject* parent)
    : CachedRowModel(
          StakesColumnCount, [&main] { return RecordsShown(main.Stakes.File()); }, parent),
      main_(main) {}

QString StakesModel::Caption(int column) const { return ToQ(StakesTableCaptions()[column]); }

StakesRow StakesModel::MakeRow(int row) const {
  StakesRow made;
  try {
    made.Record = main_.Stakes.Read(TSeekOrigin::Begin, row);
  } catch (const std::exception&) {
    // A zero-filled record still yields cells and colours, so painting goes on.
    made.Record = TStakeData{};
  }
  made.Cells = StakesTableRow(made.Record);
  return made;
}

QVariant StakesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Rows()) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: return ShownQ(CachedRow(index.row()).Cells[column]);
    case Qt::BackgroundRole:
      if (const auto color = StakeRowColor(Record(index.row()).Kind)) return ToQColor(*color);
      return {};
    case Qt::ForegroundRole:
      // Only columns 5 to 7 may take a result colour; without one, the row colour rule below
      // applies.
      if (column >= 5 && column <= 7)
        if (const auto color = StakeResultColor(Record(index.row()))) return ToQColor(*color);
      // Coloured rows keep dark text whatever the desktop's theme.
      if (StakeRowColor(Record(index.row()).Kind)) return QColor(Qt::black);
      return {};
    case Qt::TextAlignmentRole:
      if (column == 7) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      if (column == 8) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
      return QVariant(Qt::AlignCenter);
    default: return {};
  }
}

}  // namespace kavrin::gui
