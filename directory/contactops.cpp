/*
 * Gives the rest of the program its contact operations. It picks the live contacts of one company
 * by table position, turns them into sorted names, display texts or a button caption, checks their
 * texts before storage, and creates or updates one record in place. companyContacts underlies
 * every lookup, so the table order and the live-contact rule are the same for all of them.
 * Deletion runs its steps in a set order: overwrite check, safety copy, prepared rewrite, queued
 * link clearing, apply, then a direct pass over the links before the journal step is finished.
 */
#include "directory/contactops.h"

#include "store/cp1252.h"
#include "store/journal.h"
#include "store/names.h"
#include "store/recordfile.h"
#include "store/tables.h"

namespace
{

bool ofCompany(const TContactRec& c, qint32 societe)
{
    // Only live records count, so a deleted contact whose id_societe still matches is skipped. The
    // company is compared as a qint32.
    return isLive(c) && qint32(c.id_societe) == societe;
}

void setFields(TContactRec& r, const ContactFields& k)
{
    // Only the seven edited texts are written. Id, id_societe and the other fields of r are left
    // as they are, which is what lets updateContactAt keep them.
    r.nom = k.nom;
    r.fonction = k.fonction;
    r.email = k.email;
    r.tel = k.tel;
    r.fax = k.fax;
    r.gsm = k.gsm;
    r.civilite = k.civilite;
}

} // namespace

QString contacttexts::rewriteFailed(const QString& error)
{
    // The message, two CR breaks, then the underlying error text.
    return QStringLiteral("Le fichier \"contacts.dat\" n'a pas pu être réécrit : aucun contact "
                          "n'a été supprimé.") +
           CR + CR + error;
}

ContactFields fieldsOf(const TContactRec& c)
{
    // The braces follow ContactFields' member order: civilite first, then nom through gsm.
    return {c.civilite.text(), c.nom.text(), c.fonction.text(), c.email.text(),
            c.tel.text(),      c.fax.text(), c.gsm.text()};
}

QString contactDisplayText(const TContactRec& c)
{
    // Nom "Dupont" with fonction "Directeur" gives "Dupont (Directeur)". With an empty fonction it
    // gives "Dupont".
    if (c.fonction.isEmpty()) return c.nom.text();
    return c.nom.text() + QStringLiteral(" (") + c.fonction.text() + QLatin1Char(')');
}

QList<int> companyContacts(const QList<TContactRec>& contacts, qint32 societe)
{
    // These are indexes into the same contacts list, not contact ids.
    QList<int> positions;
    for (int i = 0; i < contacts.size(); ++i)
        if (ofCompany(contacts[i], societe)) positions.append(i);
    return positions;
}

int countContacts(const QList<TContactRec>& contacts, qint32 societe)
{
    return int(companyContacts(contacts, societe).size());
}

QStringList contactNames(const QList<TContactRec>& contacts, qint32 societe)
{
    QStringList names;
    for (int i : companyContacts(contacts, societe))
        names.append(contacts[i].nom.text());
    // Sorted after collection, so the list follows sortNames' order and no longer table order.
    sortNames(names);
    return names;
}

QStringList contactDisplayTexts(const QList<TContactRec>& contacts, qint32 societe)
{
    QStringList names;
    for (int i : companyContacts(contacts, societe))
        names.append(contactDisplayText(contacts[i]));
    sortNames(names);
    return names;
}

int findContactByName(const QList<TContactRec>& contacts, qint32 societe, const QString& nom)
{
    for (int i : companyContacts(contacts, societe))
        if (contacts[i].nom.text() == nom) return i;
    return -1;
}

qint32 contactByDisplayText(const QList<TContactRec>& contacts, qint32 societe, const QString& text)
{
    qint32 id = 0;
    for (int i : companyContacts(contacts, societe))
        if (contactDisplayText(contacts[i]) == text) id = contacts[i].id;
    return id;
}

QString contactsCaption(int count)
{
    // Zero and negative counts both read "Pas de contact". A count of 3 gives "3 contacts".
    if (count < 1) return QStringLiteral("Pas de contact");
    if (count == 1) return QStringLiteral("1 contact");
    return QString::number(count) + QStringLiteral(" contacts");
}

// The contact's texts, with the names of their fields for the messages.
Result acceptContactTexts(const ContactFields& k)
{
    const QString problem = cp1252::unstorableText({{QStringLiteral("Civilité"), k.civilite},
                                                    {QStringLiteral("Nom/Prénom"), k.nom},
                                                    {QStringLiteral("Fonction"), k.fonction},
                                                    {QStringLiteral("Email"), k.email},
                                                    {QStringLiteral("Téléphone"), k.tel},
                                                    {QStringLiteral("Télécopie"), k.fax},
                                                    {QStringLiteral("Portable"), k.gsm}});
    // unstorableText returns an empty string when every text can be held, and that is the only
    // case that succeeds.
    return problem.isEmpty() ? Result::success() : Result::failure(problem);
}

Result createContact(Store& store, qint32 societe, const ContactFields& fields,
                     TContactRec* created)
{
    // The name is only tested for emptiness, so a name of spaces passes this check. It is tested
    // before the character check.
    if (fields.nom.isEmpty()) return Result::failure(contacttexts::NomARenseigner);
    if (Result accepted = acceptContactTexts(fields); !accepted.ok) return accepted;
    TContactRec r{};
    setFields(r, fields);
    r.id_societe = societe;
    // The id is taken before the write: a failed write does not give it again.
    qint32 id = 0;
    if (Result given = store.nextIdContact(&id); !given.ok) return given;
    r.id = id;
    if (Result written = store.append(r); !written.ok) return written;
    // The record is read back from the table's last entry after the append, not taken from r.
    if (created) *created = store.contacts().last();
    return Result::success();
}

Result updateContactAt(Store& store, int position, const ContactFields& fields)
{
    // The failure carries an empty message, so callers have nothing to show.
    if (position < 0 || position >= store.contacts().size()) return Result::failure(QString());
    if (Result accepted = acceptContactTexts(fields); !accepted.ok) return accepted;
    // Starts from the stored record, so every field outside ContactFields keeps its stored value.
    TContactRec r = store.contacts()[position];
    setFields(r, fields);
    return store.updateContact(
        position, r,
        QStringLiteral("Une erreur est survenue lors de la mise à jour de \"contacts.dat\""));
}

ContactDeletionResult deleteContactsNamed(Store& store, qint32 societe, const QString& nom)
{
    ContactDeletionResult d;
    // Marks d as Unchanged with the message and returns a copy, leaving removedIds empty.
    auto unchanged = [&](const QString& why) {
        d.outcome = ContactDeletion::Unchanged;
        d.result = Result::failure(why);
        return d;
    };
    // Nothing is touched when contacts.dat cannot be overwritten.
    if (Result w = store.overwritable(FileKind::Contacts, datafiles::name(FileKind::Contacts));
        !w.ok)
        return unchanged(w.error);
    QList<TContactRec> kept;
    QList<qint32> removed;
    kept.reserve(store.contacts().size());
    for (const TContactRec& c : store.contacts()) {
        if (ofCompany(c, societe) && c.nom.text() == nom)
            removed.append(c.id);
        else
            kept.append(c);
    }
    // When no contact matches, d keeps its default outcome Done with no removed ids and nothing is
    // written.
    if (removed.isEmpty()) return d;

    // The contacts and the links to them go as one step: a stop in between
    // is finished at the next start.
    JournalStep step(store);
    if (Result r = step.ready(); !r.ok) return unchanged(r.error);
    {
        // Busy lives only in this block, so it is released before the links are cleared directly
        // below.
        const Store::Busy busy(store);
        const QString file = store.path(datafiles::name(FileKind::Contacts));
        // The safety copy first; contacts.dat stays in place until its new
        // content is whole on disk.
        auto backup = store.saveFile(
            store.path(QStringLiteral("backup/") + datafiles::name(FileKind::Contacts)));
        QString sourceError, targetError;
        if (!recordfile::copyFile(file, *backup, &sourceError, &targetError))
            return unchanged(contacttexts::SauvegardeImpossible + CR + CR +
                             (sourceError.isEmpty() ? targetError : sourceError));
        QString error;
        if (!step.prepare(kept, &error)) {
            // The file was not replaced: it still holds every contact, as the table does.
            return unchanged(contacttexts::rewriteFailed(error));
        }
        // The link clearing is queued in the step before apply, so it belongs to the same
        // journalled change.
        step.clearLinks(removed);
        const RewriteResult applied = step.apply();
        if (applied.outcome == Rewrite::Unchanged)
            return unchanged(contacttexts::rewriteFailed(applied.error));
        if (applied.outcome == Rewrite::Failed) {
            // Stopped half way: the next start finishes the step.
            d.outcome = ContactDeletion::LinksRemaining;
            d.result = Result::failure(applied.error);
            d.removedIds = removed;
            return d;
        }
    }
    d.removedIds = removed;
    // After the step is applied, the links are cleared once more through clearContactLinks. Only
    // when this succeeds is the step finished, and the result of finish is discarded.
    d.result = clearContactLinks(store, removed);
    if (!d.result.ok)
        d.outcome = ContactDeletion::LinksRemaining;
    else
        (void)step.finish();
    return d;
}

Result clearContactLinks(Store& store, const QList<qint32>& contactIds)
{
    // Everything is delegated to journal::clearLinks.
    return journal::clearLinks(store, contactIds);
}

Result linkContact(Store& store, qint32 candidature, qint32 contact, int position)
{
    // A negative index means the application is not in the table.
    const int i = findChosen(std::as_const(store).candidatures(), candidature, position);
    if (i < 0) return Result::failure(QString());
    // The record is read through a const view and changed only on the copy, which
    // UpdateCandidature then writes at index i.
    TCandidatureRec copy = std::as_const(store.candidatures())[i];
    copy.id_contact = contact;
    return store.UpdateCandidature(i, copy);
}
