// The company import and export without windows: the cutting of a line, the
// reading of import files, the adding of companies and contacts on real
// files, the text file written byte for byte and the spreadsheet grid.
#include "common/testfiles.h"
#include "directory/exportrules.h"
#include "directory/importrules.h"
#include "store/cp1252.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Copies each view into an owned QString, so the result no longer points into the line it was cut
// from and compares directly with QStringList literals.
QStringList texts(const QList<QStringView>& views)
{
    QStringList s;
    for (QStringView v : views)
        s.append(v.toString());
    return s;
}

// Defaults to the import's own settings (';' separator, '"' delimiter, delimiter removed only when
// present at both ends), so each case below states only what differs.
QStringList cut(const QString& line, int n, QChar s = u';', QChar d = u'"',
                DelimiterRemoval r = DelimiterRemoval::BothEnds)
{
    return texts(cutLine(line, n, s, d, r));
}

// An empty program folder whose tables hold what its files hold.
struct Folder {
    // Declared before store so the folder exists when store is built from its path; members are
    // destroyed in reverse order, so store goes before the folder is removed.
    QTemporaryDir dir;
    TestStore store{dir.path()};
    // An empty error text from Initialisation is the success case; only then do the tables start
    // in step with the files.
    Folder() { QVERIFY(store.Initialisation().isEmpty()); }

    // Views the list's elements as raw bytes, size times sizeof(T): three records of 100 bytes
    // give 300 bytes. Comparing this with a file checks that records sit on disk exactly as laid
    // out in memory.
    template <class T> static QByteArray bytesOf(const QList<T>& t)
    {
        return QByteArray(reinterpret_cast<const char*>(t.constData()),
                          qsizetype(t.size()) * qsizetype(sizeof(T)));
    }
    // True only when both files equal their tables byte for byte, so a record present in a table
    // but not in its file, or the reverse, fails the check.
    bool tablesMatchFiles() const
    {
        return readBytes(store.path("societes.dat")) == bytesOf(store.societes()) &&
               readBytes(store.path("contacts.dat")) == bytesOf(store.contacts());
    }
    // Runs the import the way the program does: decode the bytes, split the text into lines, then
    // hand those lines and the settings to importDirectory. A decoding error is only printed; the
    // import goes on with whatever text came back.
    ImportOutcome import(const QByteArray& file, const QList<int>& columns, QChar separator = u';',
                         QChar delimiter = u'"')
    {
        const ImportText t = decodeImportFile(file, QStringLiteral("import.csv"));
        if (!t.error.isEmpty()) qWarning("%s", qPrintable(t.error));
        ImportSettings s;
        s.separator = separator;
        s.delimiter = delimiter;
        s.columns = columns;
        return importDirectory(store, readLines(t.text), s);
    }
    QStringList companyNames() const
    {
        QStringList n;
        for (const TSocieteRec& s : store.societes())
            n.append(s.nom.text());
        return n;
    }
    QStringList contactNames() const
    {
        QStringList n;
        for (const TContactRec& c : store.contacts())
            n.append(c.nom.text());
        return n;
    }
};

// Maps column i of the file to field i, for 0 to ImportFieldCount - 1, so a file in the field
// order is read back column for column.
QList<int> allColumns()
{
    QList<int> c;
    for (int i = 0; i < ImportFieldCount; ++i)
        c.append(i);
    return c;
}

// Each position is a file column and each value the field it fills: column 0 the company name
// (field 0), column 1 the company town (field 7), column 2 field 16, which the tests below read
// back as the contact name.
const QList<int> kNomVilleContact{0, 7, 16};

// A store whose appends to contacts.dat fail from the given one on.
class FailingContacts : public TestStore
{
public:
    using TestStore::TestStore;
    // Checked with a post-decrement: with 2, the first two opens of contacts.dat see 2 and 1 and
    // succeed, the third sees 0 and gets a failing file, as does every later one. Other paths
    // never decrement it, thanks to the && order.
    int appendsLeft = 0;
    std::unique_ptr<QFile> openFile(const QString& path) override
    {
        if (path.endsWith(QLatin1String("contacts.dat")) && appendsLeft-- <= 0)
            return std::make_unique<FailingFile>(path, 100); // a disk that fills
        // Every other file opens as the base Store opens it.
        return Store::openFile(path);
    }
};

} // namespace

class TestImportRules : public QObject
{
    Q_OBJECT
private slots:
    // The numbers are the slots that the columns list of the settings refers to; MonChamp matches
    // the exact name, accents and underscore included, and answers -1 for any name it does not
    // know, such as the plain "societe".
    void fieldNamesAndSlots()
    {
        QCOMPARE(importFieldNames().size(), ImportFieldCount);
        QCOMPARE(MonChamp(QStringLiteral("Société")), 0);
        QCOMPARE(MonChamp(QStringLiteral("Société_Ville")), 7);
        QCOMPARE(MonChamp(QStringLiteral("Contact_Dénomination")), 15);
        QCOMPARE(MonChamp(QStringLiteral("Contact_Email")), 21);
        QCOMPARE(MonChamp(QStringLiteral("Société_Email")), 14);
        QCOMPARE(MonChamp(QStringLiteral("societe")), -1);
    }

    void cuttingALine()
    {
        // The two examples: delimiters removed, a separator between
        // delimiters belongs to the value.
        QCOMPARE(cut("\"Alpha et fils\";Lyon;\"Exemple Un\"", 3),
                 QStringList({"Alpha et fils", "Lyon", "Exemple Un"}));
        // The ';' inside the quotes stays in the first value, and the two empty fields after it
        // come back as empty strings.
        QCOMPARE(cut("\"Rue; Place\";;", 3), QStringList({"Rue; Place", "", ""}));
        // Text after the n-th separator is ignored; missing fields are empty.
        QCOMPARE(cut("a;b;c;d", 2), QStringList({"a", "b"}));
        // Asked for 3 fields from one, the two missing ones are filled with empty strings, so the
        // result always has n entries.
        QCOMPARE(cut("a", 3), QStringList({"a", "", ""}));
        // No escape, no trimming; a lone delimiter is an empty value.
        QCOMPARE(cut("\"say \"\"hi\"\"\";x", 2), QStringList({"say \"\"hi\"\"", "x"}));
        // A value that does not begin with the delimiter keeps its spaces and inner quotes; the
        // second field is a lone '"' and comes back empty.
        QCOMPARE(cut(" \"a\" ;\"", 2), QStringList({" \"a\" ", ""}));
        // The import needs a delimiter at both ends; the preview either.
        QCOMPARE(cut("\"open;close\"", 2), QStringList({"open;close", ""}));
        // The quotes open and close the value, so the ';' between them does not split it.
        QCOMPARE(cut("\"abc;d\"", 2), QStringList({"abc;d", ""}));
        // With ',' as separator and no closing quote, BothEnds leaves the opening quote, and the
        // comma after it still does not split the value.
        QCOMPARE(cut("\"abc,d", 2, u','), QStringList({"\"abc,d", ""}));
        // EitherEnd accepts a delimiter at one end only; as traced here one character comes off
        // each end, so the leading quote and the final 'd' both go, leaving "abc,".
        QCOMPARE(cut("\"abc,d", 2, u',', u'"', DelimiterRemoval::EitherEnd),
                 QStringList({"abc,", ""}));
        // Same rule with the delimiter only at the end: "xy" plus quote loses its first and last
        // character and keeps "y".
        QCOMPARE(cut("xy\"", 2, u',', u'"', DelimiterRemoval::EitherEnd), QStringList({"y", ""}));
        // The apostrophe as delimiter, the comma as separator.
        QCOMPARE(cut("'Alpha';'Lyon'", 2, u';', u'\''), QStringList({"Alpha", "Lyon"}));
        // The delimited "A,B" stays one value; the undelimited C after the separator is the
        // second.
        QCOMPARE(cut("\"A,B\",C", 2, u','), QStringList({"A,B", "C"}));
        // Asking for no fields gives an empty list, whatever the line holds.
        QCOMPARE(cut("x", 0), QStringList());
    }

    void readingFiles()
    {
        // UTF-8 (what spreadsheet programs on Linux write), with its mark.
        ImportText t = decodeImportFile("\xEF\xBB\xBF\"\xC3\x89"
                                        "cole\";Orl\xC3\xA9"
                                        "ans\r\n",
                                        "a.csv");
        // The UTF-8 mark is recognised and removed, and CRLF becomes a single '\n'.
        QVERIFY(t.error.isEmpty());
        QCOMPARE(t.text, QStringLiteral("\"École\";Orléans\n"));
        // Anything else is Windows-1252; a lone carriage return is dropped.
        t = decodeImportFile("\"\xC9"
                             "cole\";Orl\xE9"
                             "ans \x80\r\nB\rC\n",
                             "a.csv");
        // Without a mark the bytes are read as Windows-1252; "B\rC" shows a carriage return not
        // followed by '\n' is dropped, joining B and C.
        QCOMPARE(t.text, QStringLiteral("\"École\";Orléans €\nBC\n"));
        // UTF-16 with its mark.
        const QString sixteen = QStringLiteral("Été;Nîmes\r\n");
        // The code units are copied in the host's byte order, which matches the FF FE mark on a
        // little-endian machine.
        QByteArray le("\xFF\xFE");
        le.append(reinterpret_cast<const char*>(sixteen.utf16()), sixteen.size() * 2);
        QCOMPARE(decodeImportFile(le, "a.csv").text, QStringLiteral("Été;Nîmes\n"));
        // Comments and empty lines are not read.
        QCOMPARE(texts(readLines(u"#Société;Ville\n\nA;B\n  \n#x\nC")),
                 QStringList({"A;B", "  ", "C"}));

        // Not text: refused with a message, nothing to import.
        t = decodeImportFile(QByteArray("PK\x03\x04\x00\x00binary", 12), "a.xlsx");
        // Bytes judged not to be text give no text at all, so nothing can be imported, and an
        // error naming the file.
        QVERIFY(t.text.isEmpty());
        QCOMPARE(t.error, QStringLiteral("Le fichier \"a.xlsx\" n'est pas un fichier texte : il ne "
                                         "peut pas être importé."));
        // One line of 10 MB.
        t = decodeImportFile("A;B\n" + QByteArray(10 << 20, 'x') + "\n", "big.csv");
        QVERIFY(t.text.isEmpty());
        QVERIFY(
            t.error.startsWith(QStringLiteral("La ligne 2 du fichier \"big.csv\" compte plus de")));
        // A line of exactly ImportMaxLineLength characters is still accepted, so only longer lines
        // are refused.
        QVERIFY(decodeImportFile(QByteArray(ImportMaxLineLength, 'x'), "a").error.isEmpty());

        QTemporaryDir dir;
        // Each reason in French: a missing file, a folder.
        t = readImportFile(dir.filePath("absent.csv"));
        QVERIFY(t.error.startsWith(QStringLiteral("Impossible de lire le fichier")));
        QVERIFY(t.error.endsWith(QStringLiteral("ce fichier n'existe pas.")));
        t = readImportFile(dir.path());
        QVERIFY(t.error.startsWith(QStringLiteral("Impossible de lire le fichier")));
        QVERIFY(t.error.endsWith(QStringLiteral("ce n'est pas un fichier.")));
        writeBytes(dir.filePath("locked.csv"), "A\n");
        // Only write permission is left to the owner, so reading should be refused.
        QFile::setPermissions(dir.filePath("locked.csv"), QFileDevice::WriteOwner);
        // A process that can still open the file, as root can, cannot reach the refusal, so the
        // test ends here without the last check.
        if (QFile(dir.filePath("locked.csv")).open(QIODevice::ReadOnly)) return; // root reads all
        t = readImportFile(dir.filePath("locked.csv"));
        QVERIFY(t.error.startsWith("Impossible de lire"));
        // QVERIFY2 prints the real message when the ending does not match.
        QVERIFY2(t.error.endsWith(QStringLiteral("Accès refusé")), qPrintable(t.error));
    }

    void summaryAndItsPlurals()
    {
        // Default counts are all zero, and zero takes the singular: "0 société ajoutée".
        QCOMPARE(importSummary({}), QStringLiteral("0 société ajoutée et 0 contact ajouté."));
        QCOMPARE(importSummary({1, 2, 0}),
                 QStringLiteral("1 société ajoutée et 2 contacts ajoutés."));
        // The three counts are companies, contacts and lines with replaced characters; a non-zero
        // third count adds its sentence after two carriage returns.
        QCOMPARE(importSummary({12, 1, 1}),
                 QStringLiteral("12 sociétés ajoutées et 1 contact ajouté.\r\r1 ligne contenait "
                                "des caractères que le programme ne peut pas enregistrer : ils "
                                "ont été remplacés par \"?\"."));
        // The line sentence also appears with no company or contact added, and takes the plural
        // from 2 up.
        QVERIFY(importSummary({0, 0, 3}).contains(QStringLiteral("3 lignes contenaient")));
    }

    void twoLinesOfOneNewCompanyThenTheSameFileAgain()
    {
        Folder f;
        const QByteArray file = "\"Alpha et fils\";Lyon;\"Exemple Un\"\r\n"
                                "\"Alpha et fils\";Paris;\"Exemple Deux\"\r\n"
                                "\"Rue; Place\";;\r\n";
        // Alpha appears twice: the first line creates the company and its contact, the second adds
        // only a contact; the third line has a company but an empty contact name, so it adds no
        // contact. That gives 2 and 2.
        ImportOutcome o = f.import(file, kNomVilleContact);
        QVERIFY(o.result.ok);
        QCOMPARE(importSummary(o.counts),
                 QStringLiteral("2 sociétés ajoutées et 2 contacts ajoutés."));
        // Company names are stored upper-cased; the ';' inside the quotes is part of the name.
        QCOMPARE(f.companyNames(), QStringList({"ALPHA ET FILS", "RUE; PLACE"}));
        const TSocieteRec& alpha = f.store.societes()[0];
        QCOMPARE(alpha.ville.text(), QStringLiteral("Lyon")); // the first line's values
        // In an empty folder ids start at 1, and with no category column the category is "S".
        QCOMPARE(qint32(alpha.id), 1);
        QCOMPARE(alpha.categorie.text(), QStringLiteral("S"));
        QCOMPARE(f.contactNames(), QStringList({"Exemple Un", "Exemple Deux"}));
        for (const TContactRec& c : f.store.contacts()) {
            QCOMPARE(qint32(c.id_societe), 1);
            // With no civility column every contact gets "Mr", and each is stamped with the
            // version "cnt1".
            QCOMPARE(c.civilite.text(), QStringLiteral("Mr"));
            QCOMPARE(c.version.text(), QStringLiteral("cnt1"));
        }
        // The highest ids equal the counts because nothing existed before.
        QCOMPARE(f.store.MaxIdSociete, 2);
        QCOMPARE(f.store.MaxIdContact, 2);
        QVERIFY(f.tablesMatchFiles());

        // The same file again adds nothing: both company names and both contact names are already
        // present, and the files stay equal to the tables.
        o = f.import(file, kNomVilleContact);
        QCOMPARE(importSummary(o.counts), QStringLiteral("0 société ajoutée et 0 contact ajouté."));
        QCOMPARE(f.store.societes().size(), 2);
        QCOMPARE(f.store.contacts().size(), 2);
        QVERIFY(f.tablesMatchFiles());
    }

    void knownCompaniesGetTheirNewContacts()
    {
        Folder f;
        TSocieteRec known = makeSociete(7, "BETA");
        // The table and societes.dat are seeded with the same single record, and MaxIdSociete is
        // raised to 7 so the next new company gets id 8.
        f.store.table<TSocieteRec>() = {known};
        f.store.MaxIdSociete = 7;
        writeBytes(f.store.path("societes.dat"), recordBytes(known));
        // Lower case in the file, the company exists: only the contact is added,
        // and a contact name already present anywhere is never added again.
        const ImportOutcome o =
            f.import("beta;Nantes;Durand\ngamma;;Durand\ngamma;;Martin\n", kNomVilleContact);
        QCOMPARE(o.counts.societes, 1);
        QCOMPARE(o.counts.contacts, 2);
        // The Nantes of the file does not reach the existing company: known companies only receive
        // contacts.
        QCOMPARE(f.store.societes()[0].ville.text(), QString()); // not updated
        QCOMPARE(qint32(f.store.societes()[1].id), 8);
        QCOMPARE(qint32(f.store.contacts()[0].id_societe), 7);
        QCOMPARE(qint32(f.store.contacts()[1].id_societe), 8);
        QCOMPARE(f.contactNames(), QStringList({"Durand", "Martin"}));
        QVERIFY(f.tablesMatchFiles());
    }

    void anImportStopsWhenNoIdIsLeft()
    {
        Folder f;
        // One id is left: alpha takes the maximum, beta finds none and the import stops there, so
        // gamma is never read.
        f.store.MaxIdSociete = std::numeric_limits<qint32>::max() - 1;
        const ImportOutcome o = f.import("alpha\nbeta\ngamma\n", {0});
        QVERIFY(!o.result.ok);
        QVERIFY(o.result.error.startsWith("Le plus grand numéro de société (2147483647)"));
        // What had an id is written; nothing has an id twice.
        QCOMPARE(o.counts.societes, 1);
        // The company that got its id is in the table and the file; the failure adds nothing after
        // it.
        QCOMPARE(f.store.societes().size(), 1);
        QCOMPARE(qint32(f.store.societes()[0].id), std::numeric_limits<qint32>::max());
        QVERIFY(f.tablesMatchFiles());
    }

    void categoriesCivilitiesShortLinesAndCapacities()
    {
        Folder f;
        // Columns: name, category (field 1), civility (field 15), contact name (field 16), town
        // (field 7).
        const QList<int> columns{0, 1, 15, 16, 7};
        const QByteArray file = "A;Cabinet de recrutement;Mme;K1;Lyon\n"
                                "B;Intérim;Madame;K2\n"
                                "C;cabinet;M.;K3\n"
                                "D;;Mlle\n"
                                "E\n" +
                                QByteArray(60, 'n') + ";Société;Mr;" + QByteArray(55, 'k') + "\n";
        const ImportOutcome o = f.import(file, columns);
        // Six lines give six companies; only A, B, C and the long line have a fourth column, hence
        // four contacts.
        QCOMPARE(o.counts.societes, 6);
        QCOMPARE(o.counts.contacts, 4); // D and E have no contact name
        QStringList categories, towns;
        for (const TSocieteRec& s : f.store.societes()) {
            categories.append(s.categorie.text());
            towns.append(s.ville.text());
        }
        // Only the exact labels map: "Cabinet de recrutement" gives C and "Intérim" gives I, while
        // "cabinet", an empty value, a missing column and "Société" all give S.
        QCOMPARE(categories, QStringList({"C", "I", "S", "S", "S", "S"}));
        // The values of a short line are empty, whatever the line before held.
        QCOMPARE(towns, QStringList({"Lyon", "", "", "", "", ""}));
        QStringList civilities;
        for (const TContactRec& c : f.store.contacts())
            civilities.append(c.civilite.text());
        // "Mme" is kept, while "Madame" and "M." become "Mr", as does the civility of the long
        // line.
        QCOMPARE(civilities, QStringList({"Mme", "Mr", "Mr", "Mr"}));
        // A 60-character name keeps its first 50, upper-cased, and its
        // contact (cut as well) still finds it.
        QCOMPARE(f.store.societes()[5].nom.text(), QString(50, QLatin1Char('N')));
        // The 55-character contact name is cut to 50 but keeps its case.
        QCOMPARE(f.store.contacts()[3].nom.text(), QString(50, QLatin1Char('k')));
        // The contact is linked through the cut name, so it finds the company created from the
        // same line.
        QCOMPARE(qint32(f.store.contacts()[3].id_societe), qint32(f.store.societes()[5].id));
    }

    void accentsAndCharactersThatCannotBeStored()
    {
        Folder f;
        // UTF-8: the accented letters stay as they are (only a to z are
        // upper-cased); the Greek letter cannot be stored and becomes "?".
        const ImportOutcome o = f.import(
            "\"Société générale\";Orléans;Zoé\n\"Ωmega\";Paris;\nplain;;\n", kNomVilleContact);
        // Only a to z are upper-cased, so é stays lower case; the Greek capital cannot be stored
        // and becomes '?'.
        QCOMPARE(f.companyNames(), QStringList({"SOCIéTé GéNéRALE", "?MEGA", "PLAIN"}));
        QCOMPARE(f.store.societes()[0].ville.text(), QStringLiteral("Orléans"));
        QCOMPARE(f.contactNames(), QStringList{"Zoé"});
        // Only the second line had a replacement, so one line is counted although three were read.
        QCOMPARE(o.counts.replacedLines, 1);
        QVERIFY(importSummary(o.counts).endsWith("remplacés par \"?\"."));
        // The same letters in a Windows-1252 file.
        Folder g;
        g.import("\"Soci\xE9t\xE9\";Orl\xE9"
                 "ans;Zo\xE9\n",
                 kNomVilleContact);
        QCOMPARE(g.companyNames(), QStringList{"SOCIéTé"});
        // The stored bytes are Windows-1252, one byte per character, as the file itself held them.
        QCOMPARE(g.store.societes()[0].nom.bytes(), QByteArray("SOCI\xE9T\xE9"));
    }

    void apostropheAndCommentsAreNotImported()
    {
        Folder f;
        const ImportOutcome o =
            f.import("#'Gamma';'Lyon'\n\n'Alpha';'Lyon'\n;'Nowhere'\n", {0, 7}, u';', u'\'');
        // A line whose company name is empty adds nothing, not even its town.
        QCOMPARE(o.counts.societes, 1); // the line without company is skipped
        QCOMPARE(f.companyNames(), QStringList{"ALPHA"});
        QCOMPARE(f.store.societes()[0].ville.text(), QStringLiteral("Lyon"));
    }

    void aFailingAppendLeavesWholeRecordsAndSaysWhatWasAdded()
    {
        QTemporaryDir dir;
        FailingContacts store(dir.path());
        QVERIFY(store.Initialisation().isEmpty());
        QByteArray file;
        for (int i = 0; i < 10; ++i)
            file += "S" + QByteArray::number(i) + ";;K" + QByteArray::number(i) + "\n";
        ImportSettings s;
        s.columns = kNomVilleContact;
        const ImportText t = decodeImportFile(file, "a.csv");
        const QList<QStringView> lines = readLines(t.text);
        SocieteImport import(store, s, 4); // a group of 2 lines: 2 companies, 2 contacts
        // Set after the import object is built, so only appends of contacts count: groups one and
        // two write their contacts, group three fails.
        store.appendsLeft = 2;
        Result r;
        int line = 0;
        for (; line < lines.size() && r.ok; ++line)
            r = import.addLine(lines[line]);
        QVERIFY(!r.ok);
        QCOMPARE(line, 6); // the third group failed
        QVERIFY(
            r.error.startsWith(QStringLiteral("Impossible d'enregistrer dans \"contacts.dat\"")));
        // Its companies were written, its contacts are in neither file nor table.
        QCOMPARE(import.counts().societes, 6);
        QCOMPARE(import.counts().contacts, 4);
        QCOMPARE(store.societes().size(), 6);
        QCOMPARE(store.contacts().size(), 4);
        QCOMPARE(readBytes(store.path("contacts.dat")), Folder::bytesOf(store.contacts()));
        QCOMPARE(readBytes(store.path("societes.dat")), Folder::bytesOf(store.societes()));
        // Ids 5 and 6 were handed out for the contacts that failed; the counter goes back to 4 so
        // they can be given again.
        QCOMPARE(store.MaxIdContact, 4); // the ids not written are given back
        QCOMPARE(store.MaxIdSociete, 6);
        // The busy flag is released even though the import failed.
        QCOMPARE(store.Occupe, false);
    }

    // ---- Export ------------------------------------------------------------------------

    void exportBytes_data()
    {
        // One row per case: contacts included or not, separator, delimiter, and the exact bytes of
        // the file.
        QTest::addColumn<bool>("contacts");
        QTest::addColumn<char>("separator");
        QTest::addColumn<char>("delimiter");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray empty7 = QByteArray(";\"\"").repeated(7);
        // Every value is delimited and every line ends in CRLF; a delimiter inside a value gets a
        // backslash before it, while the apostrophes of ZETA need none; letter C gives "Cabinet de
        // recrutement", I "Intérim", and X an empty cell.
        QTest::newRow("companies only")
            << false << ';' << '"'
            << QByteArray("#Soci\xE9t\xE9;Cat\xE9gorie;Service;Adresse1;"
                          "Adresse2;BP;CP;Ville;Pays;Tel1;Tel2;Fax1;"
                          "Fax2;Url;Email\r\n"
                          "\"ALPHA\";\"Cabinet de recrutement\";\"\";"
                          "\"\";\"\";\"\";\"\";\"Lyon\";\"\";\"\";\"\";"
                          "\"\";\"\";\"\";\"\"\r\n"
                          "\"LE \\\"BON\\\" COIN\";\"Int\xE9rim\";"
                          "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";"
                          "\"\";\"\";\"\";\"\";\"\"\r\n"
                          "\"ZETA 'Z'\";\"\";\"\";\"\";\"\";\"\";\"\";"
                          "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"\r\n");
        // One row per contact, the company's cells repeated on each, contacts in table order
        // (L'Hermite, added last, comes after Martin); a company with no contact gets one row of
        // empty contact cells; now the apostrophe is what gets the backslash.
        QTest::newRow("with contacts, apostrophe, comma")
            << true << ',' << '\''
            << QByteArray("#Soci\xE9t\xE9,Cat\xE9gorie,Service,Adresse1,Adresse2,BP,CP,Ville,"
                          "Pays,Tel1,Tel2,Fax1,Fax2,Url,Email,D\xE9nomination_Contact,"
                          "Nom_Contact,Fonction_Contact,Tel_Contact,Fax_Contact,GSM_Contact,"
                          "Email_Contact\r\n"
                          "'ALPHA','Cabinet de recrutement','','','','','','Lyon','','','','',"
                          "'','','','Mme','Dupont','DRH','01','','','d@a.fr'\r\n"
                          "'ALPHA','Cabinet de recrutement','','','','','','Lyon','','','','',"
                          "'','','','Mr','Martin','','','','',''\r\n"
                          "'ALPHA','Cabinet de recrutement','','','','','','Lyon','','','','',"
                          "'','','','Mr','L\\'Hermite','','','','',''\r\n"
                          "'LE \"BON\" COIN','Int\xE9rim','','','','','','','','','','','','','',"
                          "'','','','','','',''\r\n"
                          "'ZETA \\'Z\\'','','','','','','','','','','','','','','','Mr','Zo\xE9',"
                          "'','','','',''\r\n");
    }

    void exportBytes()
    {
        QFETCH(bool, contacts);
        QFETCH(char, separator);
        QFETCH(char, delimiter);
        QFETCH(QByteArray, expected);
        // Companies in file order (not sorted), a deleted one left out, a
        // letter that is no category, contacts in table order.
        TSocieteRec alpha = makeSociete(1, "ALPHA", "C");
        alpha.ville = QStringLiteral("Lyon");
        TSocieteRec gone = makeSociete(4, "GONE");
        // A company with an empty name counts as deleted and is left out of every export.
        gone.nom.clear();
        // Ids 1, 2, 4, 3: the export keeps this list order rather than sorting by id.
        const QList<TSocieteRec> socs{alpha, makeSociete(2, "LE \"BON\" COIN", "I"), gone,
                                      makeSociete(3, "ZETA 'Z'", "X")};
        TContactRec dupont = makeContact(1, 1, "Dupont");
        dupont.civilite = QStringLiteral("Mme");
        dupont.fonction = QStringLiteral("DRH");
        dupont.tel = QStringLiteral("01");
        dupont.email = QStringLiteral("d@a.fr");
        TContactRec martin = makeContact(2, 1, "Martin");
        martin.civilite = QStringLiteral("Mr");
        // Zoé belongs to company 3, ZETA; the other three contacts belong to ALPHA.
        TContactRec zoe = makeContact(3, 3, QStringLiteral("Zoé"));
        zoe.civilite = QStringLiteral("Mr");
        TContactRec hermite = makeContact(4, 1, "L'Hermite");
        hermite.civilite = QStringLiteral("Mr");
        const QList<TContactRec> cnts{dupont, martin, zoe, hermite};

        QTemporaryDir dir;
        QSaveFile out(dir.filePath("export.csv"));
        QString error;
        // writeExportText returns true on success and fills error otherwise.
        QVERIFY(writeExportText(out, socs, cnts, {contacts, separator, delimiter}, &error));
        QCOMPARE(readBytes(dir.filePath("export.csv")), expected);
    }

    void exportOfAnEmptyDirectoryAndAFailedWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("vide.csv");
        QSaveFile out(path);
        QString error;
        // Empty lists and default settings give the header alone, with ';' and companies only.
        QVERIFY(writeExportText(out, {}, {}, {}, &error));
        QCOMPARE(readBytes(path), QByteArray("#Soci\xE9t\xE9;Cat\xE9gorie;Service;Adresse1;"
                                             "Adresse2;BP;CP;Ville;Pays;Tel1;Tel2;Fax1;Fax2;Url;"
                                             "Email\r\n"));
        // The grid of an empty directory is its header row alone.
        QCOMPARE(exportGrid({}, {}, true).size(), 1);
        // A disk that fills: the file of that name stays as it was.
        QList<TSocieteRec> many;
        // 20000 companies make a text large enough to reach the failing file's limit.
        for (int i = 1; i <= 20000; ++i)
            many.append(makeSociete(i, QStringLiteral("SOCIETE %1").arg(i)));
        const QByteArray before = readBytes(path);
        FailingSaveFile failing(path, 1 << 20);
        QVERIFY(!writeExportText(failing, many, {}, {}, &error));
        QVERIFY(!error.isEmpty());
        // The save file is never committed, so the earlier file of that name stays byte for byte.
        QCOMPARE(readBytes(path), before);
    }

    void exportGridRows()
    {
        TSocieteRec a = makeSociete(1, "ALPHA", "C");
        a.url = QStringLiteral("a.fr");
        TContactRec k1 = makeContact(1, 1, "Un"), k2 = makeContact(2, 1, "Deux"),
                    k3 = makeContact(3, 1, "Trois");
        const QList<QStringList> grid =
            exportGrid({a, makeSociete(2, "BETA", "S")}, {k1, k2, k3}, true);
        // Header, three rows for ALPHA's three contacts, one for BETA: 5 rows; 15 company cells
        // plus 7 contact cells make 22.
        QCOMPARE(grid.size(), 5);
        QCOMPARE(grid[0].size(), 22);
        // The grid's header labels differ from the text file's ("URL", "Tél_Contact" against
        // "Url", "Tel_Contact").
        QCOMPARE(grid[0][13], QStringLiteral("URL"));
        QCOMPARE(grid[0][18], QStringLiteral("Tél_Contact"));
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(grid[r].mid(0, 2), QStringList({"ALPHA", "Cabinet de recrutement"}));
            QCOMPARE(grid[r][13], QStringLiteral("a.fr"));
        }
        QCOMPARE(grid[3][16], QStringLiteral("Trois"));
        // A company without contacts has only its 15 company cells.
        QCOMPARE(grid[4].size(), 15); // no contact cells
        // Without contacts the grid is the first 15 cells of the same header and of ALPHA's first
        // row.
        QCOMPARE(exportGrid({a}, {k1}, false),
                 QList<QStringList>({grid[0].mid(0, 15), grid[1].mid(0, 15)}));
    }

    void roundTrip()
    {
        // A directory exported with its contacts comes back through the import.
        TSocieteRec a = makeSociete(10, "alpha \"vieux\" port", "I");
        a.adresse_a = QStringLiteral("3, rue Nationale");
        a.ville = QStringLiteral("Saint-Étienne");
        a.email = QStringLiteral("rh@alpha.fr");
        TSocieteRec b = makeSociete(11, "BETA", "C");
        TSocieteRec c = makeSociete(12, "GAMMA", "S");
        TContactRec k1 = makeContact(1, 10, "Dupont"), k2 = makeContact(2, 10, "Martin"),
                    k3 = makeContact(3, 11, "Dupont"), k4 = makeContact(4, 11, "Zoé");
        k1.civilite = QStringLiteral("Mlle");
        k2.civilite = QStringLiteral("Mme");
        k2.gsm = QStringLiteral("06 12");
        k3.civilite = k4.civilite = QStringLiteral("Mr");
        QTemporaryDir dir;
        QSaveFile out(dir.filePath("annuaire.csv"));
        QString error;
        // Exported with ',' as separator, so the comma in the address only survives if the
        // delimiters protect it.
        QVERIFY(writeExportText(out, {a, b, c}, {k1, k2, k3, k4}, {true, ',', '"'}, &error));

        Folder f;
        const ImportOutcome o =
            f.import(readBytes(dir.filePath("annuaire.csv")), allColumns(), u',', u'"');
        QVERIFY(o.result.ok);
        // Four contacts go out but three come back, since a contact name is imported only once.
        QCOMPARE(importSummary(o.counts),
                 QStringLiteral("3 sociétés ajoutées et 3 contacts ajoutés."));
        // Names upper-cased, the backslash the export put before the delimiter kept.
        QCOMPARE(f.companyNames(), QStringList({"ALPHA \\\"VIEUX\\\" PORT", "BETA", "GAMMA"}));
        const TSocieteRec& back = f.store.societes()[0];
        QCOMPARE(back.categorie.text(), QStringLiteral("I"));
        // The comma between the delimiters stays inside the address instead of splitting it.
        QCOMPARE(back.adresse_a.text(), QStringLiteral("3, rue Nationale"));
        QCOMPARE(back.ville.text(), QStringLiteral("Saint-Étienne"));
        QCOMPARE(back.email.text(), QStringLiteral("rh@alpha.fr"));
        QCOMPARE(f.store.societes()[1].categorie.text(), QStringLiteral("C"));
        // Dupont of BETA is the same name as Dupont of ALPHA: imported once.
        QCOMPARE(f.contactNames(), QStringList({"Dupont", "Martin", "Zoé"}));
        QCOMPARE(f.store.contacts()[0].civilite.text(), QStringLiteral("Mlle"));
        QCOMPARE(f.store.contacts()[1].gsm.text(), QStringLiteral("06 12"));
        // Zoé is linked to BETA, the second company created by the import.
        QCOMPARE(qint32(f.store.contacts()[2].id_societe), qint32(f.store.societes()[1].id));
        QVERIFY(f.tablesMatchFiles());
    }
};

// Builds a main function without a GUI that runs every private slot as a test.
QTEST_GUILESS_MAIN(TestImportRules)
#include "tst_importrules.moc"
