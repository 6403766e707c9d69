/*
 * Counts a list of applications into key figures, either over every live application or over one
 * company's, and formats them as text. A delay is the number of days between an application's date
 * and its earliest reaction, an interview or a reply. ratioText turns counts into locale numbers
 * rounded half to even. figureNumbers gathers the rates and the mean delay that keyFigureTexts and
 * companyFigureTexts print.
 */
#include "reports/statistics.h"

#include "store/helpers.h"
#include "store/texts.h"

#include <cmath>

namespace counting
{

// An application counts as answered as soon as its reply field holds any text, whatever its date.
bool replied(const TCandidatureRec& c)
{
    return !c.suite.isEmpty();
}

bool interviewed(const TCandidatureRec& c)
{
    return !c.date_rdv.isEmpty();
}

// Takes the earlier of the interview and reply dates and counts the days from the application
// date, made positive. For example, an application on the 1st with a reply on the 5th and an
// interview on the 10th gives 4. With no reaction date there is no delay.
std::optional<qint32> responseDelay(const TCandidatureRec& c)
{
    const bool rdv = !c.date_rdv.isEmpty(), suite = !c.date_suite.isEmpty();
    if (!rdv && !suite) return std::nullopt;
    const Date* reaction = rdv ? &c.date_rdv : &c.date_suite;
    if (rdv && suite) {
        const qint64 a = dateDays(c.date_rdv), b = dateDays(c.date_suite);
        reaction = a < b ? &c.date_rdv : &c.date_suite;
    }
    const qint64 d = dateDays(*reaction) - dateDays(c.date);
    return qint32(d < 0 ? -d : d);
}

} // namespace counting

// Only live applications are counted; the number of companies is taken as given, not counted here.
KeyFigures countFigures(const QList<TCandidatureRec>& candidatures, int societes)
{
    KeyFigures f;
    f.societes = societes;
    for (const TCandidatureRec& c : candidatures) {
        if (!isLive(c)) continue;
        ++f.candidatures;
        if (counting::replied(c)) ++f.reponses;
        if (counting::interviewed(c)) ++f.entretiens;
        if (const auto d = counting::responseDelay(c)) {
            ++f.delays;
            f.delaySum += *d;
        }
    }
    return f;
}

QString ratioText(qint64 num, qint64 den, int decimals, const QLocale& locale)
{
    if (den <= 0) return QStringLiteral("0");
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The value in units of the last decimal, its exact half to the even neighbour.
    qint64 q = num * scale / den;
    const qint64 r = num * scale % den;
    // For example, num 1, den 8 and decimals 2 give scale 100 and q 12. The remainder 4 is exactly
    // half of 8 and q is even, so q stays 12 and the text is "0.12". With num 3, q is 37, which is
    // odd, so it becomes 38. A zero or negative denominator gives "0".
    if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
    QString t = QString::number(q / scale);
    QString fraction = QString::number(q % scale).rightJustified(decimals, QLatin1Char('0'));
    // Trailing zeros are dropped, so 1/2 gives "0.5", and a whole result gets no decimal point at
    // all.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty()) t += locale.decimalPoint() + fraction;
    return t;
}

// A percentage with up to two decimals: 1 of 3 gives 10000/3, rounded to 3333 and shown as
// "33.33".
QString rateText(int k, int n, const QLocale& locale)
{
    return ratioText(qint64(k) * 100, n, 2, locale);
}

FigureNumbers figureNumbers(const KeyFigures& f, const QLocale& locale)
{
    FigureNumbers n;
    n.replyRate =
        f.reponses < 1 ? QStringLiteral("0") : rateText(f.reponses, f.candidatures, locale);
    n.interviewRate = rateText(f.entretiens, f.candidatures, locale);
    if (f.delays > 0) {
        n.meanDelay = ratioText(f.delaySum, f.delays, 1, locale);
        // The plural is used when the exact mean exceeds one day: 4 days over 3 delays shows "1.3"
        // with the plural, while a mean of exactly 1 stays singular.
        n.severalDays = f.delaySum > f.delays;
    }
    return n;
}

namespace
{
// French plural: an "s" is added from 2 upward, so 0 and 1 stay singular.
QString counted(int n, const char* word)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(word) +
           (n >= 2 ? QStringLiteral("s") : QString());
}
} // namespace

QStringList keyFigureTexts(const KeyFigures& f, const QLocale& locale)
{
    QStringList t;
    t << counted(f.candidatures, "candidature") << counted(f.societes, "société")
      << counted(f.entretiens, "entretien") << counted(f.reponses, "réponse");
    // With no applications both rates read ND rather than dividing by zero; the mean delay line
    // depends only on the delays counted.
    if (f.candidatures == 0) {
        t << QStringLiteral("Taux entretiens moy.: ND") << QStringLiteral("Taux réponses moy.: ND");
    } else {
        const FigureNumbers n = figureNumbers(f, locale);
        t << QStringLiteral("Taux entretiens moy.: ") + n.interviewRate + QLatin1Char('%')
          << QStringLiteral("Taux réponses moy.: ") + rateText(f.reponses, f.candidatures, locale) +
                 QLatin1Char('%');
    }
    const FigureNumbers n = figureNumbers(f, locale);
    if (n.meanDelay.isEmpty()) {
        t << QStringLiteral("Temps rép. moyen: ND");
    } else {
        t << QStringLiteral("Temps rép. moyen: ") + n.meanDelay + QStringLiteral(" jour") +
                 (n.severalDays ? QStringLiteral("s") : QString());
    }
    return t;
}

KeyFigures companyFigures(const QList<TCandidatureRec>& candidatures, qint32 societeId)
{
    KeyFigures f;
    for (const TCandidatureRec& c : candidatures) {
        if (!isLive(c) || qint32(c.id_societe) != societeId) continue;
        ++f.candidatures;
        if (counting::replied(c)) ++f.reponses;
        if (counting::interviewed(c)) ++f.entretiens;
        // An application whose dates raise DateError is still counted but adds no delay.
        try {
            if (const auto d = counting::responseDelay(c)) {
                ++f.delays;
                f.delaySum += *d;
            }
        } catch (const DateError&) {
        }
    }
    return f;
}

QStringList companyFigureTexts(const KeyFigures& f, const QLocale& locale)
{
    const int t = f.candidatures;
    QStringList out{GetTxt(t < 2 ? TextId::Application : TextId::Applications) +
                    QStringLiteral(": ") + QString::number(t)};
    // The list always has four entries: three empty ones when the company has no application,
    // otherwise the replies, interviews and mean delay lines.
    if (t < 1) return out << QString() << QString() << QString();
    const FigureNumbers n = figureNumbers(f, locale);
    out << GetTxt(f.reponses < 2 ? TextId::Reply : TextId::Replies) + QStringLiteral(": ") +
               QString::number(f.reponses) + QStringLiteral(" (Taux: ") + n.replyRate +
               QStringLiteral("%)");
    out << GetTxt(f.entretiens < 2 ? TextId::Interview : TextId::Interviews) +
               QStringLiteral(": ") + QString::number(f.entretiens) + QStringLiteral(" (") +
               GetTxt(TextId::Rate) + QStringLiteral(": ") + n.interviewRate + QStringLiteral("%)");
    if (n.meanDelay.isEmpty()) {
        out << GetTxt(TextId::MeanResponseTimeUnknown);
    } else {
        out << GetTxt(TextId::MeanResponseTime) + QStringLiteral(": ") + n.meanDelay +
                   QLatin1Char(' ') + GetTxt(n.severalDays ? TextId::Days : TextId::Day);
    }
    return out;
}
