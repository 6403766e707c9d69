// Record layouts and the Windows-1252 texts they hold.
#include "store/lettercodes.h"
#include "store/records.h"

#include <QtTest>

// Checks the fixed byte layout of the records through raw offsets, so a change to the size or
// order of any field shows up here.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void textsAreCutToTheirMaximum()
    {
        TSocieteRec s{};
        // nom holds at most 50 characters, so the 10 extra ones are dropped on assignment rather
        // than refused.
        s.nom = QString(60, QLatin1Char('A'));
        QCOMPARE(s.nom.text(), QString(50, QLatin1Char('A')));
        TCandidatureRec c{};
        c.intitule = QString(300, QLatin1Char('x'));
        QCOMPARE(c.intitule.length(), 255);
        // Offset 7 is the length byte of intitule, just after the 7-byte version tag, and it stops
        // at 255.
        QCOMPARE(int(reinterpret_cast<unsigned char*>(&c)[7]), 255);
    }

    void storedBytesAreWindows1252()
    {
        TContactRec r{};
        r.nom = QStringLiteral("Gaëlle Lefèvre – RH €");
        const auto* b = reinterpret_cast<const unsigned char*>(&r);
        // Each of the 21 characters takes one byte, even the en dash and the euro sign, which lie
        // outside Latin-1, so character i sits at offset 8 + i.
        QCOMPARE(int(b[7]), 21);
        QCOMPARE(int(b[8 + 2]), 0xEB);  // ë
        QCOMPARE(int(b[8 + 15]), 0x96); // en dash
        QCOMPARE(int(b[8 + 20]), 0x80); // euro sign
        QCOMPARE(r.nom.text(), QStringLiteral("Gaëlle Lefèvre – RH €"));
    }

    void readersTakeOnlyTheLengthByte()
    {
        TFavoriRec f;
        // Filling with 'Z' first shows that the bytes past the length are never read.
        std::memset(&f, 'Z', sizeof f);
        f.nom.len = 3;
        std::memcpy(f.nom.chars, "abc", 3);
        QCOMPARE(f.nom.text(), QStringLiteral("abc"));
        // A length byte above the maximum of the field reads as the maximum.
        TSocieteRec s;
        std::memset(&s, 'k', sizeof s);
        s.cp.len = 200;
        // cp holds at most six characters, so a length of 200 reads as six 'k'.
        QCOMPARE(s.cp.text(), QStringLiteral("kkkkkk"));
    }

    void clearingAFieldLeavesOnlyZeros()
    {
        // Under the sanitizers, clearing once copied from no address at all.
        TContactRec c;
        std::memset(&c, 'k', sizeof c);
        c.nom.clear();
        QCOMPARE(int(c.nom.len), 0);
        QCOMPARE(c.nom.text(), QString());
        // clear zeroes all 50 character bytes as well as the length, so no old text is left
        // behind.
        QCOMPARE(QByteArray(c.nom.chars, 50), QByteArray(50, '\0'));
        QCOMPARE(c.fonction.text(), QString(50, QLatin1Char('k'))); // the next field is untouched
    }

    void writingZeroesTailsAndPadsAndSetsTheTag()
    {
        TCandidatureRec c;
        // With 0x5A in every byte, any byte that prepareForWrite does not reset stands out.
        std::memset(&c, 0x5A, sizeof c);
        c.intitule.len = 4;
        c.source.len = 250; // damaged
        c.terminee = 7;
        prepareForWrite(c);
        const auto* b = reinterpret_cast<const unsigned char*>(&c);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(b), 7), QByteArray("\x04"
                                                                             "cnd2\0\0",
                                                                             7));
        // The characters of intitule fill offsets 8 to 262, so with a length of 4 everything from
        // 12 onward must be zero.
        for (int i = 7 + 1 + 4; i < 263; ++i)
            QCOMPARE(int(b[i]), 0);
        // A length above the maximum of source, which is 20, is cut back to 20.
        QCOMPARE(c.source.length(), 20);
        // Bytes 329 to 331 and the last two bytes of the 1644-byte record must be zero after
        // preparation, whatever they held before.
        QCOMPARE(int(b[329]) | b[330] | b[331], 0);
        QCOMPARE(int(b[1642]) | b[1643], 0);
        // Any nonzero flag is stored as 1.
        QCOMPARE(int(c.terminee), 1);

        TSocieteRec s;
        std::memset(&s, 1, sizeof s);
        prepareForWrite(s);
        QVERIFY(s.version.equals("soc1"));
        const auto* sb = reinterpret_cast<const unsigned char*>(&s);
        // In the 604-byte company record these five bytes are zeroed in the same way.
        QCOMPARE(int(sb[593]) | sb[594] | sb[595] | sb[602] | sb[603], 0);
        TContactRec k{};
        prepareForWrite(k);
        QVERIFY(k.version.equals("cnt1"));
    }

    void liveByte()
    {
        TCandidatureRec c = newCandidature();
        // A new application is not live until intitule has text; for a favourite only nom counts,
        // so a url alone does not make it live.
        QVERIFY(!isLive(c));
        c.intitule = QStringLiteral("Comptable");
        QVERIFY(isLive(c));
        TFavoriRec f{};
        f.url = QStringLiteral("https://exemple.fr");
        QVERIFY(!isLive(f));
        f.nom = QStringLiteral("x");
        QVERIFY(isLive(f));
    }

    void categoryLetters()
    {
        Letter l{};
        QVERIFY(!categoryOf(l));
        l = QStringLiteral("s"); // the letters are capitals
        QVERIFY(!categoryOf(l));
        l = QStringLiteral("I");
        QCOMPARE(wordText(*categoryOf(l)), QStringLiteral("Intérim"));
        l.len = 4; // a damaged length reads as the one letter
        // categoryOf also takes a plain char, and both forms must agree.
        QCOMPARE(categoryOf(l), categoryOf('I'));
        QVERIFY(!categoryOf('X'));
    }

    void newApplicationDefaults()
    {
        const TCandidatureRec c = newCandidature();
        // A new application starts with type R, method I, no contact, empty dates and both flags
        // clear.
        QCOMPARE(c.type.text(), QStringLiteral("R"));
        QCOMPARE(c.methode.text(), QStringLiteral("I"));
        QCOMPARE(qint32(c.id_contact), 0);
        QVERIFY(c.cv.isEmpty() && c.date_rdv.isEmpty() && c.alerte.isEmpty());
        QVERIFY(!c.terminee && !c.marqueur);
    }

    void intsAreLittleEndian()
    {
        TContactRec k{};
        k.id = 0x01020304;
        k.id_societe = -2;
        const auto* b = reinterpret_cast<const unsigned char*>(&k);
        // id occupies offsets 228 to 231 with its lowest byte first.
        QCOMPARE(int(b[228]), 4);
        QCOMPARE(int(b[231]), 1);
        // -2 is 0xFFFFFFFE, so its first byte is 0xFE and its last 0xFF.
        QCOMPARE(int(b[232]), 0xFE);
        QCOMPARE(int(b[235]), 0xFF);
    }

    void codecRoundTripsEveryByte()
    {
        QByteArray all(256, 0);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = cp1252::decode(all);
        bool lossless = false;
        // Every one of the 256 byte values must survive decode then encode, and the round trip
        // must be reported as lossless.
        QCOMPARE(cp1252::encode(text, &lossless), all);
        QVERIFY(lossless);
        QVERIFY(!cp1252::canEncode(QStringLiteral("日本")));
        // A character that Windows-1252 cannot hold becomes '?' and clears the lossless flag.
        QCOMPARE(cp1252::encode(QStringLiteral("a日"), &lossless), QByteArray("a?"));
        QVERIFY(!lossless);
    }

    // A refused text names its field (the first one at fault) and the
    // characters it cannot hold, each once, five at most.
    void unstorableTextsNameTheirField()
    {
        // É and ü exist in Windows-1252, so no field is refused and the result is empty.
        QCOMPARE(cp1252::unstorableText({{"Nom", "Émile"}, {"Ville", "Zürich"}}), QString());
        // Ville is the first field at fault, so Pays is never named; the repeated 東 and 京 are
        // listed once, and the space is not listed.
        QCOMPARE(cp1252::unstorableText({{"Nom", "Émile"},
                                         {"Ville", QStringLiteral("東京 東京")},
                                         {"Pays", QStringLiteral("日本")}}),
                 QStringLiteral("Le champ « Ville » contient des caractères que le programme ne "
                                "peut pas enregistrer : 東 京\rRemplacez-les, puis recommencez."));
        // Six characters cannot be stored, so the first five are listed and an ellipsis stands for
        // the rest.
        QCOMPARE(cp1252::unencodableCharacters(QStringLiteral("a一二三四五六b")),
                 QStringLiteral("一 二 三 四 五 …"));
        // Beyond the 16 bits of one code unit, still one character.
        QCOMPARE(cp1252::unencodableCharacters(QStringLiteral("x😀y")), QStringLiteral("😀"));
    }
};

QTEST_APPLESS_MAIN(TestRecords)
#include "tst_records.moc"
