// A new application without its window: the checks in their order, the
// record written, the page waiting for it, and a failed write.
#include "applications/creation.h"
#include "common/fakemessages.h"
#include "common/testfiles.h"
#include "store/settings.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A folder with three companies, the second deleted, and one application.
struct Folder {
    QTemporaryDir dir;
    TestStore* store = nullptr;
    std::unique_ptr<ProgramState> state;
    // Counts how often the default-source callback runs, which shows whether creation got past the
    // checks that come before it.
    int sourceAsked = 0;

    Folder()
    {
        setRegistryFile(QString());
        auto s = std::make_unique<TestStore>(dir.path());
        store = s.get();
        // The state owns the store from here on; `store` stays usable only while `state` lives.
        state = std::make_unique<ProgramState>(std::move(s));
        store->table<TSocieteRec>() = {makeSociete(4, "Delta"), makeSociete(5, "Gone"),
                           makeSociete(6, "Delta")};
        // With its name emptied, the company "Gone" cannot be found by name.
        store->table<TSocieteRec>()[1].nom = QString();
        store->table<TCandidatureRec>() = {makeCandidature(3, 4, "Comptable")};
        // Matches the one existing record, so the next application gets id 4.
        store->MaxIdCandidature = 3;
        // The file holds exactly the table's one record, so the store's size check agrees with the
        // table.
        writeBytes(path(), recordBytes(store->candidatures()[0]));
    }
    QString path() const { return store->path("candidatures.dat"); }
    Result create(const QString& company, const QString& title, qint32* id,
                  const QString& source = QStringLiteral("APEC"))
    {
        return createApplication(
            *state, company, title, QStringLiteral("20260214"),
            [this, source] {
                ++sourceAsked;
                return source;
            },
            id);
    }
};

} // namespace

class TestCreation : public QObject
{
    Q_OBJECT
private slots:
    void refusalsComeInOrderAndWriteNothing()
    {
        FakeMessages boxes;
        Folder f;
        const QByteArray before = readBytes(f.path());
        qint32 id = -1;
        // A deleted company, a name with the wrong letter case and an empty name are all refused
        // with the same message.
        for (const QString& gone : {QStringLiteral("Gone"), QStringLiteral("delta"), QString()}) {
            const Result r = f.create(gone, QString(), &id);
            QCOMPARE(r.error, QStringLiteral("Cette société n'existe pas."));
        }
        QCOMPARE(f.state->IdSociete, 0);
        Result r = f.create("Delta", QString(), &id);
        QCOMPARE(r.error, QStringLiteral("L'intitulé doit être renseigné."));
        QCOMPARE(f.state->IdSociete, 4); // the first live company of that name
        // The title is checked before the default source is asked for.
        QCOMPARE(f.sourceAsked, 0);

        // This title passes the first checks, so the source is asked once before the record is
        // refused.
        r = f.create("Delta", QStringLiteral("Ingénieur 日本"), &id);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("Intitulé de la candidature")),
                 qPrintable(r.error));
        QCOMPARE(f.sourceAsked, 1);
        r = f.create("Delta", QStringLiteral("Acheteur"), &id, QStringLiteral("Source 日本"));
        QVERIFY2(r.error.contains(QStringLiteral("Source par défaut")), qPrintable(r.error));

        // None of the refusals gives out an id, raises the counter, adds to the table or touches
        // the file.
        QCOMPARE(id, -1);
        QCOMPARE(f.store->MaxIdCandidature, 3);
        QCOMPARE(f.store->candidatures().size(), 1);
        QCOMPARE(readBytes(f.path()), before);
        QCOMPARE(boxes.count(), 0);
    }

    // The record written, with the page waiting for it in its slot.
    void aPendingImportGoesIntoItsSlot_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("offre") << "Offre";
        QTest::newRow("cv") << "CV";
        QTest::newRow("suite") << "Suite";
    }
    void aPendingImportGoesIntoItsSlot()
    {
        QFETCH(QString, kind);
        Folder f;
        const QString pdf = f.dir.filePath("Import/20260305_101112.pdf");
        f.state->FichierImport = pdf;
        f.state->TypeImport = kind;
        qint32 id = 0;
        // An empty default source leaves the source field as newCandidature() sets it.
        QVERIFY(f.create("Delta", QStringLiteral("Analyste"), &id, QString()).ok);
        TCandidatureRec expected = newCandidature(); // no default source: none
        expected.intitule = QStringLiteral("Analyste");
        expected.date = QStringLiteral("20260214");
        // MaxIdCandidature was 3, so the new application gets 4.
        expected.id = 4;
        expected.id_societe = 4; // the first live company of that name
        QCOMPARE(id, 4);
        if (kind == "Offre") expected.offre = pdf; // dated by the application's own date
        if (kind == "CV") {
            expected.cv = pdf;
            expected.date_cv = QStringLiteral("20260214");
        }
        if (kind == "Suite") {
            expected.suite = pdf;
            expected.date_suite = QStringLiteral("20260214");
        }
        // Everything after the fixture's own record must be exactly the new record.
        QCOMPARE(readBytes(f.path()).mid(1644), recordBytes(expected));
        QCOMPARE(recordBytes(f.store->candidatures().last()), recordBytes(expected));
        QVERIFY(f.state->FichierImport.isEmpty() && f.state->TypeImport.isEmpty());
        QVERIFY(f.state->RafraichirListing);
    }

    void aFailedWriteLeavesEverythingButTheIdGiven()
    {
        Folder f;
        const QByteArray before = readBytes(f.path());
        f.state->FichierImport = f.dir.filePath("Import/page.pdf");
        f.state->TypeImport = QStringLiteral("CV");
        f.store->fileBudget = 100; // the disk is full within the record
        qint32 id = 0;
        const Result r = f.create("Delta", QStringLiteral("Analyste"), &id);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        // A failed write leaves the caller's id variable as it was.
        QCOMPARE(id, 0);
        QCOMPARE(readBytes(f.path()), before);
        QCOMPARE(f.store->candidatures().size(), 1);
        QCOMPARE(f.state->TypeImport, QStringLiteral("CV")); // still waiting
        QVERIFY(!f.state->RafraichirListing);
        // The id is not given again.
        f.store->fileBudget = -1;
        QVERIFY(f.create("Delta", QStringLiteral("Analyste"), &id).ok);
        // 4 went to the failed attempt, so the counter moved even though nothing was stored.
        QCOMPARE(id, 5);
    }
};

QTEST_GUILESS_MAIN(TestCreation)
#include "tst_creation.moc"
