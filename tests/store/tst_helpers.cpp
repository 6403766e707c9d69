// Dates, day counts, accent folding, shortening, company look-ups, file
// heads and settings.
#include "common/fakemessages.h"
#include "common/testfiles.h"
#include "store/helpers.h"
#include "store/settings.h"

#include <QTemporaryDir>
#include <QtTest>

// Each slot drives one helper with fixed inputs and compares the result; the settings slots first
// call setRegistryFile so every read and write goes to a file inside a temporary folder.
class TestHelpers : public QObject
{
    Q_OBJECT
private slots:
    void displayDates()
    {
        QCOMPARE(SQL2Date("20260315"), QStringLiteral("15/03/2026"));
        QCOMPARE(SQL2Date(""), QString(""));
        // Text that is not eight characters long comes back unchanged, and empty text stays empty.
        QCOMPARE(SQL2Date("2026031"), QStringLiteral("2026031"));
        QCOMPARE(SQL2Date("abcdefgh"), QStringLiteral("gh/ef/abcd")); // no check of digits
    }

    void dateValuesAndDayCounts()
    {
        // Day 0 is 30/12/1899, so 31/12/1899 is day 1 and 1/1/1900 is day 2.
        QCOMPARE(SQL2DateTime("18991230"), 0.0);
        QCOMPARE(SQL2DateTime("19000101"), 2.0);
        QCOMPARE(SQL2DateTime("20260101"), 46023.0);
        QCOMPARE(CompteJours("20260101", "20260115"), 14);
        // The count is a distance, so swapping the two dates still gives 14.
        QCOMPARE(CompteJours("20260115", "20260101"), 14);
        // 2024 is a leap year, so 28 February to 1 March spans 29 February and gives 2, where 2025
        // gives 1.
        QCOMPARE(CompteJours("20240228", "20240301"), 2);
        QCOMPARE(CompteJours("20250228", "20250301"), 1);
        QCOMPARE(CompteJours("20260509", "20260509"), 0);
        Date d{};
        d = QStringLiteral("20260102");
        // One day after 1/1/2026, which is 46023 above.
        QCOMPARE(dateDays(d), qint64(46024));
    }

    void accentFolding()
    {
        QCOMPARE(SansAccents(QStringLiteral("Société Générale")),
                 QStringLiteral("Societe Generale"));
        // Accented capitals fold to plain lowercase letters, while unaccented capitals such as A
        // are left alone.
        QCOMPARE(SansAccents(QStringLiteral("ÇA")), QStringLiteral("cA"));
        QCOMPARE(SansAccents(QStringLiteral("àâäéèêëùûüôöîïç")), QStringLiteral("aaaeeeeuuuooiic"));
        QCOMPARE(SansAccents(QStringLiteral("ÉÈÊËÀÔÎÛ")), QStringLiteral("eeeeaoiu"));
        // Letters outside the folded set pass through as they are.
        QCOMPARE(SansAccents(QStringLiteral("ñúáœ")), QStringLiteral("ñúáœ"));
    }

    void cutToAWidth()
    {
        // Every character 7 pixels wide.
        auto width = [](const QString& s) { return int(s.size()) * 7; };
        QCOMPARE(cutToWidth("abcd", 29, width), QStringLiteral("abcd"));   // 29 - 28 >= 1
        QCOMPARE(cutToWidth("abcd", 28, width), QStringLiteral("abc...")); // must leave 1 pixel
        // "abc" is 21 pixels, leaving 1 of 22, while "abcd" at 28 does not fit; the dots are
        // appended without their own width being counted.
        QCOMPARE(cutToWidth("abcdefghij", 22, width), QStringLiteral("abc..."));
        // Even when not one character fits, the dots are still returned.
        QCOMPARE(cutToWidth("abcdefghij", 1, width), QStringLiteral("..."));
        // Uneven widths: the longest prefix that fits, as a scan from the end finds it.
        auto uneven = [](const QString& s) {
            int w = 0;
            for (QChar c : s)
                w += c == QLatin1Char('W') ? 15 : 4;
            return w;
        };
        const QString t = QStringLiteral("iiWWiiiiWiiWWWi");
        // The expected text is built separately, by growing the prefix from the front, for every
        // width from 1 to 119, so each point where a wide W moves the cut is compared.
        for (int max = 1; max < 120; ++max) {
            QString expected;
            int n = 0;
            while (n < t.size() && max - uneven(t.left(n + 1)) >= 1)
                ++n;
            expected = n == t.size() ? t : t.left(n) + QStringLiteral("...");
            QCOMPARE(cutToWidth(t, max, uneven), expected);
        }
    }

    void fileHeads()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("candidatures.dat");
        // No file yet gives an empty string, unlike the "null" of a file that exists but has no
        // readable head.
        QCOMPARE(LitEnteteFichier(p), QString());
        writeBytes(p, QByteArray());
        QCOMPARE(LitEnteteFichier(p), QStringLiteral("null"));
        // The first byte gives a length, and fewer characters follow it than it states.
        writeBytes(p, "\x04"
                      "cnd");
        QCOMPARE(LitEnteteFichier(p), QStringLiteral("null"));
        // A real record starts with its head, so the name of the record type is read back.
        writeBytes(p, recordBytes(makeCandidature(1, 1, "x")));
        QCOMPARE(LitEnteteFichier(p), QStringLiteral("cnd2"));
        writeBytes(p, QByteArray("\xC8"
                                 "abcdefgh",
                                 9)); // length above 6 counts as 6
        QCOMPARE(LitEnteteFichier(p), QStringLiteral("abcdef"));
    }

    void settings()
    {
        FakeMessages m;
        QStringList failures;
        QTemporaryDir dir;
        // For the rest of the slot every settings read and write goes to this file.
        setRegistryFile(dir.filePath("ORVALDIS.ini"));
        // Never written: the default of the table.
        QCOMPARE(settings::text(Setting::Tri, &failures), QStringLiteral("d"));
        QCOMPARE(settings::text(Setting::Relance, &failures), QStringLiteral("0"));
        QCOMPARE(settings::number(Setting::MaxIdContact, &failures), 0);
        QVERIFY(settings::set(Setting::Tri, "s", &failures));
        QVERIFY(settings::set(Setting::DefaultSource, QStringLiteral("Pôle emploi"), &failures));
        // Several settings can be written in one call; "x" is stored as text and only number()
        // turns it into 0.
        QVERIFY(settings::set({{Setting::MaxIdSociete, "12"}, {Setting::MaxIdContact, "x"}},
                              &failures));
        QCOMPARE(settings::text(Setting::Tri, &failures), QStringLiteral("s"));
        QCOMPARE(settings::text(Setting::DefaultSource, &failures), QStringLiteral("Pôle emploi"));
        QCOMPARE(settings::text(Setting::Sens, &failures), QString());
        QCOMPARE(settings::number(Setting::MaxIdSociete, &failures), 12);
        QCOMPARE(settings::number(Setting::MaxIdContact, &failures), 0); // not a number
        QVERIFY(failures.isEmpty());
        // The file keeps its group and names as it always has.
        const QByteArray bytes = readBytes(dir.filePath("ORVALDIS.ini"));
        QVERIFY2(bytes.startsWith("[SOFTWARE]\n") && bytes.contains("ORVALDIS\\tri=s\n") &&
                     bytes.contains("ORVALDIS\\MaxIdSociete=12\n"),
                 bytes.constData());
        // A settings file that cannot be used: both messages are given back,
        // nothing is read.
        setRegistryFile(dir.path());
        // A folder in place of the file: the read fails and gives the default, then the write
        // fails too, and each appends its message in that order.
        QCOMPARE(settings::text(Setting::Tri, &failures), QStringLiteral("d"));
        QVERIFY(!settings::set(Setting::Tri, "d", &failures));
        QCOMPARE(failures, QStringList({"Impossible de lire la base de registres",
                                        "Erreur lors de la mise à jour de la base de registres"}));
        // Without a list they go to standard error, never to a box.
        QTest::ignoreMessage(QtWarningMsg, "Impossible de lire la base de registres");
        QCOMPARE(settings::text(Setting::Sens), QString());
        QCOMPARE(m.count(), 0);
    }

    // A settings file with lines that cannot be read: what can be read is
    // used, the file is set aside once before the next write replaces it,
    // and the user is told once, with the file and its copy.
    void damagedSettingsAreKeptAsideAndToldOnce()
    {
        QStringList failures;
        QTemporaryDir dir;
        const QString ini = dir.filePath("ORVALDIS.ini");
        // The literal holds a NUL, so the length is given explicitly: every byte after the NUL is
        // kept and only the literal's final zero is dropped.
        const char raw[] = "[SOFTWARE]\nORVALDIS\\tri=s\n\0\xff\x13garbage\n";
        const QByteArray damaged(raw, sizeof raw - 1);
        writeBytes(ini, damaged);
        setRegistryFile(ini);
        QCOMPARE(settings::text(Setting::Tri, &failures), QStringLiteral("s"));
        QCOMPARE(settings::text(Setting::Sens, &failures), QString());
        // This first write after reading the damaged file is when the copy is made, before the
        // file is replaced.
        QVERIFY(settings::set(Setting::Sens, "desc", &failures));
        QCOMPARE(settings::text(Setting::Sens, &failures), QStringLiteral("desc"));
        QCOMPARE(settings::text(Setting::Tri, &failures), QStringLiteral("s"));
        // Four reads and a write still leave a single message, so the damage is reported once.
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures[0].startsWith(QStringLiteral("Le fichier de réglages ") + ini +
                                        QStringLiteral(" est endommagé")),
                 qPrintable(failures[0]));
        const QStringList copies =
            QDir(dir.filePath("backup")).entryList({"ORVALDIS-endommagé-*.ini"}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QVERIFY(failures[0].contains(copies[0]));
        // The copy holds the damaged bytes exactly, NUL included.
        QCOMPARE(readBytes(dir.filePath("backup/" + copies[0])), damaged);
    }
};

// Runs the slots with a QCoreApplication, with no window system needed.
QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
