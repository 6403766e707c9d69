/*
 * Creates an application record for a named company. It checks the company and the title, moves a
 * page waiting for import into its document slot, takes a fresh id, appends the record, and only
 * then clears the import state and flags the listing for refresh.
 */
#include "applications/creation.h"

#include "applications/documents.h"
#include "store/cp1252.h"
#include "store/tables.h"

Result createApplication(ProgramState& state, const QString& company, const QString& title,
                         const QString& date, const std::function<QString()>& defaultSource,
                         qint32* id)
{
    Store& store = state.store();
    const int found = findByName(store.societes(), company);
    // findByName gives -1 when no company matches, and the id 0 then marks a missing company.
    const qint32 societe = found >= 0 ? qint32(store.societes()[found].id) : 0;
    // Deleted from the directory while the wizard was open.
    if (societe == 0) return Result::failure(QStringLiteral("Cette société n'existe pas."));
    // Set as soon as the company is found, even if the title check that follows fails.
    state.IdSociete = societe;
    if (title.isEmpty()) return Result::failure(QStringLiteral("L'intitulé doit être renseigné."));

    DocSlot slot = DocSlot::Offre;
    // An unknown kind name leaves the page waiting and keeps it out of the record.
    const bool pending = !state.TypeImport.isEmpty() && slotFromKind(state.TypeImport, &slot);
    // The source is cut to 20 characters before the check, so a longer source is shortened, not
    // refused.
    const QString source = defaultSource().left(20);
    const QString problem = cp1252::unstorableText(
        {{QStringLiteral("Intitulé de la candidature"), title},
         {QStringLiteral("Source par défaut"), source},
         {QStringLiteral("Page importée"), pending ? state.FichierImport : QString()}});
    if (!problem.isEmpty()) return Result::failure(problem);

    TCandidatureRec r = newCandidature();
    r.intitule = title;
    r.source = source;
    r.date = date;
    if (pending) {
        // The page waiting for its application goes into its slot, dated
        // as the application (the offer's date is the application's own).
        pathField(r, slot) = state.FichierImport;
        dateField(r, slot) = date;
    }
    r.id_contact = 0;
    qint32 given = 0;
    if (Result taken = store.nextIdCandidature(&given); !taken.ok) return taken;
    r.id = given;
    r.id_societe = societe;
    if (Result written = store.append(r); !written.ok) return written;
    state.TypeImport.clear();
    state.FichierImport.clear();
    state.RafraichirListing = true;
    *id = given;
    return Result::success();
}
