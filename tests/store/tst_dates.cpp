// Stored dates: the one reader and writer of "yyyymmdd", their valid range
// from 30/12/1899 to 31/12/9999, the day counts, the error of the day-count
// functions, and the program's clock.
#include "common/fixedclock.h"
#include "store/dates.h"
#include "store/helpers.h"

#include <QtTest>

namespace
{

Date stored(const QString& text)
{
    Date d{};
    d = text;
    return d;
}

// Whether `read` raises the error that the frame shows for a damaged date.
template <class Read> bool raisesDateError(const Read& read)
{
    try {
        read();
    } catch (const DateError& e) {
        return QString::fromUtf8(e.what()).contains(QStringLiteral("n'est pas une date valide"));
    }
    return false;
}

} // namespace

class TestDates : public QObject
{
    Q_OBJECT
private slots:
    // Stored dates are read without the calendar classes, for speed: every
    // day of two centuries must give the calendar's own day count and be
    // written back as it was read.
    void storedDatesReadAsTheCalendarDoes()
    {
        const QDate zero(1899, 12, 30);
        for (QDate d(1899, 12, 30); d.year() <= 2100; d = d.addDays(1)) {
            const Date s = stored(d.toString(QStringLiteral("yyyyMMdd")));
            const DateValue v = readDate(s);
            QVERIFY2(v.valid(), qPrintable(s.text()));
            QCOMPARE(v.days, zero.daysTo(d));
            QCOMPARE(v.number, d.year() * 10000 + d.month() * 100 + d.day());
            QCOMPARE(writeDate(d), s.text());
        }
    }

    // One answer for every reader: the listing's value, the text form, the
    // calendar date and the day-count functions that raise DateError.
    void oneRuleForEveryReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("today") << "20260315" << true;
        QTest::newRow("day zero") << "18991230" << true;
        QTest::newRow("the day before day zero") << "18991229" << false;
        QTest::newRow("last date") << "99991231" << true;
        QTest::newRow("29 February of a leap year") << "20240229" << true;
        QTest::newRow("29 February 2000") << "20000229" << true;
        QTest::newRow("29 February 1900") << "19000229" << false;
        QTest::newRow("29 February 2100") << "21000229" << false;
        QTest::newRow("29 February of a common year") << "20250229" << false;
        QTest::newRow("29 February 2023") << "20230229" << false;
        QTest::newRow("30 February") << "20260230" << false;
        QTest::newRow("31 April") << "20260431" << false;
        QTest::newRow("month 13") << "20261301" << false;
        QTest::newRow("day 0") << "20260100" << false;
        QTest::newRow("year 0") << "00000101" << false;
        QTest::newRow("letters") << "2026ab01" << false;
        QTest::newRow("dashes") << "2026-1-1" << false;
        QTest::newRow("wide digit") << QString::fromUtf8("2026\uFF10315") << false;
        QTest::newRow("seven digits") << "2026011" << false;
        QTest::newRow("empty") << "" << false;
    }
    void oneRuleForEveryReader()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const Date d = stored(text);
        const DateValue v = readDate(d);
        QCOMPARE(v.valid(), valid);
        QCOMPARE(readDate(text).valid(), valid);
        QCOMPARE(readCalendarDate(d).isValid(), valid);
        QCOMPARE(raisesDateError([&] { CompteJours(text, QStringLiteral("20260101")); }), !valid);
        QCOMPARE(raisesDateError([&] { dateDays(d); }), !valid);
        if (valid) {
            QCOMPARE(v.number, text.toInt());
            const QDate q = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
            QCOMPARE(readCalendarDate(d), q);
            QCOMPARE(v.days, dayNumber(q.year(), q.month(), q.day()));
            QCOMPARE(v.days, dayNumber(q));
            QCOMPARE(writeDate(q), text);
        } else {
            QCOMPARE(v.days, qint64(-1));
        }
    }

    void dayNumbersAndTheRange()
    {
        QCOMPARE(dayNumber(1899, 12, 30), qint64(0));
        QCOMPARE(dayNumber(2026, 1, 1), qint64(46023));
        QCOMPARE(dayNumber(2026, 3, 15) - dayNumber(2026, 2, 15), qint64(28));
        QCOMPARE(dayNumber(1899, 12, 29), qint64(-1));
        QCOMPARE(dayNumber(QDate()), qint64(-1));
        QCOMPARE(kFirstStoredDate, QDate(1899, 12, 30));
        QCOMPARE(kLastStoredDate, QDate(9999, 12, 31));
        QCOMPARE(dayNumber(kLastStoredDate), kLastStoredDay);
        QVERIFY(!readDate(QStringLiteral("202603150")).valid()); // nine characters
        // Nothing outside the range is written: the field is left empty.
        for (const QDate& d : {QDate(), QDate(1899, 12, 29), QDate(10000, 1, 1), QDate(-5, 1, 1)})
            QCOMPARE(writeDate(d), QString());
    }

    void theClockCanBeFixedAndRunsAgain()
    {
        const QDateTime at(QDate(2031, 2, 1), QTime(9, 30, 15));
        {
            FixedClock fixed(at);
            QCOMPARE(wallclock::now(), at);
            QCOMPARE(wallclock::today(), QDate(2031, 2, 1));
        }
        QVERIFY(qAbs(wallclock::now().secsTo(QDateTime::currentDateTime())) < 60);
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
