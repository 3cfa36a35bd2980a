#pragma once
// The value axes of the window's charts. Counts and draw numbers are whole numbers: their axis
// ticks only on whole numbers, so that a small range never labels two ticks alike (0, 1, 1, 2).
#include <QList>

class QValueAxis;

namespace kavrin::gui {

// True when every value is a whole number (an empty list is).
bool AllWhole(const QList<double>& values);

// Sets the axis over at least [low, high] with round ticks. Whole data, or a span wide enough
// for it, ticks one, two, five, ten ... apart on whole numbers with labels without decimals;
// other data gets Qt's nice numbers and as many decimals as their steps need. A range of a
// single value is widened around it, so that its point stands inside the plot.
void FitValueAxis(QValueAxis& axis, double low, double high, bool wholeData);

}  // namespace kavrin::gui
