// The built language modules, loaded as the program loads them: by path with
// QLibrary, then their GetTxt looked up by name. Texts are read back as the
// Windows-1252 bytes the program receives.

#include "store/textids.h"

#include <QByteArray>
#include <QLibrary>
#include <QList>
#include <QSet>
#include <QString>
#include <QTest>
#include <climits>
#include <tuple>

namespace
{

using GetTxtFunction = const char* (*)(int);

// Every id the program looks up.
QList<int> programIds()
{
    QList<int> ids;
    for (const TextId id : AllTextIds)
        ids << static_cast<int>(id);
    return ids;
}

// Windows-1252 decoding written out here rather than taken from the modules'
// own converter, so that a wrong table there cannot pass unnoticed.
QString fromCp1252(const QByteArray& bytes)
{
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    };
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += (byte >= 0x80 && byte <= 0x9F) ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

struct Module {
    QLibrary library;
    GetTxtFunction getTxt = nullptr;
};

} // namespace

class TestLangModules : public QObject
{
    Q_OBJECT

    Module french;
    Module english;

    Module& module(const QString& name) { return name == "Francais" ? french : english; }

    // The text of an id as the program would copy it.
    QByteArray text(const QString& name, int id)
    {
        const char* raw = module(name).getTxt(id);
        return raw ? QByteArray(raw) : QByteArray();
    }
    QByteArray text(const QString& name, TextId id) { return text(name, static_cast<int>(id)); }

    static void addModuleRows()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Francais") << QStringLiteral("Francais");
        QTest::newRow("English") << QStringLiteral("English");
    }

private slots:
    void initTestCase()
    {
        for (const QString name : {QStringLiteral("Francais"), QStringLiteral("English")}) {
            Module& m = module(name);
            m.library.setFileName(QStringLiteral(LANG_DIR "/") + name + QStringLiteral(".so"));
            QVERIFY2(m.library.load(), qPrintable(m.library.errorString()));
            m.getTxt = reinterpret_cast<GetTxtFunction>(m.library.resolve("GetTxt"));
            QVERIFY2(m.getTxt, qPrintable(name + ": GetTxt is not exported"));
        }
    }

    void cleanupTestCase()
    {
        french.library.unload();
        english.library.unload();
    }

    // A module gives a text for every id of the program and for no other
    // id, so both modules give the same ids.
    void textsAreGivenForProgramIdsOnly_data() { addModuleRows(); }
    void textsAreGivenForProgramIdsOnly()
    {
        QFETCH(QString, name);
        QCOMPARE(programIds().size(), 116);
        QList<int> probes = {INT_MIN, -1, INT_MAX};
        for (int id = 0; id <= 1000; ++id)
            probes << id;
        int given = 0;
        for (const int id : probes) {
            const char* raw = module(name).getTxt(id);
            QVERIFY2(raw != nullptr, qPrintable(QStringLiteral("id %1 gives null").arg(id)));
            const bool hasText = raw[0] != '\0';
            QVERIFY2(hasText == isTextId(id),
                     qPrintable(QStringLiteral("id %1 gives \"%2\"").arg(id).arg(fromCp1252(raw))));
            given += hasText;
        }
        QCOMPARE(given, int(TextIdCount));
    }

    // A few captions checked as the user reads them: the tabs of the main
    // window, a menu, the editor's buttons and groups, a filter link.
    void someTextsReadAsShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected");
        const QList<std::tuple<const char*, TextId, QString>> rows = {
            {"Francais", TextId::Applications, "Candidatures"},
            {"Francais", TextId::Directory, "Annuaire"},
            {"Francais", TextId::Browser, "Navigateur"},
            {"Francais", TextId::MenuFile, "&Fichier"},
            {"Francais", TextId::MenuSortByCompany, "T&ri par société"},
            {"Francais", TextId::MenuDescending, "Or&dre décroissant"},
            {"Francais", TextId::Add, "Ajout"},
            {"Francais", TextId::Modify, "Modif"},
            {"Francais", TextId::Remove, "Supprimer"},
            {"Francais", TextId::GroupCompanyFigures, "Quelques chiffres sur cette société"},
            {"Francais", TextId::NoReplyLinked, "Pas de suite liée"},
            {"Francais", TextId::ShowFollowUpsOnly, "Voir les candidatures à relancer uniquement"},
            {"English", TextId::Applications, "Applications"},
            {"English", TextId::MenuFile, "&File"},
            {"English", TextId::Remove, "Remove"},
        };
        for (const auto& [name, id, expected] : rows)
            QTest::addRow("%s %d", name, static_cast<int>(id))
                << QString::fromLatin1(name) << static_cast<int>(id) << expected;
    }
    void someTextsReadAsShown()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        QFETCH(QString, expected);
        QCOMPARE(fromCp1252(text(name, id)), expected);
    }

    // The appointment label reads like the window's own caption once a date
    // follows the prefix.
    void frenchAppointmentPrefixMatchesTheFormCaption()
    {
        QCOMPARE(fromCp1252(text("Francais", TextId::AppointmentSetOn)) +
                     QStringLiteral(" 00/00/0000"),
                 QStringLiteral("Rendez-vous fixé le 00/00/0000"));
    }

    void accentedLettersAreSingleBytes()
    {
        const QByteArray sortByCompany = text("Francais", TextId::MenuSortByCompany);
        QVERIFY(!sortByCompany.isEmpty());
        QCOMPARE(static_cast<unsigned char>(sortByCompany.back()), 0xE9);
        QCOMPARE(sortByCompany.size(), 16);
        QCOMPARE(static_cast<unsigned char>(text("Francais", TextId::PrintPreview).at(4)),
                 0xE7); // "Aperçu"
    }

    // The only control character a message may hold is the line break CR.
    void lineBreaksAreCarriageReturns_data() { addModuleRows(); }
    void lineBreaksAreCarriageReturns()
    {
        QFETCH(QString, name);
        for (const int id : programIds()) {
            for (const char c : text(name, id))
                QVERIFY2(static_cast<unsigned char>(c) >= 0x20 || c == '\r',
                         qPrintable(QStringLiteral("id %1 holds character %2")
                                        .arg(id)
                                        .arg(static_cast<int>(c))));
        }
        // The confirmation before deleting an application is two lines.
        QCOMPARE(text(name, TextId::DeleteApplicationQuestion).count('\r'), 1);
    }

    void menuCaptionsHaveOneAccelerator_data() { addModuleRows(); }
    void menuCaptionsHaveOneAccelerator()
    {
        QFETCH(QString, name);
        for (int id = static_cast<int>(TextId::MenuFile); id <= static_cast<int>(TextId::MenuAbout);
             ++id) {
            const QByteArray caption = text(name, id);
            QVERIFY2(caption.count('&') == 1,
                     qPrintable(QStringLiteral("id %1: %2").arg(id).arg(fromCp1252(caption))));
            QVERIFY2(!caption.endsWith('&'), qPrintable(QString::number(id)));
        }
    }

    // Two items of one menu with the same letter could not both be reached
    // from the keyboard.
    void acceleratorsAreDistinctWithinEachMenu_data() { addModuleRows(); }
    void acceleratorsAreDistinctWithinEachMenu()
    {
        QFETCH(QString, name);
        using T = TextId;
        const QList<QList<TextId>> menus = {
            {T::MenuFile, T::MenuView, T::MenuOptions, T::MenuHelp}, // the menu bar
            {T::MenuSortByDate, T::MenuSortByCompany, T::MenuSortByCategory, T::MenuSortByTitle,
             T::MenuSortByAppointment, T::MenuSortByStatus, T::MenuSortByMarker, T::MenuAscending,
             T::MenuDescending}, // "Affichage"
        };
        for (const QList<TextId>& menu : menus) {
            QSet<QChar> letters;
            for (const TextId id : menu) {
                const QString caption = fromCp1252(text(name, id));
                const int amp = caption.indexOf('&');
                QVERIFY(amp >= 0 && amp + 1 < caption.size());
                const QChar letter = caption.at(amp + 1).toLower();
                QVERIFY2(!letters.contains(letter),
                         qPrintable(QStringLiteral("id %1 repeats '%2'").arg(int(id)).arg(letter)));
                letters.insert(letter);
            }
        }
    }

    // Texts are pieces of messages: the program adds the spaces, the colons and
    // the final full stops itself.
    void textsFitTheirPlaceInMessages_data() { addModuleRows(); }
    void textsFitTheirPlaceInMessages()
    {
        QFETCH(QString, name);
        for (const int id : programIds()) {
            const QByteArray t = text(name, id);
            QVERIFY2(!t.startsWith(' ') && !t.endsWith(' '),
                     qPrintable(QStringLiteral("id %1 has an outer space").arg(id)));
        }
        using T = TextId;
        for (const T id : {T::FavouritesBackupFailed, T::FavouriteNotDeleted,
                           T::EnterApplicationTitle}) // followed by "."
            QVERIFY2(!text(name, id).endsWith('.'), qPrintable(QString::number(int(id))));
        for (const T id : {T::Phone, T::Fax, T::Reply, T::Replies, T::Interview, T::Interviews,
                           T::Rate, T::MeanResponseTime, T::FavouritesRewriteFailed}) // ": "
            QVERIFY2(!text(name, id).endsWith(':'), qPrintable(QString::number(int(id))));
        for (const T id :
             {T::DetachCvQuestion, T::DetachLetterQuestion, T::DetachAcknowledgementQuestion,
              T::DetachReplyQuestion, T::DetachOfferQuestion, T::DeleteApplicationQuestion,
              T::DeleteFavouriteQuestion}) // confirmations
            QVERIFY2(text(name, id).contains('?'), qPrintable(QString::number(int(id))));
    }

    // Texts chosen by a count or a state must change with it.
    void alternativeTextsDiffer_data() { addModuleRows(); }
    void alternativeTextsDiffer()
    {
        QFETCH(QString, name);
        using T = TextId;
        const QList<QList<TextId>> groups = {
            {T::Application, T::Applications},
            {T::Reply, T::Replies},
            {T::Interview, T::Interviews},
            {T::Day, T::Days},
            {T::Add, T::Modify},
            {T::ShowFinished, T::HideFinished, T::ShowAllApplications, T::ShowAlarmsOnly,
             T::ShowFollowUpsOnly},
        };
        for (const QList<TextId>& group : groups) {
            QSet<QByteArray> seen;
            for (const TextId id : group) {
                QVERIFY2(!seen.contains(text(name, id)), qPrintable(QString::number(int(id))));
                seen.insert(text(name, id));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestLangModules)
#include "tst_langmodules.moc"
