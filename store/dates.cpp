/*
 * Turns the eight digits of a stored date into a DateValue: checked() tests them against the
 * Gregorian calendar and civilDays() counts days from day zero in integers, refusing anything
 * before day zero.
 */
#include "store/dates.h"

namespace
{

bool leap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days since day zero of a valid Gregorian date, in integers.
qint64 civilDays(int y, int m, int d)
{
    // January and February count with the year before, so a leap day falls last in its counting
    // year; day zero gives era 4, yoe 299 and doe 109511, and 584388 + 109511 - 693899 = 0.
    y -= m <= 2;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return qint64(era) * 146097 + doe - 693899; // day 0 is 1899-12-30
}

DateValue checked(int y, int m, int d)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return {};
    if (d > lengths[m - 1] + (m == 2 && leap(y) ? 1 : 0)) return {};
    const qint64 days = civilDays(y, m, d);
    // Years 1 to 1899 pass the range test, but a day before day zero gives a negative count here
    // and is refused.
    if (days < 0) return {};
    return {y * 10000 + m * 100 + d, days};
}

} // namespace

DateValue readDate(const char* chars, qsizetype length)
{
    if (length != 8) return {};
    int v = 0;
    for (int i = 0; i < 8; ++i) {
        const char c = chars[i];
        if (c < '0' || c > '9') return {};
        v = v * 10 + (c - '0');
    }
    // 12345678 splits into year 1234, month 56 and day 78, and month 56 is refused.
    return checked(v / 10000, v / 100 % 100, v % 100);
}

DateValue readDate(const QString& text)
{
    const QByteArray b = text.toLatin1();
    return readDate(b.constData(), b.size());
}

QDate readCalendarDate(const Date& d)
{
    const DateValue v = readDate(d);
    return v.valid() ? QDate::fromJulianDay(kDayZero + v.days) : QDate();
}

QString writeDate(const QDate& date)
{
    const qint64 days = dayNumber(date);
    if (days < 0) return QString();
    // A date that passes dayNumber is at least day zero, so its year has four digits and the
    // number always has eight.
    return QString::number(date.year() * 10000 + date.month() * 100 + date.day());
}

qint64 dayNumber(int year, int month, int day)
{
    return checked(year, month, day).days;
}

qint64 dayNumber(const QDate& date)
{
    return date.isValid() ? dayNumber(date.year(), date.month(), date.day()) : -1;
}
