/*
 * Reads the applications table into a ListingBase: per-record flags (in progress, documents,
 * alarm, follow-up), company positions, sortable elements, counts and the positions of bad dates.
 * A large table is read in chunks by two threads. sortListing orders the elements by keys, and
 * listRows walks them forwards or backwards under the filters to make grid rows and counts. The
 * steps run in that order, and buildListing does all three. statusText and alarmMessage turn the
 * counts into French text.
 */
#include "applications/listingrules.h"
#include "store/alongside.h"
#include "store/clock.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{

QString plural(int n)
{
    // Only counts above 1 take the plural, so 0 and 1 stay singular.
    return n > 1 ? QStringLiteral("s") : QString();
}

} // namespace

qint64 todayDayNumber()
{
    return dayNumber(wallclock::today());
}

int relanceDays(const QString& relance)
{
    bool ok = false;
    // The setting is trimmed and read as an integer: " 15 " gives 15. Text that is not a number,
    // zero or a negative value gives 0, which means follow-ups are off.
    const int r = relance.trimmed().toInt(&ok);
    return ok && r > 0 ? r : 0;
}

namespace
{

qint64 distance(qint64 a, qint64 b)
{
    // An absolute difference, so dates before and after today are measured alike.
    return a > b ? a - b : b - a;
}

int alerteDays(const TCandidatureRec& c)
{
    // An empty alert, or one with any character that is not a digit, gives -1 (no alert); "07"
    // gives 7.
    const int n = c.alerte.length();
    if (n == 0) return -1;
    int a = 0;
    for (int i = 0; i < n; ++i) {
        const char ch = c.alerte.chars[i];
        if (ch < '0' || ch > '9') return -1;
        a = a * 10 + (ch - '0');
    }
    return a;
}

} // namespace

namespace
{

// The alarm rule, given the appointment date already read.
bool alarmAt(const TCandidatureRec& c, const DateValue& rdv, qint64 today)
{
    // A finished application never raises an alarm. Otherwise the alarm is due within the alert
    // window on either side of a readable appointment: with alert 3, it is due from three days
    // before the appointment to three days after.
    if (c.terminee) return false;
    const int alerte = alerteDays(c);
    return rdv.valid() && alerte >= 0 && distance(today, rdv.days) <= alerte;
}

// What the listing needs of one application, read in one pass over its record.
struct Reading {
    DateValue date, last, rdv;
    bool bad = false;
};

Reading readApplication(const TCandidatureRec& c)
{
    Reading r;
    // An unreadable creation date marks the record bad, but it is still the starting point for the
    // last activity.
    r.date = readDate(c.date);
    r.bad = !r.date.valid();
    r.last = r.date;
    // Empty dates are skipped. An unreadable date marks the record bad without moving the last
    // activity, and the latest readable date wins.
    for (const Date* d : {&c.date_cv, &c.date_lettre, &c.date_suite, &c.date_accuse, &c.date_rdv}) {
        if (d->isEmpty()) continue;
        const DateValue v = readDate(*d);
        if (!v.valid())
            r.bad = true;
        else if (v.number > r.last.number)
            r.last = v;
        // The appointment is stored even when unreadable; alarmAt then sees an invalid date and
        // gives no alarm.
        if (d == &c.date_rdv) r.rdv = v;
    }
    // A filled alert that is not all digits also counts as a bad date for the warning.
    if (!c.alerte.isEmpty() && alerteDays(c) < 0) r.bad = true;
    return r;
}

} // namespace

bool alarmDue(const TCandidatureRec& c, qint64 today)
{
    // An empty appointment gives no alarm without reading any date.
    if (c.date_rdv.isEmpty()) return false;
    return alarmAt(c, readDate(c.date_rdv), today);
}

DateValue lastActivity(const TCandidatureRec& c)
{
    return readApplication(c).last;
}

TElementListing listingElement(const TCandidatureRec& c, const TSocieteRec& societe, int index,
                               qint32 date, qint32 societeRank)
{
    TElementListing e;
    e.statut = c.terminee ? 1 : 0;
    e.date = date;
    // The element keeps pointers into the company and application records, so those lists must
    // stay unchanged while the element is sorted or listed.
    e.categorie = &societe.categorie;
    e.societe = &societe.nom;
    e.intitule = &c.intitule;
    e.categoriePrefix = textPrefix(societe.categorie);
    e.societePrefix = textPrefix(societe.nom);
    e.intitulePrefix = textPrefix(c.intitule);
    e.societeRank = societeRank;
    e.marqueur = c.marqueur ? 1 : 0;
    // rdv is 1 for any filled appointment date, readable or not.
    e.rdv = c.date_rdv.isEmpty() ? 0 : 1;
    e.index = index;
    return e;
}

namespace
{

// What a stretch of the applications table gives to the listing.
struct Stretch {
    TListingMaListe list;
    QList<int> badDates;
    int total = 0;
    int relances = 0;
};

struct ReadContext {
    const QList<TCandidatureRec>& candidatures;
    const QList<TSocieteRec>& societes;
    const SocieteIndex& index;
    const QList<qint32>& ranks;
    qint64 today;
    int relance;
    // Raw pointers into the base's lists; each chunk writes only the positions of its own records.
    quint8* flags;  // by position in the table
    int* positions; // by position in the table
};

// Asks for the cache lines of the record the listing reads: the title, the
// dates and ids, the four document fields and the end of the record. The
// fields lie far apart in the 1,644 bytes, too far for the processor to
// guess them in time.
void prefetchRecord(const TCandidatureRec& c)
{
    const char* p = reinterpret_cast<const char*>(&c);
    for (size_t at : {offsetof(TCandidatureRec, version), offsetof(TCandidatureRec, date),
                      offsetof(TCandidatureRec, id_societe), offsetof(TCandidatureRec, lettre),
                      offsetof(TCandidatureRec, accuse), offsetof(TCandidatureRec, suite),
                      offsetof(TCandidatureRec, terminee)})
        __builtin_prefetch(p + at);
}

// How many records ahead of the one read the prefetch asks.
constexpr int PrefetchAhead = 6;

// Records per chunk of a table read on two threads.
constexpr int ChunkRecords = 8192;

void readStretch(const ReadContext& x, int from, int to, Stretch& out)
{
    for (int i = from; i < to; ++i) {
        // The prefetch stays inside the stretch, so the last six records of a stretch ask for
        // nothing ahead.
        if (i + PrefetchAhead < to) prefetchRecord(x.candidatures[i + PrefetchAhead]);
        const TCandidatureRec& c = x.candidatures[i];
        // Records that are not live are skipped and not counted. A live record whose company is
        // not found counts in total but gives no element, and its flags and position stay 0.
        if (!isLive(c)) continue;
        ++out.total;
        const int s = x.index.find(c.id_societe);
        if (s < 0) continue;
        const TSocieteRec& societe = x.societes[s];
        x.positions[i] = s;
        const Reading d = readApplication(c);
        if (d.bad) out.badDates.append(i);

        // A follow-up is due when the last activity is at least the delay away from today; with a
        // delay of 0 this holds for every unfinished record with a readable last date.
        const bool relancer =
            !c.terminee && d.last.valid() && distance(x.today, d.last.days) >= x.relance;
        if (relancer) ++out.relances;
        const bool alarme = alarmAt(c, d.rdv, x.today);
        x.flags[i] = quint8(
            (c.terminee ? 0 : ListingBase::EnCours) | (c.cv.isEmpty() ? 0 : ListingBase::Cv) |
            (c.lettre.isEmpty() ? 0 : ListingBase::Lettre) |
            (c.accuse.isEmpty() ? 0 : ListingBase::Accuse) |
            (c.suite.isEmpty() ? 0 : ListingBase::Suite) | (alarme ? ListingBase::Alarme : 0) |
            (relancer ? ListingBase::Relancer : 0));
        // A negative creation date number is sorted as 0.
        out.list.add(listingElement(c, societe, i, qMax(d.date.number, 0), x.ranks[s]));
    }
}

} // namespace

CompanyKeys::CompanyKeys(const QList<TSocieteRec>& societes)
    : index(societes), ranks(societeRanks(societes))
{
}

namespace
{

ListingBase readWith(const QList<TCandidatureRec>& candidatures, const QList<TSocieteRec>& societes,
                     const SocieteIndex& index, const QList<qint32>& ranks, qint64 today,
                     const QString& relanceSetting)
{
    ListingBase b;
    const int relance = relanceDays(relanceSetting);
    b.relanceOn = relance != 0;
    const int n = int(candidatures.size());
    b.flags = QList<quint8>(n, 0);
    b.positions = QList<int>(n, 0);
    const ReadContext x{candidatures, societes, index,          ranks,
                        today,        relance,  b.flags.data(), b.positions.data()};

    // The records are read from memory at the pace of the memory. A large
    // table is read in chunks that two threads take in turn, each chunk
    // writing only its own positions of the flags: when one thread runs
    // slower, the other reads more, and neither waits long for the other.
    const int chunks = n >= ListingTwoThreadsFrom ? (n + ChunkRecords - 1) / ChunkRecords : 1;
    std::vector<Stretch> parts(static_cast<size_t>(chunks));
    // The first chunk's list becomes the listing's: it has room for all.
    parts[0].list.reserve(n);
    std::atomic<int> next{0};
    const int step = chunks == 1 ? n : ChunkRecords;
    const auto read = [&] {
        // fetch_add gives each chunk index to exactly one thread; chunk k covers records k*step up
        // to (k+1)*step, capped at n.
        for (int k; (k = next.fetch_add(1)) < chunks;) {
            if (k > 0) parts[size_t(k)].list.reserve(step);
            readStretch(x, k * step, std::min(n, (k + 1) * step), parts[size_t(k)]);
        }
    };
    if (chunks > 1)
        alongside(read, read);
    else
        read();

    // The chunks are merged in index order, so the elements and bad dates keep the table's order
    // whichever thread read them.
    b.list = std::move(parts[0].list);
    b.badDates = std::move(parts[0].badDates);
    b.total = parts[0].total;
    b.relances = parts[0].relances;
    for (size_t k = 1; k < parts.size(); ++k) {
        b.list.append(parts[k].list);
        b.badDates.append(parts[k].badDates);
        b.total += parts[k].total;
        b.relances += parts[k].relances;
    }
    return b;
}

} // namespace

ListingBase readListing(const QList<TCandidatureRec>& candidatures,
                        const QList<TSocieteRec>& societes, const CompanyKeys& companies,
                        qint64 today, const QString& relance)
{
    return readWith(candidatures, societes, companies.index, companies.ranks, today, relance);
}

ListingBase readListing(const QList<TCandidatureRec>& candidatures,
                        const QList<TSocieteRec>& societes, const SocieteIndex& index, qint64 today,
                        const QString& relance)
{
    return readWith(candidatures, societes, index, societeRanks(societes), today, relance);
}

void sortListing(ListingBase& base, const OrdreCles& keys)
{
    base.list.sort(keys);
    // The keys are recorded so that rebuild can skip sorting again when the keys are unchanged.
    base.keys = keys;
    base.sorted = true;
}

ListingResult listRows(const ListingBase& base, const ListingFilters& filters, bool descending)
{
    ListingResult r;
    r.total = base.total;
    r.relances = base.relances;
    r.relanceOn = base.relanceOn;
    r.badDates = base.badDates;
    // The one flag a row must carry to be listed; none without filter.
    const quint8 wanted = filters.relancesSeules  ? ListingBase::Relancer
                          : filters.alarmesSeules ? ListingBase::Alarme
                                                  : 0;
    const bool hideFinished = !wanted && filters.masquerTerminees;
    const int n = base.list.size();
    r.rows.reserve(n);
    for (int k = 0; k < n; ++k) {
        // Descending walks the ascending sort from its end, so changing the direction needs no new
        // sort.
        const TElementListing& e = base.list.at(descending ? n - 1 - k : k);
        const quint8 f = base.flags[e.index];
        if (wanted && !(f & wanted)) continue;
        if (hideFinished && !(f & ListingBase::EnCours)) continue;
        TLigneListing l;
        l.en_cours = (f & ListingBase::EnCours) ? 1 : 0;
        l.cv = (f & ListingBase::Cv) ? 1 : 0;
        l.lettre = (f & ListingBase::Lettre) ? 1 : 0;
        l.accuse = (f & ListingBase::Accuse) ? 1 : 0;
        l.suite = (f & ListingBase::Suite) ? 1 : 0;
        l.rdv = e.rdv;
        l.marqueur = e.marqueur;
        l.alarme = (f & ListingBase::Alarme) ? 1 : 0;
        // The category is the first character of the company's category, or 0 when it is empty.
        l.categorie = e.categorie->isEmpty() ? 0 : e.categorie->chars[0];
        l.index = e.index;
        l.societe = base.positions[e.index];
        // enCours and alarmes count only the listed rows, while total and relances come from the
        // whole read.
        r.enCours += l.en_cours;
        r.alarmes += l.alarme;
        r.rows.append(l);
    }
    return r;
}

ListingResult buildListing(const QList<TCandidatureRec>& candidatures,
                           const QList<TSocieteRec>& societes, const SocieteIndex& index,
                           const ListingInput& in)
{
    ListingBase base = readListing(candidatures, societes, index, in.today, in.relance);
    sortListing(base, in.keys);
    return listRows(base, in.filters, in.descending);
}

QString statusText(const ListingResult& r)
{
    const int n = r.enCours;
    const int m = r.total - n;
    // %4 appears twice, so "candidature" and "terminée" take the plural together.
    QString t = QStringLiteral("%1 candidature%2 en cours - %3 candidature%4 terminée%4")
                    .arg(n)
                    .arg(plural(n))
                    .arg(m)
                    .arg(plural(m));
    if (r.alarmes > 0) t += QStringLiteral(" - %1 alarme%2").arg(r.alarmes).arg(plural(r.alarmes));
    if (r.relanceOn) {
        // With follow-ups on, a count of zero is worded as its own phrase instead of "0
        // candidature".
        if (r.relances == 0)
            t += QStringLiteral(" - Pas de candidature à relancer");
        else
            t += QStringLiteral(" - %1 candidature%2 à relancer")
                     .arg(r.relances)
                     .arg(plural(r.relances));
    }
    return t;
}

QString alarmMessage(int k)
{
    // A count of zero or less gives an empty message.
    if (k <= 0) return QString();
    return QStringLiteral("Vous avez %1 alarme%2 déclenchée%2 !").arg(k).arg(plural(k));
}
