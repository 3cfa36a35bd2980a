#include "gui/stakes/stakesdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "gui/stakes/stakesmodel.h"

namespace kavrin::gui {
namespace {

constexpr int NumbersGap = 3;
constexpr int CellMargin = 4;  // on each side of the numbers
const QColor OverlapColor(0, 0, 255);
const QString Ellipsis(QChar(0x2026));

bool IsOverlap(const TStakeData& stake, int number) {
  const int count = std::clamp(stake.OverlapCount(), 0, TNumberSet::Capacity);
  return std::find(stake.Overlaps.Numbers.begin(), stake.Overlaps.Numbers.begin() + count, number) !=
         stake.Overlaps.Numbers.begin() + count;
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

}  // namespace

bool StakesDelegate::IsNumberColumn(const QModelIndex& index) {
  return qobject_cast<const StakesModel*>(index.model()) != nullptr && (index.column() == 2 || index.column() == 4);
}

StakesDelegate::Numbers StakesDelegate::Measure(const QStyleOptionViewItem& cell, const QModelIndex& index) {
  Numbers numbers;
  numbers.Texts = index.data(Qt::DisplayRole).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  if (numbers.Texts.isEmpty()) return numbers;
  const TStakeData& stake = qobject_cast<const StakesModel*>(index.model())->Record(index.row());
  const QFontMetrics plain(cell.font), bold(Bold(cell.font));
  for (const QString& number : numbers.Texts) {
    numbers.Overlaps << IsOverlap(stake, number.toInt());
    numbers.Widths << (numbers.Overlaps.back() ? bold : plain).horizontalAdvance(number);
    numbers.Total += numbers.Widths.back();
  }
  numbers.Total += NumbersGap * (static_cast<int>(numbers.Texts.size()) - 1);
  return numbers;
}

int StakesDelegate::NumbersWidth(const QFont& font, const QString& text) {
  const QStringList numbers = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  const QFontMetrics bold(Bold(font));
  int total = NumbersGap * std::max(0, static_cast<int>(numbers.size()) - 1);
  for (const QString& number : numbers) total += bold.horizontalAdvance(number);
  return total + 2 * CellMargin;
}

int StakesDelegate::ContentWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!IsNumberColumn(index)) return GridDelegate::ContentWidth(option, index);
  return Measure(option, index).Total + 2 * CellMargin;
}

void StakesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!IsNumberColumn(index)) {
    GridDelegate::paint(painter, option, index);
    return;
  }
  // The cell without its text (background and selection as usual), then the numbers.
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  cell.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
  const Numbers numbers = Measure(cell, index);
  if (numbers.Texts.isEmpty()) return;

  const QRect rect = option.rect.adjusted(CellMargin, 0, -CellMargin, 0);
  // Too many for the cell: those that fit beside the "…" that stands for the rest.
  qsizetype shown = numbers.Texts.size();
  int total = numbers.Total;
  const int ellipsis = QFontMetrics(cell.font).horizontalAdvance(Ellipsis);
  if (total > rect.width()) {
    total = ellipsis;
    for (shown = 0; shown < numbers.Texts.size(); ++shown) {
      const int next = total + numbers.Widths[shown] + NumbersGap;
      if (next > rect.width()) break;
      total = next;
    }
  }
  const bool selected = option.state & QStyle::State_Selected;
  const QColor text = selected ? option.palette.color(QPalette::HighlightedText) : cell.palette.color(QPalette::Text);
  int x = rect.left() + std::max(0, (rect.width() - total) / 2);
  painter->save();
  painter->setClipRect(option.rect);
  for (qsizetype i = 0; i < shown; ++i) {
    const bool overlap = numbers.Overlaps[i];
    painter->setFont(overlap ? Bold(cell.font) : cell.font);
    painter->setPen(overlap && !selected ? OverlapColor : text);
    painter->drawText(QRect(x, rect.top(), numbers.Widths[i], rect.height()), Qt::AlignCenter, numbers.Texts[i]);
    x += numbers.Widths[i] + NumbersGap;
  }
  if (shown < numbers.Texts.size()) {
    painter->setFont(cell.font);
    painter->setPen(text);
    painter->drawText(QRect(x, rect.top(), ellipsis, rect.height()), Qt::AlignCenter, Ellipsis);
  }
  painter->restore();
}

}  // namespace kavrin::gui
