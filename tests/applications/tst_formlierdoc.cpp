// The link dialog and the viewer as the user meets them: what the dialog
// shows when it opens on each slot, what OK writes, and what "Voir" does.
#include "applications/formlierdoc.h"
#include "applications/formvoir.h"
#include "common/fakemessages.h"
#include "common/testfiles.h"
#include "platform/dialogs.h"
#include "platform/shellopen.h"
#include "store/dates.h"
#include "store/store.h"
#include "store/texts.h"

#include <QAbstractFileIconProvider>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// Lets DocSlot values be used as a QTest data column.
Q_DECLARE_METATYPE(DocSlot)

namespace
{

// Sets up a temporary program folder with fake messages and a TestStore rooted there; the one
// application is added both to the store's table and to candidatures.dat, so memory and disk start
// out equal.
struct Fixture {
    QTemporaryDir dir;
    FakeMessages messages;
    TestStore store{dir.path()};

    explicit Fixture(TCandidatureRec app)
    {
        store.Initialisation();
        // The record is prepared before being stored, so the bytes written to the file match what
        // recordBytes gives.
        prepareForWrite(app);
        store.table<TCandidatureRec>().append(app);
        writeBytes(store.path("candidatures.dat"), recordBytes(app));
    }
    // Clears both hooks so a test that fails midway leaves none installed for the next one.
    ~Fixture()
    {
        dialogs::setExecHook({});
        setExecuteFileHook({});
    }
    QByteArray data() const { return readBytes(store.path("candidatures.dat")); }
};

// Opens the dialog on a slot and lets `answer` play the user.
bool runDialog(Fixture& f, DocSlot slot, bool& rafraichir,
               const std::function<int(TFormLierDoc&)>& answer)
{
    // Records whether the exec hook ran at all, so a dialog that never showed is reported.
    bool answered = false;
    dialogs::setExecHook([&](QDialog& d) {
        answered = true;
        auto* dlg = qobject_cast<TFormLierDoc*>(&d);
        // Any dialog other than TFormLierDoc is rejected without calling answer.
        return dlg ? answer(*dlg) : int(QDialog::Rejected);
    });
    TFormLierDoc dialog;
    // Every application here is built with id 7, matching the 7 passed here.
    const bool written = dialog.run(f.store, 7, 0, slot, rafraichir);
    dialogs::setExecHook({});
    // Only warns, so the test's own checks decide whether it fails.
    if (!answered) qWarning("the dialog was not shown");
    return written;
}

// Parses a yyyyMMdd text; a malformed text gives an invalid QDate.
QDate d(const char* yyyymmdd)
{
    return QDate::fromString(yyyymmdd, "yyyyMMdd");
}

} // namespace

class TestFormLierDoc : public QObject
{
    Q_OBJECT

private slots:
    void theFileChooserSpeaksFrench()
    {
        const auto d = dialogs::fileChooser(nullptr, QStringLiteral("Fichier à attacher"),
                                            TFormLierDoc::filtre(), false);
        // The filters list the document types first and then every file.
        QCOMPARE(d->nameFilters(), QStringList({"Documents (*.doc *.rtf *.pdf *.txt *.eml *.msg)",
                                                "Tous les fichiers (*)"}));
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("lettres"));
        writeBytes(dir.filePath("offre.pdf"), "%PDF");
        writeBytes(dir.filePath("LISEZMOI"), "texte");
        // The icon provider names a folder, a PDF and a file without an extension in French.
        QCOMPARE(d->iconProvider()->type(QFileInfo(dir.filePath("lettres"))),
                 QStringLiteral("Dossier"));
        QCOMPARE(d->iconProvider()->type(QFileInfo(dir.filePath("offre.pdf"))),
                 QStringLiteral("Fichier PDF"));
        QCOMPARE(d->iconProvider()->type(QFileInfo(dir.filePath("LISEZMOI"))),
                 QStringLiteral("Fichier"));
    }

    // QtTest runs initTestCase before every other slot, even though this one is declared after the
    // file chooser test.
    void initTestCase()
    {
        // Every text comes back as "T" followed by its id, so nothing depends on a real language
        // file.
        setTextSource([](int id) { return QStringLiteral("T%1").arg(id); });
    }

    // The offer always shows the application date, 20260115; CV and letter fall back to that date
    // when their own is empty; acknowledgement and reply fall back to today.
    void theDialogOpensOnTheSlotsDate_data()
    {
        QTest::addColumn<DocSlot>("slot");
        QTest::addColumn<QString>("own"); // the slot's date field
        QTest::addColumn<QDate>("shown");
        const QDate today = QDate::currentDate();
        QTest::newRow("offer") << DocSlot::Offre << "" << d("20260115");
        QTest::newRow("CV dated") << DocSlot::CV << "20260120" << d("20260120");
        QTest::newRow("CV undated") << DocSlot::CV << "" << d("20260115");
        QTest::newRow("letter dated") << DocSlot::Lettre << "20260121" << d("20260121");
        QTest::newRow("letter undated") << DocSlot::Lettre << "" << d("20260115");
        QTest::newRow("ack dated") << DocSlot::Accuse << "20260201" << d("20260201");
        QTest::newRow("ack undated") << DocSlot::Accuse << "" << today;
        QTest::newRow("reply dated") << DocSlot::Suite << "20260301" << d("20260301");
        QTest::newRow("reply undated") << DocSlot::Suite << "" << today;
    }
    void theDialogOpensOnTheSlotsDate()
    {
        QFETCH(DocSlot, slot);
        QFETCH(QString, own);
        QFETCH(QDate, shown);
        TCandidatureRec app = makeCandidature(7, 1, "Comptable", "20260115");
        // The offer has no date field of its own, so only the other slots get one.
        if (slot != DocSlot::Offre) dateField(app, slot) = own;
        pathField(app, slot) = QStringLiteral("/home/emploi/doc.pdf");
        Fixture f(app);
        const QByteArray before = f.data();
        bool rafraichir = false;
        QDate seen, first, last;
        QString state;
        // The answer reads the dialog's state, then cancels; run must return false.
        QVERIFY(!runDialog(f, slot, rafraichir, [&](TFormLierDoc& dlg) {
            seen = dlg.DateTimePicker1->date();
            first = dlg.DateTimePicker1->minimumDate();
            last = dlg.DateTimePicker1->maximumDate();
            state = QStringList{dlg.RadioFichier->text(), dlg.FichierDoc->text(),
                                dlg.RadioFichier->isChecked() ? "fichier" : "texte",
                                dlg.Bloc->isEnabled() ? "Bloc actif" : "Bloc inactif"}
                        .join('|');
            return int(QDialog::Rejected);
        }));
        QCOMPARE(seen, shown);
        // The picker cannot go outside the range of dates the store can hold.
        QCOMPARE(first, kFirstStoredDate);
        QCOMPARE(last, kLastStoredDate);
        // A stored path opens in file mode with the path shown and the pasted-text box disabled.
        QCOMPARE(state, radioCaption(slot) + "|/home/emploi/doc.pdf|fichier|Bloc inactif");
        QVERIFY(state.startsWith(QStringLiteral("Je souhaite attacher un fichier comme ")));
        // Cancelling without a change writes nothing and leaves the listing alone.
        QCOMPARE(f.data(), before);
        QVERIFY(!rafraichir);
    }

    void aPastedTextIsEditedAndWrittenBack()
    {
        TCandidatureRec app = makeCandidature(7, 1, "Comptable", "20260115");
        app.cv = QStringLiteral("<TEXTE>");
        Fixture f(app);
        const QString txt = pastedTextPath(f.store, DocSlot::CV, 7);
        writeBytes(txt, "Madame,\r\n\tje vous \xe9"
                        "cris.\r\n");
        bool rafraichir = false;
        QString opened;
        QVERIFY(runDialog(f, DocSlot::CV, rafraichir, [&](TFormLierDoc& dlg) {
            // For "<TEXTE>" the dialog opens in text mode: the text box is enabled and the path
            // field and browse button are disabled; the text is captured only if all of that
            // holds.
            if (dlg.RadioMemo->isChecked() && dlg.Bloc->isEnabled() &&
                !dlg.FichierDoc->isEnabled() && !dlg.Bt_Parcourir->isEnabled())
                opened = dlg.Bloc->toPlainText();
            dlg.Bloc->setPlainText(QStringLiteral("Expérience\n2020-2025"));
            dlg.DateTimePicker1->setDate(QDate(2026, 1, 19));
            return int(QDialog::Accepted);
        }));
        // Reading turns CRLF into LF, the byte E9 into é and drops the final line break, while the
        // tab is kept.
        QCOMPARE(opened, QStringLiteral("Madame,\n\tje vous écris."));
        QVERIFY(rafraichir);
        // The edited text is written with CRLF line ends and a final CRLF.
        QCOMPARE(readBytes(txt), QByteArray("Exp\xe9rience\r\n2020-2025\r\n"));
        QCOMPARE(f.store.candidatures()[0].date_cv.text(), QStringLiteral("20260119"));
        // The file equals the store's first record byte for byte, so the new date reached the disk
        // too.
        QCOMPARE(f.data(), recordBytes(f.store.candidatures()[0]));
    }

    void everyChangeMarksTheListing()
    {
        Fixture f(makeCandidature(7, 1, "Comptable"));
        const QByteArray before = f.data();
        // Each of the four changes must raise rafraichir even though every dialog is cancelled.
        const QList<std::function<void(TFormLierDoc&)>> changes = {
            [](TFormLierDoc& d) { d.RadioMemo->click(); },
            [](TFormLierDoc& d) { d.FichierDoc->setText("/tmp/x"); },
            [](TFormLierDoc& d) { d.Bloc->setPlainText("x"); },
            [](TFormLierDoc& d) { d.DateTimePicker1->setDate(QDate(2020, 5, 5)); }};
        for (const auto& change : changes) {
            bool rafraichir = false;
            runDialog(f, DocSlot::Suite, rafraichir, [&](TFormLierDoc& dlg) {
                change(dlg);
                return int(QDialog::Rejected);
            });
            QVERIFY(rafraichir);
        }
        QCOMPARE(f.data(), before); // cancelled every time
    }

    void okOnAnUnstorablePathKeepsTheDialogOpen()
    {
        Fixture f(makeCandidature(7, 1, "Comptable"));
        bool rafraichir = false;
        int afterFirstOk = -1;
        QVERIFY(runDialog(f, DocSlot::CV, rafraichir, [&](TFormLierDoc& dlg) {
            // The result is reset first so afterFirstOk shows whether the first OK closed the
            // dialog.
            dlg.setResult(QDialog::Rejected);
            // "/home/" plus 251 letters makes 257 characters, the number the refusal message must
            // name.
            dlg.FichierDoc->setText("/home/" + QString(251, 'z'));
            dlg.Bt_OK->click();
            afterFirstOk = dlg.result();
            dlg.FichierDoc->setText("/home/cv.pdf");
            dlg.Bt_OK->click();
            return dlg.result();
        }));
        QCOMPARE(afterFirstOk, int(QDialog::Rejected));
        QCOMPARE(f.messages.count(), 1);
        QVERIFY(f.messages.shown[0].text.contains("257"));
        // The second, short path is accepted and written into the CV slot.
        QCOMPARE(f.store.candidatures()[0].cv.text(), QStringLiteral("/home/cv.pdf"));
    }

    void viewingADocument()
    {
        Fixture f(makeCandidature(7, 1, "Comptable"));
        QStringList opened;
        // Opened files are recorded instead of being handed to the desktop.
        setExecuteFileHook([&](const QString& p) { opened << p; });
        QString viewer;
        // Captures the viewer's title and text, adding "|editable" when the text box is not
        // read-only.
        dialogs::setExecHook([&](QDialog& dlg) {
            if (auto* voir = qobject_cast<TFormVoir*>(&dlg))
                viewer = voir->windowTitle() + '|' + voir->Memo1->toPlainText() +
                         (voir->Memo1->isReadOnly() ? "" : "|editable");
            return int(QDialog::Accepted);
        });
        // A pasted text whose file was removed by hand: its full path is named.
        const QString txt = pastedTextPath(f.store, DocSlot::Suite, 7);
        // The pasted text's file does not exist yet, so the first call only shows a message naming
        // the full path; the second call, after writing it, opens the viewer.
        VoirPJ(nullptr, f.store, DocSlot::Suite, "<TEXTE>", 7);
        writeBytes(txt, "Nous avons le regret\r\nde vous informer\r\n");
        VoirPJ(nullptr, f.store, DocSlot::Suite, "<TEXTE>", 7);
        QCOMPARE(viewer, QStringLiteral("Voir le document|Nous avons le regret\nde vous informer"));
        // A file goes to the desktop, a missing one is named.
        const QString file = f.dir.filePath("Mon CV.pdf");
        writeBytes(file, "%PDF");
        VoirPJ(nullptr, f.store, DocSlot::CV, file, 7);
        // A missing file gives a message and is not handed to the desktop.
        VoirPJ(nullptr, f.store, DocSlot::CV, f.dir.filePath("parti.pdf"), 7);
        QCOMPARE(opened, QStringList{file});
        QCOMPARE(f.messages.texts(),
                 (QStringList{"Impossible de trouver " + txt,
                              "Impossible de trouver " + f.dir.filePath("parti.pdf")}));
        // The first message is shown as an error.
        QCOMPARE(f.messages.shown[0].kind, msg::Kind::Error);
    }
};

QTEST_MAIN(TestFormLierDoc)
#include "tst_formlierdoc.moc"
