#pragma once
// Draws the number columns of the stakes grid ("Моя ставка", "Результаты тиража"): every
// number on its own, a little apart, the numbers that came up bold and blue. Numbers that do
// not fit the cell give way to "…", and the tip lists them all.
#include <QFont>
#include <QList>
#include <QStringList>

#include "gui/common/griddelegate.h"

namespace kavrin::gui {

class StakesDelegate : public GridDelegate {
  Q_OBJECT
 public:
  using GridDelegate::GridDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The width a number cell's text ("1;2;3") needs with every number bold, margins included.
  static int NumbersWidth(const QFont& font, const QString& text);

 protected:
  int ContentWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // The numbers of a number cell, each with its font and width.
  struct Numbers {
    QStringList Texts;
    QList<bool> Overlaps;
    QList<int> Widths;
    int Total = 0;  // with the gaps between them
  };
  static bool IsNumberColumn(const QModelIndex& index);
  static Numbers Measure(const QStyleOptionViewItem& cell, const QModelIndex& index);
};

}  // namespace kavrin::gui
