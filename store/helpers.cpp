/*
 * Wraps stored dates for callers that want texts, day counts or errors, and gathers small text and
 * file helpers; SQL2DateTime, dateDays and CompteJours read through readDate and throw DateError
 * when it finds no date.
 */
#include "store/helpers.h"
#include "store/dates.h"
#include "store/tables.h"

#include <QFile>

DateError::DateError(const QString& text) : std::runtime_error(text.toStdString()) {}

QString SQL2Date(const QString& date)
{
    // Only the length is checked: any eight characters are rearranged.
    if (date.size() != 8) return date;
    return date.mid(6, 2) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.left(4);
}

namespace
{

DateError notADate(const QString& text)
{
    return DateError(QStringLiteral("'%1' n'est pas une date valide").arg(text));
}

} // namespace

double SQL2DateTime(const QString& date)
{
    const DateValue v = readDate(date);
    if (!v.valid()) throw notADate(date);
    return double(v.days);
}

qint64 dateDays(const Date& date)
{
    const DateValue v = readDate(date);
    if (!v.valid()) throw notADate(date.text());
    return v.days;
}

qint32 CompteJours(const QString& a, const QString& b)
{
    // A date that is not valid throws before any subtraction; the absolute value makes the order
    // of a and b irrelevant.
    const double d = SQL2DateTime(a) - SQL2DateTime(b);
    return qint32(d < 0 ? -d : d);
}

QString SansAccents(const QString& text)
{
    static const struct {
        char16_t from;
        char16_t to;
    } pairs[] = {{u'à', u'a'}, {u'â', u'a'}, {u'ä', u'a'}, {u'é', u'e'}, {u'è', u'e'},
                 {u'ê', u'e'}, {u'ë', u'e'}, {u'ù', u'u'}, {u'û', u'u'}, {u'ü', u'u'},
                 {u'ô', u'o'}, {u'ö', u'o'}, {u'î', u'i'}, {u'ï', u'i'}, {u'ç', u'c'}};
    QString s = text;
    // Matching ignores case, so upper-case accented letters also become the lower-case base
    // letter, while unaccented letters keep their case.
    for (const auto& p : pairs)
        s.replace(QChar(p.from), QChar(p.to), Qt::CaseInsensitive);
    return s;
}

QString cutToWidth(const QString& text, int maximum,
                   const std::function<int(const QString&)>& width)
{
    if (maximum - width(text) >= 1) return text;
    // Widths grow with the prefix: the longest prefix that fits is found by halving.
    int lo = 0, hi = int(text.size()) - 1; // lo always fits (the empty prefix)
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (maximum - width(text.left(mid)) >= 1)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo) + QStringLiteral("...");
}

QString GetSocietyName(const QList<TSocieteRec>& societes, qint32 id)
{
    const int i = findById(societes, id);
    return i >= 0 ? societes[i].nom.text() : QString();
}

QString GetSocietyType(const QList<TSocieteRec>& societes, qint32 id)
{
    const int i = findById(societes, id);
    return i >= 0 ? societes[i].categorie.text() : QString();
}

QString LitEnteteFichier(const QString& path)
{
    QFile f(path);
    if (!f.exists()) return QString();
    // A file too short for its tag gives "null" without being opened.
    if (f.size() < 7) return QStringLiteral("null");
    if (!f.open(QIODevice::ReadOnly)) return QString();
    ShortString<6> tag;
    if (f.read(reinterpret_cast<char*>(&tag), 7) != 7) return QString();
    return tag.text();
}
