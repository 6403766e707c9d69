// The start-up loader: what reaches the tables, the progress and the
// status texts, and what happens with damaged files.
#include "common/testfiles.h"
#include "store/loader.h"
#include "store/settings.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace
{

// Records every call the loader makes, so a test can check the status texts, the announced total,
// the summed advance and how many step calls were made.
class Target : public QObject, public LoaderTarget
{
public:
    QStringList statuses;
    // A total of -1 means loaderBegin was never called.
    qint64 total = -1, steps = 0;
    int stepCalls = 0;
    bool ended = false;
    void loaderStatus(const QString& t) override { statuses.append(t); }
    void loaderBegin(qint64 t) override { total = t; }
    // steps adds up the advance, while stepCalls counts the calls; a small count shows the loader
    // reports in batches rather than once per record.
    void loaderStep(qint64 n) override
    {
        steps += n;
        ++stepCalls;
    }
    void loaderEnd() override { ended = true; }
};

// Stops the loader as the applications begin: the loader waits for its
// status to be shown, so the stop always comes before their first record.
class InterruptingTarget : public Target
{
public:
    // Must be set before the loader starts, because it is used as soon as the applications status
    // arrives.
    QThread* loader = nullptr;
    void loaderStatus(const QString& text) override
    {
        Target::loaderStatus(text);
        // requestInterruption only raises the thread's flag; the loader stops when it next checks
        // that flag.
        if (text.contains(QStringLiteral("candidatures"))) loader->requestInterruption();
    }
};

// Runs the loader over a directory until it ends.
void load(Store& store, Target& target)
{
    // The same Target is passed for both of the loader's target arguments.
    TExeThread loader(&store, &target, &target);
    loader.start();
    // QTRY_VERIFY_WITH_TIMEOUT keeps processing events while it polls, and fails the test if the
    // thread has not finished within 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(loader.isFinished(), 20000);
}

template <class T> void writeRecords(const QString& path, const QList<T>& records)
{
    // Writes the records as raw memory, count times sizeof(T) bytes, in the same layout the loader
    // reads back.
    writeBytes(path, QByteArray(reinterpret_cast<const char*>(records.constData()),
                                records.size() * qsizetype(sizeof(T))));
}

} // namespace

class TestLoader : public QObject
{
    Q_OBJECT
private slots:
    void loadsEveryFileWithStatusAndProgress()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        writeRecords(store.path("societes.dat"),
                     QList<TSocieteRec>{makeSociete(4, "ACME"), makeSociete(9, "BETA")});
        writeRecords(store.path("contacts.dat"), QList<TContactRec>{makeContact(3, 4, "Durand")});
        QList<TCandidatureRec> apps;
        // With 5000 applications the progress has to arrive in several steps.
        for (int i = 1; i <= 5000; ++i) {
            apps.append(makeCandidature(i, 4, QStringLiteral("Poste %1").arg(i)));
            // Every third source is in capitals, so the same word appears in two letter cases.
            apps.last().source = i % 3 == 0 ? QStringLiteral("APEC") : QStringLiteral("apec");
        }
        apps[10].source = QStringLiteral("Indeed");
        writeRecords(store.path("candidatures.dat"), apps);
        TFavoriRec fav{};
        fav.nom = QStringLiteral("Emplois");
        writeRecords(store.path("favoris.dat"), QList<TFavoriRec>{fav});

        Target target;
        load(store, target);
        QVERIFY(target.ended);
        QCOMPARE(
            target.statuses,
            QStringList({"Initialisation...", "Chargement des informations sur les sociétés...",
                         "Chargement des informations sur les contacts...",
                         "Chargement des informations sur les candidatures...",
                         "Chargement des favoris..."}));
        // 2 companies + 1 contact + 5000 applications = 5003; the favourite is not part of the
        // announced total, yet it adds a step, which makes 5004.
        QCOMPARE(target.total, 5003);
        QCOMPARE(target.steps, 5004);   // favourites advance the bar too
        QVERIFY(target.stepCalls < 20); // steps, not one call per record
        QCOMPARE(store.societes().size(), 2);
        QCOMPARE(store.candidatures().size(), 5000);
        QCOMPARE(store.favoris().size(), 1);
        QVERIFY(store.loadWarnings().isEmpty());
        // Each highest id is the largest id read from its file: 9 from companies 4 and 9.
        QCOMPARE(store.MaxIdSociete, 9);
        QCOMPARE(store.MaxIdContact, 3);
        QCOMPARE(store.MaxIdCandidature, 5000);
        // Sources in the order met; letter case makes two sources.
        QCOMPARE(store.SourcesConnues, QStringList({"apec", "APEC", "Indeed"}));
        QVERIFY(!store.loadFailed(FileKind::Candidatures));
    }

    void recordsNotLiveKeepTheirPlace()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        QList<TCandidatureRec> apps{makeCandidature(1, 1, "A"), makeCandidature(2, 1, ""),
                                    makeCandidature(3, 1, "C")};
        // Record 2 has an empty title; its source must not reach the known sources, and the
        // assertion below expects that list to stay empty.
        apps[1].source = QStringLiteral("Hidden");
        writeRecords(store.path("candidatures.dat"), apps);
        Target target;
        load(store, target);
        // A record that is not live keeps its row, so a table index is still the record's position
        // in the file.
        QCOMPARE(store.candidatures().size(), 3);
        QVERIFY(!isLive(store.candidatures()[1]));
        QCOMPARE(store.candidatures()[2].intitule.text(), QStringLiteral("C"));
        QVERIFY(store.SourcesConnues.isEmpty());
        // An update of the third record still lands on the third record.
        TCandidatureRec c = store.candidatures()[2];
        c.marqueur = 1;
        QVERIFY(store.UpdateCandidature(2, c).ok);
        // Index 2 is written at byte 2 × 1644, the place of the third record in the file.
        QCOMPARE(readBytes(store.path("candidatures.dat")).mid(2 * 1644), recordBytes(c));
    }

    void firstStartInAnEmptyDirectory()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        Target target;
        load(store, target);
        QVERIFY(target.ended);
        // An empty directory announces a total of 0, and the loader still reaches its end.
        QCOMPARE(target.total, 0);
        QVERIFY(store.candidatures().isEmpty() && store.societes().isEmpty());
        QCOMPARE(store.MaxIdCandidature, 0);
    }

    void damagedFilesLoadWhatCanBeLoaded()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        // Random bytes, a truncated last record, length bytes above every maximum.
        QByteArray noise(3 * 1644 + 700, Qt::Uninitialized);
        QRandomGenerator rng(42);
        for (auto& b : noise)
            b = char(rng.bounded(256));
        noise[7] = char(0xFF);
        writeBytes(store.path("candidatures.dat"), noise);
        // Two 604-byte companies made only of 0xFF bytes still load, with names cut to 50
        // characters.
        writeBytes(store.path("societes.dat"), QByteArray(604 * 2, char(0xFF)));
        // 100 bytes is less than one contact record, so no contacts are loaded.
        writeBytes(store.path("contacts.dat"), QByteArray(100, 'x'));
        Target target;
        load(store, target);
        QVERIFY(target.ended);
        QCOMPARE(store.candidatures().size(), 3);
        QCOMPARE(store.candidatures()[0].intitule.length(), 255);
        QCOMPARE(store.societes().size(), 2);
        QCOMPARE(store.societes()[0].nom.text().size(), 50);
        QVERIFY(store.contacts().isEmpty());
        // Damaged content still counts as a successful load; only a file that cannot be read is
        // marked failed.
        QVERIFY(!store.loadFailed(FileKind::Candidatures));
    }

    void damagedRecordsAndSharedIdsAreReportedOncePerFile()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        QList<TCandidatureRec> apps;
        // Ids 2 and 3 repeat; each repeated id is listed once in the warning, however many times
        // it occurs.
        for (int i : {1, 2, 2, 3, 3, 3})
            apps.append(makeCandidature(i, 1, "P"));
        // Changing the version is the only damage in this file, and it accounts for the "1
        // enregistrement endommagé" in the warning.
        apps[0].version.setBytes("cnx2", 4);
        writeRecords(store.path("candidatures.dat"), apps);
        writeRecords(store.path("societes.dat"), QList{makeSociete(1, "A"), makeSociete(2, "B")});
        Target target;
        load(store, target);
        QVERIFY(target.ended);
        QCOMPARE(store.candidatures().size(), 6);
        // One warning per file, holding both the damaged count and the repeated ids.
        QCOMPARE(store.loadWarnings(),
                 QStringList{"\"candidatures.dat\" : 1 enregistrement endommagé, affiché tel "
                             "qu'il a été lu ; plusieurs enregistrements portent le même numéro "
                             "(2, 3)"});
        QVERIFY(!store.loadFailed(FileKind::Candidatures));

        // Over several reads: a damaged record and a repeat in the last
        // read are found as in the first, and ids out of order too.
        QTemporaryDir other;
        Store large(other.path());
        QVERIFY(large.Initialisation().isEmpty());
        apps.clear();
        for (int i = 1; i <= 3000; ++i)
            apps.append(makeCandidature(i, 1, "P"));
        // The last record takes id 7, which record 7 already has, and record 1501 takes 2999,
        // which record 2999 has; since record 3000 is now 7, the highest id left is 2999.
        apps[2999].id = 7;
        apps[1500].id = 2999;
        // Two records get a bad version, at index 2500 and at the next-to-last index, to check
        // that damage found in the last read counts as in the first.
        apps[2500].version.setBytes("cnx2", 4);
        apps[2998].version.setBytes("xxxx", 4);
        writeRecords(large.path("candidatures.dat"), apps);
        Target again;
        load(large, again);
        QCOMPARE(large.candidatures().size(), 3000);
        QCOMPARE(large.loadWarnings(),
                 QStringList{"\"candidatures.dat\" : 2 enregistrements endommagés, affichés tels "
                             "qu'ils ont été lus ; plusieurs enregistrements portent le même "
                             "numéro (7, 2999)"});
        QCOMPARE(large.MaxIdCandidature, 2999);
    }

    void aNewRecordInheritsNothingThatADeletionLeftBehind()
    {
        QTemporaryDir dir;
        // Resets the settings file before the Store is built, so a file set by another test is not
        // read here.
        setRegistryFile(QString());
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        // Company 7 was deleted but not its contact; contact 9 was deleted but
        // an application still names it; application 3 was deleted but not
        // its notes.
        writeRecords(store.path("societes.dat"), QList{makeSociete(5, "ACME")});
        writeRecords(store.path("contacts.dat"), QList{makeContact(4, 7, "Durand")});
        TCandidatureRec linked = makeCandidature(2, 5, "Poste");
        linked.id_contact = 9;
        writeRecords(store.path("candidatures.dat"), QList{makeCandidature(1, 5, "P"), linked});
        writeBytes(store.path("txt/BN_3.txt"), "notes de la candidature 3\r\n");
        writeBytes(store.path("txt/notes.txt"), "pas un fichier de candidature");
        Target target;
        load(store, target);
        QVERIFY(target.ended);
        qint32 id = 0;
        QVERIFY(store.nextIdCandidature(&id).ok);
        // The highest application id seen is 3, from the notes file BN_3.txt and not from the
        // records; notes.txt does not follow the name pattern and is ignored.
        QCOMPARE(id, 4);
        QVERIFY(store.nextIdSociete(&id).ok);
        // Contact 4 names company 7, so the next company is 8, above the only company, 5.
        QCOMPARE(id, 8);
        QVERIFY(store.nextIdContact(&id).ok);
        // An application names contact 9, so the next contact is 10.
        QCOMPARE(id, 10);
        QCOMPARE(store.candidatures().size(), 2);
    }

    void theHighestIdsEverGivenAreReadFromTheSettings()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        // The settings raise the highest application id to 20, above the 1 in the file; the
        // company value "abc" is not a number, so the file's 5 is kept.
        writeBytes(dir.filePath("ORVALDIS.ini"),
                   "[SOFTWARE]\nORVALDIS\\MaxIdCandidature=20\nORVALDIS\\MaxIdSociete=abc\n");
        setRegistryFile(dir.filePath("ORVALDIS.ini"));
        writeRecords(store.path("societes.dat"), QList{makeSociete(5, "ACME")});
        writeRecords(store.path("candidatures.dat"), QList{makeCandidature(1, 5, "P")});
        Target target;
        load(store, target);
        // Reset right after loading, so later tests do not read this settings file.
        setRegistryFile(QString());
        QVERIFY(target.ended);
        QCOMPARE(store.MaxIdCandidature, 20);
        QCOMPARE(store.MaxIdSociete, 5); // a value that is not a number is ignored
    }

    void aPipeOrAHugeFileIsRefusedAndTheOthersStillLoad()
    {
        QTemporaryDir dir;
        setRegistryFile(QString());
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        writeRecords(store.path("contacts.dat"), QList{makeContact(3, 4, "Durand")});
        writeRecords(store.path("favoris.dat"), QList<TFavoriRec>{TFavoriRec{}});
        // A pipe where the applications are: opening it would wait for a writer.
        QVERIFY(QFile::remove(store.path("candidatures.dat")));
        // A named pipe in place of the file; the loader has to refuse it without opening it, since
        // opening would block.
        QCOMPARE(::mkfifo(QFile::encodeName(store.path("candidatures.dat")).constData(), 0600), 0);
        // A sparse file of 40 GB where the companies are.
        {
            QFile huge(store.path("societes.dat"));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // Resizing a new file leaves a sparse file where the filesystem allows it; without
            // that the test is skipped.
            if (!huge.resize(qint64(40) << 30)) QSKIP("no sparse file of 40 GB here");
        }
        Target target;
        load(store, target);
        QVERIFY(target.ended);
        // Only the contact counts toward the total; refused files add nothing, and favourites are
        // never counted.
        QCOMPARE(target.total, 1);
        QVERIFY(store.loadFailed(FileKind::Candidatures));
        QVERIFY(store.loadError(FileKind::Candidatures).contains("tube"));
        QVERIFY(store.loadFailed(FileKind::Societes));
        QVERIFY(store.loadError(FileKind::Societes).contains("40 Go"));
        QVERIFY(store.societes().isEmpty() && store.candidatures().isEmpty());
        QCOMPARE(store.contacts().size(), 1);
        QCOMPARE(store.favoris().size(), 1);
        QVERIFY(!store.loadFailed(FileKind::Contacts) && !store.loadFailed(FileKind::Favoris));
        // Neither is ever written over.
        QVERIFY(!store.append(makeSociete(1, "ACME")).ok);
        QCOMPARE(QFileInfo(store.path("societes.dat")).size(), qint64(40) << 30);
    }

    void anUnreadableFileIsReportedAndProtected()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        writeRecords(store.path("societes.dat"), QList<TSocieteRec>{makeSociete(1, "ACME")});
        // A directory where the file should be cannot be read, even by root.
        QFile::remove(store.path("contacts.dat"));
        // A directory at contacts.dat cannot be read as a record file.
        QDir(dir.path()).mkdir("contacts.dat");
        Target target;
        load(store, target);
        QVERIFY(target.ended);
        QCOMPARE(store.societes().size(), 1);
        QVERIFY(store.loadFailed(FileKind::Contacts));
        QVERIFY(!store.loadFailed(FileKind::Societes));
    }

    void stopsWhenAsked()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        QList<TCandidatureRec> apps;
        for (int i = 1; i <= 50000; ++i)
            apps.append(makeCandidature(i, 1, "P"));
        writeRecords(store.path("candidatures.dat"), apps);
        Target target;
        TExeThread loader(&store, &target, &target);
        loader.start();
        // The interruption is requested right after start, long before 50000 records are read.
        loader.requestInterruption();
        QTRY_VERIFY_WITH_TIMEOUT(loader.isFinished(), 20000);
        // A stopped load never calls loaderEnd.
        QVERIFY(!target.ended);
    }

    void aReadStoppedPartWayFails()
    {
        QList<TContactRec> records;
        for (int i = 1; i <= 10; ++i)
            records.append(makeContact(i, 1, "C"));
        QByteArray bytes;
        for (const TContactRec& r : records)
            bytes += recordBytes(r);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QList<TContactRec> read;
        QString error;
        // The callback receives the number of records read after each step of 4, and returning
        // false stops the read, so 4 records are kept and the read fails.
        QVERIFY(!recordfile::readAll<TContactRec>(
            buffer, read, &error, [](qint64) { return false; }, 4));
        QCOMPARE(read.size(), 4);
        QCOMPARE(error, QStringLiteral("lecture interrompue"));
        // Stopping after the last record stops nothing.
        buffer.seek(0);
        error.clear();
        QVERIFY(recordfile::readAll<TContactRec>(
            buffer, read, &error, [](qint64 done) { return done < 10; }, 5));
        QCOMPARE(read.size(), 10);
        QVERIFY(error.isEmpty());
    }

    void aLargeFileIsReadInTwoPartsAsInOne()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        const int n = 21000; // past the size read in two parts
        // n × sizeof(TCandidatureRec) reaches TwoPartsFrom, so the file is read in two parts.
        QVERIFY(qint64(n) * qint64(sizeof(TCandidatureRec)) >= recordfile::TwoPartsFrom);
        QList<TCandidatureRec> apps;
        apps.reserve(n);
        for (int i = 1; i <= n; ++i) {
            apps.append(makeCandidature(i, 1, "P"));
            apps.last().source = QStringLiteral("apec");
        }
        // Found in both halves, in the second only, shared across them.
        apps[10].source = QStringLiteral("Monster");
        apps[n - 10].source = QStringLiteral("Monster");
        apps[15000].source = QStringLiteral("Indeed");
        // Record 101 takes id 20000, which record 20000 already has; this is the only repeated id
        // in the warning.
        apps[100].id = 20000;
        // Two bad versions, one in each half.
        apps[5].version.setBytes("xxxx", 4);
        apps[15001].version.setBytes("yyyy", 4);
        // Company 77 exists only in the last record, so the next company id must be 78.
        apps[n - 1].id_societe = 77;
        writeRecords(store.path("candidatures.dat"), apps);

        Target target;
        load(store, target);
        QVERIFY(target.ended);
        // Every record advances the bar exactly once across both parts, in more than two calls.
        QCOMPARE(target.steps, qint64(n));
        QVERIFY(target.stepCalls > 2);
        QCOMPARE(store.candidatures().size(), n);
        // The loaded table matches the written records byte for byte, so joining the two parts
        // neither drops nor repeats a record.
        QVERIFY(std::memcmp(store.candidatures().constData(), apps.constData(),
                            size_t(n) * sizeof(TCandidatureRec)) == 0);
        QCOMPARE(store.SourcesConnues, QStringList({"apec", "Monster", "Indeed"}));
        QCOMPARE(store.loadWarnings(),
                 QStringList{"\"candidatures.dat\" : 2 enregistrements endommagés, affichés tels "
                             "qu'ils ont été lus ; plusieurs enregistrements portent le même "
                             "numéro (20000)"});
        QCOMPARE(store.MaxIdCandidature, n);
        // The company named by the last record only is never given again.
        qint32 id = 0;
        QVERIFY(store.nextIdSociete(&id).ok);
        QCOMPARE(id, 78);

        // Stopped at its first step, the read keeps a part from the start
        // of the file and fails.
        QFile file(store.path("candidatures.dat"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<TCandidatureRec> read;
        QString error;
        QVERIFY(!recordfile::readAll<TCandidatureRec>(
            file, read, &error, [](qint64) { return false; }, 2048));
        QCOMPARE(error, QStringLiteral("lecture interrompue"));
        // Stopping at the first step keeps at least that step's 2048 records, but not the whole
        // file.
        QVERIFY(read.size() >= 2048 && read.size() < n);
        QVERIFY(std::memcmp(read.constData(), apps.constData(),
                            size_t(read.size()) * sizeof(TCandidatureRec)) == 0);
    }

    void aReadPastTheEndOfAFileFails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("short.dat");
        writeBytes(path, QByteArray(100, 'x'));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        char buffer[200];
        QString error;
        // The two numbers of the first read add up to 100, the file's length, so it stays inside
        // the file; 200 bytes from the start runs past the end and fails.
        QVERIFY(recordfile::readAt(int(file.handle()), buffer, 60, 40, &error));
        QVERIFY(!recordfile::readAt(int(file.handle()), buffer, 200, 0, &error));
        QCOMPARE(error, QStringLiteral("le fichier a raccourci pendant sa lecture"));
    }

    void aSizeNoMemoryCanHoldFailsWithoutReading()
    {
        // A device that claims more bytes than memory can hold.
        class Endless : public QBuffer
        {
        public:
            using QBuffer::QBuffer;
            // 2^62 bytes, far more than any memory can hold.
            qint64 size() const override { return qint64(1) << 62; }
        };
        QByteArray bytes = recordBytes(makeContact(1, 1, "C"));
        Endless device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QList<TContactRec> read{makeContact(2, 1, "D")};
        QString error;
        // The read fails before reading anything, and the list, which held one contact, is
        // emptied.
        QVERIFY(!recordfile::readAll<TContactRec>(device, read, &error));
        QVERIFY(read.isEmpty());
        QCOMPARE(error, QStringLiteral("mémoire insuffisante pour lire le fichier"));
    }

    void aFileStoppedPartWayIsAFailedLoad()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        QList<TCandidatureRec> apps;
        for (int i = 1; i <= 10000; ++i)
            apps.append(makeCandidature(i, 1, "P"));
        writeRecords(store.path("candidatures.dat"), apps);
        const QByteArray before = readBytes(store.path("candidatures.dat"));
        InterruptingTarget target;
        TExeThread loader(&store, &target, &target);
        // Set before start, because the status callback uses it on the loader's thread.
        target.loader = &loader;
        loader.start();
        QTRY_VERIFY_WITH_TIMEOUT(loader.isFinished(), 20000);
        QVERIFY(!target.ended);
        // The stop comes before the first application, so the table holds only part of the file.
        QVERIFY(store.candidatures().size() < 10000);
        QVERIFY(store.loadFailed(FileKind::Candidatures));
        // The part that was read never takes the place of the whole file.
        QVERIFY(!store.append(makeCandidature(10001, 1, "P")).ok);
        QVERIFY(!store.UpdateCandidature(0, apps[0]).ok);
        QCOMPARE(readBytes(store.path("candidatures.dat")), before);
    }
};

QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
