// The rules of the application listing: date of last activity, follow-ups,
// alarms, which applications are listed and in what order, the row flags,
// the status-bar summary and the alarm message. "Today" is 15 March 2026.
#include "applications/documents.h"
#include "applications/listingrules.h"
#include "common/fixedclock.h"
#include "common/testfiles.h"
#include "reports/statistics.h"
#include "store/helpers.h"

#include <QDate>
#include <QtTest>

namespace
{

// The fixed day every offset in this file is counted from. The listing receives it through
// today(), so the two must name the same day.
const QDate kToday(2026, 3, 15);

// The same day as kToday, as a day number. lastActivity's days field and the rules' comparisons
// are measured on this scale.
qint64 today()
{
    return dayNumber(2026, 3, 15);
}

// The date `offset` days from today, as the records hold it.
QString day(int offset)
{
    // Dates are stored as yyyyMMdd text. For example, day(-30) steps back from 15 March to 13
    // February and gives "20260213".
    return kToday.addDays(offset).toString(QStringLiteral("yyyyMMdd"));
}

// Maps a column name from the data tables to the record's date field, so that rows can set any
// date by name. Any name other than the five listed falls through to the application date, and
// only debug builds assert that it was "date".
Date& dateField(TCandidatureRec& c, const QString& name)
{
    if (name == QLatin1String("date_cv")) return c.date_cv;
    if (name == QLatin1String("date_lettre")) return c.date_lettre;
    if (name == QLatin1String("date_suite")) return c.date_suite;
    if (name == QLatin1String("date_accuse")) return c.date_accuse;
    if (name == QLatin1String("date_rdv")) return c.date_rdv;
    Q_ASSERT(name == QLatin1String("date"));
    return c.date;
}

// An application whose date lies dateOffset days from today. Most tests give it a negative offset,
// so that it falls in the past.
TCandidatureRec application(qint32 id, qint32 societe, const QString& intitule, int dateOffset)
{
    return makeCandidature(id, societe, intitule, day(dateOffset));
}

// The alarm rule reads the appointment date and the alert width together, so the two are always
// set as a pair.
void setAppointment(TCandidatureRec& c, int offset, const QString& alerte)
{
    c.date_rdv = day(offset);
    c.alerte = alerte;
}

// The table order gives the row's societe position: Alpha is 0, beta is 1 and Gamma is 2. The
// categories are S, C and I. The lower-case "beta" lets the sort tests show that company names
// compare without regard to case.
QList<TSocieteRec> threeCompanies()
{
    return {makeSociete(1, "Alpha", "S"), makeSociete(2, "beta", "C"),
            makeSociete(3, "Gamma", "I")};
}

// By default there are no follow-ups ("0"), no filters and an ascending date sort. The listing
// gets the same societes list twice: once as rows and once through a SocieteIndex built from it.
ListingResult build(const QList<TCandidatureRec>& apps, const QList<TSocieteRec>& societes,
                    const QString& relance = QStringLiteral("0"), ListingFilters filters = {},
                    const QString& tri = QStringLiteral("d"), bool descending = false)
{
    ListingInput in;
    in.today = today();
    in.relance = relance;
    in.filters = filters;
    // PrepareTri turns the sort letter into the key list that buildListing sorts by.
    PrepareTri(tri, in.keys);
    in.descending = descending;
    return buildListing(apps, societes, SocieteIndex(societes), in);
}

// Each listed row's index is the record's position in the input list, not its id. Comparing these
// lists checks both selection and order.
QList<int> positions(const ListingResult& r)
{
    QList<int> p;
    for (const TLigneListing& l : r.rows)
        p << l.index;
    return p;
}

ListingFilters filters(bool masquer, bool alarmes, bool relances)
{
    ListingFilters f;
    f.masquerTerminees = masquer;
    f.alarmesSeules = alarmes;
    f.relancesSeules = relances;
    return f;
}

} // namespace

// Every record here is built relative to kToday, so the expected values stay fixed whatever the
// real date is.
class TestListingRules : public QObject
{
    Q_OBJECT
private slots:
    // The latest of the application date and the five other dates.
    void dateOfLastActivity_data()
    {
        // Each entry sets one date of an application dated 30 days ago. The expected value is the
        // offset of the latest date.
        QTest::addColumn<QStringList>("fields"); // "field=offset from today"
        QTest::addColumn<int>("expected");
        QTest::newRow("application date only") << QStringList{} << -30;
        QTest::newRow("CV sent later") << QStringList{"date_cv=-20"} << -20;
        QTest::newRow("letter sent later") << QStringList{"date_lettre=-12"} << -12;
        QTest::newRow("reply later") << QStringList{"date_suite=-5"} << -5;
        QTest::newRow("acknowledgement later") << QStringList{"date_accuse=-3"} << -3;
        QTest::newRow("appointment ahead") << QStringList{"date_rdv=20"} << 20;
        // Both dates fall before the application date of -30, so that date stays the latest.
        QTest::newRow("earlier dates do not count")
            << QStringList{"date_cv=-40", "date_accuse=-31"} << -30;
        // The reply at -2 is later than the CV (-25), the letter (-24) and an appointment already
        // past (-9).
        QTest::newRow("latest of several")
            << QStringList{"date_cv=-25", "date_suite=-2", "date_lettre=-24", "date_rdv=-9"} << -2;
    }
    void dateOfLastActivity()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, expected);
        TCandidatureRec c = application(1, 1, "Comptable", -30);
        for (const QString& f : fields) {
            const QStringList kv = f.split(QLatin1Char('='));
            // kv[0] names the field and kv[1] its offset from today.
            dateField(c, kv[0]) = day(kv[1].toInt());
        }
        const DateValue last = lastActivity(c);
        // number is the date read as a yyyyMMdd integer, and days is its day number. For expected
        // -2 these are 20260313 and today()-2.
        QCOMPARE(last.number, day(expected).toInt());
        QCOMPARE(last.days, today() + expected);
    }

    void followUpDelaySetting_data()
    {
        QTest::addColumn<QString>("relance");
        QTest::addColumn<int>("days");
        // An empty setting and a non-numeric one both read as 0, the same as an explicit zero.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("one digit") << "7" << 7;
        QTest::newRow("two digits") << "15" << 15;
        QTest::newRow("not a number") << "abc" << 0;
    }
    void followUpDelaySetting()
    {
        QFETCH(QString, relance);
        QFETCH(int, days);
        QCOMPARE(relanceDays(relance), days);
    }

    void alarmRule_data()
    {
        QTest::addColumn<int>("rdv"); // offset from today
        QTest::addColumn<QString>("alerte");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("due");
        // The alarm is due when the appointment lies no more than alerte days before or after
        // today. With alerte 3, offsets -3 to 3 are due and -4 and 4 are not.
        QTest::newRow("3 days ago, alert 3") << -3 << "3" << false << true;
        QTest::newRow("4 days ago, alert 3") << -4 << "3" << false << false;
        QTest::newRow("2 days ago, alert 3") << -2 << "3" << false << true;
        QTest::newRow("in 3 days, alert 3") << 3 << "3" << false << true;
        QTest::newRow("in 4 days, alert 3") << 4 << "3" << false << false;
        // The bounds are inclusive even at width 1: an appointment today with alert 1 is due.
        QTest::newRow("today, alert 1") << 0 << "1" << false << true;
        QTest::newRow("in 15 days, alert 15") << 15 << "15" << false << true;
        QTest::newRow("in 16 days, alert 15") << 16 << "15" << false << false;
        // A finished application never alarms, even when its appointment lies well inside the
        // window.
        QTest::newRow("finished, tomorrow, alert 5") << 1 << "5" << true << false;
        // An empty alert width means no alarm at all, even with an appointment today.
        QTest::newRow("no alert, today") << 0 << "" << false << false;
    }
    void alarmRule()
    {
        QFETCH(int, rdv);
        QFETCH(QString, alerte);
        QFETCH(bool, finished);
        QFETCH(bool, due);
        TCandidatureRec c = application(1, 1, "Comptable", -30);
        setAppointment(c, rdv, alerte);
        c.terminee = finished ? 1 : 0;
        QCOMPARE(alarmDue(c, today()), due);

        // The row says the same, with the alarm filter listing only due ones.
        const QList<TSocieteRec> s = threeCompanies();
        // The listing must agree with alarmDue in three places: the row flag, the alarm count and
        // the alarm-only filter, which keeps the row only when the alarm is due.
        const ListingResult all = build({c}, s);
        QCOMPARE(all.rows.size(), 1);
        QCOMPARE(all.rows[0].alarme, due ? 1 : 0);
        QCOMPARE(all.alarmes, due ? 1 : 0);
        QCOMPARE(build({c}, s, "0", filters(false, true, false)).rows.size(), due ? 1 : 0);
    }

    // alerte is set but date_rdv stays empty, and without an appointment date there is nothing to
    // measure the window from.
    void noAppointmentNoAlarm()
    {
        TCandidatureRec c = application(1, 1, "Comptable", 0);
        c.alerte = QStringLiteral("5");
        QVERIFY(!alarmDue(c, today()));
    }

    void followUpRule_data()
    {
        QTest::addColumn<QString>("relance");
        QTest::addColumn<int>("date");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("due");
        // The follow-up is due once the last activity is at least relance days old: -15 is due
        // with a delay of 15, and -14 is not.
        QTest::newRow("exactly the delay") << "15" << -15 << QStringList{} << false << true;
        QTest::newRow("one day short") << "15" << -14 << QStringList{} << false << false;
        QTest::newRow("long ago") << "15" << -90 << QStringList{} << false << true;
        QTest::newRow("finished") << "15" << -90 << QStringList{} << true << false;
        // An acknowledgement three days ago makes the last activity recent, so the 40-day-old
        // application is not due.
        QTest::newRow("recent acknowledgement")
            << "15" << -40 << QStringList{"date_accuse=-3"} << false << false;
        // The latest date is the reply at -16, which is still past the delay of 15, so the
        // application stays due.
        QTest::newRow("old letter, old reply")
            << "15" << -40 << QStringList{"date_lettre=-35", "date_suite=-16"} << false << true;
        // These two rows hold as stated: an appointment 20 days ahead leaves the application due,
        // while one 5 days ahead does not.
        QTest::newRow("appointment 20 days ahead")
            << "15" << -20 << QStringList{"date_rdv=20"} << false << true;
        QTest::newRow("appointment 5 days ahead")
            << "15" << -20 << QStringList{"date_rdv=5"} << false << false;
        // Even at a delay of 0, an application dated today counts in relances. Only the status
        // text leaves the follow-up part out (see statusBarSummary).
        QTest::newRow("zero: every application in progress")
            << "0" << 0 << QStringList{} << false << true;
    }
    void followUpRule()
    {
        QFETCH(QString, relance);
        QFETCH(int, date);
        QFETCH(QStringList, fields);
        QFETCH(bool, finished);
        QFETCH(bool, due);
        TCandidatureRec c = application(1, 1, "Comptable", date);
        for (const QString& f : fields) {
            const QStringList kv = f.split(QLatin1Char('='));
            dateField(c, kv[0]) = day(kv[1].toInt());
        }
        c.terminee = finished ? 1 : 0;
        const QList<TSocieteRec> s = threeCompanies();
        // The same rule is checked twice, through the count and through the follow-up-only filter.
        QCOMPARE(build({c}, s, relance).relances, due ? 1 : 0);
        QCOMPARE(build({c}, s, relance, filters(false, false, true)).rows.size(), due ? 1 : 0);
    }

    void statusBarSummary_data()
    {
        // The follow-up part appears only when the delay is not zero, and the alarm part only when
        // at least one alarm is due.
        QTest::addColumn<int>("inProgress"); // of which `alarms` with an alarm, `followUps` old
        QTest::addColumn<int>("finished");
        QTest::addColumn<int>("alarms");
        QTest::addColumn<int>("followUps");
        QTest::addColumn<QString>("relance");
        QTest::addColumn<QString>("text");
        // The nouns are singular for 0 and 1 ("0 candidature terminée") and plural from 2 onwards.
        QTest::newRow("3 and 1") << 3 << 1 << 0 << 0 << "0"
                                 << "3 candidatures en cours - 1 candidature terminée";
        QTest::newRow("1 and 0") << 1 << 0 << 0 << 0 << "0"
                                 << "1 candidature en cours - 0 candidature terminée";
        QTest::newRow("0 and 2") << 0 << 2 << 0 << 0 << "0"
                                 << "0 candidature en cours - 2 candidatures terminées";
        QTest::newRow("one alarm") << 2 << 0 << 1 << 0 << "0"
                                   << "2 candidatures en cours - 0 candidature terminée - 1 alarme";
        QTest::newRow("two alarms")
            << 3 << 0 << 2 << 0 << "0"
            << "3 candidatures en cours - 0 candidature terminée - 2 alarmes";
        QTest::newRow("one follow-up")
            << 2 << 1 << 0 << 1 << "10"
            << "2 candidatures en cours - 1 candidature terminée - 1 candidature à relancer";
        QTest::newRow("two follow-ups")
            << 3 << 0 << 0 << 2 << "10"
            << "3 candidatures en cours - 0 candidature terminée - 2 candidatures à relancer";
        // When follow-ups are on but none is due, the follow-up part reads "Pas de candidature à
        // relancer" rather than being left out.
        QTest::newRow("no follow-up")
            << 1 << 1 << 0 << 0 << "10"
            << "1 candidature en cours - 1 candidature terminée - Pas de candidature à relancer";
        QTest::newRow("alarm and follow-up") << 2 << 0 << 1 << 1 << "10"
                                             << "2 candidatures en cours - 0 candidature terminée "
                                                "- 1 alarme - 1 candidature à relancer";
        // Both old applications would be due, yet a delay of 0, an empty one or a non-numeric one
        // drops the follow-up part from the text.
        QTest::newRow("follow-ups off: 0") << 2 << 0 << 0 << 2 << "0"
                                           << "2 candidatures en cours - 0 candidature terminée";
        QTest::newRow("follow-ups off: empty")
            << 2 << 0 << 0 << 2 << ""
            << "2 candidatures en cours - 0 candidature terminée";
        QTest::newRow("not a number: off") << 2 << 0 << 0 << 2 << "x"
                                           << "2 candidatures en cours - 0 candidature terminée";
        // A delay of zero days, however it is written, turns the follow-ups off.
        QTest::newRow("00: off") << 1 << 1 << 0 << 0 << "00"
                                 << "1 candidature en cours - 1 candidature terminée";
    }
    void statusBarSummary()
    {
        QFETCH(int, inProgress);
        QFETCH(int, finished);
        QFETCH(int, alarms);
        QFETCH(int, followUps);
        QFETCH(QString, relance);
        QFETCH(QString, text);
        QList<TCandidatureRec> apps;
        for (int i = 0; i < inProgress; ++i) {
            // Recent ones; an appointment tomorrow keeps an alarmed one recent too.
            TCandidatureRec c = application(i + 1, 1 + i % 3, QStringLiteral("Poste %1").arg(i),
                                            i < followUps ? -30 : -1);
            // The alarmed applications come straight after the old ones, so no application is
            // both. Their appointment tomorrow falls within an alert of 3.
            if (i >= followUps && i < followUps + alarms) setAppointment(c, 1, "3");
            apps << c;
        }
        // Finished records are 60 days old but never count as follow-ups. Ids from 100 up keep
        // them apart from the in-progress ones.
        for (int i = 0; i < finished; ++i) {
            TCandidatureRec c = application(100 + i, 2, QStringLiteral("Ancien %1").arg(i), -60);
            c.terminee = 1;
            apps << c;
        }
        const ListingResult r = build(apps, threeCompanies(), relance);
        QCOMPARE(statusText(r), text);
        // relanceOn must be true exactly when the text carries a follow-up part, whether that part
        // is a count or "Pas de…".
        QCOMPARE(r.relanceOn, text.contains(QStringLiteral("relancer")));
    }

    void alarmMessages()
    {
        QCOMPARE(alarmMessage(1), QStringLiteral("Vous avez 1 alarme déclenchée !"));
        QCOMPARE(alarmMessage(2), QStringLiteral("Vous avez 2 alarmes déclenchées !"));
        QCOMPARE(alarmMessage(12), QStringLiteral("Vous avez 12 alarmes déclenchées !"));
        // Zero alarms give an empty message rather than a sentence with a count of 0.
        QVERIFY(alarmMessage(0).isEmpty());
    }

    // Follow-ups only, then alarms only, then hiding the finished ones; the
    // follow-up count covers every application, n and k the listed rows.
    void filtersAndWhatTheyCount_data()
    {
        QTest::addColumn<bool>("masquer");
        QTest::addColumn<bool>("alarmes");
        QTest::addColumn<bool>("relances");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<QString>("text");
        // In every text the finished figure is the total minus the listed in-progress rows. With
        // the alarm filter that is 4 - 1 = 3, even though only one record is finished.
        const QString everyone = QStringLiteral("3 candidatures en cours - 1 candidature terminée "
                                                "- 1 alarme - 1 candidature à relancer");
        const QString alarmOnly = QStringLiteral("1 candidature en cours - 3 candidatures "
                                                 "terminées - 1 alarme - 1 candidature à relancer");
        const QString followUpOnly = QStringLiteral(
            "1 candidature en cours - 3 candidatures terminées - 1 candidature à relancer");
        // The listing sorts by application date: dates -40, -30, -3 and -2 give positions 2, 0, 3
        // and 1. The appointments of positions 1 and 2 do not move them.
        QTest::newRow("no filter") << false << false << false << QList<int>{2, 0, 3, 1} << everyone;
        // Hiding drops only finished position 2. Since that record was finished, the figures stay
        // the same.
        QTest::newRow("finished hidden")
            << true << false << false << QList<int>{0, 3, 1} << everyone;
        // Finished position 2 has an appointment within its alert of 5, yet only position 1
        // alarms. The follow-up count still covers position 0.
        QTest::newRow("alarms only") << false << true << false << QList<int>{1} << alarmOnly;
        QTest::newRow("follow-ups only") << false << false << true << QList<int>{0} << followUpOnly;
        // When both filters are on, only the follow-up one shows in the result. The alarmed
        // position 1 is not listed.
        QTest::newRow("follow-ups before alarms")
            << false << true << true << QList<int>{0} << followUpOnly;
        QTest::newRow("follow-ups before hiding")
            << true << false << true << QList<int>{0} << followUpOnly;
        QTest::newRow("alarms before hiding")
            << true << true << false << QList<int>{1} << alarmOnly;
        QTest::newRow("all three") << true << true << true << QList<int>{0} << followUpOnly;
    }
    void filtersAndWhatTheyCount()
    {
        QFETCH(bool, masquer);
        QFETCH(bool, alarmes);
        QFETCH(bool, relances);
        QFETCH(QList<int>, listed);
        QFETCH(QString, text);
        QList<TCandidatureRec> apps;
        // Position 0 is 30 days old with the delay of 10, so it is due for a follow-up.
        apps << application(1, 1, "Comptable", -30); // to follow up
        apps << application(2, 2, "Analyste", -2);   // alarm due
        setAppointment(apps[1], 1, "3");
        apps << application(3, 3, "Chef de projet", -40); // finished, appointment in range
        setAppointment(apps[2], 2, "5");
        apps[2].terminee = 1;
        apps << application(4, 1, "Développeur", -3); // neither

        // The delay of 10 makes only position 0 due. Positions 1 and 3 are recent, and position 2
        // is finished.
        const ListingResult r =
            build(apps, threeCompanies(), "10", filters(masquer, alarmes, relances));
        QCOMPARE(positions(r), listed);
        QCOMPARE(statusText(r), text);
        // Position 1 is the only row whose alarm is due, so that flag alone must be 1 in every
        // filter combination.
        for (const TLigneListing& l : r.rows)
            QCOMPARE(l.alarme, l.index == 1 ? 1 : 0);
    }

    void nothingListed()
    {
        const QList<TSocieteRec> s = threeCompanies();
        // With no records there are no rows and the total is 0. No division or lookup on an empty
        // list may fail.
        ListingResult r = build({}, s, "10");
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(r.total, 0);

        // The alarm filter with no alarm due.
        QList<TCandidatureRec> apps{application(1, 1, "Comptable", -3),
                                    application(2, 2, "Analyste", -1)};
        // An appointment 9 days ahead lies outside an alert of 3, so no alarm is due.
        setAppointment(apps[1], 9, "3");
        r = build(apps, s, "10", filters(false, true, false));
        QVERIFY(r.rows.isEmpty());
        // enCours counts only listed rows, here 0, while total still counts both records.
        QCOMPARE(r.enCours, 0);
        QCOMPARE(r.alarmes, 0);
        QCOMPARE(r.total, 2);
    }

    // Left out of the listing and of the counts, but part of the total.
    void applicationOfAnUnknownCompany()
    {
        // Company 99 is not in the table. Its record at -60 with an appointment tomorrow would
        // otherwise be due for both a follow-up and an alarm.
        QList<TCandidatureRec> apps{application(1, 1, "Comptable", -2),
                                    application(2, 99, "Orphelin", -60)};
        setAppointment(apps[1], 1, "3");
        const ListingResult r = build(apps, threeCompanies(), "10");
        QCOMPARE(positions(r), QList<int>{0});
        // Neither the follow-up count nor the alarm count includes the orphan. The status text
        // shows 2 - 1 = 1 as finished all the same.
        QCOMPARE(r.relances, 0);
        QCOMPARE(r.alarmes, 0);
        QCOMPARE(
            statusText(r),
            QStringLiteral(
                "1 candidature en cours - 1 candidature terminée - Pas de candidature à relancer"));
        // Only the orphan would be due, because position 0 at -2 is within the delay of 10. The
        // follow-up filter therefore lists nothing.
        QCOMPARE(build(apps, threeCompanies(), "10", filters(false, false, true)).rows.size(), 0);
    }

    // Records without a title or name stay in the tables but the listing
    // skips them; the first company with the id, in table order, is the one.
    void deletedRecordsAndDuplicateIds()
    {
        // The first company with id 5 has no name and is skipped. "Delta", at table position 1,
        // wins over "Delta bis". Company 6 exists only without a name.
        const QList<TSocieteRec> s{makeSociete(5, ""), makeSociete(5, "Delta", "C"),
                                   makeSociete(5, "Delta bis", "I"), makeSociete(6, "")};
        QList<TCandidatureRec> apps{application(1, 5, "Poste", -2), application(2, 5, "", -60),
                                    application(3, 6, "Chez une société supprimée", -60)};
        // The untitled position 1 is dropped. Position 2's company counts as missing, so that
        // record behaves like the unknown-company one in applicationOfAnUnknownCompany.
        const ListingResult r = build(apps, s, "10");
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0].index, 0);
        // societe holds the table position of the company chosen (1 for "Delta"), not its id (5).
        QCOMPARE(r.rows[0].societe, 1);
        QCOMPARE(r.rows[0].categorie, 'C');
        QCOMPARE(r.relances, 0);
        // The finished figure of 1 is the total of 2 minus the one listed row. This matches the
        // record at the nameless company counting in the total while the untitled one does not.
        QCOMPARE(
            statusText(r),
            QStringLiteral(
                "1 candidature en cours - 1 candidature terminée - Pas de candidature à relancer"));
    }

    void rowFlags()
    {
        QList<TCandidatureRec> apps;
        TCandidatureRec x = application(7, 3, "Magasinier", -10);
        // The listed document flags are set by any non-empty field, whether it holds the marker
        // text or a file path. offre has no flag among them.
        x.cv = QStringLiteral("<TEXTE>");
        x.suite = QStringLiteral("/home/moi/refus.pdf");
        x.offre = QStringLiteral("/home/moi/offre.pdf");
        x.marqueur = 1;
        // An appointment in 2 days with alert 2 sits on the edge of the window, so both rdv and
        // alarme are 1.
        setAppointment(x, 2, "2");
        TCandidatureRec y = application(8, 2, "Cariste", -9);
        y.lettre = QStringLiteral("lettre.odt");
        y.accuse = QStringLiteral("<TEXTE>");
        y.offre = QStringLiteral("<TEXTE>");
        y.terminee = 1;
        TCandidatureRec z = application(9, 1, "Livreur", -8);
        setAppointment(z, -10, "3"); // past and out of range: an appointment, no alarm
        apps << x << y << z;

        // At the default delay of "0" the text has no follow-up part. The date sort keeps the
        // order -10, -9, -8, which is positions 0, 1 and 2.
        const ListingResult r = build(apps, threeCompanies());
        QCOMPARE(r.rows.size(), 3);
        const TLigneListing& a = r.rows[0];
        QCOMPARE(a.index, 0);
        // Position 0 belongs to company 3 (Gamma), which is table position 2 with category I.
        QCOMPARE(a.societe, 2);
        QCOMPARE(a.categorie, 'I');
        QCOMPARE(QList<qint32>(
                     {a.en_cours, a.cv, a.lettre, a.accuse, a.suite, a.rdv, a.marqueur, a.alarme}),
                 QList<qint32>({1, 1, 0, 0, 1, 1, 1, 1}));
        const TLigneListing& b = r.rows[1];
        QCOMPARE(b.index, 1);
        QCOMPARE(b.societe, 1);
        QCOMPARE(b.categorie, 'C');
        QCOMPARE(QList<qint32>(
                     {b.en_cours, b.cv, b.lettre, b.accuse, b.suite, b.rdv, b.marqueur, b.alarme}),
                 QList<qint32>({0, 0, 1, 1, 0, 0, 0, 0}));
        const TLigneListing& c = r.rows[2];
        QCOMPARE(c.index, 2);
        QCOMPARE(c.societe, 0);
        QCOMPARE(c.categorie, 'S');
        QCOMPARE(QList<qint32>(
                     {c.en_cours, c.cv, c.lettre, c.accuse, c.suite, c.rdv, c.marqueur, c.alarme}),
                 QList<qint32>({1, 0, 0, 0, 0, 1, 0, 0}));
        // Only x alarms. z's appointment sets rdv but lies outside its window.
        QCOMPARE(statusText(r),
                 QStringLiteral("2 candidatures en cours - 1 candidature terminée - 1 alarme"));
    }

    // Five applications of three companies; descending reads the ascending
    // order backwards, so the tie-breakers are reversed too.
    void rowOrder_data()
    {
        QTest::addColumn<QString>("tri");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QList<int>>("order");
        // Dates 0105, 0105, 0110, 0110 and 0201 give positions 1, 4, 2, 0, 3. Ties go by company:
        // Alpha before beta, and beta before Gamma.
        QTest::newRow("date") << "d" << false << QList<int>{1, 4, 2, 0, 3};
        QTest::newRow("date desc") << "d" << true << QList<int>{3, 0, 2, 4, 1};
        // Companies compare without regard to case: Alpha (1, 3), beta (4, 2), Gamma (0). Within
        // each company the order is by date.
        QTest::newRow("company") << "s" << false << QList<int>{1, 3, 4, 2, 0};
        QTest::newRow("company desc: newest first") << "s" << true << QList<int>{0, 2, 4, 3, 1};
        // Analyste (4, 2), Chef de projet (3), Comptable (0), Développeur (1). The two Analyste
        // records go by date, 0105 before 0110.
        QTest::newRow("title") << "i" << false << QList<int>{4, 2, 3, 0, 1};
        QTest::newRow("title desc") << "i" << true << QList<int>{1, 0, 3, 2, 4};
        // The in-progress records come first in date order, positions 4, 2, 0, 3. Finished
        // position 1 comes last.
        QTest::newRow("status: in progress first") << "f" << false << QList<int>{4, 2, 0, 3, 1};
        QTest::newRow("status desc: finished first") << "f" << true << QList<int>{1, 3, 0, 2, 4};
        // Category letters run C, I, S. So beta's records (4, 2) come first, then Gamma's 0, then
        // Alpha's 1 and 3.
        QTest::newRow("category C, I, S") << "c" << false << QList<int>{4, 2, 0, 1, 3};
        QTest::newRow("category desc") << "c" << true << QList<int>{3, 1, 0, 2, 4};
        // Unmarked positions 2, 0 and 3 come first, then marked 1 and 4, each group in date order
        // with company ties.
        QTest::newRow("marker") << "m" << false << QList<int>{2, 0, 3, 1, 4};
        QTest::newRow("marker desc") << "m" << true << QList<int>{4, 1, 3, 0, 2};
        // Records without an appointment come first in date order. Position 2, the only one with
        // date_rdv set, comes last.
        QTest::newRow("appointment after") << "r" << false << QList<int>{1, 4, 0, 3, 2};
        QTest::newRow("appointment before") << "r" << true << QList<int>{2, 3, 0, 4, 1};
    }
    void rowOrder()
    {
        QFETCH(QString, tri);
        QFETCH(bool, descending);
        QFETCH(QList<int>, order);
        QList<TCandidatureRec> apps;
        // The fixed dates make the same company and same date ties that the data rows depend on.
        apps << makeCandidature(1, 3, "Comptable", "20260110");
        apps << makeCandidature(2, 1, "Développeur", "20260105");
        apps.last().terminee = 1;
        apps.last().marqueur = 1;
        apps << makeCandidature(3, 2, "Analyste", "20260110");
        apps.last().date_rdv = QStringLiteral("20260401");
        apps << makeCandidature(4, 1, "Chef de projet", "20260201");
        apps << makeCandidature(5, 2, "Analyste", "20260105");
        apps.last().marqueur = 1;
        // The sort is applied at a delay of "0" with no filters, so all five records are listed.
        const ListingResult r = build(apps, threeCompanies(), "0", {}, tri, descending);
        QCOMPARE(positions(r), order);
    }

    // A damaged date is listed without follow-up or alarm and reported;
    // the other applications keep theirs.
    // A field that holds something that is not a date is left out of the
    // rules; the application stays listed and its other dates still count.
    void damagedDates_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QList<int>>("followUps");
        // The application date unreadable: it sorts first; its appointment is
        // still its last activity and its alarm is still due.
        QTest::newRow("application date with letters")
            << "date"
            << "2026ab01"
            << "2 listed, 2 to follow up, alarm flags 1 0" << QList<int>{1, 0};
        // An empty application date is reported the same way as an unreadable one.
        QTest::newRow("application date empty")
            << "date"
            << ""
            << "2 listed, 2 to follow up, alarm flags 1 0" << QList<int>{1, 0};
        // The appointment unreadable: no alarm, the application date counts.
        QTest::newRow("appointment in month 13")
            << "date_rdv"
            << "20261301"
            << "2 listed, 2 to follow up, alarm flags 0 0" << QList<int>{0, 1};
        // Only position 1's CV date is damaged. The order and the alarm stay the same, and the
        // application date still drives the follow-up.
        QTest::newRow("CV date with letters")
            << "date_cv"
            << "abcdefgh"
            << "2 listed, 2 to follow up, alarm flags 0 1" << QList<int>{0, 1};
        // A date with a correct form but no such day, 30 February, is reported as damaged.
        QTest::newRow("reply on 30 February")
            << "date_suite"
            << "20260230"
            << "2 listed, 2 to follow up, alarm flags 0 1" << QList<int>{0, 1};
    }
    void damagedDates()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QList<int>, followUps);
        // Undamaged, both are to follow up (two days), and the second one's
        // appointment two days ago has its alarm due.
        QList<TCandidatureRec> apps{application(1, 1, "Comptable", -30),
                                    application(2, 2, "Analyste", -30)};
        setAppointment(apps[1], -2, "3");
        // A delay of 2 makes both 30-day-old applications due. The appointment two days ago falls
        // within the alert of 3.
        const ListingResult sound = build(apps, threeCompanies(), "2");
        QCOMPARE(sound.relances, 2);
        QCOMPARE(sound.alarmes, 1);
        QVERIFY(sound.badDates.isEmpty());

        dateField(apps[1], field) = text;
        const ListingResult r = build(apps, threeCompanies(), "2");
        // badDates holds the input position of each record with a damaged date, here only position
        // 1.
        QCOMPARE(r.badDates, QList<int>{1});
        // QList::value returns a default row past the end, so a shorter listing fails on this
        // comparison instead of reading out of range.
        const QString seen = QStringLiteral("%1 listed, %2 to follow up, alarm flags %3 %4")
                                 .arg(r.rows.size())
                                 .arg(r.relances)
                                 .arg(r.rows.value(0).alarme)
                                 .arg(r.rows.value(1).alarme);
        QCOMPARE(seen, expected);
        // The follow-up filter lists both records in the listing's own order, which the damaged
        // application date changes.
        QCOMPARE(positions(build(apps, threeCompanies(), "2", filters(false, false, true))),
                 followUps);
    }

    // A large table is read in chunks on two threads: what it gives is what
    // reading the same records as small tables gives, joined in table order.
    void aLargeTableReadsAsItsPartsDo()
    {
        const QList<TSocieteRec> societes = threeCompanies();
        const SocieteIndex index(societes);
        QList<TCandidatureRec> all;
        // Three times the threshold plus a remainder puts the whole table past
        // ListingTwoThreadsFrom. The last chunk is also left uneven.
        const int n = 3 * ListingTwoThreadsFrom + 123;
        all.reserve(n);
        for (int i = 0; i < n; ++i) {
            TCandidatureRec c =
                application(i + 1, 1 + i % 4, QStringLiteral("Poste %1").arg(i % 97), -(i % 40));
            if (i % 11 == 0) c.terminee = 1;
            if (i % 13 == 0) c.cv = QStringLiteral("cv.pdf");
            if (i % 17 == 0) setAppointment(c, i % 5, QStringLiteral("3"));
            if (i % 19 == 0) c.date_suite = QStringLiteral("2026x301"); // damaged
            if (i % 23 == 0) c.intitule = QString();                    // not live
            all.append(c);
        }
        const ListingBase whole = readListing(all, societes, index, today(), QStringLiteral("15"));

        ListingBase parts;
        // Each chunk is half the threshold, so it is read below ListingTwoThreadsFrom.
        const int part = ListingTwoThreadsFrom / 2; // read on one thread
        QList<int> listed;
        for (int from = 0; from < n; from += part) {
            const ListingBase b =
                readListing(all.mid(from, part), societes, index, today(), QStringLiteral("15"));
            parts.flags += b.flags;
            parts.positions += b.positions;
            parts.total += b.total;
            parts.relances += b.relances;
            // Chunk results hold positions relative to the chunk, so each one is shifted by from
            // before joining.
            for (int i : b.badDates)
                parts.badDates << from + i;
            for (int k = 0; k < b.list.size(); ++k)
                listed << from + b.list.at(k).index;
        }
        QCOMPARE(whole.flags, parts.flags);
        QCOMPARE(whole.positions, parts.positions);
        QCOMPARE(whole.total, parts.total);
        QCOMPARE(whole.relances, parts.relances);
        QCOMPARE(whole.badDates, parts.badDates);
        QList<int> wholeListed;
        for (int k = 0; k < whole.list.size(); ++k)
            wholeListed << whole.list.at(k).index;
        QCOMPARE(wholeListed, listed);
        // This guards that the data really reaches follow-ups, damaged dates and skipped records,
        // so the equalities above are not trivially met.
        QVERIFY(whole.relances > 0 && !whole.badDates.isEmpty() && whole.total < n);
    }

    // The listing, the key figures and the documents give one answer: the day
    // before day zero is no date for any of them, day zero is one for all.
    void oneAnswerAroundDayZero()
    {
        // The first string is the day before day zero and the second is day zero. Each checks the
        // three readers for the same verdict.
        for (const auto& [text, valid] : {std::pair{"18991229", false}, {"18991230", true}}) {
            TCandidatureRec c = application(1, 1, "Comptable", 0);
            c.date = QString::fromLatin1(text);
            // A valid later reply date keeps the record listed whatever its application date is.
            c.date_suite = day(-1);
            const ListingResult r = build({c}, threeCompanies());
            QCOMPARE(r.badDates.isEmpty(), valid);
            bool counted = true;
            // countFigures throws DateError on a date it cannot read, and the catch turns that
            // into "not counted".
            try {
                QCOMPARE(countFigures({c}, 1).delays, 1);
            } catch (const DateError&) {
                counted = false;
            }
            QCOMPARE(counted, valid);
            // initialLinkDate gives back the fallback kToday only when the application date is not
            // a date.
            QCOMPARE(initialLinkDate(c, DocSlot::CV, kToday) != kToday, valid);
        }
    }

    void theListingsTodayFollowsTheClock()
    {
        // With the clock fixed on kToday, todayDayNumber must give the same day number that these
        // tests use.
        const FixedClock fixed(kToday);
        QCOMPARE(todayDayNumber(), today());
    }
};

// No widget is built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestListingRules)
#include "tst_listingrules.moc"
