/*
 * Sorts company names into two-letter groups, plus a '9' group for names not starting with a to z,
 * and lists each group's live names through foldName, inGroup and sortNames. It also builds the
 * four figure lines of a company and the refusal message that blocks deleting a company still
 * named by live applications. DelSociete removes a company and its contacts in one journal step:
 * both rewrites are prepared first, and only then applied together.
 */
#include "directory/directoryrules.h"

#include "store/helpers.h"
#include "store/journal.h"
#include "store/names.h"
#include "store/texts.h"

QString foldName(const QString& nom)
{
    QString s = nom;
    // Only A to Z are lowered here; every other character, accented capitals included, is left for
    // SansAccents.
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return SansAccents(s);
}

bool inGroup(const QString& folded, QChar key)
{
    if (folded.isEmpty()) return false;
    const QChar first = folded.at(0);
    const bool letter = first >= QLatin1Char('a') && first <= QLatin1Char('z');
    // '9' gathers every name whose folded first character is not a to z, digits and punctuation
    // alike.
    if (key == QLatin1Char('9')) return !letter;
    if (key == QLatin1Char('_')) return true;
    // A letter key takes its own letter and the one before it: key 'd' takes names starting with c
    // or d.
    return first == key || first.unicode() + 1 == key.unicode();
}

QChar groupKeyOf(const QString& nom)
{
    const QString folded = foldName(nom);
    if (folded.isEmpty()) return QLatin1Char('9');
    const QChar c = folded.at(0);
    if (c < QLatin1Char('a') || c > QLatin1Char('z')) return QLatin1Char('9');
    // a,b → b; c,d → d; ... y,z → z
    const int i = c.unicode() - 'a';
    // Odd indexes are kept and even ones are raised by one: 'a' is 0 → 1 → 'b', 'c' is 2 → 3 →
    // 'd', and 'z' is 25, so it stays 'z'.
    return QChar('a' + (i | 1));
}

QStringList companiesOfGroup(const QList<TSocieteRec>& societes, QChar key)
{
    QStringList names;
    for (const TSocieteRec& s : societes) {
        if (!isLive(s)) continue;
        const QString nom = s.nom.text();
        if (inGroup(foldName(nom), key)) names.append(nom);
    }
    sortNames(names);
    return names;
}

QStringList allCompanyNames(const QList<TSocieteRec>& societes)
{
    // '_' matches every non-empty folded name, so this gives every live company that has a name.
    return companiesOfGroup(societes, QLatin1Char('_'));
}

QStringList directoryFigureTexts(const KeyFigures& f, const QLocale& locale)
{
    // 's' is added from two on: 3 gives "Candidatures: 3", while 0 and 1 stay singular.
    auto s = [](int n) { return n >= 2 ? QStringLiteral("s") : QString(); };
    const int k = f.candidatures;
    QStringList t{QStringLiteral("Candidature%1: %2").arg(s(k)).arg(k)};
    // With no application the rates and the delay mean nothing, so three empty lines keep the list
    // at four entries.
    if (k == 0) return t << QString() << QString() << QString();
    const FigureNumbers n = figureNumbers(f, locale);
    t << QStringLiteral("Réponse%1: %2 (Taux: %3%)")
             .arg(s(f.reponses))
             .arg(f.reponses)
             .arg(n.replyRate);
    t << QStringLiteral("Entretien%1: %2 (Taux: %3%)")
             .arg(s(f.entretiens))
             .arg(f.entretiens)
             .arg(n.interviewRate);
    if (n.meanDelay.isEmpty()) {
        t << QStringLiteral("Temps de réponse moyen non disponible");
    } else {
        t << QStringLiteral("Temps de réponse moyen: ") + n.meanDelay + QStringLiteral(" jour") +
                 (n.severalDays ? QStringLiteral("s") : QString());
    }
    return t;
}

QString companyDeletionRefusal(const QList<TCandidatureRec>& candidatures, qint32 id)
{
    int n = 0;
    for (const TCandidatureRec& c : candidatures)
        if (isLive(c) && qint32(c.id_societe) == id) ++n;
    if (n == 0) return QString();
    return QStringLiteral("Il existe %1 candidature%2 concernant cette société.")
               .arg(n)
               .arg(n > 1 ? QStringLiteral("s") : QString()) +
           CR +
           QStringLiteral("Veuillez supprimer toutes les candidatures liées avant de "
                          "supprimer cette société.");
}

RewriteResult DelSociete(Store& store, qint32 id)
{
    const bool contacts = !store.contacts().isEmpty();
    // Both files are written beside the old ones first, then put in place
    // as one step: a stop between the two is finished at the next start.
    JournalStep step(store);
    Store::Progress first;
    // One bar spans both rewrites, so its maximum counts the rows of both tables.
    first.maximum = store.societes().size() + store.contacts().size();
    // hide is set only when there are no contacts, that is, when this first rewrite is the last
    // one.
    first.hide = !contacts;
    RewriteResult r = step.prepareWithout<TSocieteRec>(
        [id](const TSocieteRec& s) { return qint32(s.id) == id; }, first);
    if (r.outcome == Rewrite::Done && contacts) {
        Store::Progress second;
        // start is cleared so that the contacts pass goes on with the same bar.
        second.start = false;
        r = step.prepareWithout<TContactRec>(
            [id](const TContactRec& k) { return qint32(k.id_societe) == id; }, second);
    }
    // Nothing is put in place unless every prepared file is ready; apply then puts them in place
    // together.
    if (r.outcome == Rewrite::Done) r = step.apply();
    // The result of finish is ignored, because once apply is Done the deletion stands.
    if (r.outcome == Rewrite::Done) (void)step.finish();
    // On any outcome but Done the bar may still be up, so it is hidden here.
    if (r.outcome != Rewrite::Done) store.ui().progressHide();
    return r;
}
