/*
 * Drives the application editing page: it fills the zone's widgets from one stored application
 * record and its company, contact, documents, appointment and notes file, then writes the user's
 * edits back. Edits are tracked through two flags on the program state: CandidatureModifiee marks
 * unsaved work, and RafraichirListing asks for the listing to be rebuilt. StringGrid1DblClick
 * opens or reloads the chosen record. The appointment, contact and document actions change the
 * store directly and then call it again. Reloads, the return to the listing and reports first save
 * pending edits through SauveCandidature, which copies widget values onto a fresh copy of the
 * stored record. Notes live in a separate text file per application id and are written only after
 * the user edits them.
 */
#include "applications/editor.h"

#include "applications/applicationspage.h"
#include "applications/deletion.h"
#include "applications/documents.h"
#include "applications/editorview.h"
#include "applications/formlierdoc.h"
#include "applications/formvoir.h"
#include "platform/busycursor.h"
#include "platform/cutstring.h"
#include "platform/dialogs.h"
#include "platform/frameservices.h"
#include "platform/mailsender.h"
#include "platform/messages.h"
#include "platform/panels.h"
#include "platform/pictures.h"
#include "platform/report/output.h"
#include "platform/report/pdf.h"
#include "platform/report/prepare.h"
#include "platform/report/templatereader.h"
#include "platform/showresult.h"
#include "reports/applicationreport.h"
#include "reports/calendrier.h"
#include "reports/reportwindows.h"
#include "reports/statistics.h"
#include "store/clock.h"
#include "store/cp1252.h"
#include "store/dates.h"
#include "store/helpers.h"
#include "store/names.h"
#include "store/programstate.h"
#include "store/systemerror.h"
#include "store/tables.h"
#include "store/texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

ApplicationEditor::ApplicationEditor(ApplicationsPage& page, ProgramState& state,
                                     FrameServices& frame, MailSender& mail)
    : QObject(&page), page_(page), s_(state), frame_(frame), mail_(mail), z_(page.Zone)
{
    // Each edit marks the application unsaved. The second lambda also sets RafraichirListing, so
    // the return to the listing then requests a new one.
    auto modified = [this] { s_.CandidatureModifiee = true; };
    auto modifiedAndListing = [this] {
        s_.CandidatureModifiee = true;
        s_.RafraichirListing = true;
    };
    connect(z_->Edit_intitule, &QLineEdit::textChanged, this, modifiedAndListing);
    connect(z_->ComboAlerteRDV, &QComboBox::currentIndexChanged, this, modifiedAndListing);
    // Ticking or unticking the alarm first resets the day choice to its first entry and enables it
    // only while ticked.
    connect(z_->CheckBoxAlerte, &QCheckBox::toggled, this, [this, modifiedAndListing] {
        CheckBoxAlerteClick();
        modifiedAndListing();
    });
    // Every change marks the application unsaved, but only changes not made by setNotesText count
    // as user edits. SauveCandidature writes the notes file only after such an edit.
    connect(z_->BlocNotes, &QPlainTextEdit::textChanged, this, [this] {
        s_.CandidatureModifiee = true;
        if (!settingNotes_) notesChanged_ = true;
    });
    // Switching between two buttons of one group emits toggled for both. Reacting only to the one
    // turned on means an unchecking alone never counts as an edit.
    for (QRadioButton* r : {z_->RadioTypeReponse, z_->RadioTypeSpontane, z_->RadioMethodeInternet,
                            z_->RadioMethodeEmail, z_->RadioMethodePapier})
        connect(r, &QRadioButton::toggled, this, [modified](bool on) {
            if (on) modified();
        });
    connect(z_->DefinirDate, &QPushButton::clicked, this, &ApplicationEditor::DefinirDateClick);
    connect(z_->RDVsupprimer, &QPushButton::clicked, this, &ApplicationEditor::RDVsupprimerClick);
    connect(z_->Ctajout, &QPushButton::clicked, this, &ApplicationEditor::CtajoutClick);
    connect(z_->Ctsupprimer, &QPushButton::clicked, this, &ApplicationEditor::CtsupprimerClick);
    connect(z_->Ctemail, &LinkLabel::clicked, this, &ApplicationEditor::CtemailClick);
    // The five document slots share one set of handlers. i is captured by value, so each button
    // reports its own slot index.
    for (int i = 0; i < 5; ++i) {
        connect(z_->docs[i].voir, &QPushButton::clicked, this, [this, i] { voirClick(i); });
        connect(z_->docs[i].ajout, &QPushButton::clicked, this, [this, i] { ajoutClick(i); });
        connect(z_->docs[i].supprimer, &QPushButton::clicked, this,
                [this, i] { supprimerClick(i); });
    }
    connect(page.lien_RetourListing, &LinkLabel::clicked, this,
            &ApplicationEditor::lien_RetourListingClick);
    connect(page.lien_apercuRapport, &LinkLabel::clicked, this,
            &ApplicationEditor::lien_apercuRapportClick);
    connect(page.lien_printRapport, &LinkLabel::clicked, this,
            &ApplicationEditor::lien_printRapportClick);
    connect(page.lien_saveRapport, &LinkLabel::clicked, this,
            &ApplicationEditor::lien_saveRapportClick);
    connect(page.lien_SupprimerCandidature, &LinkLabel::clicked, this,
            &ApplicationEditor::lien_SupprimerCandidatureClick);
}

bool ApplicationEditor::isOpen() const
{
    return page_.editorShown();
}

void ApplicationEditor::SetLang()
{
    z_->SetLang();
}

// Returns a pointer into the store's candidature list at the chosen index, or null when the chosen
// index is negative. position, if given, receives the index either way. The pointer refers to the
// list itself, so callers copy the record before asking the store to update it.
const TCandidatureRec* ApplicationEditor::current(int* position) const
{
    const QList<TCandidatureRec>& apps = s_.store().candidatures();
    const int i = s_.chosenCandidature();
    if (position) *position = i;
    return i < 0 ? nullptr : &apps[i];
}

QString ApplicationEditor::notesPath(qint32 id) const
{
    // Each application has its own notes file: id 42 gives txt/BN_42.txt under the store's folder.
    return s_.store().path(QStringLiteral("txt/BN_%1.txt").arg(id));
}

// ---- Sources ---------------------------------------------------------------------

void ApplicationEditor::clearSources()
{
    z_->ListeSources->clear();
}

void ApplicationEditor::setSources(const QStringList& sources)
{
    // The combo's edit text belongs to the open application. It is read before clear() and put
    // back after the refill, so a re-sort never loses what the user typed.
    QStringList sorted = sources;
    sortNames(sorted);
    const QString text = z_->ListeSources->currentText();
    z_->ListeSources->clear();
    z_->ListeSources->addItems(sorted);
    z_->ListeSources->setEditText(text);
}

QStringList ApplicationEditor::sources() const
{
    QStringList s;
    // Returns the list items in their sorted order, without the edit text.
    for (int i = 0; i < z_->ListeSources->count(); ++i)
        s.append(z_->ListeSources->itemText(i));
    return s;
}

void ApplicationEditor::addSource(const QString& source)
{
    // The combo is refilled only when the state accepts the source as added; a source it does not
    // accept leaves the combo alone.
    if (s_.addKnownSource(source)) setSources(s_.knownSources());
}

// ---- Opening ----------------------------------------------------------------------

void ApplicationEditor::ResetCandidature()
{
    // Company and contact labels are blanked here because showCompany and showContact leave them
    // untouched when their record is not found.
    for (QLabel* l : {z_->nom_soc, z_->addra, z_->addrb, z_->bp, z_->cpville, z_->pays, z_->tel,
                      z_->fax, z_->Ctnom, z_->Ctfonction, z_->Cttel, z_->Ctfax, z_->Ctportable})
        l->clear();
    z_->Ctemail->setCaption(QString());
    z_->Edit_intitule->clear();
    setNotesText(QString());
    // A notes file shown cut makes the editor read-only, so the next application starts writable
    // again.
    z_->BlocNotes->setReadOnly(false);
}

void ApplicationEditor::setNotesText(const QString& text)
{
    // setPlainText fires textChanged. With the guard set, the handler marks the application
    // modified but not the notes as edited. notesChanged_ is cleared afterwards, so text just
    // loaded is never written back.
    settingNotes_ = true;
    z_->BlocNotes->setPlainText(text);
    settingNotes_ = false;
    notesChanged_ = false;
}

void ApplicationEditor::showNotes(qint32 id)
{
    const QString notes = notesPath(id);
    const QFileInfo info(notes);
    // No file means no notes: the editor keeps the empty text ResetCandidature gave it.
    if (!info.exists()) return;
    // A file this long would hold the window for seconds: its start is shown,
    // and it stays as it is.
    const bool cut = info.size() > NotesShownMax;
    QString text, error;
    // On a read error the message is shown and the editor stays empty and writable.
    if (!readTextFile(notes, &text, &error, cut ? NotesShownMax : -1)) {
        msg::error(QStringLiteral("Impossible de lire le bloc-notes ") + notes + CR + CR + error);
        return;
    }
    if (cut) {
        // The shift gives whole mebibytes: 5,767,168 bytes shows 5. The read-only text cannot be
        // edited, so notesChanged_ stays false and saving leaves the file alone.
        text += QStringLiteral("\n\n[...] Ce bloc-notes fait %1 Mo : seul son premier Mo est "
                               "affiché, en lecture seule. Le fichier %2 reste tel quel.")
                    .arg(info.size() >> 20)
                    .arg(QDir::toNativeSeparators(notes));
        z_->BlocNotes->setReadOnly(true);
    }
    setNotesText(text);
}

void ApplicationEditor::closeContactWindows()
{
    emit contactWindowsClosing();
}

void ApplicationEditor::StringGrid1DblClick()
{
    // Opens or reloads the chosen application. Pending edits are saved first, including those of
    // the same record when this runs as a reload. The modified flag is then cleared whether or not
    // that save succeeded.
    emit aboutToOpen();
    frame_.setSortMenuVisible(false);
    s_.MenuAffichageVisible = false;
    if (s_.CandidatureModifiee) SauveCandidature();
    s_.CandidatureModifiee = false;
    // An id of 0 stops here, after the save, without showing the editor.
    if (s_.IdCandidature == 0) return;

    // Held in an optional so the busy cursor can end before the panels are placed.
    std::optional<BusyCursor> busy(std::in_place);
    ResetCandidature();
    const TCandidatureRec* found = current();
    // With no chosen record a default record is shown, so every widget still gets a value.
    const TCandidatureRec c = found ? *found : TCandidatureRec{};
    s_.IdSociete = c.id_societe;
    showCompany(c.id_societe);
    showContact(c.id_contact);
    showDocuments(c);

    z_->Edit_intitule->setText(c.intitule.text());
    z_->ListeSources->setEditText(c.source.text());
    showNotes(c.id);
    showAppointment(c);
    z_->CheckBox1->setChecked(c.terminee);
    // Type and method are stored as one-letter codes. Any other code leaves the radio buttons as
    // they were.
    if (c.type.equals("R"))
        z_->RadioTypeReponse->setChecked(true);
    else if (c.type.equals("S"))
        z_->RadioTypeSpontane->setChecked(true);
    if (c.methode.equals("I"))
        z_->RadioMethodeInternet->setChecked(true);
    else if (c.methode.equals("P"))
        z_->RadioMethodePapier->setChecked(true);
    else if (c.methode.equals("E"))
        z_->RadioMethodeEmail->setChecked(true);
    // An application just opened counts as changed: leaving always saves it.
    s_.CandidatureModifiee = true;
    s_.RafraichirListing = true;
    showFigures();

    // The editor is shown only after every widget is filled; placePanels then lays out the frame
    // around it.
    page_.showEditor(true);
    busy.reset();
    frame_.placePanels();
}

void ApplicationEditor::showCompany(qint32 societeId)
{
    const QList<TSocieteRec>& socs = s_.store().societes();
    const int i = findById(socs, societeId);
    if (i < 0) return;
    const TSocieteRec* s = &socs[i];
    z_->nom_soc->setText(CutString(z_->nom_soc->font(), s->nom.text(), 280));
    z_->addra->setText(s->adresse_a.text());
    z_->addrb->setText(s->adresse_b.text());
    // The BP prefix is added only when a post box is stored; an empty one leaves the line blank.
    z_->bp->setText(s->bp.isEmpty() ? QString() : QStringLiteral("BP ") + s->bp.text());
    z_->cpville->setText(s->cp.text() + QLatin1Char(' ') + s->ville.text());
    z_->pays->setText(s->pays.text());
    // Joins two numbers behind a prefix. "0102" and "0304" give "Tél: 0102 / 0304", "0102" alone
    // gives "Tél: 0102", and two empty numbers give an empty line.
    auto numbers = [](const char* prefix, const QString& a, const QString& b) {
        if (a.isEmpty() && b.isEmpty()) return QString();
        return QString::fromUtf8(prefix) + a +
               (b.isEmpty() ? QString() : QStringLiteral(" / ") + b);
    };
    z_->tel->setText(numbers("Tél: ", s->tela.text(), s->telb.text()));
    z_->fax->setText(numbers("Fax: ", s->faxa.text(), s->faxb.text()));
}

void ApplicationEditor::showContact(qint32 contactId)
{
    const QList<TContactRec>& contacts = s_.store().contacts();
    // An id of 0 or below means no contact and skips the lookup.
    const int i = contactId > 0 ? findById(contacts, contactId) : -1;
    const TContactRec* k = i < 0 ? nullptr : &contacts[i];
    if (k) {
        z_->Ctnom->setText(k->civilite.text() + QLatin1Char(' ') + k->nom.text());
        z_->Ctfonction->setText(k->fonction.text());
        z_->Ctemail->setCaption(k->email.text());
        auto prefixed = [](TextId id, const QString& v) {
            return v.isEmpty() ? QString() : GetTxt(id) + QLatin1Char(' ') + v;
        };
        z_->Cttel->setText(prefixed(TextId::Phone, k->tel.text()));
        z_->Ctfax->setText(prefixed(TextId::Fax, k->fax.text()));
        z_->Ctportable->setText(prefixed(TextId::Mobile, k->gsm.text()));
    }
    // A contact counts as linked only when it is found and has a name. This decides between Modify
    // and Add on the add button and whether removal is enabled.
    const bool linked = k && !k->nom.isEmpty();
    z_->Ctajout->setText(GetTxt(linked ? TextId::Modify : TextId::Add));
    z_->Ctsupprimer->setEnabled(linked);
}

void ApplicationEditor::showDocuments(const TCandidatureRec& c)
{
    // The first slot's date label gets the application date. The loop below writes date labels for
    // every slot except DocSlot::Offre.
    z_->docs[0].date->setText(GetTxt(TextId::ApplicationDateLabel) + QLatin1Char(' ') +
                              SQL2Date(c.date.text()));
    for (int i = 0; i < 5; ++i) {
        const auto slot = DocSlot(i);
        const DocSlotInfo& info = slotInfo(slot);
        const DocumentSlotBox& box = z_->docs[i];
        const QString value = pathField(c, slot).text();
        const bool linked = !value.isEmpty();
        // A slot is linked when its stored path is not empty. It then gets a green light with
        // viewing and unlinking enabled; otherwise it gets a red light and both are disabled.
        box.light->setPixmap(linked ? pictures::Img_VoyantVert() : pictures::Img_VoyantRouge());
        box.voir->setEnabled(linked);
        box.supprimer->setEnabled(linked);
        box.ajout->setText(GetTxt(linked ? TextId::Modify : TextId::Add));
        if (slot != DocSlot::Offre) {
            box.date->setText(linked ? GetTxt(info.datePrefix) + QLatin1Char(' ') +
                                           SQL2Date(dateField(c, slot).text())
                                     : QString());
        }
        box.description->setText(slotDescription(c, slot));
    }
}

void ApplicationEditor::showAppointment(const TCandidatureRec& c)
{
    // An empty appointment date means no appointment is set.
    if (!c.date_rdv.isEmpty()) {
        z_->Label_RDV->setText(GetTxt(TextId::AppointmentSetOn) + QLatin1Char(' ') +
                               SQL2Date(c.date_rdv.text()));
        z_->Img_VoyantRDV->setPixmap(pictures::Img_VoyantVert());
        z_->ComboAlerteRDV->show();
        z_->CheckBoxAlerte->show();
        z_->RDVsupprimer->setEnabled(true);
        if (!c.alerte.isEmpty()) {
            // The box is checked before the index is set. Checking it fires CheckBoxAlerteClick,
            // which resets the index to 0 and would undo the stored choice if it ran afterwards.
            z_->CheckBoxAlerte->setChecked(true);
            bool ok = false;
            // The stored alarm is a day count: "3" selects index 2. Text that is not a number, or
            // lies outside 1 to 15, falls back to index 0, the first of the combo's fifteen
            // entries.
            const int days = c.alerte.text().toInt(&ok);
            z_->ComboAlerteRDV->setCurrentIndex(ok && days >= 1 && days <= 15 ? days - 1 : 0);
        } else {
            z_->CheckBoxAlerte->setChecked(false);
            z_->ComboAlerteRDV->setCurrentIndex(0);
        }
    } else {
        z_->Label_RDV->setText(GetTxt(TextId::NoAppointment));
        z_->Img_VoyantRDV->setPixmap(pictures::Img_VoyantRouge());
        z_->ComboAlerteRDV->setCurrentIndex(0);
        z_->ComboAlerteRDV->hide();
        z_->CheckBoxAlerte->setChecked(false);
        z_->CheckBoxAlerte->hide();
        z_->RDVsupprimer->setEnabled(false);
    }
    // Whichever branch ran, the day choice is usable only while the alarm is ticked.
    z_->ComboAlerteRDV->setEnabled(z_->CheckBoxAlerte->isChecked());
}

void ApplicationEditor::showFigures()
{
    // The figures cover the stored applications of the company set above in IdSociete. A text
    // missing from the list leaves its label empty through value().
    const QStringList t = companyFigureTexts(companyFigures(s_.store().candidatures(), s_.IdSociete),
                                             QLocale::system());
    QLabel* labels[4] = {z_->NbCandidatures, z_->NbReponses, z_->NbEntretiens, z_->NbTempsMoyen};
    for (int i = 0; i < 4; ++i)
        labels[i]->setText(t.value(i));
}

void ApplicationEditor::CheckBoxAlerteClick()
{
    // Any toggle returns the day choice to its first entry, one day before.
    z_->ComboAlerteRDV->setCurrentIndex(0);
    z_->ComboAlerteRDV->setEnabled(z_->CheckBoxAlerte->isChecked());
}

// ---- Saving and leaving ------------------------------------------------------------

bool ApplicationEditor::SauveCandidature()
{
    // Nothing modified counts as saved.
    if (!s_.CandidatureModifiee) return true;
    const QString title = z_->Edit_intitule->text();
    // An empty title refuses the save and keeps the edit open.
    if (title.isEmpty()) {
        msg::error(GetTxt(TextId::EnterApplicationTitle) + QLatin1Char('.'));
        return false;
    }
    // At most 20 characters are kept, the same limit the source field's editor enforces.
    const QString source = z_->ListeSources->currentText().left(20);
    // Notes the user did not change stay as their file holds them.
    const bool notesChanged = notesChanged_;
    const QString notes = notesChanged ? z_->BlocNotes->toPlainText() : QString();
    // Text the data files cannot hold is refused before anything is written.
    const QString problem =
        cp1252::unstorableText({{QStringLiteral("Intitulé de la candidature"), title},
                                {QStringLiteral("Source de la candidature"), source},
                                {QStringLiteral("Bloc-notes"), notes}});
    if (!problem.isEmpty()) {
        msg::error(problem);
        return false;
    }
    // The source joins the known list before the record is written, even if that write then fails.
    addSource(source);

    int position = -1;
    // The stored record is copied and only the fields the editor owns are replaced, so the dates,
    // contact and document paths written by other actions stay. With no chosen record nothing is
    // written and the modified flag stays set, so the call returns false.
    if (const TCandidatureRec* found = current(&position)) {
        TCandidatureRec c = *found;
        // The alarm is stored as a day count, so index 4 becomes "5"; when unticked, it is
        // cleared.
        if (z_->CheckBoxAlerte->isChecked())
            c.alerte = QString::number(z_->ComboAlerteRDV->currentIndex() + 1);
        else
            c.alerte.clear();
        // With no button checked, the stored code is kept.
        if (z_->RadioTypeReponse->isChecked())
            c.type = QStringLiteral("R");
        else if (z_->RadioTypeSpontane->isChecked())
            c.type = QStringLiteral("S");
        if (z_->RadioMethodeInternet->isChecked())
            c.methode = QStringLiteral("I");
        else if (z_->RadioMethodePapier->isChecked())
            c.methode = QStringLiteral("P");
        else if (z_->RadioMethodeEmail->isChecked())
            c.methode = QStringLiteral("E");
        c.terminee = z_->CheckBox1->isChecked() ? 1 : 0;
        c.intitule = title;
        c.source = source;
        // A record that cannot be written ends the save with its one
        // message: the user stays on the edit and tries again.
        if (!reported(s_.store().UpdateCandidature(position, c))) return false;
        s_.CandidatureModifiee = false;
    }

    Store& store = s_.store();
    // The store stays marked busy while the notes file is written or deleted.
    const Store::Busy busy(store);
    const QString path = notesPath(s_.IdCandidature);
    // Edited notes with text are written. A failed write marks the application unsaved again, so
    // leaving is refused, and notesChanged_ stays set so the next save retries.
    if (notesChanged && !notes.isEmpty()) {
        const Result written = writeTextFile(store, path, notes);
        if (!written.ok) {
            msg::error(QStringLiteral("Impossible d'enregistrer le bloc-notes ") + path + CR + CR +
                       written.error);
            s_.CandidatureModifiee = true;
        } else {
            notesChanged_ = false;
        }
    } else if (notesChanged && (!QFileInfo::exists(path) || reported(store.DeleteFichier(path)))) {
        notesChanged_ = false;
    }
    // True only when both the record and the notes were stored.
    return !s_.CandidatureModifiee;
}

void ApplicationEditor::closeEditor()
{
    page_.showEditor(false);
    frame_.placePanels();
}

void ApplicationEditor::leaveToListing()
{
    s_.MenuAffichageVisible = true;
    frame_.setSortMenuVisible(true);
}

void ApplicationEditor::lien_RetourListingClick()
{
    // The contact windows close either way, but the editor stays open while anything is still
    // unsaved.
    SauveCandidature();
    closeContactWindows();
    if (s_.CandidatureModifiee) return;
    closeEditor();
    // The listing is rebuilt only if an edit or action asked for it.
    if (s_.RafraichirListing) s_.requestListing();
    leaveToListing();
}

void ApplicationEditor::lien_SupprimerCandidatureClick()
{
    closeContactWindows();
    if (!msg::confirm(GetTxt(TextId::DeleteApplicationQuestion))) return;
    // Cleared first so no later save writes the deleted record back.
    s_.CandidatureModifiee = false;
    const ApplicationDeletion deleted = DelCandidature(s_.store(), s_.chosenCandidature());
    // Any outcome but Done keeps the editor open; Failed also asks the program to end.
    if (deleted.rewrite.outcome != Rewrite::Done) {
        if (!deleted.rewrite.error.isEmpty()) msg::error(deleted.rewrite.error);
        if (deleted.rewrite.outcome == Rewrite::Failed) s_.requestEnd();
        return;
    }
    // Once the record is gone, errors on its files are reported but do not stop the return to the
    // listing.
    showErrors(deleted.fileErrors);
    closeEditor();
    s_.RafraichirListing = true;
    s_.requestListing();
    leaveToListing();
}

// ---- Report -----------------------------------------------------------------------------

bool ApplicationEditor::savedForReport()
{
    // Reports are built from the store, not from the widgets, so they are refused until the edits
    // are saved.
    SauveCandidature();
    return !s_.CandidatureModifiee;
}

report::Report ApplicationEditor::applicationReport() const
{
    EditorCaptions captions;
    // Document and appointment texts are taken as the labels show them, so the report matches the
    // screen.
    for (int i = 0; i < 5; ++i) {
        captions.description[i] = z_->docs[i].description->text();
        captions.date[i] = z_->docs[i].date->text();
    }
    captions.rdv = z_->Label_RDV->text();
    report::Report r;
    r.title = QStringLiteral("Rapport de candidature");
    r.variables = RapportCandidature(s_.store(), s_.IdCandidature, captions, wallclock::today(),
                                     s_.PositionCandidature);
    // The pages come from the Reports/Candidature.frf template under the store's folder, filled
    // with the variables above.
    r.pages = report::prepare(
        report::templateOrEmpty(s_.store().path(QStringLiteral("Reports/Candidature.frf"))),
        r.variables);
    return r;
}

void ApplicationEditor::lien_apercuRapportClick()
{
    if (!savedForReport()) return;
    // The busy cursor ends before the preview opens, so the user has the normal cursor in it.
    std::optional<BusyCursor> busy(std::in_place);
    const report::Report r = applicationReport();
    busy.reset();
    previewReport(r, &page_);
}

void ApplicationEditor::lien_printRapportClick()
{
    if (!savedForReport()) return;
    // The busy cursor ends before the print dialog opens.
    std::optional<BusyCursor> busy(std::in_place);
    const report::Report r = applicationReport();
    busy.reset();
    printReportWithDialog(r, &page_);
}

void ApplicationEditor::lien_saveRapportClick()
{
    // The file is asked for before saving, so cancelling leaves pending edits unsaved. The
    // suggested name is the company label as displayed.
    QString file = dialogs::saveFile(
        &page_, QStringLiteral("Enregistrer le rapport"), QStringLiteral("Fichier PDF (*.pdf)"),
        z_->nom_soc->text() + QStringLiteral(".pdf"), QStringLiteral("pdf"));
    if (file.isEmpty()) return;
    // A name lacking the extension in any case gets it: "rapport" becomes "rapport.pdf", while
    // "rapport.PDF" stays as it is.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    if (!savedForReport()) return;
    // Held for the whole build and write.
    const BusyCursor busy;
    QString error;
    if (!report::writePdf(applicationReport(), file, QStringLiteral("ORVALDIS"), &error))
        msg::error(QStringLiteral("Impossible d'enregistrer le rapport \"%1\" :").arg(file) + CR +
                   CR + frenchErrorText(error));
}

// ---- Appointment ------------------------------------------------------------------------

void ApplicationEditor::DefinirDateClick()
{
    // Set before the calendar opens, even if no date is then chosen.
    s_.RafraichirListing = true;
    // The calendar is made once and parented to the page. Its single connection is added with it,
    // so reopening never stacks handlers.
    if (!calendrier_) {
        calendrier_ = new TCalendrier(&page_);
        connect(calendrier_, &TCalendrier::dateChosen, this, [this](const QDate& d) {
            int position = -1;
            const TCandidatureRec* found = current(&position);
            if (!found) return;
            TCandidatureRec c = *found;
            c.date_rdv = writeDate(d);
            // The reload saves the editor onto the updated record. That save keeps the fields it
            // does not own, so the new date stays.
            if (reported(s_.store().UpdateCandidature(position, c))) StringGrid1DblClick();
        });
    }
    dialogs::exec(*calendrier_);
}

void ApplicationEditor::RDVsupprimerClick()
{
    int position = -1;
    const TCandidatureRec* found = current(&position);
    if (!found) return;
    TCandidatureRec c = *found;
    c.date_rdv.clear();
    c.alerte.clear();
    if (!reported(s_.store().UpdateCandidature(position, c))) return;
    // Setting the flag makes the reload save, which writes the cleared alarm state over the
    // record.
    s_.CandidatureModifiee = true;
    // The reload saves the editor first: with the box still checked, that
    // save would give the cleared appointment its alarm back.
    z_->CheckBoxAlerte->setChecked(false);
    StringGrid1DblClick();
}

// ---- Contact ---------------------------------------------------------------------------------

void ApplicationEditor::CtajoutClick()
{
    emit contactChooserRequested();
}

void ApplicationEditor::CtsupprimerClick()
{
    int position = -1;
    const TCandidatureRec* found = current(&position);
    if (!found) return;
    TCandidatureRec c = *found;
    // 0 is the value showContact treats as no contact.
    c.id_contact = 0;
    if (reported(s_.store().UpdateCandidature(position, c))) StringGrid1DblClick();
}

void ApplicationEditor::CtemailClick()
{
    // Recipients from an earlier message are cleared, so the mail goes only to this contact.
    mail_.clear();
    mail_.setTo({z_->Ctemail->caption()});
    mail_.sendAndReport(msg::error);
}

// ---- Documents ---------------------------------------------------------------------------------

void ApplicationEditor::voirClick(int slot)
{
    const TCandidatureRec* c = current();
    if (!c) return;
    // The path comes from the stored record, not the screen, and the integer is used directly as a
    // DocSlot.
    VoirPJ(&page_, s_.store(), DocSlot(slot), pathField(*c, DocSlot(slot)).text(), c->id);
}

void ApplicationEditor::ajoutClick(int slot)
{
    TFormLierDoc dialog(&page_);
    // A true result from the dialog leads to a reload, so the slot shows its new state.
    if (dialog.run(s_.store(), s_.IdCandidature, s_.PositionCandidature, DocSlot(slot),
                   s_.RafraichirListing))
        StringGrid1DblClick();
}

void ApplicationEditor::supprimerClick(int slot)
{
    const auto s = DocSlot(slot);
    if (!msg::confirm(GetTxt(slotInfo(s).unlinkQuestion))) return;
    const DocumentResult unlinked =
        unlinkDocument(s_.store(), s_.IdCandidature, s, s_.PositionCandidature);
    // The main result and the further errors are both reported; only a failed main result stops
    // the update.
    reported(unlinked.result);
    showErrors(unlinked.furtherErrors);
    if (!unlinked.result.ok) return;
    z_->docs[slot].description->setText(GetTxt(slotInfo(s).noDocumentText));
    StringGrid1DblClick();
}
