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

// Spaces the ticks of a whole-number axis (draw numbers, numbers) one, two, five, ten ... apart,
// as close as its labels allow along `length` pixels, so that no label is cut to "…". The range
// stays as it is.
void SpaceWholeTicks(QValueAxis& axis, int length);

}  // namespace kavrin::gui
