#pragma once
// Dates as the records store them: eight digits "yyyymmdd", empty when unset,
// and counted in days since day zero, 30/12/1899. A stored date is valid when
// it is a real Gregorian date from day zero to 31/12/9999; every reader and
// writer of a date field, and every date control, follows this one rule.

#include "store/records.h"

#include <QDate>
#include <QString>

// Julian day of day zero, 30/12/1899.
inline constexpr qint64 kDayZero = 2415019;
// Days from day zero to 31/12/9999, the last date eight digits can hold.
inline constexpr qint64 kLastStoredDay = 2958465;

// The bounds of every date control, so that no date the records cannot hold
// can be entered.
inline constexpr QDate kFirstStoredDate = QDate::fromJulianDay(kDayZero);
inline constexpr QDate kLastStoredDate = QDate::fromJulianDay(kDayZero + kLastStoredDay);

// A stored date as a number (yyyymmdd) and as a day count; both -1 when it is
// no date.
struct DateValue {
    qint32 number = -1;
    qint64 days = -1;
    bool valid() const { return number >= 0; }
};

// Reads the bytes of a stored date. It counts in integers, without the
// calendar classes: the listing reads every date of every record with it.
DateValue readDate(const char* chars, qsizetype length);
inline DateValue readDate(const Date& d)
{
    return readDate(d.chars, d.length());
}
DateValue readDate(const QString& text);

// The calendar date of a stored date; an invalid QDate when it is no date.
QDate readCalendarDate(const Date& d);

// The stored text of a date, "yyyymmdd"; empty for a date outside the range.
QString writeDate(const QDate& date);

// Days since day zero of a calendar date; -1 when it is no valid stored date.
qint64 dayNumber(int year, int month, int day);
qint64 dayNumber(const QDate& date);
