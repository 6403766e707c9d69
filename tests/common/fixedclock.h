#pragma once
// Stops the program's clock for the life of a test, then lets it run again.

#include "store/clock.h"

struct FixedClock {
    explicit FixedClock(const QDateTime& at) { wallclock::fix(at); }
    explicit FixedClock(const QDate& day) : FixedClock(QDateTime(day, QTime(12, 0))) {}
    ~FixedClock() { wallclock::fix(QDateTime()); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
