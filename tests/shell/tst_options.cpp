// The options dialog and the about box in a running program: what they show
// from the stored settings, what OK writes or refuses, the listing rebuilt on
// closing, and where the about box's links lead.
#include "applications/applicationspage.h"
#include "applications/listingmodel.h"
#include "applications/listingpage.h"
#include "common/fakemessages.h"
#include "common/testfiles.h"
#include "platform/dialogs.h"
#include "platform/mailsender.h"
#include "platform/panels.h"
#include "platform/pictures.h"
#include "platform/shellopen.h"
#include "shell/apropos.h"
#include "shell/formgeneral.h"
#include "shell/mdiparent.h"
#include "shell/personnalisation.h"
#include "shell/version.h"
#include "store/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace
{

// Formats the date `days` away from today as yyyyMMdd. With -40 it gives the date forty days back,
// so the applications below stay 40 and 2 days old whatever day the test runs.
QString daysFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString("yyyyMMdd");
}

// The three settings a Program starts with: language, default source, then follow-up delay. A null
// QString leaves that setting unwritten, and the tests rely on that to tell "never stored" from
// "stored".
struct Settings {
    QString lang, defaultSource, relance;
};

// A program folder with both language modules, two applications whose
// sources fill the editor's list, and the given settings.
struct Program {
    // Holds the settings file, the language modules and the data files. It is declared first, so
    // it is destroyed last, after the frame below has been closed and destroyed.
    QTemporaryDir dir;
    // Records what the program shows. The constructor clears it once loading has ended, so a test
    // sees only the messages its own actions cause.
    FakeMessages messages;
    // Held through a pointer so it is built only after the folder, the settings and the data files
    // are all in place.
    std::unique_ptr<TMDIParent> frame;

    // The order matters: modules, settings and data files must exist before the frame is built,
    // and loading must have ended before any test opens a dialog.
    explicit Program(const Settings& settings)
    {
        // Copies both built modules into Lang/, where the dialog's language list and the language
        // choice look for them.
        QDir(dir.path()).mkdir("Lang");
        for (const char* m : {"Francais", "English"})
            QFile::copy(QStringLiteral(LANG_DIR "/") + m + ".so",
                        dir.filePath(QStringLiteral("Lang/") + m + ".so"));
        // Points the settings at an INI file inside this temporary folder. It must come before the
        // settings::set calls so they land in this Program's own file.
        setRegistryFile(dir.filePath("ORVALDIS.ini"));
        if (!settings.lang.isNull()) settings::set(Setting::Lang, settings.lang);
        if (!settings.defaultSource.isNull())
            settings::set(Setting::DefaultSource, settings.defaultSource);
        if (!settings.relance.isNull()) settings::set(Setting::Relance, settings.relance);
        // Writes one company named ACME before the applications that follow.
        writeBytes(dir.filePath("societes.dat"), recordBytes(makeSociete(1, "ACME")));
        // One application old enough to be followed up, one recent.
        TCandidatureRec old = makeCandidature(1, 1, "Comptable", daysFromToday(-40));
        // The sources "APEC" and "Indeed" of these two applications are what later fill the
        // dialog's sources list.
        old.source = QStringLiteral("APEC");
        TCandidatureRec recent = makeCandidature(2, 1, "Juriste", daysFromToday(-2));
        recent.source = QStringLiteral("Indeed");
        writeBytes(dir.filePath("candidatures.dat"), recordBytes(old) + recordBytes(recent));
        // The frame is built on the temporary folder path, so it reads the settings and data files
        // made above.
        frame = std::make_unique<TMDIParent>(dir.path());
        frame->FormCreate();
        frame->createMainWindow();
        // The spy is made after createMainWindow and waits up to ten seconds for the general
        // form's loaded signal, so tests start on filled tables.
        QSignalSpy loaded(f(), &TFormGeneral::loaded);
        loaded.wait(10000);
        frame->show();
        // Drops whatever start-up showed, so counts checked in tests start from zero.
        messages.clear();
    }
    ~Program()
    {
        // Removes any hooks a test left set, so one that failed inside a hook does not act on the
        // next Program.
        dialogs::setExecHook({});
        setExecuteFileHook({});
        frame->close();
    }
    // The general form that the dialog, the listing and the state are all reached through.
    TFormGeneral* f() const { return frame->formGeneral(); }
    // The rows the listing model holds now. With the follow-up filter on and a 15-day delay this
    // is 1, only the 40-day-old application; with it off it is 2.
    int listedRows() const { return f()->listing()->model()->rowCount(); }
    // The raw settings file. Tests compare it before and after to prove a step wrote nothing.
    QByteArray settingsBytes() const { return readBytes(dir.filePath("ORVALDIS.ini")); }
    // True when the key exists at all under SOFTWARE/ORVALDIS. This tells a value written empty
    // from one never written, which reading the value alone would not.
    bool stored(const QString& name) const
    {
        return QSettings(dir.filePath("ORVALDIS.ini"), QSettings::IniFormat)
            .contains("SOFTWARE/ORVALDIS/" + name);
    }
};

// The controls of the options dialog, found as the user sees them.
struct Options {
    // A reference, so an Options must not outlive its dialog. It is only ever made inside the exec
    // hook while the dialog is shown.
    QDialog& d;
    explicit Options(QDialog& dialog) : d(dialog) {}
    // Looks a control up by object name and ends the whole run with qFatal if it is missing, so a
    // renamed control fails plainly instead of through a null pointer.
    template <class W> W* get(const char* name) const
    {
        W* w = d.findChild<W*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // The names are the dialog's own: Edit1 is the delay field, and Label1 and Label2 are the
    // labels enabled and disabled with it.
    QComboBox* langue() const { return get<QComboBox>("ComboBox1"); }
    QComboBox* sources() const { return get<QComboBox>("Sources"); }
    QCheckBox* relances() const { return get<QCheckBox>("Relances"); }
    QLineEdit* delai() const { return get<QLineEdit>("Edit1"); }
    QLabel* label1() const { return get<QLabel>("Label1"); }
    QLabel* label2() const { return get<QLabel>("Label2"); }
    // BitBtn1 is OK and BitBtn2 is Cancel. Both are clicked with the mouse so the dialog's own
    // click handling and checks run.
    void ok() const { QTest::mouseClick(get<QPushButton>("BitBtn1"), Qt::LeftButton); }
    void cancel() const { QTest::mouseClick(get<QPushButton>("BitBtn2"), Qt::LeftButton); }
    // Lists a combo box's entries in display order, so comparisons check the order as well as the
    // content.
    QStringList items(QComboBox* c) const
    {
        QStringList s;
        for (int i = 0; i < c->count(); ++i)
            s.append(c->itemText(i));
        return s;
    }
};

// Opens the options dialog; `user` acts on it while it is on screen.
int openOptions(Program& p, const std::function<void(Options&)>& user)
{
    // The hook takes the place of the dialog's modal loop. It shows the dialog, lets `user` act on
    // it, and returns the result openModal gets. Capturing by reference holds because the hook is
    // cleared before this function returns.
    dialogs::setExecHook([&](QDialog& d) {
        d.show();
        Options o(d);
        user(o);
        // An OK refused by a check leaves the dialog visible. Rejecting it here ends the call
        // instead of hanging, and the result is then Rejected.
        if (d.isVisible()) d.reject(); // left open by a failed check
        return d.result();
    });
    // personnalisation() hands back the same dialog on every call, so the result read below is
    // that of the showing just ended.
    p.f()->personnalisation()->openModal();
    // Cleared so any later dialog goes through its normal path.
    dialogs::setExecHook({});
    // Accepted when OK closed the dialog, Rejected after Cancel or a forced reject.
    return p.f()->personnalisation()->result();
}

// Counts only error messages whose text matches exactly. An information message with the same text
// is not counted.
int errorCount(const FakeMessages& m, const QString& text)
{
    int n = 0;
    for (const FakeMessages::Shown& s : m.shown)
        if (s.kind == msg::Kind::Error && s.text == text) ++n;
    return n;
}

// The refusal and restart texts, compared exactly with the French the program shows.
const QString kEmptyDelay =
    QStringLiteral("Veuillez renseigner le nombre de jours à prendre en compte pour les relances.");
const QString kZeroDelay = QStringLiteral("La valeur doit être supérieure à 0.");
const QString kRestart =
    QStringLiteral("Vous devez relancer ORVALDIS pour appliquer le changement de langue.");

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    // French is set as the default locale for the whole run, before any Program is made.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // ---- Showing the options ------------------------------------------------------

    void theDialogShowsTheStoredSettings()
    {
        // A delay of "15" means follow-ups on, so the check box should start checked and the field
        // filled.
        Program p({"English", "Indeed", "15"});
        QDialog* dialog = p.f()->personnalisation();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Options de personnalisation"));
        QVERIFY(dialog->isModal());
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(p.f()->personnalisation(), dialog); // made once, kept
        // Snapshot of the settings file, taken before the dialog is shown.
        const QByteArray before = p.settingsBytes();
        openOptions(p, [&](Options& o) {
            // Sorted before comparing, because the order in which the modules are found in the
            // folder is not fixed.
            QStringList modules = o.items(o.langue());
            modules.sort();
            QCOMPARE(modules, QStringList({"English", "Francais"}));
            QCOMPARE(o.langue()->currentText(), QStringLiteral("English"));
            QVERIFY(!o.langue()->isEditable() && !o.sources()->isEditable());
            // The two sources come from the two applications and are offered sorted.
            QCOMPARE(o.items(o.sources()), QStringList({"APEC", "Indeed"}));
            QCOMPARE(o.sources()->currentText(), QStringLiteral("Indeed"));
            QVERIFY(o.relances()->isChecked());
            QCOMPARE(o.delai()->text(), QStringLiteral("15"));
            QVERIFY(o.delai()->isEnabled() && o.label1()->isEnabled() && o.label2()->isEnabled());
            // The check box enables and disables the delay with its labels.
            o.relances()->click();
            QVERIFY(!o.delai()->isEnabled() && !o.label1()->isEnabled() &&
                    !o.label2()->isEnabled());
            o.relances()->click();
            QVERIFY(o.delai()->isEnabled() && o.label1()->isEnabled() && o.label2()->isEnabled());
            // Cancel after toggling the check box twice.
            o.cancel();
        });
        // Equal bytes prove that neither showing the dialog nor cancelling it wrote the settings.
        QCOMPARE(p.settingsBytes(), before); // cancel writes nothing
        QCOMPARE(p.messages.count(), 0);
    }

    void followUpsOffWhenTheDelayIsZeroOrMissing()
    {
        // A stored "0" and a delay never written must both show follow-ups off with an empty
        // field. The null QString leaves Relance unwritten.
        for (const QString& relance : {QStringLiteral("0"), QString()}) {
            Program p({"Francais", "APEC", relance});
            openOptions(p, [&](Options& o) {
                // The message names the case that failed, "0" or empty.
                QVERIFY2(!o.relances()->isChecked(), qPrintable(relance));
                QCOMPARE(o.delai()->text(), QString());
                QVERIFY(!o.delai()->isEnabled() && !o.label1()->isEnabled() &&
                        !o.label2()->isEnabled());
                // Checking it gives an empty field to fill in.
                o.relances()->click();
                QVERIFY(o.delai()->isEnabled());
                QCOMPARE(o.delai()->text(), QString());
                o.cancel();
            });
        }
    }

    void eachShowingStartsFromTheStoredSettings()
    {
        // Changes made and then cancelled in the first showing must not reappear in the second.
        Program p({"Francais", "APEC", "10"});
        openOptions(p, [&](Options& o) {
            o.relances()->click();
            // Index 1 is "Indeed", since the list is sorted.
            o.sources()->setCurrentIndex(1);
            o.cancel();
        });
        // Changed behind the dialog, as another copy of the settings would.
        settings::set(Setting::Relance, "20");
        openOptions(p, [&](Options& o) {
            QVERIFY(o.relances()->isChecked());
            QCOMPARE(o.delai()->text(), QStringLiteral("20"));
            QCOMPARE(o.sources()->currentText(), QStringLiteral("APEC"));
            // Each showing refills the list; it must replace the entries, not add to them.
            QCOMPARE(o.items(o.sources()), QStringList({"APEC", "Indeed"})); // not doubled
            o.cancel();
        });
    }

    // The sources offered are those the program knows, sorted: a source
    // joins them once, letter case counting.
    void theSourcesOfferedAreTheKnownSources()
    {
        Program p({"Francais", "APEC", "0"});
        ProgramState& state = p.f()->state();
        // addKnownSource is true only when the source is added. The exact same text and an empty
        // text are refused, while "apec" differs only by letter case and is accepted.
        QVERIFY(state.addKnownSource("Cadremploi"));
        QVERIFY(!state.addKnownSource("Cadremploi"));
        QVERIFY(!state.addKnownSource(QString()));
        QVERIFY(state.addKnownSource("apec"));
        openOptions(p, [&](Options& o) {
            // "apec" before "Cadremploi" shows the sort ignores letter case, with "APEC" kept
            // before "apec".
            QCOMPARE(o.items(o.sources()), QStringList({"APEC", "apec", "Cadremploi", "Indeed"}));
            o.cancel();
        });
    }

    // ---- The delay ----------------------------------------------------------------

    void theDelayFieldTakesTwoDigitsOnly()
    {
        // No default source is stored, and the delay starts at "5".
        Program p({"Francais", QString(), "5"});
        openOptions(p, [&](Options& o) {
            QLineEdit* e = o.delai();
            e->clear();
            // Only digits pass the field's filter: of "a1-b ,." just "1" remains, then "x2" adds
            // "2".
            QTest::keyClicks(e, "a1-b ,.");
            QCOMPARE(e->text(), QStringLiteral("1"));
            QTest::keyClicks(e, "x2");
            QCOMPARE(e->text(), QStringLiteral("12"));
            // A third digit is refused because the field holds at most two characters.
            QTest::keyClicks(e, "3");
            QCOMPARE(e->text(), QStringLiteral("12")); // two characters at most
            QTest::keyClick(e, Qt::Key_Backspace);
            QCOMPARE(e->text(), QStringLiteral("1"));
            QTest::keyClicks(e, "7");
            // OK stores the text as typed, "17".
            o.ok();
        });
        QCOMPARE(settings::text(Setting::Relance), QStringLiteral("17"));
    }

    void anEmptyOrZeroDelayIsRefused()
    {
        // Follow-ups start off, so clicking the check box gives an empty field.
        Program p({"Francais", "APEC", "0"});
        const QByteArray before = p.settingsBytes();
        bool stayedOpen = false;
        const int result = openOptions(p, [&](Options& o) {
            o.relances()->click();
            // OK on the empty field is refused with one error, focus goes back to the field, and
            // nothing is written.
            o.ok(); // nothing typed
            QCOMPARE(p.messages.texts(), QStringList(kEmptyDelay));
            QVERIFY(p.messages.shown[0].kind == msg::Kind::Error);
            QCOMPARE(o.d.focusWidget(), o.delai());
            QVERIFY(o.d.isVisible());
            QCOMPARE(p.settingsBytes(), before);

            p.messages.clear();
            // "00" passes the digit filter but is refused as zero, so the check is on the value,
            // not on the text being empty.
            QTest::keyClicks(o.delai(), "00");
            o.ok();
            QCOMPARE(p.messages.texts(), QStringList(kZeroDelay));
            QVERIFY(p.messages.shown[0].kind == msg::Kind::Error);
            QCOMPARE(o.d.focusWidget(), o.delai());
            QCOMPARE(p.settingsBytes(), before);

            p.messages.clear();
            o.delai()->clear();
            // A single "0" is refused too, and the dialog is still on screen afterwards.
            QTest::keyClicks(o.delai(), "0");
            o.ok();
            QCOMPARE(p.messages.texts(), QStringList(kZeroDelay));
            stayedOpen = o.d.isVisible();

            // The refused value is selected: what is typed next replaces it.
            p.messages.clear();
            // The refused "0" was selected, so typing "08" replaces it and gives "08", not "00"
            // cut to two characters. It is stored as typed, unnormalised.
            QTest::keyClicks(o.delai(), "08"); // eight days
            QCOMPARE(o.delai()->text(), QStringLiteral("08"));
            o.ok();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(p.messages.count(), 0);
        QCOMPARE(settings::text(Setting::Relance), QStringLiteral("08"));
        // The new delay is used by the listing at once.
        QVERIFY(p.f()->page()->Label_RelancesOnly->isVisible());
    }

    void turningFollowUpsOffStoresZeroAndShowsEverything()
    {
        Program p({"Francais", "APEC", "15"});
        // Turns on the follow-up filter. With 15 days only the 40-day-old application qualifies,
        // hence one row.
        p.f()->listing()->Label_RelancesOnlyClick();
        QVERIFY(p.f()->state().RelancesSeules);
        QCOMPARE(p.listedRows(), 1); // only the old one is to be followed up
        openOptions(p, [&](Options& o) {
            // Unchecking follow-ups before OK.
            o.relances()->click();
            o.ok();
        });
        // Off is stored as "0", not by removing the setting.
        QCOMPARE(settings::text(Setting::Relance), QStringLiteral("0"));
        // The filter is switched off with it, both rows return, the link hides, and its caption
        // goes back to the language module's text 217.
        QVERIFY(!p.f()->state().RelancesSeules);
        QCOMPARE(p.listedRows(), 2);
        QVERIFY(p.f()->page()->Label_RelancesOnly->isHidden());
        QCOMPARE(p.f()->page()->Label_RelancesOnly->caption(), p.frame->language().text(217));
        QCOMPARE(p.messages.count(), 0);
    }

    void closingRebuildsTheListingEvenOnCancel()
    {
        Program p({"Francais", "APEC", "0"});
        QVERIFY(p.f()->page()->Label_RelancesOnly->isHidden());
        // The delay is changed to 30 behind the dialog. Cancel writes nothing, yet closing
        // rebuilds the listing from the stored 30.
        settings::set(Setting::Relance, "30");
        const QByteArray before = p.settingsBytes();
        openOptions(p, [&](Options& o) { o.cancel(); });
        QCOMPARE(p.settingsBytes(), before);
        QVERIFY(p.f()->page()->Label_RelancesOnly->isVisible());
        // The status bar now counts one application to follow up: the 40-day-old one passes 30
        // days, the 2-day-old one does not.
        QCOMPARE(p.frame->StatusBar1->text(),
                 QStringLiteral("2 candidatures en cours - 0 candidature terminée - "
                                "1 candidature à relancer"));
    }

    // ---- Language -----------------------------------------------------------------

    void okWithoutChoosingALanguageLeavesItAlone()
    {
        // With no language stored, the language list opens with nothing selected.
        Program p({QString(), "APEC", "15"});
        openOptions(p, [&](Options& o) {
            QCOMPARE(o.langue()->currentIndex(), -1); // no setting, no selection
            o.ok();
        });
        // OK with no language selected writes no lang key, and the other two settings keep their
        // stored values.
        QVERIFY(!p.stored("lang"));
        QCOMPARE(p.messages.count(), 0);
        QCOMPARE(settings::text(Setting::Relance), QStringLiteral("15"));
        QCOMPARE(settings::text(Setting::DefaultSource), QStringLiteral("APEC"));
    }

    void choosingALanguageStoresItForTheNextStart()
    {
        // No default source is stored; the language starts as Francais.
        Program p({"Francais", QString(), "0"});
        QString chosen;
        openOptions(p, [&](Options& o) {
            QComboBox* c = o.langue();
            QCOMPARE(c->currentText(), QStringLiteral("Francais"));
            // Moves the selection to the other entry, down or up depending on where Francais is,
            // since module order is not fixed. With only two modules that entry is English.
            QTest::keyClick(c, c->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
            chosen = c->currentText();
            o.ok();
        });
        QCOMPARE(chosen, QStringLiteral("English"));
        QCOMPARE(settings::text(Setting::Lang), QStringLiteral("English"));
        // One information message, not an error, asks for a restart.
        QCOMPARE(p.messages.texts(), QStringList(kRestart));
        QVERIFY(p.messages.shown[0].kind == msg::Kind::Information);
        QCOMPARE(p.frame->language().name(), QStringLiteral("Francais")); // until the restart

        // Shown again, the choice is not a change until the user makes one.
        p.messages.clear();
        // Second showing: English is now preselected, and OK with it unchanged shows no message
        // and leaves the file bytes as they were.
        const QByteArray before = p.settingsBytes();
        openOptions(p, [&](Options& o) {
            QCOMPARE(o.langue()->currentText(), QStringLiteral("English"));
            o.ok();
        });
        QCOMPARE(p.messages.count(), 0);
        QCOMPARE(settings::text(Setting::Lang), QStringLiteral("English"));
        QCOMPARE(p.settingsBytes(), before); // the same values written again
    }

    void withoutModuleFilesTheListIsEmptyAndTheLanguageKept()
    {
        Program p({"English", "APEC", "0"});
        // The modules disappear before the dialog is first made.
        for (const char* m : {"Lang/Francais.so", "Lang/English.so"})
            QVERIFY(QFile::remove(p.dir.filePath(m)));
        openOptions(p, [&](Options& o) {
            QCOMPARE(o.langue()->count(), 0);
            QCOMPARE(o.langue()->currentText(), QString());
            // OK with an empty language list leaves the stored language as it was.
            o.ok();
        });
        QCOMPARE(settings::text(Setting::Lang), QStringLiteral("English"));
        QCOMPARE(p.messages.count(), 0);
    }

    // ---- Default source -----------------------------------------------------------

    void anUnknownDefaultSourceIsStoredEmpty()
    {
        // "Pôle Emploi" is not among the offered sources, so nothing is selected.
        Program p({"Francais", "Pôle Emploi", "0"});
        openOptions(p, [&](Options& o) {
            QCOMPARE(o.sources()->currentIndex(), -1);
            o.ok();
        });
        // OK writes the key with an empty value instead of keeping the unknown name; stored()
        // shows the key exists.
        QVERIFY(p.stored("DefaultSource"));
        QCOMPARE(settings::text(Setting::DefaultSource), QString());

        // An empty stored source also selects nothing; Indeed is then chosen through findText.
        openOptions(p, [&](Options& o) {
            QCOMPARE(o.sources()->currentIndex(), -1);
            o.sources()->setCurrentIndex(o.sources()->findText("Indeed"));
            o.ok();
        });
        QCOMPARE(settings::text(Setting::DefaultSource), QStringLiteral("Indeed"));
        QCOMPARE(p.messages.count(), 0);
    }

    void unwritableSettingsAreReportedAndTheDialogStillCloses()
    {
        Program p({"Francais", "APEC", "0"});
        // Something that is not a file stands where the settings were.
        QVERIFY(QFile::remove(p.dir.filePath("ORVALDIS.ini")));
        QVERIFY(QDir(p.dir.path()).mkdir("ORVALDIS.ini"));
        const int result = openOptions(p, [&](Options& o) {
            // Clears the message the read failure already caused, so only the write errors are
            // counted.
            p.messages.clear(); // the unreadable settings, already reported
            o.ok();
        });
        // A failed write does not keep the dialog open: OK still closes it as Accepted.
        QCOMPARE(result, int(QDialog::Accepted));
        // "Relance" and "DefaultSource" could not be written; "lang" was not touched.
        QCOMPARE(
            errorCount(p.messages,
                       QStringLiteral("Erreur lors de la mise à jour de la base de registres")),
            2);
    }

    // ---- About box ----------------------------------------------------------------

    void theAboutBoxShowsTheVersion()
    {
        // No default source or delay is stored; only the language is set.
        Program p({"Francais", QString(), QString()});
        TAboutBox* box = p.f()->aboutBox();
        // The same about box comes back on every call.
        QCOMPARE(p.f()->aboutBox(), box);
        QCOMPARE(box->windowTitle(), QStringLiteral("A propos"));
        QVERIFY(box->isModal());
        QCOMPARE(box->palette().color(QPalette::Window), QColor(Qt::white));
        const QStringList numbers = FileVersion().split('.');
        QCOMPARE(numbers.size(), 4);
        auto* version = box->findChild<QLabel*>("Version");
        QVERIFY(version);
        QCOMPARE(version->text(),
                 "v." + numbers.mid(0, 3).join('.') + " (Build " + numbers[3] + ")");
        auto* picture = box->findChild<QLabel*>("Image1");
        QVERIFY(picture);
        // Only the picture's size is compared with the product picture.
        QCOMPARE(picture->pixmap().size(), pictures::product().size());

        // BitBtn1 closes the about box as Accepted.
        dialogs::setExecHook([](QDialog& d) {
            d.show();
            QTest::mouseClick(d.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
            return d.result();
        });
        box->openModal();
        QCOMPARE(box->result(), int(QDialog::Accepted));
        QVERIFY(!box->isVisible());
    }

    void theAboutBoxLinks()
    {
        Program p({"Francais", QString(), QString()});
        QString program;
        QStringList args;
        // The runner takes the place of launching a process. It records the program and its
        // arguments and reports a finished process with exit code 0.
        p.f()->EnvoiMail().setRunner([&](const QString& prog, const QStringList& a) {
            program = prog;
            args = a;
            return mail::ProcessOutcome{mail::ProcessOutcome::Finished, 0};
        });
        QStringList opened;
        // Records the targets that would be opened, in order, instead of opening them.
        setExecuteFileHook([&](const QString& target) { opened.append(target); });
        // Something left in the sender by an earlier message is not sent again.
        p.f()->EnvoiMail().setTo({"ancien@exemple.fr"});
        p.f()->EnvoiMail().setAttachments({p.dir.filePath("societes.dat")});

        TAboutBox* box = p.f()->aboutBox();
        // A failing QVERIFY2 here returns from the lambda only, not from the test, so the
        // remaining clicks still run.
        auto click = [box](const char* name) {
            auto* link = box->findChild<LinkLabel*>(name);
            QVERIFY2(link, name);
            QTest::mouseClick(link, Qt::LeftButton);
        };
        // All three links are clicked while the box is shown, then it is accepted.
        dialogs::setExecHook([&](QDialog& d) {
            d.show();
            click("LienContact");
            click("LienSite");
            click("LienLogo");
            d.accept();
            return d.result();
        });
        box->openModal();
        dialogs::setExecHook({});

        // The contact link runs xdg-email with the mailto URL as its last argument, addressed to
        // the support address.
        QCOMPARE(program, QStringLiteral("xdg-email"));
        QVERIFY(!args.isEmpty());
        QVERIFY(!args.contains("--attach"));
        const QUrl mailto(args.last());
        QCOMPARE(mailto.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mailto.path(), TAboutBox::SupportAddress);
        QVERIFY(TAboutBox::SupportAddress.contains('@'));
        // The subject is "ORVALDIS " followed by the version label's text, decoded fully before
        // comparing.
        QCOMPARE(QUrlQuery(mailto).queryItemValue("subject", QUrl::FullyDecoded),
                 "ORVALDIS " + box->findChild<QLabel*>("Version")->text());
        // The site and logo links go through the execute-file hook in click order; the contact
        // link does not.
        QCOMPARE(opened, QStringList({TAboutBox::SiteAddress, TAboutBox::LogoAddress}));
        for (const QString& address : opened)
            QVERIFY(address.startsWith("https://"));
        QCOMPARE(p.messages.count(), 0);

        // The support address is shown to the user as well as linked.
        QVERIFY(box->findChild<LinkLabel*>("LienContact")
                    ->caption()
                    .contains(TAboutBox::SupportAddress));
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
