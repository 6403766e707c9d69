// The application editor on real files in a program folder: opening,
// saving, returning, the appointment, the contact, the notes, the company
// figures, the deletion and the mail to the contact.
#include "applications/editor.h"
#include "applications/editorview.h"
#include "applications/listinggrid.h"
#include "applications/listingpage.h"
#include "common/programfolder.h"
#include "platform/dialogs.h"
#include "platform/mailsender.h"
#include "platform/panels.h"
#include "platform/report/output.h"
#include "reports/calendrier.h"
#include "shell/formgeneral.h"
#include "shell/mdiparent.h"
#include "store/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Builds the two companies every Program starts with: the first has an address, postcode, town and
// only its second phone number set, so the editor's header lines have something to show; the
// second has only a name.
QList<TSocieteRec> companies()
{
    TSocieteRec acme = makeSociete(1, "ACME & Fils", "S");
    acme.adresse_a = QStringLiteral("3 rue des Lilas");
    acme.cp = QStringLiteral("69001");
    acme.ville = QStringLiteral("Lyon");
    acme.telb = QStringLiteral("04 11 22 33 44");
    return {acme, makeSociete(2, "BETA")};
}

// Wraps ProgramFolder with these companies plus the given contacts and applications. It gives
// short access to the editor, to the page's ZoneCandidature and to the applications as the store
// holds them in memory.
struct Program : ProgramFolder {
    explicit Program(const QList<TCandidatureRec>& apps, const QList<TContactRec>& contacts = {})
        : ProgramFolder(companies(), contacts, apps)
    {
    }
    ApplicationEditor* editor() const { return f()->editor(); }
    ZoneCandidature* z() const { return f()->page()->Zone; }
    // Indexes the store's in-memory list by position, not by application id, so stored(1) in a
    // two-application program is the second record whatever its id.
    const TCandidatureRec& stored(int position) const
    {
        return f()->store().candidatures()[position];
    }
};

// Every application built here is dated 20260110 with source APEC; the sources list and the
// company figures further down start from that shared date and source.
TCandidatureRec sample(qint32 id, qint32 societe, const QString& title)
{
    TCandidatureRec c = makeCandidature(id, societe, title, "20260110");
    c.source = QStringLiteral("APEC");
    return c;
}

} // namespace

class TestEditor : public QObject
{
    Q_OBJECT
private slots:
    // Pins the default locale to French so the expected texts can be written with French number
    // formats; companyFiguresUseTheCountingRules changes the default for one opening and puts it
    // back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Opening application 1 swaps the listing for the editor and fills the header from company 1;
    // returning with no edit writes the very same bytes back and brings the listing and the
    // display menu back.
    void openingShowsTheApplicationAndLeavingSavesIt()
    {
        TCandidatureRec c = sample(1, 1, "Comptable");
        c.methode = QStringLiteral("E");
        Program p({c, sample(2, 2, "Juriste")});
        // Taken before opening, so the comparison after the return proves the save rewrote record
        // 0 unchanged rather than skipping it.
        const QByteArray before = p.record(0);
        p.open(1);
        QVERIFY(p.editor()->isOpen());
        QVERIFY(!p.f()->page()->StringGrid1->isVisible());
        QVERIFY(p.f()->page()->Panel_Candidatures->isVisible() &&
                !p.f()->page()->Panel_Assistant->isVisible());
        QVERIFY(!p.frame->MenuAffichage->menuAction()->isVisible());
        // The editor panel is placed a fixed 85 pixels below the bottom of the applications panel;
        // changing the height of either panel moves this expectation.
        QCOMPARE(p.f()->Panel_Application->y(), p.f()->page()->Panel_Candidatures->height() + 85);
        QCOMPARE(p.z()->nom_soc->text(), QStringLiteral("ACME & Fils")); // shown as typed
        QCOMPARE(p.z()->cpville->text(), QStringLiteral("69001 Lyon"));
        // The first phone number is empty, so the label keeps its separator with nothing before
        // it, giving two spaces between "Tél:" and the slash.
        QCOMPARE(p.z()->tel->text(), QStringLiteral("Tél:  / 04 11 22 33 44"));
        QCOMPARE(p.z()->fax->text(), QString());
        QCOMPARE(p.z()->Edit_intitule->text(), QStringLiteral("Comptable"));
        QVERIFY(p.z()->RadioMethodeEmail->isChecked());
        // With no linked contact, unlinking is disabled and the add link shows text 170;
        // contactShownAndUnlinked sees 171 once a contact is linked.
        QVERIFY(!p.z()->Ctsupprimer->isEnabled());
        QCOMPARE(p.z()->Ctajout->text(), p.frame->language().text(170));
        QCOMPARE(p.z()->Label_RDV->text(), p.frame->language().text(191));
        // No appointment date is set, so the alarm box stays hidden; alarmDaysAndAppointment shows
        // it appearing once date_rdv holds a date.
        QVERIFY(p.z()->CheckBoxAlerte->isHidden());
        // Both flags are already raised by opening, so the return saves and rebuilds the listing
        // even when the user changed nothing.
        QVERIFY(p.f()->state().CandidatureModifiee && p.f()->state().RafraichirListing);
        // Leaving untouched writes the same record back and rebuilds the listing.
        p.editor()->lien_RetourListingClick();
        QVERIFY(!p.editor()->isOpen());
        QVERIFY(p.f()->page()->StringGrid1->isVisible());
        QVERIFY(p.frame->MenuAffichage->menuAction()->isVisible());
        QCOMPARE(p.record(0), before);
        QCOMPARE(p.messages.count(), 0);
    }

    // Covers the title check on return, the saved type, method, finished and source fields, how
    // the list of sources grows, and the refusal of text the data file cannot hold.
    void editsAreSavedAndAnEmptyTitleIsRefused()
    {
        Program p({sample(1, 1, "Comptable"), sample(2, 1, "Juriste")});
        p.open(2);
        p.z()->Edit_intitule->clear();
        p.editor()->lien_RetourListingClick();
        // An empty title blocks the return: the editor stays open, exactly one message is shown
        // (text 224 followed by a period) and the stored record keeps its old title.
        QVERIFY(p.editor()->isOpen()); // stays
        QCOMPARE(p.messages.texts(), QStringList(p.frame->language().text(224) + "."));
        QCOMPARE(p.stored(1).intitule.text(), QStringLiteral("Juriste"));

        p.z()->Edit_intitule->setText(QStringLiteral("Juriste d'affaires"));
        p.z()->RadioTypeSpontane->setChecked(true);
        p.z()->RadioMethodePapier->setChecked(true);
        p.z()->CheckBox1->setChecked(true);
        // Differs from the existing "APEC" only in letter case.
        p.z()->ListeSources->setEditText(QStringLiteral("apec"));
        p.editor()->lien_RetourListingClick();
        QVERIFY(!p.editor()->isOpen());
        TCandidatureRec onDisk;
        // Reads the record back from the file rather than from the store, so the checks below
        // prove what reached the disk; memcpy copies the raw bytes straight into the struct.
        std::memcpy(&onDisk, p.record(1).constData(), 1644);
        QCOMPARE(onDisk.intitule.text(), QStringLiteral("Juriste d'affaires"));
        QCOMPARE(onDisk.type.text(), QStringLiteral("S"));
        QCOMPARE(onDisk.methode.text(), QStringLiteral("P"));
        QCOMPARE(int(onDisk.terminee), 1);
        QCOMPARE(onDisk.source.text(), QStringLiteral("apec"));
        QCOMPARE(onDisk.date.text(), QStringLiteral("20260110")); // untouched by the save
        // A source differing only in letter case is a new one; the list stays sorted.
        QCOMPARE(p.editor()->sources(), QStringList({"APEC", "apec"}));
        p.open(1);
        p.z()->ListeSources->setEditText(QStringLiteral("Indeed"));
        // Saves while leaving the editor open, unlike the return link, so the edits that follow
        // act on the same open application.
        p.editor()->SauveCandidature();
        // "Indeed" lands after both spellings of apec, which matches ordering without regard to
        // letter case; a plain code-unit sort would put it between "APEC" and "apec".
        QCOMPARE(p.editor()->sources(), QStringList({"APEC", "apec", "Indeed"}));
        // Text the data file cannot hold is refused before anything is written.
        p.z()->Edit_intitule->setText(QStringLiteral("Ingénieur 日本"));
        // The Japanese characters make the save return false; stored(0) is application 1, opened
        // just above, and it keeps "Comptable".
        QVERIFY(!p.editor()->SauveCandidature());
        QCOMPARE(p.stored(0).intitule.text(), QStringLiteral("Comptable"));
    }

    void notesLiveInTheirFileWhileNotEmpty()
    {
        Program p({sample(7, 1, "Comptable")});
        // The notes file is named from the application id (7 here), not from its position in the
        // list.
        const QString notes = p.dir.filePath("txt/BN_7.txt");
        p.open(7);
        p.z()->BlocNotes->setPlainText(QStringLiteral("Appeler M. Dupré\nlundi"));
        p.editor()->lien_RetourListingClick();
        // On disk each line break becomes CRLF, a CRLF is added after the last line, and é is
        // stored as a single byte.
        QCOMPARE(readBytes(notes), QByteArray("Appeler M. Dupr\xE9\r\nlundi\r\n"));
        p.open(7);
        // Reading turns CRLF back into LF and drops the final line break, so the text round-trips
        // exactly.
        QCOMPARE(p.z()->BlocNotes->toPlainText(), QStringLiteral("Appeler M. Dupré\nlundi"));
        p.z()->BlocNotes->clear();
        p.editor()->lien_RetourListingClick();
        // Emptying the box removes the file instead of leaving an empty one behind.
        QVERIFY(!QFile::exists(notes));
    }

    void notesTheUserDidNotChangeStayByteForByte()
    {
        Program p({sample(1, 1, "Comptable"), sample(2, 1, "Juriste")});
        // A non-breaking space, a lone CR, a lone LF and bytes of a binary file.
        const char raw[] = "Appeler\xA0lundi\rpuis\nmardi\0\x81\xFF\x01"
                           "fin";
        // sizeof raw - 1 keeps the embedded NUL and the bytes after it, dropping only the
        // literal's own terminator; the literal is split before "fin" so the hex escape \x01
        // cannot swallow the following f.
        const QByteArray odd(raw, sizeof raw - 1);
        const QString notes = p.dir.filePath("txt/BN_1.txt");
        writeBytes(notes, odd);
        p.open(1);
        // Only the readable start is checked; how the odd bytes are decoded for display is not
        // pinned down here.
        QVERIFY(p.z()->BlocNotes->toPlainText().startsWith(QStringLiteral("Appeler")));
        p.z()->Edit_intitule->setText(QStringLiteral("Comptable senior"));
        p.editor()->lien_RetourListingClick();
        QVERIFY(!p.editor()->isOpen());
        QCOMPARE(p.stored(0).intitule.text(), QStringLiteral("Comptable senior"));
        // Only the title was edited, so the notes file must come back byte for byte; the editor
        // writes notes only when the user changed the text in the box.
        QCOMPARE(readBytes(notes), odd);
        // Notes the user changes are written.
        p.open(1);
        p.z()->BlocNotes->setPlainText(QStringLiteral("Relancer"));
        p.editor()->lien_RetourListingClick();
        // Once the text is changed the file is rewritten in the editor's own form: CRLF line ends
        // and a final CRLF.
        QCOMPARE(readBytes(notes), QByteArray("Relancer\r\n"));
        QCOMPARE(p.messages.count(), 0);
    }

    // A notes file of about 60 MiB must open within a second, show only a cut start in a read-only
    // box, and never be overwritten by that cut text.
    void aHugeNotesFileOpensAtOnceCutAndReadOnly()
    {
        Program p({sample(1, 1, "Comptable")});
        const QString notes = p.dir.filePath("txt/BN_1.txt");
        QByteArray line("Relancer le service du personnel la semaine prochaine.\r\n");
        QByteArray big;
        // 60 << 20 is 60 MiB; reserving up front avoids repeated reallocation while the loop
        // appends whole lines, so the final size can exceed the target by up to one line.
        big.reserve(60 << 20);
        while (big.size() < (60 << 20))
            big += line;
        writeBytes(notes, big);
        QElapsedTimer clock;
        clock.start();
        p.open(1);
        // Pending events are processed before the timer is read, so work the opening queued on the
        // event loop also counts toward the one-second limit.
        QApplication::processEvents();
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed) + " ms"));
        QVERIFY(p.z()->BlocNotes->isReadOnly());
        const QString shown = p.z()->BlocNotes->toPlainText();
        QVERIFY(shown.startsWith(QStringLiteral("Relancer le service")));
        // The box holds only a start of up to about NotesShownMax characters plus a notice giving
        // the size in Mo, hence the bound of twice that value.
        QVERIFY(shown.size() < 2 * ApplicationEditor::NotesShownMax);
        QVERIFY(shown.contains(QStringLiteral("fait 60 Mo")));
        p.editor()->lien_RetourListingClick();
        QVERIFY(!p.editor()->isOpen());
        // Returning leaves the huge file untouched: its size and its bytes match what was written.
        QCOMPARE(QFileInfo(notes).size(), big.size());
        QVERIFY(readBytes(notes) == big);
        // The next application opened may be typed in again.
        p.open(1);
        // The file is still huge, so reopening keeps the box read-only.
        QVERIFY(p.z()->BlocNotes->isReadOnly());
        // The file is shrunk while the editor is open; after the return, the next opening reads
        // the small file and the box is editable again, so the read-only state is decided on each
        // opening from the file, not carried over from the last one.
        writeBytes(notes, "court\r\n");
        p.editor()->lien_RetourListingClick();
        p.open(1);
        QVERIFY(!p.z()->BlocNotes->isReadOnly());
        QCOMPARE(p.messages.count(), 0);
    }

    // The alarm box appears only with an appointment; its list is stored as text, clearing the
    // appointment empties the alarm too, and the calendar sets a new date when it closes.
    void alarmDaysAndAppointment()
    {
        TCandidatureRec c = sample(1, 1, "Comptable");
        c.date_rdv = QStringLiteral("20260301");
        Program p({c});
        p.open(1);
        QVERIFY(p.z()->CheckBoxAlerte->isVisible());
        // The alarm list stays disabled until its box is ticked.
        QVERIFY(!p.z()->ComboAlerteRDV->isEnabled());
        p.z()->CheckBoxAlerte->setChecked(true);
        QVERIFY(p.z()->ComboAlerteRDV->isEnabled());
        // Index 6 is saved as the text "7", one more than the index; reopening turns that text
        // back into index 6.
        p.z()->ComboAlerteRDV->setCurrentIndex(6);
        p.editor()->SauveCandidature();
        QCOMPARE(p.stored(0).alerte.text(), QStringLiteral("7"));
        p.open(1);
        QCOMPARE(p.z()->ComboAlerteRDV->currentIndex(), 6);
        QVERIFY(p.z()->CheckBoxAlerte->isChecked());

        // Clearing the appointment clears the alarm with it, on disk too.
        p.editor()->RDVsupprimerClick();
        QVERIFY(p.stored(0).date_rdv.isEmpty() && p.stored(0).alerte.isEmpty());
        // Checked on the raw file bytes as well, so the cleared alarm is proven on disk and not
        // only in the store.
        QCOMPARE(p.record(0).mid(1626, 1), QByteArray(1, '\0'));
        QVERIFY(!p.z()->RDVsupprimer->isEnabled());

        // "Définir": the calendar opens on today and its closing sets the date.
        dialogs::setExecHook([](QDialog& d) {
            d.show();
            d.close(); // the window's close button
            return int(QDialog::Rejected);
        });
        p.editor()->DefinirDateClick();
        const QString today = QDate::currentDate().toString("yyyyMMdd");
        QCOMPARE(p.stored(0).date_rdv.text(), today);
        QCOMPARE(p.z()->Label_RDV->text(),
                 p.frame->language().text(192) + " " + QDate::currentDate().toString("dd/MM/yyyy"));
        // After a new date the alarm box shows again but stays unticked, because clearing the
        // appointment emptied the alarm.
        QVERIFY(p.z()->CheckBoxAlerte->isVisible() && !p.z()->CheckBoxAlerte->isChecked());
    }

    void companyFiguresUseTheCountingRules()
    {
        // Three applications at company 1 and one at company 2; b has a reply and c an
        // appointment.
        TCandidatureRec a = sample(1, 1, "A"), b = sample(2, 1, "B"), c = sample(3, 1, "C");
        b.suite = QStringLiteral("<TEXTE>");
        b.date_suite = QStringLiteral("20260113");
        c.date_rdv = QStringLiteral("20260120");
        Program p({a, b, c, sample(4, 2, "Ailleurs")});
        p.open(2);
        const LanguageModule& lang = p.frame->language();
        QCOMPARE(p.z()->NbCandidatures->text(), lang.text(119) + ": 3");
        // One reply out of three applications gives 33,33%, with two decimals and a French decimal
        // comma.
        QCOMPARE(p.z()->NbReponses->text(), lang.text(196) + ": 1 (Taux: 33,33%)");
        QCOMPARE(p.z()->NbEntretiens->text(),
                 lang.text(198) + ": 1 (" + lang.text(200) + ": 33,33%)");
        // 6,5 matches the mean of the gaps from the application date 20260110 to b's reply on
        // 20260113 (3 days) and to c's appointment on 20260120 (10 days): (3 + 10) / 2.
        QCOMPARE(p.z()->NbTempsMoyen->text(), lang.text(201) + ": 6,5 " + lang.text(203));
        p.open(4);
        // Company 2 has a single application: the count uses label 108 instead of 119, and the
        // average line is replaced by text 204.
        QCOMPARE(p.z()->NbCandidatures->text(), lang.text(108) + ": 1");
        QCOMPARE(p.z()->NbTempsMoyen->text(), lang.text(204));

        // The English module sets English texts, not the user's number
        // format: the session here is French, and so are the numbers.
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        // The default locale is English only while application 2 opens; the figures still come out
        // with a comma, so they follow the French system locale checked just above, not the
        // default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        p.open(2);
        // Restored at once so the later checks and tests see the French default again.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(p.z()->NbReponses->text(), lang.text(196) + ": 1 (Taux: 33,33%)");
        QCOMPARE(p.z()->NbTempsMoyen->text(), lang.text(201) + ": 6,5 " + lang.text(203));
    }

    // A linked contact is shown with civility, name and mobile; the mail link starts a compose
    // window for the contact's address, and unlinking clears the link in the store and on disk
    // while keeping the person.
    void contactShownAndUnlinked()
    {
        TCandidatureRec c = sample(1, 1, "Comptable");
        c.id_contact = 5;
        TContactRec k = makeContact(5, 1, "Durand");
        k.civilite = QStringLiteral("Mme");
        k.email = QStringLiteral("durand@acme.fr");
        k.gsm = QStringLiteral("06 00 00 00 00");
        Program p({c}, {k});
        p.open(1);
        // Civility and name are joined with one space.
        QCOMPARE(p.z()->Ctnom->text(), QStringLiteral("Mme Durand"));
        QCOMPARE(p.z()->Cttel->text(), QString()); // no number, no prefix
        // The mobile is prefixed with text 184 and a space.
        QCOMPARE(p.z()->Ctportable->text(), p.frame->language().text(184) + " 06 00 00 00 00");
        QCOMPARE(p.z()->Ctajout->text(), p.frame->language().text(171));
        QVERIFY(p.z()->Ctsupprimer->isEnabled());

        // A click on the address opens a compose window addressed to the contact.
        QStringList args;
        // The runner is replaced so no mail program starts; it records the arguments and reports a
        // finished run with exit code 0, so no error message is expected.
        p.f()->EnvoiMail().setRunner([&](const QString&, const QStringList& a) {
            args = a;
            return mail::ProcessOutcome{mail::ProcessOutcome::Finished, 0};
        });
        p.editor()->CtemailClick();
        // Only checks that the address appears somewhere in the arguments, not where it sits in
        // them.
        QVERIFY(args.join(' ').contains("durand@acme.fr"));
        QCOMPARE(p.messages.count(), 0);

        p.editor()->CtsupprimerClick();
        // Unlinking saves at once: both the store and the file hold 0 as the contact id.
        QCOMPARE(qint32(p.stored(0).id_contact), 0);
        TCandidatureRec onDisk;
        std::memcpy(&onDisk, p.record(0).constData(), 1644);
        QCOMPARE(qint32(onDisk.id_contact), 0);
        QCOMPARE(p.z()->Ctnom->text(), QString());
        QVERIFY(!p.z()->Ctsupprimer->isEnabled());
        QCOMPARE(p.f()->store().contacts().size(), 1); // the person stays in the directory
    }

    // Deletion asks first; on yes it copies the data file to backup/ and removes the record, its
    // pasted CV text, its notes and its imported file, and keeps a document the user picked
    // elsewhere.
    void deletionTakesTheApplicationsOwnFilesOnly()
    {
        Program* pp = nullptr;
        TCandidatureRec c = sample(2, 1, "Comptable");
        c.cv = QStringLiteral("<TEXTE>");
        Program p({sample(1, 1, "Reste"), c});
        pp = &p;
        const QString userFile = p.dir.filePath("mon_offre.pdf");
        writeBytes(userFile, "%PDF user");
        const QString imported = p.dir.filePath("Import/20260110_101500.pdf");
        writeBytes(imported, "%PDF web");
        TCandidatureRec withDocs = p.stored(1);
        withDocs.offre = userFile;
        withDocs.lettre = imported;
        // Writes the two document paths into the application at position 1, which is application
        // 2.
        QVERIFY(p.f()->store().UpdateCandidature(1, withDocs).ok);
        // The CV text and the notes file carry the application id, 2, in their names.
        writeBytes(p.dir.filePath("txt/CV_2.txt"), "texte\r\n");
        writeBytes(p.dir.filePath("txt/BN_2.txt"), "notes\r\n");
        // Taken after the update, so it holds both records with the document paths already set.
        const QByteArray before = readBytes(p.dir.filePath("candidatures.dat"));

        p.open(2);
        // The fake message box answers the queued answers in order; this first confirmation gets
        // No.
        p.messages.answers = {false};
        p.editor()->lien_SupprimerCandidatureClick(); // No: nothing changes
        QVERIFY(p.editor()->isOpen());
        QCOMPARE(readBytes(p.dir.filePath("candidatures.dat")), before);

        p.messages.answers = {true};
        p.editor()->lien_SupprimerCandidatureClick();
        QVERIFY(!p.editor()->isOpen());
        // The safety copy holds the whole data file as it was before the deletion.
        QCOMPARE(readBytes(p.dir.filePath("backup/candidatures.dat")), before);
        // Application 1 was written first, so only its record remains at the start of the file.
        QCOMPARE(readBytes(p.dir.filePath("candidatures.dat")), before.left(1644));
        QCOMPARE(p.f()->store().candidatures().size(), 1);
        QVERIFY(!QFile::exists(p.dir.filePath("txt/CV_2.txt")));
        QVERIFY(!QFile::exists(p.dir.filePath("txt/BN_2.txt")));
        // The imported letter inside the program folder's Import/ goes with the application, while
        // the offer the user chose outside it stays.
        QVERIFY(!QFile::exists(imported));
        QVERIFY(QFile::exists(userFile));
        QCOMPARE(p.frame->StatusBar1->text(),
                 QStringLiteral("1 candidature en cours - 0 candidature terminée"));
        // No grid row is selected after the deletion.
        QCOMPARE(p.f()->page()->StringGrid1->selectedRow(), -1);
        Q_UNUSED(pp);
    }

    void aSafetyCopyThatCannotBeMadeDeletesNothing()
    {
        Program p({sample(1, 1, "Comptable")});
        const QByteArray before = readBytes(p.dir.filePath("candidatures.dat"));
        // A plain file now sits where the backup folder was, so the safety copy cannot be made.
        QDir(p.dir.path()).rmdir("backup");
        writeBytes(p.dir.filePath("backup"), "a file where the folder should be");
        p.open(1);
        p.messages.answers = {true};
        p.editor()->lien_SupprimerCandidatureClick();
        // The editor stays open and the file and the store are unchanged, so the copy is made
        // before anything is removed.
        QVERIFY(p.editor()->isOpen());
        QCOMPARE(readBytes(p.dir.filePath("candidatures.dat")), before);
        QCOMPARE(p.f()->store().candidatures().size(), 1);
        QCOMPARE(p.messages.count(), 2); // the question, then the failed copy
        // The failure text begins with text 223.
        QVERIFY(p.messages.shown[1].text.startsWith(p.frame->language().text(223)));
    }

    // The open application cannot be written: one message, whole, and the
    // program stays open on the edit.
    void closingKeepsTheEditWhenItCannotBeWritten()
    {
        auto p = std::make_unique<Program>(QList<TCandidatureRec>{sample(1, 1, "Comptable")});
        p->open(1);
        p->z()->Edit_intitule->setText(QStringLiteral("Comptable senior"));
        p->z()->BlocNotes->setPlainText(QStringLiteral("Rappeler lundi"));
        // The data file is replaced by a folder and the txt folder by a file, so neither the
        // record nor the notes can be written.
        QFile::remove(p->dir.filePath("candidatures.dat"));
        QDir(p->dir.path()).mkdir("candidatures.dat");
        QDir(p->dir.path()).rmdir("txt");
        writeBytes(p->dir.filePath("txt"), "a file where the folder should be");
        // close() returns false: the window refuses to close.
        QVERIFY(!p->frame->close());
        QCOMPARE(p->messages.count(), 1);
        // The single message names the data file.
        QVERIFY2(p->messages.shown[0].text.contains(QStringLiteral("candidatures.dat")),
                 qPrintable(p->messages.shown[0].text));
        QVERIFY(p->editor()->isOpen());
        QCOMPARE(p->z()->Edit_intitule->text(), QStringLiteral("Comptable senior"));
        // The modified flag stays raised, so a later close tries to save again.
        QVERIFY(p->f()->state().CandidatureModifiee);
    }

    void closingTheProgramSavesTheOpenApplication()
    {
        auto p = std::make_unique<Program>(QList<TCandidatureRec>{sample(1, 1, "Comptable")});
        p->open(1);
        p->z()->Edit_intitule->setText(QStringLiteral("Comptable senior"));
        // Closing the main window saves the open application on its way out.
        QVERIFY(p->frame->close());
        TCandidatureRec onDisk;
        std::memcpy(&onDisk, p->record(0).constData(), 1644);
        QCOMPARE(onDisk.intitule.text(), QStringLiteral("Comptable senior"));
    }

    void anApplicationThatCannotBeSavedKeepsTheProgramOpen()
    {
        auto p = std::make_unique<Program>(QList<TCandidatureRec>{sample(1, 1, "Comptable")});
        const QByteArray before = p->applications();
        p->open(1);
        p->z()->BlocNotes->setPlainText(QStringLiteral("Rappeler lundi"));
        p->z()->Edit_intitule->clear();
        // An empty title blocks the close just as it blocks a return to the listing: the window
        // stays visible, the editor open and the unsaved notes still in their box.
        QVERIFY(!p->frame->close());
        QVERIFY(p->frame->isVisible());
        QVERIFY(p->editor()->isOpen());
        QCOMPARE(p->z()->BlocNotes->toPlainText(), QStringLiteral("Rappeler lundi"));
        QCOMPARE(p->messages.texts(), QStringList{p->frame->language().text(224) + "."});
        // Nothing is written while the close is refused.
        QCOMPARE(p->applications(), before);

        // With a title the close goes through and writes everything.
        p->z()->Edit_intitule->setText(QStringLiteral("Comptable senior"));
        QVERIFY(p->frame->close());
        QCOMPARE(p->onDisk(0).intitule.text(), QStringLiteral("Comptable senior"));
        // The successful close writes the notes too, with CRLF line ends.
        QCOMPARE(readBytes(p->dir.filePath("txt/BN_1.txt")), QByteArray("Rappeler lundi\r\n"));
    }

    void theEditorsGroupsAreLaidOutWithoutClippingOrGaps()
    {
        TCandidatureRec c = sample(1, 1, "Comptable");
        c.date_rdv = QStringLiteral("20260120");
        c.alerte = QStringLiteral("2");
        Program p({c});
        // A fixed window size keeps the geometry comparisons below independent of the screen.
        p.frame->resize(1020, 720);
        p.open(1);
        // Waits until the window is really shown so the layouts have run before sizes are read.
        QVERIFY(QTest::qWaitForWindowExposed(p.frame.get()));
        QApplication::processEvents();
        const ZoneCandidature* z = p.z();
        QVERIFY(z->CheckBoxAlerte->isVisible());
        // The alarm box is at least as wide as its own text needs, so its caption is not cut.
        QVERIFY(z->CheckBoxAlerte->width() >= z->CheckBoxAlerte->sizeHint().width());
        // The reply slots are as tall as the slots above them.
        QCOMPARE(z->docs[3].group->height(), z->docs[0].group->height());
        QCOMPARE(z->docs[4].group->height(), z->docs[1].group->height());
        QCOMPARE(z->docs[3].group->y() - z->docs[0].group->geometry().bottom(),
                 z->docs[0].group->y() - z->GroupType->geometry().bottom());
        // The "finished" box does not touch its caption.
        QVERIFY(z->Label_TerminerCandidature->x() - z->CheckBox1->geometry().right() >= 4);
    }

    void theReportIsPreviewedAndSavedAsPdfAfterTheApplication()
    {
        Program p({sample(1, 1, "Comptable")});
        QDir(p.dir.path()).mkdir("Reports");
        // The report template is copied into the program folder's Reports before the application
        // is opened.
        QVERIFY(QFile::copy(QStringLiteral(RESOURCES_DIR "/Reports/Candidature.frf"),
                            p.dir.filePath("Reports/Candidature.frf")));
        writeBytes(p.dir.filePath("txt/BN_1.txt"),
                   QByteArray("Une ligne de notes\r\n").repeated(400));
        p.open(1);
        for (const char* link : {"lien_apercuRapport", "lien_printRapport", "lien_saveRapport"})
            QVERIFY(child<LinkLabel>(p.f(), link)->isEnabled());

        // The preview opens on one whole page and paints only what is in sight.
        int painted = -1;
        bool whole = false;
        // The answer keyed "ReportPreview" runs while the preview dialog is shown, so its zoom and
        // painted-page count can be read live.
        p.answers["ReportPreview"] = [&](QDialog& d) {
            auto& preview = static_cast<report::ReportPreview&>(d);
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            QApplication::processEvents();
            // Whole-page zoom is compared within 1e-6 because zoom values are floating point.
            whole = qAbs(preview.zoom() - preview.wholePageZoom()) < 1e-6;
            // Only one or two pages may have been painted, although the notes fill more pages than
            // that.
            painted = preview.paintedPages();
        };
        p.editor()->lien_apercuRapportClick();
        QVERIFY(whole);
        QVERIFY(painted >= 1 && painted <= 2);

        // Saving asks for the file first, then writes the application, then the report.
        const QString pdf = p.dir.filePath("rapport");
        QString asked;
        // The hook answers the file question with a path without an extension; the report is then
        // found at that path plus ".pdf".
        dialogs::setFileHook([&](const QString& title) {
            asked = title;
            return pdf;
        });
        p.z()->Edit_intitule->setText(QStringLiteral("Comptable senior"));
        p.editor()->lien_saveRapportClick();
        // Cleared straight after so no later file question gets this answer.
        dialogs::setFileHook({});
        QCOMPARE(p.messages.count(), 0);
        // The edited title is on disk, so the application is saved before the report is written.
        QCOMPARE(p.onDisk(0).intitule.text(), QStringLiteral("Comptable senior"));
        const QByteArray bytes = readBytes(pdf + ".pdf");
        QVERIFY(bytes.startsWith("%PDF"));
        // 400 lines of notes go over further pages.
        QVERIFY(bytes.count("/Type /Page") - bytes.count("/Type /Pages") >= 2);

        // An application that cannot be saved gives no report.
        QFile::remove(pdf + ".pdf");
        p.z()->Edit_intitule->clear();
        // With an empty title the save fails, so neither the file question's answer nor any PDF is
        // used; only the title message is shown.
        dialogs::setFileHook([&](const QString&) { return pdf + ".pdf"; });
        p.editor()->lien_saveRapportClick();
        dialogs::setFileHook({});
        QVERIFY(!QFile::exists(pdf + ".pdf"));
        QCOMPARE(p.messages.count(), 1);
    }

    // Asking for the end from inside a nested loop must leave that loop with EXIT_FAILURE after
    // the workers have been stopped; afterwards a close saves nothing and asks nothing.
    void aFailedRewriteEndsTheProgramThroughItsEventLoop()
    {
        Program p({sample(1, 1, "Comptable")});
        // The end asked from a dialog's own loop leaves that loop and the
        // program's, with the failure code; nothing exits under the caller.
        QEventLoop dialogLoop;
        // Posted with a zero-delay timer so requestEnd runs inside dialogLoop, as it would from a
        // dialog.
        QTimer::singleShot(0, p.f(), [&p] { p.f()->state().requestEnd(); });
        QCOMPARE(dialogLoop.exec(), EXIT_FAILURE);
        QVERIFY(p.f()->loader() == nullptr); // the workers were stopped first
        // Closing now writes nothing more and asks nothing.
        p.open(1);
        p.z()->Edit_intitule->clear();
        p.messages.clear();
        // Even with an empty title the close goes through with no message, because after the end
        // request nothing more is written.
        QVERIFY(p.frame->close());
        QCOMPARE(p.messages.count(), 0);
    }

    // Destroying the windows directly, unlike close(), must neither save the open application nor
    // show any message, even with an empty title.
    void destroyingTheWindowsNeitherSavesNorShowsAnything()
    {
        Program p({sample(1, 1, "Comptable")});
        const QByteArray before = p.applications();
        p.open(1);
        p.z()->Edit_intitule->clear();
        // Resetting the frame destroys the windows without calling close().
        p.frame.reset();
        QCOMPARE(p.messages.count(), 0);
        QCOMPARE(p.applications(), before);
    }
};

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
