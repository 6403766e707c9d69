#include "browser/pageimport.h"

#include "applications/sort.h"
#include "store/dates.h"
#include "store/helpers.h"
#include "store/names.h"
#include "store/societeindex.h"
#include "store/store.h"
#include "store/tables.h"

#include <QFile>
#include <QSet>
#include <utility>

QStringList importCompanies(const Store& store)
{
    // The first live company of each id names it, as everywhere else.
    const SocieteIndex companyOf(store.societes());
    QSet<qint32> seenIds;
    QSet<QString> seenNames;
    QStringList names;
    for (const TCandidatureRec& c : store.candidatures()) {
        if (!isLive(c) || seenIds.contains(c.id_societe)) continue;
        seenIds.insert(c.id_societe);
        const int found = companyOf.find(c.id_societe);
        if (found < 0) continue; // company deleted: nothing to show
        const QString nom = store.societes()[found].nom.text();
        if (!seenNames.contains(nom)) {
            seenNames.insert(nom);
            names.append(nom);
        }
    }
    sortNames(names);
    return names;
}

QList<ImportRow> importApplications(const Store& store, const QString& nom)
{
    // An application belongs to the first live company of its id; it is
    // offered when that company has the name.
    const SocieteIndex companyOf(store.societes());
    QSet<int> named;
    for (int i = findByName(store.societes(), nom); i >= 0;
         i = findByName(store.societes(), nom, i + 1))
        named.insert(i);

    TListingMaListe list;
    for (int i = 0; i < store.candidatures().size(); ++i) {
        const TCandidatureRec& c = store.candidatures()[i];
        if (!isLive(c)) continue;
        const int found = companyOf.find(c.id_societe);
        if (!named.contains(found)) continue;
        const TSocieteRec* s = &store.societes()[found];
        TElementListing e;
        e.date = qMax(readDate(c.date).number, 0);
        e.categorie = &s->categorie;
        e.societe = &s->nom;
        e.intitule = &c.intitule;
        e.index = i;
        list.add(e);
    }
    // Date, then title, company, status, marker, category.
    list.sort({TElementListing::DateKey, TElementListing::Intitule, TElementListing::Societe,
               TElementListing::Statut, TElementListing::Marqueur, TElementListing::Categorie,
               TElementListing::Rdv});

    QList<ImportRow> rows;
    rows.reserve(list.size());
    for (int k = list.size() - 1; k >= 0; --k) {
        const TElementListing& e = list.at(k);
        const TCandidatureRec& c = store.candidatures()[e.index];
        rows.append({c.id, e.index, SQL2Date(QString::number(e.date)), c.intitule.text()});
    }
    return rows;
}

DocumentResult joinImport(Store& store, const ImportRow& row, DocSlot slot, const QString& pdf,
                          const QDate& today)
{
    const QList<TCandidatureRec>& table = std::as_const(store).candidatures();
    // The row's own application, even when another one has the same date and title.
    const int pos = findChosen(table, row.id, row.position);
    if (pos < 0) return {Result::failure(applicationNotFoundText(row.id)), {}};

    // A path cut to fit its field would link to no file: refuse it instead.
    LinkChoice choice;
    choice.path = pdf;
    if (const QString problem = choiceProblem(choice); !problem.isEmpty())
        return {Result::failure(problem), {}};

    TCandidatureRec rec = table[pos];
    const QString old = pathField(rec, slot).text();
    const bool oldImported = old != pdf && isImportedPdf(store.programDir(), old);
    pathField(rec, slot) = pdf;
    // The offer has no date of its own: its date is the application's.
    if (slot != DocSlot::Offre) dateField(rec, slot) = writeDate(today);
    if (Result written = store.UpdateCandidature(pos, rec); !written.ok) return {written, {}};

    // Files go only once the record no longer points to them.
    DocumentResult done;
    if (oldImported && !stillLinked(store, old, std::nullopt))
        if (Result gone = store.DeleteFichier(old); !gone.ok) done.furtherErrors.append(gone.error);
    // The text pasted into the slot is replaced by the page; a file that
    // cannot be deleted stays unused.
    QFile::remove(pastedTextPath(store, slot, rec.id));
    return done;
}
