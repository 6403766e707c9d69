// Store operations on real files: creation, append, update in place, safety
// copy and rewrite. A failed write must leave the file byte for byte as it was
// and give back its message; the store itself never shows one.
#include "common/fakemessages.h"
#include "common/testfiles.h"
#include "store/helpers.h"
#include "store/store.h"
#include "store/tables.h"
#include "store/texts.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Records the progress calls that the store makes, so a test can check the maximum, the sum of the
// steps and how often progress was hidden.
class RecordingUi : public StoreUi
{
public:
    // -1 shows that progressStart was never called.
    qint64 maximum = -1, steps = 0;
    int hidden = 0;
    void progressStart(qint64 m) override
    {
        maximum = m;
        // Each start resets the count, so steps holds only the steps of the last run.
        steps = 0;
    }
    void progressStep(qint64 s) override { steps += s; }
    void progressHide() override { ++hidden; }
};

} // namespace

class TestRecordStore : public QObject
{
    Q_OBJECT
    QTemporaryDir* dir = nullptr;

private slots:
    void initTestCase()
    {
        // Message texts become "T" followed by their number, so expected errors such as T229 or
        // T223 do not depend on the real wording.
        setTextSource([](int id) { return QStringLiteral("T%1").arg(id); });
    }
    void init()
    {
        // Each test gets a fresh directory, and cleanup deletes it together with every file the
        // test made.
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
    }
    void cleanup() { delete dir; }

    void firstStartCreatesFilesAndDirectories()
    {
        FakeMessages m;
        Store s(dir->path());
        // Initialisation returns its failures as texts instead of showing them, so an empty list
        // means success and m stays at zero.
        QVERIFY(s.Initialisation().isEmpty());
        for (const char* f : {"societes.dat", "contacts.dat", "candidatures.dat", "favoris.dat"}) {
            QFileInfo info(s.path(QString::fromLatin1(f)));
            // All four data files start out empty.
            QVERIFY2(info.isFile() && info.size() == 0, f);
        }
        for (const char* d : {"txt", "backup", "Import"})
            QVERIFY(QFileInfo(s.path(QString::fromLatin1(d))).isDir());
        QCOMPARE(m.count(), 0);
        // Existing files are never touched.
        writeBytes(s.path("societes.dat"), recordBytes(makeSociete(1, "ACME")));
        QVERIFY(s.Initialisation().isEmpty());
        // 604 bytes is exactly one company record, and a second Initialisation left it as it was.
        QCOMPARE(readBytes(s.path("societes.dat")).size(), 604);
    }

    void creationFailuresAreReportedAndTheRestGoesOn()
    {
        FakeMessages m;
        Store s(dir->path());
        // A file where a directory should be, and a directory where a file should be.
        writeBytes(s.path("txt"), "x");
        QDir(dir->path()).mkpath("contacts.dat/sub");
        const QStringList failures = s.Initialisation();
        // Only the file named txt is reported; the directory named contacts.dat is not among the
        // failures, and the other files and directories are still created.
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures[0], QStringLiteral("Erreur lors de la création du répertoire \"txt\"\r\r"
                                             "Un fichier porte déjà ce nom."));
        QCOMPARE(m.count(), 0);
        QVERIFY(QFileInfo(s.path("backup")).isDir());
        QVERIFY(QFileInfo(s.path("favoris.dat")).isFile());
    }

    void appendGoesToTheRecordBoundary()
    {
        FakeMessages m;
        Store s(dir->path());
        QVERIFY(s.Initialisation().isEmpty());
        QVERIFY(s.append(makeSociete(1, "ACME")).ok);
        // An incomplete record at the end (a crash of another program) is replaced.
        QFile f(s.path("societes.dat"));
        QVERIFY(f.open(QIODevice::Append));
        // The seven stray bytes bring the file to 611 bytes, which is not a multiple of 604.
        f.write("garbage");
        f.close();
        QVERIFY(s.append(makeSociete(2, "BETA")).ok);
        const QByteArray bytes = readBytes(s.path("societes.dat"));
        // The stray bytes are dropped before the write, giving 2 × 604 = 1208 bytes rather than
        // 1215.
        QCOMPARE(bytes.size(), 2 * 604);
        QCOMPARE(bytes.mid(604), recordBytes(makeSociete(2, "BETA")));
        QCOMPARE(s.societes().size(), 2);
        QCOMPARE(s.societes()[1].nom.text(), QStringLiteral("BETA"));
        QCOMPARE(m.count(), 0);
    }

    void failedAppendLeavesFileAndTableAsBefore_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::newRow("nothing written") << qint64(0);
        QTest::newRow("half a record") << qint64(800);
        // The budgets stop the write before its first byte, around the middle of the 1644-byte
        // application record, and one byte before its end.
        QTest::newRow("all but one byte") << qint64(1643);
    }
    void failedAppendLeavesFileAndTableAsBefore()
    {
        QFETCH(qint64, budget);
        FakeMessages m;
        TestStore s(dir->path());
        QVERIFY(s.Initialisation().isEmpty());
        QVERIFY(s.append(makeCandidature(1, 1, "Comptable")).ok);
        const QByteArray before = readBytes(s.path("candidatures.dat"));
        s.fileBudget = budget;
        const Result r = s.append(makeCandidature(2, 1, "Juriste"));
        QVERIFY(!r.ok);
        // Whatever part reached the disk has been removed again, and the table did not gain the
        // record.
        QCOMPARE(readBytes(s.path("candidatures.dat")), before);
        QCOMPARE(s.candidatures().size(), 1);
        // The error gives the file name in its title and a reason after the blank line, so it runs
        // past 50 characters.
        QVERIFY2(r.error.startsWith("Impossible d'enregistrer dans \"candidatures.dat\" :\r\r") &&
                     r.error.size() > 50,
                 qPrintable(r.error));
        QCOMPARE(m.count(), 0);
    }

    void appendRefusesAFileChangedBehindItsBack()
    {
        FakeMessages m;
        Store s(dir->path());
        QVERIFY(s.Initialisation().isEmpty());
        // Writing a contact record behind the store's back makes the file 236 bytes while the
        // store's table is still empty, so the append is refused instead of being written after
        // it.
        writeBytes(s.path("contacts.dat"), recordBytes(makeContact(4, 1, "Durand")));
        QCOMPARE(s.append(makeContact(1, 1, "Martin")).error,
                 QStringLiteral("Impossible d'enregistrer dans \"contacts.dat\" :\r\r"
                                "le fichier a été modifié en dehors du programme"));
        QCOMPARE(readBytes(s.path("contacts.dat")).size(), 236);
        QVERIFY(s.contacts().isEmpty());
        // A missing file is an error of the append, not a new file.
        QFile::remove(s.path("favoris.dat"));
        TFavoriRec f{};
        f.nom = QStringLiteral("Site");
        const Result r = s.append(f);
        QVERIFY(!r.ok);
        QVERIFY(r.error.startsWith("Impossible d'enregistrer dans \"favoris.dat\" :\r\r"));
        // The failed append does not create the missing file.
        QVERIFY(!QFile::exists(s.path("favoris.dat")));
        QCOMPARE(m.count(), 0);
    }

    void updateInPlaceWritesOnlyThatRecord()
    {
        FakeMessages m;
        Store s(dir->path());
        QVERIFY(s.Initialisation().isEmpty());
        for (int i = 1; i <= 3; ++i)
            QVERIFY(s.append(makeCandidature(i, 1, QStringLiteral("Poste %1").arg(i))).ok);
        // Index 1 is the second record, so only bytes 1644 to 3287 are expected to change.
        TCandidatureRec c = s.candidatures()[1];
        c.marqueur = 1;
        c.intitule = QStringLiteral("Poste modifié");
        QVERIFY(s.UpdateCandidature(1, c).ok);
        const QByteArray bytes = readBytes(s.path("candidatures.dat"));
        QCOMPARE(bytes.size(), 3 * 1644);
        QCOMPARE(bytes.mid(1644, 1644), recordBytes(c));
        QCOMPARE(bytes.left(1644), recordBytes(s.candidatures()[0]));
        QCOMPARE(s.candidatures()[1].intitule.text(), QStringLiteral("Poste modifié"));
        // Occupe is false again once the update returns.
        QVERIFY(!s.Occupe);
    }

    void failedUpdateLeavesFileAndTableAsBefore()
    {
        FakeMessages m;
        TestStore s(dir->path());
        QVERIFY(s.Initialisation().isEmpty());
        QVERIFY(s.append(makeSociete(1, "ACME")).ok);
        QVERIFY(s.append(makeSociete(2, "BETA")).ok);
        const QByteArray before = readBytes(s.path("societes.dat"));
        TSocieteRec changed = s.societes()[0];
        changed.ville = QStringLiteral("Lyon");
        // 100 bytes are fewer than the 604 of one company record, so the write stops part way
        // through the record.
        s.fileBudget = 100;
        const Result r = s.UpdateSociete(0, changed);
        QVERIFY(!r.ok);
        // The part that did reach the file is put back: no torn record.
        QCOMPARE(readBytes(s.path("societes.dat")), before);
        // The table still holds the old record, whose ville was never set.
        QVERIFY(s.societes()[0].ville.isEmpty());
        QVERIFY(r.error.startsWith(QStringLiteral(
            "Une erreur est survenue lors de la mise à jour de \"societes.dat\"\r\r")));
        QVERIFY(!s.Occupe);

        s.fileBudget = 0;
        TCandidatureRec c = makeCandidature(1, 1, "x");
        // No such record.
        QCOMPARE(
            s.UpdateCandidature(5, c).error,
            QStringLiteral("T229 \"candidatures.dat\"\r\rEnregistrement 6 absent de la table"));
        QCOMPARE(m.count(), 0);
    }

    void safetyCopyAndRewriteDropTheRecordsAsked()
    {
        FakeMessages m;
        RecordingUi ui;
        Store s(dir->path());
        s.setUi(&ui);
        QVERIFY(s.Initialisation().isEmpty());
        for (int i = 1; i <= 5; ++i)
            QVERIFY(s.append(makeCandidature(i, 1, QStringLiteral("P%1").arg(i))).ok);
        const QByteArray before = readBytes(s.path("candidatures.dat"));
        const RewriteResult r = s.rewriteWithout<TCandidatureRec>(
            [](const TCandidatureRec& c) { return qint32(c.id) == 3; });
        QCOMPARE(r.outcome, Rewrite::Done);
        QVERIFY(r.error.isEmpty());
        // The safety copy holds the file exactly as it was before the rewrite.
        QCOMPARE(readBytes(s.path("backup/candidatures.dat")), before);
        const QByteArray after = readBytes(s.path("candidatures.dat"));
        // The new file is the old one without bytes 3288 to 4931.
        QCOMPARE(after, before.left(2 * 1644) + before.mid(3 * 1644));
        QCOMPARE(s.candidatures().size(), 4);
        QCOMPARE(qint32(s.candidatures()[2].id), 4);
        // Progress counts the five records, one step each, and is hidden once.
        QCOMPARE(ui.maximum, 5);
        QCOMPARE(ui.steps, 5);
        QCOMPARE(ui.hidden, 1);
        QVERIFY(!s.Occupe);
        QCOMPARE(m.count(), 0);
    }

    void failedRewriteKeepsTheOldFileAndSaysTheProgramEnds()
    {
        FakeMessages m;
        RecordingUi ui;
        TestStore s(dir->path());
        s.setUi(&ui);
        QVERIFY(s.Initialisation().isEmpty());
        for (int i = 1; i <= 3; ++i)
            QVERIFY(s.append(makeSociete(i, QStringLiteral("S%1").arg(i))).ok);
        const QByteArray before = readBytes(s.path("societes.dat"));
        s.failingSuffix = s.path("societes.dat");
        // After id 1 is dropped, the two records left need 1208 bytes, more than the 700 allowed,
        // so writing the new file fails after the safety copy was made.
        s.saveBudget = 700;
        const RewriteResult r =
            s.rewriteWithout<TSocieteRec>([](const TSocieteRec& c) { return qint32(c.id) == 1; });
        // Failed means the old file stays in place and the message tells the user to restore it
        // from Backup; the store only returns this text and shows nothing.
        QCOMPARE(r.outcome, Rewrite::Failed);
        QCOMPARE(readBytes(s.path("societes.dat")), before);
        QCOMPARE(readBytes(s.path("backup/societes.dat")), before);
        // The table keeps all three records, matching the old file still on disk.
        QCOMPARE(s.societes().size(), 3);
        QCOMPARE(ui.hidden, 1);
        QVERIFY(!s.Occupe);
        QCOMPARE(m.count(), 0);
        QVERIFY(r.error.startsWith(QStringLiteral(
            "Une erreur critique est survenue lors de la regénération du fichier sociétés.\r"
            "L'application va se terminer maintenant. Si au prochain lancement vous constatez des "
            "erreurs dans le listing, restaurez manuellement le fichier \"societes.dat\" qui se "
            "trouve dans le répertoire \"Backup\"\r\r")));
    }

    void failedSafetyCopyChangesNothing()
    {
        FakeMessages m;
        RecordingUi ui;
        TestStore s(dir->path());
        s.setUi(&ui);
        QVERIFY(s.Initialisation().isEmpty());
        for (int i = 1; i <= 2; ++i)
            QVERIFY(s.append(makeContact(i, 1, QStringLiteral("C%1").arg(i))).ok);
        writeBytes(s.path("backup/contacts.dat"), "previous backup");
        const QByteArray before = readBytes(s.path("contacts.dat"));
        // This time the safety copy itself is the write that fails.
        s.failingSuffix = QStringLiteral("backup/contacts.dat");
        s.saveBudget = 10;
        const RewriteResult r =
            s.rewriteWithout<TContactRec>([](const TContactRec&) { return true; });
        // Even though the predicate drops every record, nothing is rewritten, and the previous
        // backup survives intact.
        QCOMPARE(r.outcome, Rewrite::Unchanged);
        QCOMPARE(readBytes(s.path("contacts.dat")), before);
        QCOMPARE(readBytes(s.path("backup/contacts.dat")), QByteArray("previous backup"));
        QCOMPARE(s.contacts().size(), 2);
        QCOMPARE(m.count(), 0);
        // It says that the safety copy failed, not that a file could not be deleted.
        QVERIFY(r.error.startsWith(QStringLiteral("T223\r") + s.path("contacts.dat") + "\r\r" +
                                   s.path("backup/contacts.dat") + " : "));
        QVERIFY(!s.Occupe);
    }

    void moveAndDeleteFiles()
    {
        FakeMessages m;
        Store s(dir->path());
        QVERIFY(s.Initialisation().isEmpty());
        writeBytes(s.path("a.pdf"), "A");
        writeBytes(s.path("Import/b.pdf"), "old");
        // A move replaces a file that already exists at the destination.
        QVERIFY(s.DeplaceFichier(s.path("a.pdf"), s.path("Import/b.pdf")).ok);
        QCOMPARE(readBytes(s.path("Import/b.pdf")), QByteArray("A"));
        QVERIFY(!QFile::exists(s.path("a.pdf")));
        const Result moved = s.DeplaceFichier(s.path("missing.pdf"), s.path("Import/c.pdf"));
        QVERIFY(!moved.ok);
        // A missing source fails with the T223 text followed by its path.
        QVERIFY(moved.error.startsWith(QStringLiteral("T223\r") + s.path("missing.pdf") + "\r\r"));
        QVERIFY(s.DeleteFichier(s.path("Import/b.pdf")).ok);
        // Deleting a file that is already gone counts as success.
        QVERIFY(s.DeleteFichier(s.path("Import/b.pdf")).ok); // already gone
        // A directory in the way is a failure with the file and the reason.
        QDir(dir->path()).mkpath("Import/d.pdf/inside");
        const Result deleted = s.DeleteFichier(s.path("Import/d.pdf"));
        QVERIFY(!deleted.ok);
        QVERIFY(
            deleted.error.startsWith(QStringLiteral("T222\r") + s.path("Import/d.pdf") + "\r\r"));
        QCOMPARE(m.count(), 0);
    }

    void aFileThatFailedToLoadIsNeverWritten()
    {
        FakeMessages m;
        Store s(dir->path());
        QVERIFY(s.Initialisation().isEmpty());
        writeBytes(s.path("societes.dat"), recordBytes(makeSociete(1, "ACME")));
        // Marks the company file as not fully read at start-up; from then on every write to that
        // file is refused with the same text.
        s.setLoadFailure(FileKind::Societes, QStringLiteral("Permission refusée"));
        const QString refusal = QStringLiteral(
            "Le fichier \"societes.dat\" n'a pas pu être lu en entier au démarrage : aucune "
            "modification n'y est enregistrée, afin de ne rien perdre de ce qu'il "
            "contient.\r\rPermission refusée");
        QCOMPARE(s.writable(FileKind::Societes, "societes.dat").error, refusal);
        // The refusal applies to one kind of file only, so contacts stay writable.
        QVERIFY(s.writable(FileKind::Contacts, "contacts.dat").ok);
        QCOMPARE(s.append(makeSociete(2, "BETA")).error, refusal);
        const RewriteResult r =
            s.rewriteWithout<TSocieteRec>([](const TSocieteRec&) { return true; });
        QCOMPARE(r.outcome, Rewrite::Unchanged);
        QCOMPARE(r.error, refusal);
        // Append, rewrite and update all give back the same refusal, and none of them writes
        // anything.
        QCOMPARE(s.UpdateSociete(0, makeSociete(1, "ACME bis")).error, refusal);
        QCOMPARE(readBytes(s.path("societes.dat")).size(), 604);
        // No safety copy is made either.
        QVERIFY(!QFile::exists(s.path("backup/societes.dat")));
        QCOMPARE(m.count(), 0);
    }

    void busyPhasesEndWhateverWayTheyAreLeft()
    {
        Store s(dir->path());
        QVERIFY(s.Initialisation().isEmpty());
        {
            // Busy sets Occupe for as long as it lives; phases can nest, and only the end of the
            // outermost one clears it.
            const Store::Busy outer(s);
            {
                const Store::Busy inner(s);
                QVERIFY(s.Occupe);
            }
            // An inner phase does not end the outer one.
            QVERIFY(s.Occupe);
        }
        QVERIFY(!s.Occupe);

        // A stored date that cannot be read raises an error in the middle of
        // a rewrite: the store is no longer busy, and nothing was written.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(s.append(makeCandidature(i, 1, QStringLiteral("P%1").arg(i))).ok);
        const QByteArray before = readBytes(s.path("candidatures.dat"));
        bool raised = false;
        try {
            (void)s.rewriteWithout<TCandidatureRec>([](const TCandidatureRec& c) {
                // For id 2 the conversion throws DateError part way through the pass over the
                // records.
                return SQL2DateTime(qint32(c.id) == 2 ? QStringLiteral("20261399")
                                                      : c.date.text()) > 0;
            });
        } catch (const DateError&) {
            raised = true;
        }
        QVERIFY(raised);
        // Occupe is cleared even though the rewrite was left by an exception, and the file and
        // table keep all three records.
        QVERIFY(!s.Occupe);
        QCOMPARE(readBytes(s.path("candidatures.dat")), before);
        QCOMPARE(s.candidatures().size(), 3);
    }

    void lookUpsFindOnlyLiveRecords()
    {
        QList<TSocieteRec> t{makeSociete(4, "ACME"), makeSociete(9, QString()),
                             makeSociete(9, "BETA"), makeSociete(9, "GAMMA")};
        // findById passes over records that are not live, such as the company with an empty name.
        QCOMPARE(findById(t, 4), 0);
        // A record that is not live keeps its place but is never found.
        QCOMPARE(findById(t, 9), 2);
        // -1 means no live record has that id, and an empty table gives -1 as well.
        QCOMPARE(findById(t, 5), -1);
        QCOMPARE(findById(QList<TCandidatureRec>{}, 1), -1);

        // The first live company of an id names it.
        QList<TSocieteRec> s{makeSociete(3, "ACME", "C"), makeSociete(5, "BETA", "I"),
                             makeSociete(5, "BETA BIS", "S")};
        // Two live companies share id 5, and the first of them, at index 1, gives the name.
        QCOMPARE(GetSocietyName(s, 5), QStringLiteral("BETA"));
        QCOMPARE(GetSocietyType(s, 3), QStringLiteral("C"));
        // An id with no company gives an empty string for both the name and the type.
        QCOMPARE(GetSocietyName(s, 0), QString());
        QCOMPARE(GetSocietyType(s, 42), QString());
    }

    void findByNameComparesTheWholeNameExactly()
    {
        QList<TSocieteRec> t{makeSociete(1, "Société Générale"), makeSociete(2, "ACME"),
                             makeSociete(3, "ACME"), makeSociete(4, "ACME SA")};
        t[1].nom.len = 0; // the first ACME is gone: it is not found
        // Index 1 no longer has a name, so the first ACME found is at index 2.
        QCOMPARE(findByName(t, "ACME"), 2);
        QCOMPARE(findByName(t, "ACME", 3), -1); // the next one after it
        QCOMPARE(findByName(t, "Société Générale"), 0);
        // A different case, missing accents, a missing or extra character and the empty name all
        // fail to match.
        for (const char* other : {"acme", "ACM", "ACME ", "Societe Generale", ""})
            QCOMPARE(findByName(t, QString::fromUtf8(other)), -1);
        // A name the file cannot hold is no company's.
        t[3].nom = QStringLiteral("ACME ?");
        // The stored "ACME ?" matches that exact text, but "ACME 日" is not found, even though
        // encoding would turn it into the same bytes.
        QCOMPARE(findByName(t, QStringLiteral("ACME ?")), 3);
        QCOMPARE(findByName(t, QStringLiteral("ACME 日")), -1);
    }
};

// Creates a QCoreApplication but no GUI.
QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
