// The variables of the application report, from real files.
#include "applications/documents.h"
#include "common/testfiles.h"
#include "reports/applicationreport.h"
#include "store/texts.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Checks the variable map that RapportCandidature builds for one application. A Folder sets up a
// temporary store with one company, one contact and application 7, and writes pasted texts as
// txt/<kind>_7.txt files beside it. Each test changes records or texts before calling vars, which
// fixes today's date so results repeat. initTestCase sets a text source that turns every text id
// into "T<id>", so labels show up as T212 and the like.
const QString CRLF = QStringLiteral("\r\n");
// A separator of 156 dashes, expected as the rule under each section heading of the memo.
const QString Rule = QString(156, QLatin1Char('-'));

struct Folder {
    QTemporaryDir dir;
    // The store is opened on dir's path, so dir must be declared first because members are built
    // in declaration order.
    Store store{dir.path()};
    Folder()
    {
        QDir(dir.path()).mkdir("txt");
        TSocieteRec s = makeSociete(1, "ACME");
        s.cp = QStringLiteral("69001");
        s.ville = QStringLiteral("Lyon");
        store.table<TSocieteRec>() = {s};
        store.table<TContactRec>() = {makeContact(4, 1, "Dupont")};
        store.table<TCandidatureRec>() = {makeCandidature(7, 1, "Comptable", "20260305")};
    }
    void text(const char* kind, const QByteArray& bytes)
    {
        // kind names the slot. For example, text("CV", ...) writes txt/CV_7.txt for application 7.
        writeBytes(dir.filePath(QStringLiteral("txt/%1_7.txt").arg(QLatin1String(kind))), bytes);
    }
    QMap<QString, QString> vars() const
    {
        // Reports application 7 as seen on 9 December 2026, with an empty third argument.
        return RapportCandidature(store, 7, {}, QDate(2026, 12, 9));
    }
};

} // namespace

class TestApplicationReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every text id becomes "T" followed by its number, so labels can be matched without the
        // real texts.
        setTextSource([](int id) { return QStringLiteral("T%1").arg(id); });
    }

    void withoutTextsTheMemoIsEmptyAndEverySlotSaysNon()
    {
        Folder f;
        const auto v = f.vars();
        QCOMPARE(v["Memo"], QString());
        for (const char* slot : {"Offre", "CV", "Lettre", "Accuse", "Suite"})
            QCOMPARE(v[slot], QStringLiteral("Non"));
        QCOMPARE(v["madate"], QStringLiteral("09/12/2026")); // today, not the application's date
        // The title is text 212 followed by the application's date, 20260305, shown as 05/03/2026.
        QCOMPARE(v["Titre"], QStringLiteral("T212 05/03/2026"));
        QCOMPARE(v["cpville"], QStringLiteral("69001 Lyon"));
        QCOMPARE(v["bp"], QString());
        // No contact linked: the six contact variables are empty.
        for (const char* k : {"Contact_nom", "Contact_fonction", "Contact_email", "Contact_tel",
                              "Contact_fax", "Contact_gsm"})
            QCOMPARE(v[k], QString());
    }

    void notesWithATabBecomeTheirSection()
    {
        Folder f;
        f.text("BN", "a\r\n\tb\r\n");
        // A notes file becomes a section made of two CRLFs, the heading, the rule, and then the
        // lines, with the tab turned into four spaces.
        QCOMPARE(f.vars()["Memo"],
                 CRLF + CRLF + "Bloc-Notes" + CRLF + Rule + CRLF + "a" + CRLF + "    b" + CRLF);
    }

    void pastedDocumentsComeInTheirOrderOnlyWhenTheSlotHoldsText()
    {
        Folder f;
        TCandidatureRec& c = f.store.table<TCandidatureRec>()[0];
        // Only slots marked MarqueurTexte count as pasted. The slot that holds a file path keeps
        // its text file out of the memo.
        pathField(c, DocSlot::Suite) = MarqueurTexte;
        pathField(c, DocSlot::CV) = MarqueurTexte;
        pathField(c, DocSlot::Lettre) = QStringLiteral("/home/moi/lettre.pdf");
        f.text("Suite", "Refus poli\r\n");
        f.text("CV", "Mon CV\r\n");
        f.text("Lettre", "ignorée\r\n");
        const auto v = f.vars();
        // CV comes before Suite in the memo even though Suite was marked and written first.
        QCOMPARE(v["Memo"], CRLF + CRLF + "CV envoyé pour cette candidature" + CRLF + Rule + CRLF +
                                "Mon CV" + CRLF + CRLF + CRLF + "Suite ou refus" + CRLF + Rule +
                                CRLF + "Refus poli" + CRLF);
        QCOMPARE(v["CV"], QStringLiteral("Oui"));
        QCOMPARE(v["Lettre"], QStringLiteral("Non")); // a file, not a pasted text
        QCOMPARE(v["Suite"], QStringLiteral("Oui"));
    }

    void telephoneFaxAndPostBox()
    {
        Folder f;
        TSocieteRec& s = f.store.table<TSocieteRec>()[0];
        s.telb = QStringLiteral("04 00 00 00 02");
        s.faxa = QStringLiteral("04 00 00 00 03");
        s.faxb = QStringLiteral("04 00 00 00 04");
        s.bp = QStringLiteral("123");
        const auto v = f.vars();
        // With no first number, tel still starts with the " / " separator. fax gets the label of
        // text 183 before both of its numbers.
        QCOMPARE(v["tel"], QStringLiteral(" / 04 00 00 00 02"));
        QCOMPARE(v["fax"], QStringLiteral("T183: 04 00 00 00 03 / 04 00 00 00 04"));
        QCOMPARE(v["bp"], QStringLiteral("BP 123"));
    }

    void aLinkedContactAndMissingRecordsNeverFail()
    {
        Folder f;
        // A linked contact gives "civilite nom". An id that no record has, whether for the contact
        // or the company, leaves those variables empty instead of failing.
        f.store.table<TCandidatureRec>()[0].id_contact = 4;
        f.store.table<TContactRec>()[0].civilite = QStringLiteral("Mr");
        QCOMPARE(f.vars()["Contact_nom"], QStringLiteral("Mr Dupont"));
        f.store.table<TCandidatureRec>()[0].id_contact = 99; // gone
        f.store.table<TCandidatureRec>()[0].id_societe = 42;
        const auto v = f.vars();
        QCOMPARE(v["Contact_nom"], QString());
        QCOMPARE(v["societe"], QString());
        QCOMPARE(v["Intitule"], QStringLiteral("Comptable"));
        // An application id that no record has gives an empty title.
        QCOMPARE(RapportCandidature(f.store, 12345, {}, QDate(2026, 1, 1))["Intitule"], QString());
    }

    void ofTwoApplicationsWithOneIdTheChosenOneIsReported()
    {
        Folder f;
        f.store.table<TCandidatureRec>().append(makeCandidature(7, 1, "Juriste", "20260306"));
        // The last argument picks which of the records sharing id 7 is reported, counting from 0
        // in table order.
        QCOMPARE(RapportCandidature(f.store, 7, {}, QDate(2026, 1, 1), 1)["Intitule"],
                 QStringLiteral("Juriste"));
        QCOMPARE(RapportCandidature(f.store, 7, {}, QDate(2026, 1, 1), 0)["Intitule"],
                 QStringLiteral("Comptable"));
    }
};

QTEST_GUILESS_MAIN(TestApplicationReport)
#include "tst_applicationreport.moc"
