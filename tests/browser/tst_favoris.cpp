// The favourites in favoris.dat: adding, the unique names, deleting with
// the safety copy, and favoris.dat whole whatever fails.

#include "browser/favoris.h"
#include "common/testfiles.h"
#include "store/texts.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Each whole 512-byte block of the file is read as one record and gives its name, in file order; a
// tail shorter than 512 bytes is skipped. Three favourites make 1536 bytes and give three names.
QStringList namesOnDisk(const QString& path)
{
    const QByteArray b = readBytes(path);
    QStringList names;
    for (qsizetype at = 0; at + 512 <= b.size(); at += 512) {
        TFavoriRec f;
        std::memcpy(&f, b.constData() + at, sizeof f);
        names.append(f.nom.text());
    }
    return names;
}
} // namespace

class TestFavoris : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Text number n reads as "T<n>", so the error texts checked below, such as "T221: " and
        // "T219.\rT220.", come from this source.
        setTextSource([](int id) { return QStringLiteral("T%1").arg(id); });
    }
    void init()
    {
        // A new temporary directory for each test, so every test starts from an empty store. The
        // previous directory is deleted when its pointer is replaced.
        dir = std::make_unique<QTemporaryDir>();
        store = std::make_unique<TestStore>(dir->path());
        QVERIFY(store->Initialisation().isEmpty());
    }

    void adding()
    {
        QVERIFY(
            favoris::ajoute(*store, QStringLiteral("Offres"), QStringLiteral("http://a.fr/")).ok);
        QVERIFY(
            favoris::ajoute(*store, QStringLiteral("agences"), QStringLiteral("http://b.fr/")).ok);
        // The same name in another letter case is another favourite.
        QVERIFY(
            favoris::ajoute(*store, QStringLiteral("offres"), QStringLiteral("http://c.fr/")).ok);
        // Only the exact same name, letter case included, counts as a duplicate.
        const Result twice =
            favoris::ajoute(*store, QStringLiteral("Offres"), QStringLiteral("http://d.fr/"));
        QVERIFY(!twice.ok);
        QCOMPARE(twice.error, QStringLiteral("Un favori portant ce nom existe déjà."));
        // On disk the favourites stay in the order they were added. Only noms sorts them.
        QCOMPARE(namesOnDisk(store->path("favoris.dat")),
                 QStringList({"Offres", "agences", "offres"}));
        QCOMPARE(store->favoris().size(), 3);
        QCOMPARE(store->favoris()[2].url.text(), QStringLiteral("http://c.fr/"));
        // Listed alphabetically, letter case second.
        QCOMPARE(favoris::noms(store->favoris()), QStringList({"agences", "Offres", "offres"}));
        // indexOf gives the position in stored order, not in sorted order: "offres" was added
        // third, so its index is 2.
        QCOMPARE(favoris::indexOf(store->favoris(), QStringLiteral("offres")), 2);
    }

    void longAndForeignTexts()
    {
        const QString longName(300, QLatin1Char('n'));
        QVERIFY(favoris::ajoute(*store, longName,
                                QStringLiteral("http://a.fr/") + QString(400, QLatin1Char('p')))
                    .ok);
        // The 300-character name is stored as its first 255 characters. The 412-character address
        // is also cut to 255.
        QCOMPARE(store->favoris()[0].nom.text(), longName.left(255));
        QCOMPARE(store->favoris()[0].url.text().size(), 255);
        // A cut name is taken: the next one cut the same way is a duplicate.
        QVERIFY(!favoris::ajoute(*store, longName + QLatin1Char('x'), QStringLiteral("u")).ok);

        // A name with characters outside the stored character set is refused. The check against
        // this snapshot shows that favoris.dat is left byte for byte as it was.
        const QByteArray before = readBytes(store->path("favoris.dat"));
        const Result r =
            favoris::ajoute(*store, QStringLiteral("Offres 日本"), QStringLiteral("u"));
        QVERIFY(!r.ok);
        QVERIFY(r.error.startsWith(QStringLiteral("Impossible d'enregistrer le favori: ")));
        QCOMPARE(readBytes(store->path("favoris.dat")), before);
        // An address out of the character set is kept in its encoded form.
        QVERIFY(favoris::ajoute(*store, QStringLiteral("Été"),
                                QStringLiteral("https://exemple.fr/offres/東京"))
                    .ok);
        // The name "Été" fits the character set and is kept as typed. The address's Japanese
        // characters are kept as their percent-encoded UTF-8 bytes.
        QCOMPARE(store->favoris()[1].url.text(),
                 QStringLiteral("https://exemple.fr/offres/%E6%9D%B1%E4%BA%AC"));
        QCOMPARE(store->favoris()[1].nom.text(), QStringLiteral("Été"));
    }

    void failedAppend()
    {
        QVERIFY(favoris::ajoute(*store, QStringLiteral("A"), QStringLiteral("http://a.fr/")).ok);
        const QByteArray before = readBytes(store->path("favoris.dat"));
        // With this file budget the second append cannot be written. The error must not name
        // favoris.dat, and both the file and the in-memory list keep only "A".
        store->fileBudget = 100;
        const Result r =
            favoris::ajoute(*store, QStringLiteral("B"), QStringLiteral("http://b.fr/"));
        QVERIFY(!r.ok);
        QVERIFY2(r.error.startsWith(QStringLiteral("Impossible d'enregistrer le favori: ")) &&
                     !r.error.contains(QLatin1String("favoris.dat")),
                 qPrintable(r.error));
        QCOMPARE(readBytes(store->path("favoris.dat")), before);
        QCOMPARE(store->favoris().size(), 1);
    }

    void deleting()
    {
        for (const char* n : {"Un", "Deux", "Trois", "Quatre"})
            QVERIFY(
                favoris::ajoute(*store, QString::fromLatin1(n), QStringLiteral("http://x.fr/")).ok);
        const QByteArray before = readBytes(store->path("favoris.dat"));
        // Deleting "Deux" rewrites the file without it. Before that, the whole previous file is
        // copied to backup/favoris.dat.
        QVERIFY(favoris::supprime(*store, QStringLiteral("Deux")).ok);
        QCOMPARE(namesOnDisk(store->path("favoris.dat")), QStringList({"Un", "Trois", "Quatre"}));
        QCOMPARE(store->favoris().size(), 3);
        QCOMPARE(store->favoris()[1].nom.text(), QStringLiteral("Trois"));
        QCOMPARE(readBytes(store->path("backup/favoris.dat")), before);
        // A second deletion replaces the safety copy with the file before it.
        const QByteArray second = readBytes(store->path("favoris.dat"));
        QVERIFY(favoris::supprime(*store, QStringLiteral("Un")).ok);
        QCOMPARE(readBytes(store->path("backup/favoris.dat")), second);
    }

    void failedRewriteLeavesTheFileWhole()
    {
        for (const char* n : {"Un", "Deux", "Trois"})
            QVERIFY(
                favoris::ajoute(*store, QString::fromLatin1(n), QStringLiteral("http://x.fr/")).ok);
        const QByteArray before = readBytes(store->path("favoris.dat"));
        // The rewrite of favoris.dat fails after 600 bytes have been saved. The backup was already
        // taken, so it equals the old file. favoris.dat itself is left whole, and the in-memory
        // list keeps all three favourites.
        store->failingSuffix = store->path("favoris.dat");
        store->saveBudget = 600;
        const Result r = favoris::supprime(*store, QStringLiteral("Un"));
        QVERIFY(!r.ok);
        QVERIFY2(r.error.startsWith(QStringLiteral("T221: ")), qPrintable(r.error));
        QCOMPARE(readBytes(store->path("favoris.dat")), before);
        QCOMPARE(readBytes(store->path("backup/favoris.dat")), before);
        QCOMPARE(store->favoris().size(), 3);
    }

    void failedSafetyCopyChangesNothing()
    {
        QVERIFY(favoris::ajoute(*store, QStringLiteral("Un"), QStringLiteral("http://x.fr/")).ok);
        const QByteArray before = readBytes(store->path("favoris.dat"));
        // Here the copy to backup/ fails after 10 bytes. The deletion stops before favoris.dat is
        // touched and reports two messages joined by a carriage return.
        store->failingSuffix = store->path("backup/favoris.dat");
        store->saveBudget = 10;
        const Result r = favoris::supprime(*store, QStringLiteral("Un"));
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("T219.\rT220."));
        QCOMPARE(readBytes(store->path("favoris.dat")), before);
        QCOMPARE(store->favoris().size(), 1);
    }

private:
    std::unique_ptr<QTemporaryDir> dir;
    // Rebuilt by init for each test over the fresh directory, so its in-memory favourites never
    // carry over between tests.
    std::unique_ptr<TestStore> store;
};

QTEST_GUILESS_MAIN(TestFavoris)
#include "tst_favoris.moc"
