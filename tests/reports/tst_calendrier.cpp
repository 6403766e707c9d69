// The appointment calendar: opens on today, reports the date shown once
// however it is closed, and shows weeks the way the user expects.
#include "reports/calendrier.h"
#include "store/dates.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace
{

// Checks the TCalendrier dialog. It opens on today within the stored date range and sends
// dateChosen with the shown date exactly once, however it is closed. It lays out weeks from Monday
// with ISO week numbers, and it has a fixed size, a centred position and set colours. The helpers
// find the inner QCalendarWidget and its day grid view by object name, and pick selects a date and
// turns the calendar to that date's month. Signals are recorded with QSignalSpy, whose first
// argument per emission is the reported date.
QCalendarWidget* calendarOf(TCalendrier& d)
{
    return d.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar1"));
}

QAbstractItemModel* gridOf(TCalendrier& d)
{
    auto* view = d.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    // Returns null if the view is not found, so callers verify the result before using it.
    return view ? view->model() : nullptr;
}

void pick(TCalendrier& d, const QDate& date)
{
    calendarOf(d)->setSelectedDate(date);
    // The page is set explicitly so that the month shown matches the picked date.
    calendarOf(d)->setCurrentPage(date.year(), date.month());
}

QDate reported(const QSignalSpy& spy, int i)
{
    return spy.at(i).at(0).toDate();
}

} // namespace

class TestCalendrier : public QObject
{
    Q_OBJECT
private slots:
    void opensOnTodayWhateverWasPickedBefore()
    {
        TCalendrier d;
        QSignalSpy spy(&d, &TCalendrier::dateChosen);
        QCOMPARE(d.date(), QDate::currentDate()); // already when created
        QCOMPARE(calendarOf(d)->minimumDate(), kFirstStoredDate);
        QCOMPARE(calendarOf(d)->maximumDate(), kLastStoredDate);
        // A date one month and three days ahead, so picking it changes both the day and the month.
        const QDate next = QDate::currentDate().addMonths(1).addDays(3);

        d.show();
        pick(d, next);
        QCOMPARE(d.date(), next);
        d.accept();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(reported(spy, 0), next);

        // Shown again after accept, the dialog has gone back to today instead of keeping the
        // earlier pick.
        d.show();
        QCOMPARE(d.date(), QDate::currentDate());
        QCOMPARE(calendarOf(d)->monthShown(), QDate::currentDate().month());
        QCOMPARE(calendarOf(d)->yearShown(), QDate::currentDate().year());
        d.accept();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(reported(spy, 1), QDate::currentDate());
    }

    void okReportsTheDateShown()
    {
        TCalendrier d;
        QSignalSpy spy(&d, &TCalendrier::dateChosen);
        const QDate when(2031, 2, 14);
        // exec blocks, so the pick and the OK click are queued to run once its event loop starts.
        QTimer::singleShot(0, &d, [&] {
            pick(d, when);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(reported(spy, 0), when);
        QVERIFY(!d.isVisible());
    }

    void everyOtherWayOfClosingReportsOnce_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Escape") << 0;
        QTest::newRow("window close button") << 1;
        QTest::newRow("hidden by the program") << 2;
    }
    void everyOtherWayOfClosingReportsOnce()
    {
        QFETCH(int, how);
        TCalendrier d;
        QSignalSpy spy(&d, &TCalendrier::dateChosen);
        // Forty days back, so the shown date differs from today.
        const QDate when = QDate::currentDate().addDays(-40);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        pick(d, when);
        QWidget* grid = d.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(grid);
        switch (how) {
        case 0:
            // Escape is sent to the day grid, as if the user pressed it while in the grid.
            QTest::keyClick(grid, Qt::Key_Escape);
            break;
        case 1:
            QVERIFY(d.close());
            break;
        default:
            // Hiding the dialog from code counts as closing it, too.
            d.hide();
        }
        QVERIFY(!d.isVisible());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(reported(spy, 0), when);

        // Closing what is already closed adds nothing.
        d.close();
        d.reject();
        QCOMPARE(spy.size(), 1);
    }

    void weeksStartOnMondayWithTheirIsoNumber()
    {
        TCalendrier d;
        d.show();
        pick(d, QDate(2026, 3, 18));
        QAbstractItemModel* grid = gridOf(d);
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), 8); // week number, then seven days
        // March 2026 starts on a Sunday: the first row runs from Monday 23
        // February, week 9, to Sunday 1 March.
        QCOMPARE(grid->index(1, 1).data().toInt(), 23);
        QCOMPARE(grid->index(1, 7).data().toInt(), 1);
        QCOMPARE(grid->index(1, 0).data().toInt(), 9);
        // Rows 2 to 6 each start on a Monday whose ISO week number is in column 0. For example,
        // row 2 begins on Monday 2 March, week 10.
        for (int row = 2; row <= 6; ++row) {
            const QDate monday(2026, 3, grid->index(row, 1).data().toInt());
            QCOMPARE(monday.dayOfWeek(), 1);
            QCOMPARE(grid->index(row, 0).data().toInt(), monday.weekNumber());
        }
    }

    void neighbouringMonthsInBlueWeekEndsLikeOtherDays()
    {
        TCalendrier d;
        d.show();
        pick(d, QDate(2026, 3, 18));
        QAbstractItemModel* grid = gridOf(d);
        QVERIFY(grid);
        auto colour = [&](int row, int col) {
            return grid->index(row, col).data(Qt::ForegroundRole).value<QBrush>().color();
        };
        const QColor blue(0, 0, 255);
        // Days of February and April show in pure blue.
        QCOMPARE(colour(1, 1), blue);         // 23 February
        QCOMPARE(colour(6, 7), blue);         // 5 April
        QVERIFY(colour(3, 3) != blue);        // 11 March
        // Weekend days share the colour of a Wednesday instead of having a weekend colour.
        QCOMPARE(colour(3, 7), colour(3, 3)); // Sunday 15 March
        QCOMPARE(colour(3, 6), colour(3, 3)); // Saturday 14 March
    }

    void whiteFixedDialogCentredWithTheBlueTitleBar()
    {
        TCalendrier d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Calendrier"));
        // Equal minimum and maximum sizes keep the dialog from being resized.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QCalendarWidget* cal = calendarOf(d);
        QCOMPARE(cal->width(), 597);
        QCOMPARE(d.width(), 597);
        QVERIFY(d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text() ==
                QStringLiteral("OK"));

        // The six weeks fit, each row at least one line of text high.
        auto* view = d.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(view);
        // Index (6, 7) is the last day cell, because row 0 holds day names and column 0 holds week
        // numbers. It must lie wholly inside the viewport.
        const QRect lastDay = view->visualRect(view->model()->index(6, 7));
        QVERIFY(view->viewport()->rect().contains(lastDay));
        QVERIFY(lastDay.height() >= view->fontMetrics().height());

        const QRect screen = d.screen()->geometry();
        // The dialog is centred with integer halving. For example, on a 1920-wide screen at x 0, a
        // 597-wide dialog lands at x 661.
        QCOMPARE(d.x(), screen.x() + (screen.width() - d.width()) / 2);
        QCOMPARE(d.y(), screen.y() + (screen.height() - d.height()) / 2);

        const QImage shot = d.grab().toImage();
        // Below the calendar, left of the button: the dialog's own white.
        QCOMPARE(QColor(shot.pixel(2, d.height() - 3)), QColor(Qt::white));
        auto* title = cal->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
        QVERIFY(title);
        const QPoint inTitle = title->mapTo(&d, QPoint(1, 1));
        // The navigation bar's pixel at (1, 1), mapped into dialog coordinates, must have the
        // colour (122, 150, 223).
        QCOMPARE(QColor(shot.pixel(inTitle)), QColor(122, 150, 223));
    }
};

QTEST_MAIN(TestCalendrier)
#include "tst_calendrier.moc"
