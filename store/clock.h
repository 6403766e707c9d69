#pragma once
// "Today" and "now" for the whole program: the system's clock, unless a test
// has stopped it at a moment of its choosing, so that every date a window
// starts from follows the test.

#include <QDate>
#include <QDateTime>

namespace wallclock
{

QDateTime now();
QDate today();

// Stops the clock at `moment` until it is called with an invalid moment,
// which lets the clock run again.
void fix(const QDateTime& moment);

} // namespace wallclock
