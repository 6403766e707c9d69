// Steps of several files stopped in their middle: the next start finds the
// journal and finishes the step, or finds a step that never began and leaves
// the data files as they are. A damaged journal never costs a record.
#include "common/fakemessages.h"
#include "common/testfiles.h"
#include "store/journal.h"
#include "store/store.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A program folder with two companies, three contacts and two applications
// linked to contacts 2 and 3.
struct Folder {
    // The three byte arrays keep exactly what was written to each data file, so a test can compare
    // a file after a restart with its starting content.
    QTemporaryDir dir;
    QByteArray societes, contacts, candidatures;

    Folder()
    {
        Store s(dir.path());
        s.Initialisation();
        societes = recordBytes(makeSociete(1, "ACME")) + recordBytes(makeSociete(2, "BETA"));
        contacts = recordBytes(makeContact(1, 1, "Martin")) +
                   recordBytes(makeContact(2, 2, "Durand")) +
                   recordBytes(makeContact(3, 2, "Petit"));
        // Application 1 is given contact 2 and application 2 contact 1; the link test expects only
        // the first link to be cleared when contacts 2 and 3 are listed.
        TCandidatureRec a = makeCandidature(1, 2, "Poste A");
        a.id_contact = 2;
        TCandidatureRec b = makeCandidature(2, 1, "Poste B");
        b.id_contact = 1;
        candidatures = recordBytes(a) + recordBytes(b);
        writeBytes(path("societes.dat"), societes);
        writeBytes(path("contacts.dat"), contacts);
        writeBytes(path("candidatures.dat"), candidatures);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray bytes(const QString& name) const { return readBytes(path(name)); }
    // Only writes the prepared file under the name journal::preparedName gives; nothing is renamed
    // and no journal is written here.
    void prepare(const QString& file, const QByteArray& content) const
    {
        writeBytes(path(journal::preparedName(file)), content);
    }
    // What a restart does first.
    QStringList restart(Store** out = nullptr) const
    {
        // The Store lives in a static so the pointer handed back through out stays valid after
        // restart returns; each call destroys the previous Store, so a pointer from an earlier
        // call is good only until the next call.
        static std::unique_ptr<Store> kept;
        kept = std::make_unique<Store>(dir.path());
        if (out) *out = kept.get();
        // The messages Initialisation returns; an empty list means the start had nothing to
        // report.
        return kept->Initialisation();
    }
};

} // namespace

// Each test builds its own Folder in a fresh temporary directory, so the only state shared between
// tests is the Store kept by Folder::restart and the text source set once in initTestCase.
class TestJournal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Messages are built from texts looked up by number; this source turns any id into
        // "T<id>", so a test can recognise a message without the real texts.
        setTextSource([](int id) { return QStringLiteral("T%1").arg(id); });
    }

    // A company deletion stopped after the journal, at each point of the step.
    void aStopAfterTheJournalIsFinishedAtTheNextStart_data()
    {
        // How many of the two prepared files had already been renamed over their data files when
        // the step stopped: none, one or both.
        QTest::addColumn<int>("renamed");
        QTest::newRow("before the first rename") << 0;
        QTest::newRow("between the two renames") << 1;
        QTest::newRow("after both renames") << 2;
    }
    void aStopAfterTheJournalIsFinishedAtTheNextStart()
    {
        QFETCH(int, renamed);
        Folder f;
        // 604 bytes is one company record, the same size the loader test relies on, so the new
        // file keeps company 1 and drops company 2; 236 bytes below likewise keeps only contact 1,
        // dropping both contacts of company 2.
        const QByteArray newSocietes = f.societes.left(604);
        const QByteArray newContacts = f.contacts.left(236);
        f.prepare("societes.dat", newSocietes);
        f.prepare("contacts.dat", newContacts);
        Store writer(f.dir.path());
        // The journal lists the two files to replace, with no contact links to clear and no files
        // to delete; once it is written, a start must finish the step instead of dropping it.
        QVERIFY(journal::write(writer, {"societes.dat", "contacts.dat"}, {}, {}).ok);
        const QStringList order{"societes.dat", "contacts.dat"};
        // Plays the step up to the stop: for each file already done, the old data file is removed
        // and the prepared one renamed in, in the journal's order.
        for (int i = 0; i < renamed; ++i) {
            QFile::remove(f.path(order[i]));
            QVERIFY(QFile::rename(f.path(journal::preparedName(order[i])), f.path(order[i])));
        }

        Store* s = nullptr;
        // Whatever the number of renames already made, the restart finishes the remaining ones and
        // reports nothing.
        QCOMPARE(f.restart(&s), QStringList());
        QCOMPARE(f.bytes("societes.dat"), newSocietes);
        QCOMPARE(f.bytes("contacts.dat"), newContacts);
        QCOMPARE(f.bytes("candidatures.dat"), f.candidatures);
        // The journal and both prepared files are gone after the step is finished, which is what
        // keeps a later start from redoing it.
        QVERIFY(!QFile::exists(f.path(journal::FileName)));
        QVERIFY(!QFile::exists(f.path(journal::preparedName("societes.dat"))));
        QVERIFY(!QFile::exists(f.path(journal::preparedName("contacts.dat"))));
        QVERIFY(!s->loadFailed(FileKind::Contacts));
        // Done once, the step is not done again.
        QCOMPARE(f.restart(), QStringList());
        QCOMPARE(f.bytes("contacts.dat"), newContacts);
    }

    void linksAndFilesOfAStoppedStepAreFinishedToo()
    {
        Folder f;
        const QByteArray newContacts = f.contacts.left(236);
        f.prepare("contacts.dat", newContacts);
        const QString text = f.path("txt/CV_1.txt");
        writeBytes(text, "lettre");
        Store writer(f.dir.path());
        // Besides the file to replace, the journal lists contacts 2 and 3, whose links in
        // applications must be cleared, and one text file to delete.
        QVERIFY(journal::write(writer, {"contacts.dat"}, {2, 3}, {text}).ok);

        QCOMPARE(f.restart(), QStringList());
        QCOMPARE(f.bytes("contacts.dat"), newContacts);
        const QByteArray apps = f.bytes("candidatures.dat");
        // Clearing a link rewrites the record in place; no application record is removed, so the
        // file keeps its size.
        QCOMPARE(apps.size(), f.candidatures.size());
        TCandidatureRec a, b;
        // Records are copied raw from the file in order, so a is application 1 and b application
        // 2.
        memcpy(&a, apps.constData(), sizeof a);
        memcpy(&b, apps.constData() + sizeof a, sizeof b);
        QCOMPARE(qint32(a.id_contact), 0); // was contact 2
        QCOMPARE(qint32(b.id_contact), 1); // untouched
        // The text file named in the journal is deleted as part of finishing the step.
        QVERIFY(!QFile::exists(text));
    }

    void aStepStoppedBeforeItsJournalLeavesTheFilesAsTheyWere()
    {
        Folder f;
        f.prepare("societes.dat", QByteArray(604, 'x'));
        f.prepare("contacts.dat", QByteArray(100, 'y')); // cut in its middle
        // With prepared files but no journal, the step never began: the start deletes the prepared
        // files, whatever their content, and leaves the data files unchanged.
        QCOMPARE(f.restart(), QStringList());
        QCOMPARE(f.bytes("societes.dat"), f.societes);
        QCOMPARE(f.bytes("contacts.dat"), f.contacts);
        QVERIFY(!QFile::exists(f.path(journal::preparedName("societes.dat"))));
        QVERIFY(!QFile::exists(f.path(journal::preparedName("contacts.dat"))));
    }

    void aDamagedJournalCostsNoRecord_data()
    {
        // Four kinds of damage, from a truncated journal to an empty file; each one must make the
        // start refuse the journal as a whole.
        QTest::addColumn<int>("damage");
        QTest::newRow("cut short") << 0;
        QTest::newRow("one byte changed") << 1;
        QTest::newRow("not a journal") << 2;
        QTest::newRow("empty") << 3;
    }
    void aDamagedJournalCostsNoRecord()
    {
        QFETCH(int, damage);
        Folder f;
        const QByteArray prepared = f.societes.left(604);
        f.prepare("societes.dat", prepared);
        Store writer(f.dir.path());
        QVERIFY(journal::write(writer, {"societes.dat"}, {2}, {}).ok);
        QByteArray text = f.bytes(journal::FileName);
        switch (damage) {
        case 0:
            // Drops the last 20 bytes, cutting the end off the journal.
            text.chop(20);
            break;
        case 1:
            // Changes one letter inside the file name the journal lists, so the journal names a
            // file that does not exist.
            text[text.indexOf("societes") + 1] = 'X';
            break;
        case 2:
            // 200 bytes of the same control character, unlike any journal text.
            text = QByteArray(200, '\x01');
            break;
        default:
            text.clear();
        }
        writeBytes(f.path(journal::FileName), text);

        Store* s = nullptr;
        const QStringList messages = f.restart(&s);
        // A single message, naming the damaged journal file "journal.txt".
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains("est endommagé"));
        QVERIFY(messages[0].contains("journal.txt"));
        // The data files are as they were, and the pieces are kept aside.
        QCOMPARE(f.bytes("societes.dat"), f.societes);
        QCOMPARE(f.bytes("contacts.dat"), f.contacts);
        QCOMPARE(f.bytes("candidatures.dat"), f.candidatures);
        // Nothing is applied: the damaged journal and the prepared file are moved into backup
        // unchanged, so no record written before the stop is lost.
        QCOMPARE(f.bytes("backup/journal-endommage.txt"), text);
        QCOMPARE(f.bytes("backup/" + journal::preparedName("societes.dat")), prepared);
        QVERIFY(!QFile::exists(f.path(journal::FileName)));
        QVERIFY(!s->loadFailed(FileKind::Societes));
        // With the journal moved away, a new step can begin at once.
        QVERIFY(JournalStep(*s).ready().ok);
    }

    void aChangeThatCannotBeMadeKeepsTheJournalAndTheFileFromWriting()
    {
        Folder f;
        f.prepare("contacts.dat", f.contacts.left(236));
        // The data file was replaced by a directory: the rename cannot go.
        QFile::remove(f.path("contacts.dat"));
        // A directory holding an entry sits where contacts.dat should be, so renaming the prepared
        // file over it fails at the restart.
        QVERIFY(QDir(f.dir.path()).mkpath("contacts.dat/x"));
        Store writer(f.dir.path());
        QVERIFY(journal::write(writer, {"contacts.dat"}, {}, {}).ok);

        Store* s = nullptr;
        const QStringList messages = f.restart(&s);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith("La dernière suppression n'a pas pu être terminée : "
                                       "remplacement de \"contacts.dat\""));
        // Contacts is marked as a failed load, so it is kept from being written, while companies,
        // which the journal does not touch, load as usual.
        QVERIFY(s->loadFailed(FileKind::Contacts));
        QVERIFY(!s->loadFailed(FileKind::Societes));
        // The journal and the prepared file both stay in place, so a later start can try the step
        // again.
        QVERIFY(QFile::exists(f.path(journal::FileName)));
        QCOMPARE(f.bytes(journal::preparedName("contacts.dat")), f.contacts.left(236));
        // Another step waits for this one to be finished.
        const Result r = JournalStep(*s).ready();
        QVERIFY(!r.ok);
        // ready() refuses any new step while the unfinished journal remains, and its message tells
        // the user to start the program again.
        QVERIFY(r.error.contains("relancez"));

        // Once the directory is gone, the next start finishes the step.
        QVERIFY(QDir(f.path("contacts.dat")).removeRecursively());
        // With the directory gone, the same journal now applies cleanly and the start reports
        // nothing.
        QCOMPARE(f.restart(), QStringList());
        QCOMPARE(f.bytes("contacts.dat"), f.contacts.left(236));
    }

    // A step stopped between its two files says what is already done and
    // that the next start finishes it, rather than sending the user to the
    // safety copies; the next start does finish it.
    void aStepStoppedHalfWaySaysWhatIsDoneAndWhatComes()
    {
        Folder f;
        Store s(f.dir.path());
        QVERIFY(s.Initialisation().isEmpty());
        // The tables are filled in memory; the prepared files are built from them, not from the
        // files on disk.
        s.table<TSocieteRec>() = {makeSociete(1, "ACME"), makeSociete(2, "BETA")};
        s.table<TContactRec>() = {makeContact(1, 1, "Martin"), makeContact(2, 2, "Durand"),
                      makeContact(3, 2, "Petit")};
        JournalStep step(s);
        // prepareWithout writes a prepared file holding the table without the records the
        // predicate matches: company 2 here, then the contacts of company 2.
        QCOMPARE(step.prepareWithout<TSocieteRec>([](const TSocieteRec& r) { return r.id == 2; })
                     .outcome,
                 Rewrite::Done);
        QCOMPARE(
            step.prepareWithout<TContactRec>([](const TContactRec& k) { return k.id_societe == 2; })
                .outcome,
            Rewrite::Done);
        // A directory replaces contacts.dat after both files are prepared, so the second
        // replacement fails while the first succeeds.
        QFile::remove(f.path("contacts.dat"));
        QVERIFY(QDir(f.dir.path()).mkpath("contacts.dat/x"));
        // apply replaces the files in the order they were prepared: companies first, which
        // succeeds, then contacts, which fails.
        const RewriteResult r = step.apply();
        QCOMPARE(r.outcome, Rewrite::Failed);
        QVERIFY2(r.error.startsWith("Une erreur critique est survenue lors du remplacement du "
                                    "fichier \"contacts.dat\".\rLe fichier \"societes.dat\" est "
                                    "déjà remplacé. L'application va se terminer maintenant ; "
                                    "l'opération commencée sera terminée à son prochain "
                                    "lancement.\r\r"),
                 qPrintable(r.error));
        // Companies were already replaced, so the file holds only company 1.
        QCOMPARE(f.bytes("societes.dat"), recordBytes(makeSociete(1, "ACME")));

        QVERIFY(QDir(f.path("contacts.dat")).removeRecursively());
        // The journal left by apply lets this restart finish the contacts.
        QCOMPARE(f.restart(), QStringList());
        QCOMPARE(f.bytes("contacts.dat"), recordBytes(makeContact(1, 1, "Martin")));
    }

    void aFileThatCannotBeDeletedIsToldAboutAndTheStepEnds()
    {
        Folder f;
        // A non-empty directory in place of the text file cannot be removed.
        const QString text = f.path("txt/CV_1.txt");
        // A directory holding an entry cannot be deleted as a file, so deleting the text file
        // fails.
        QVERIFY(QDir().mkpath(text + "/x"));
        Store writer(f.dir.path());
        // The journal lists only the file to delete, with no file to replace and no link to clear.
        QVERIFY(journal::write(writer, {}, {}, {text}).ok);
        const QStringList messages = f.restart();
        QCOMPARE(messages.size(), 1);
        // The message begins with a looked-up text, which the fake source turns into "T228",
        // followed by the path.
        QVERIFY(messages[0].startsWith("T228 " + text));
        // The journal is removed even though the delete failed, so the step ends instead of being
        // retried at every start.
        QVERIFY(!QFile::exists(f.path(journal::FileName)));
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
