#include "store/clock.h"

#include <atomic>
#include <limits>

namespace
{

// The fixed moment in milliseconds since the epoch; workers read it too.
constexpr qint64 kRunning = std::numeric_limits<qint64>::min();
std::atomic<qint64> fixedAt{kRunning};

} // namespace

namespace wallclock
{

QDateTime now()
{
    const qint64 at = fixedAt.load(std::memory_order_relaxed);
    return at == kRunning ? QDateTime::currentDateTime() : QDateTime::fromMSecsSinceEpoch(at);
}

QDate today()
{
    return now().date();
}

void fix(const QDateTime& moment)
{
    fixedAt.store(moment.isValid() ? moment.toMSecsSinceEpoch() : kRunning,
                  std::memory_order_relaxed);
}

} // namespace wallclock
