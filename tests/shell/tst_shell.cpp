// Start-up, frame, main window and shutdown, on a program folder made for
// each test with the real language modules.
#include "applications/applicationspage.h"
#include "common/fakemessages.h"
#include "common/testfiles.h"
#include "directory/directorypage.h"
#include "platform/panels.h"
#include "platform/shellopen.h"
#include "shell/browserloader.h"
#include "shell/formgeneral.h"
#include "shell/langmodule.h"
#include "shell/mdiparent.h"
#include "shell/singleinstance.h"
#include "shell/version.h"
#include "store/settings.h"
#include "store/textids.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A program folder: Lang/ with the built modules, settings beside them.
struct ProgramFolder {
    // Removed with all its contents when the ProgramFolder is destroyed.
    QTemporaryDir dir;
    // With false there is no Lang folder at all, which the missing-module test needs.
    explicit ProgramFolder(bool withModules = true)
    {
        if (withModules) {
            QDir(dir.path()).mkdir("Lang");
            // Copies the modules produced by the build into Lang/.
            for (const char* m : {"Francais.so", "English.so"})
                QFile::copy(QStringLiteral(LANG_DIR "/") + m,
                            dir.filePath(QStringLiteral("Lang/") + m));
        }
        // Settings go to this folder's own INI file; the settings::set calls in the tests must
        // come after this.
        setRegistryFile(dir.filePath("ORVALDIS.ini"));
    }
    QString path() const { return dir.path(); }
};

// Starts the frame and the main window and waits for the loading to end.
bool start(TMDIParent& frame)
{
    // createMainWindow is not called when FormCreate fails. False on either failure, or when
    // loaded does not arrive within ten seconds.
    if (!frame.FormCreate() || !frame.createMainWindow()) return false;
    // The spy is made after createMainWindow has returned, on the general form that it made.
    QSignalSpy loaded(frame.formGeneral(), &TFormGeneral::loaded);
    return loaded.wait(10000);
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void versionTexts()
    {
        // Keeps the first three parts; "2.1", with fewer parts, comes back whole.
        QCOMPARE(RaccourciVersion("2.1.3.5"), QStringLiteral("2.1.3"));
        QCOMPARE(RaccourciVersion("2.1"), QStringLiteral("2.1"));
        QCOMPARE(VersionLabel("2.1.3.5"), QStringLiteral("v.2.1.3 (Build 5)"));
        // The file version must have four parts, three dots.
        QCOMPARE(FileVersion().count(QLatin1Char('.')), 3);
    }

    void sizeRule()
    {
        // At 1280x1024 the inner size is 1020x720 and the frame is not maximised. A width of 1024
        // or a height of 768, as below, gives 800x600 maximised.
        const auto big = TMDIParent::frameSizeFor(QSize(1280, 1024));
        QCOMPARE(big.inner, QSize(1020, 720));
        QVERIFY(!big.maximised);
        for (QSize s : {QSize(1024, 768), QSize(1280, 768), QSize(1024, 900)}) {
            const auto small = TMDIParent::frameSizeFor(s);
            QCOMPARE(small.inner, QSize(800, 600));
            QVERIFY(small.maximised);
        }
    }

    void frameAndPagesInFrench()
    {
        ProgramFolder folder;
        // Made before the frame so anything shown during start-up is recorded; a count of 0 means
        // a clean start.
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(start(frame));
        QCOMPARE(m.count(), 0);
        QCOMPARE(frame.language().name(), QStringLiteral("Francais"));
        // The title joins the shortened version and the language module's text 50.
        QCOMPARE(frame.windowTitle(), QStringLiteral("ORVALDIS ") +
                                          RaccourciVersion(FileVersion()) + QStringLiteral(" :: ") +
                                          frame.language().text(50) + QStringLiteral(" ::"));
        const QList<QAction*> menus = frame.menuBar()->actions();
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus[0]->text(), QStringLiteral("&Fichier"));
        QCOMPARE(menus[1]->text(), QStringLiteral("&Affichage"));
        QCOMPARE(menus[2]->text(), QStringLiteral("&Options"));
        QCOMPARE(menus[3]->text(), QStringLiteral("A&ide"));
        QCOMPARE(frame.MenuTri[1]->text(), QStringLiteral("T&ri par société"));
        QCOMPARE(frame.MenuDecroissant->text(), QStringLiteral("Or&dre décroissant"));
        QCOMPARE(frame.MenuAffichage->actions().size(), SortOrderCount + 3); // separator, 2 orders

        TFormGeneral* f = frame.formGeneral();
        // Three tabs, and the applications page is the current one after start.
        QCOMPARE(f->Tabulations->count(), 3);
        QCOMPARE(f->Tabulations->tabText(TFormGeneral::PageCandidatures),
                 QStringLiteral("Candidatures"));
        QCOMPARE(f->Tabulations->tabText(TFormGeneral::PageAnnuaire), QStringLiteral("Annuaire"));
        QCOMPARE(f->Tabulations->tabText(TFormGeneral::PageNavigateur),
                 QStringLiteral("Navigateur"));
        QCOMPARE(f->Tabulations->currentIndex(), int(TFormGeneral::PageCandidatures));
        QCOMPARE(f->lien_QuitterApplication->caption(), QStringLiteral("Quitter le logiciel"));
        QCOMPARE(f->page()->Label_AlarmeOnly->caption(),
                 QStringLiteral("Voir les alarmes uniquement"));
        QCOMPARE(f->page()->Label_ShowHide->caption(), frame.language().text(210));
        // With no sort settings stored, the sort is "d" and the direction empty.
        QCOMPARE(f->state().Tri, QStringLiteral("d"));
        QCOMPARE(f->state().Sens, QString());
        // The wrapped question of the assistant has the room of its lines.
        frame.show();
        // Label heights come from the layout, so they are checked only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QLabel* question = f->page()->Label_ChoixCandidature;
        // The question wraps to more than one line at its width, and its height must hold all
        // those lines.
        QVERIFY(question->heightForWidth(question->width()) > question->fontMetrics().height());
        QVERIFY2(question->height() >= question->heightForWidth(question->width()),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(question->height())
                                .arg(question->heightForWidth(question->width()))));
        // Every page finds its own controls by name.
        QVERIFY(f->findChild<QWidget*>("StringGrid1"));
        QVERIFY(f->findChild<QWidget*>("Panel_Societes"));
        QVERIFY(f->findChild<QLabel*>("Titre_PanelAssistant"));
        // Data files and directories of a first start.
        for (const char* name : {"societes.dat", "contacts.dat", "candidatures.dat", "favoris.dat",
                                 "txt", "backup", "Import"})
            QVERIFY2(QFileInfo::exists(folder.dir.filePath(name)), name);
    }

    void applicationPanelFollowsThePages()
    {
        ProgramFolder folder;
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(start(frame));
        frame.show();
        TFormGeneral* f = frame.formGeneral();
        // The application panel sits 85 pixels below the bottom of the assistant panel, aligned
        // with it in x and width.
        QCOMPARE(f->Panel_Application->y(), f->page()->Panel_Assistant->height() + 85);
        QCOMPARE(f->Panel_Application->x(), f->page()->Panel_Assistant->mapTo(f, QPoint(0, 0)).x());
        QCOMPARE(f->Panel_Application->width(), f->page()->Panel_Assistant->width());
        QVERIFY(f->Panel_Application->isVisible());
        QVERIFY(frame.MenuAffichage->menuAction()->isVisible());
        f->Tabulations->setCurrentIndex(TFormGeneral::PageAnnuaire);
        // On the directory page the panel follows Panel_Societes instead, and the sort menu is
        // hidden.
        QCOMPARE(f->Panel_Application->y(), f->directory()->Panel_Societes->height() + 85);
        QVERIFY(f->Panel_Application->isVisible());
        QVERIFY(!frame.MenuAffichage->menuAction()->isVisible());
        // Without its module the browser page says why and stays empty;
        // with the module the build made, the page is there.
        browsermodule::setDirectory(folder.path());
        f->Tabulations->setCurrentIndex(TFormGeneral::PageNavigateur);
        QVERIFY(!f->Panel_Application->isVisible());
        QVERIFY(!f->navigateur());
        // Exactly one message, starting with the fixed French prefix followed by the reason.
        QCOMPARE(m.texts().size(), 1);
        QVERIFY2(m.texts().value(0).startsWith(
                     QStringLiteral("Le navigateur ne peut pas être ouvert : ")),
                 qPrintable(m.texts().value(0)));
        m.clear();
        f->Tabulations->setCurrentIndex(TFormGeneral::PageCandidatures);
        // The pointer changes while the applications page is current; the next change to the
        // browser page then loads the module.
        browsermodule::setDirectory(QStringLiteral(MODULES_DIR));
        f->Tabulations->setCurrentIndex(TFormGeneral::PageNavigateur);
        QCOMPARE(m.texts(), QStringList());
        QVERIFY(f->navigateur() && f->navigateur()->inherits("TNavigateur"));
        // The browser page may become visible only after further events, hence the retrying check.
        QTRY_VERIFY(f->navigateur()->isVisible());
        f->Tabulations->setCurrentIndex(TFormGeneral::PageCandidatures);
        QVERIFY(frame.MenuAffichage->menuAction()->isVisible());
        // The filter links end where the next begins, from the right.
        QCOMPARE(f->page()->Label_ShowHide->geometry().right() + 1,
                 f->page()->Label_ShowHide->parentWidget()->width());
        QCOMPARE(f->page()->Label_Separateur->geometry().right() + 1,
                 f->page()->Label_ShowHide->x());
        QCOMPARE(f->page()->Label_RelancesOnly->geometry().right() + 1,
                 f->page()->Label_Separateur2->x());
    }

    void loadingFillsTheTablesAndHidesTheProgressBar()
    {
        ProgramFolder folder;
        // One company with id 7; the three applications below refer to it.
        writeBytes(folder.dir.filePath("societes.dat"), recordBytes(makeSociete(7, "ACME")));
        QByteArray apps;
        for (int i = 1; i <= 3; ++i)
            apps += recordBytes(makeCandidature(i, 7, "Poste"));
        writeBytes(folder.dir.filePath("candidatures.dat"), apps);
        // Sort settings are stored before the frame exists, so start-up applies them.
        settings::set(Setting::Tri, "s");
        settings::set(Setting::Sens, "desc");
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(start(frame));
        TFormGeneral* f = frame.formGeneral();
        QCOMPARE(f->store().societes().size(), 1);
        QCOMPARE(f->store().candidatures().size(), 3);
        // The highest id read is 3.
        QCOMPARE(f->store().MaxIdCandidature, 3);
        QVERIFY(frame.ProgressBar1->isHidden());
        // With no delay stored, the status text has no follow-up count.
        QCOMPARE(frame.StatusBar1->text(),
                 QStringLiteral("3 candidatures en cours - 0 candidature terminée"));
        // The stored order is applied through the menus, which show it.
        QCOMPARE(f->state().Tri, QStringLiteral("s"));
        QCOMPARE(f->state().Sens, QStringLiteral("desc"));
        QVERIFY(frame.MenuTri[1]->isChecked() && !frame.MenuTri[0]->isChecked());
        QVERIFY(frame.MenuDecroissant->isChecked() && !frame.MenuCroissant->isChecked());
    }

    void unreadableFileIsReportedOnce()
    {
        ProgramFolder folder;
        // A directory named favoris.dat cannot be read as a file. Start-up still succeeds, with
        // one warning naming the file in quotes.
        QDir(folder.path()).mkdir("favoris.dat");
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(start(frame));
        QCOMPARE(m.count(), 1);
        QCOMPARE(m.shown[0].kind, msg::Kind::Warning);
        QVERIFY(m.shown[0].text.contains("\"favoris.dat\""));
    }

    void closingIsRefusedWhileAFileIsWritten()
    {
        ProgramFolder folder;
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(start(frame));
        frame.show();
        // While Occupe is set, closing is refused with an information message and the frame stays
        // visible; once it is cleared, close succeeds and the loader is gone.
        frame.formGeneral()->store().Occupe = true;
        QVERIFY(!frame.close());
        QVERIFY(frame.isVisible());
        QCOMPARE(
            m.texts(),
            QStringList("Veuillez attendre la fin du traitement avant de fermer l'application"));
        QCOMPARE(m.shown[0].kind, msg::Kind::Information);
        frame.formGeneral()->store().Occupe = false;
        QVERIFY(frame.close());
        QVERIFY(frame.formGeneral()->loader() == nullptr);
    }

    void closingDuringTheLoadingStopsTheLoader()
    {
        ProgramFolder folder;
        QByteArray apps;
        // 20000 records, so loading is still running when close is called; start() is not used
        // because it would wait for the end.
        for (int i = 1; i <= 20000; ++i)
            apps += recordBytes(makeCandidature(i, 1, "P"));
        writeBytes(folder.dir.filePath("candidatures.dat"), apps);
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(frame.FormCreate() && frame.createMainWindow());
        frame.show();
        QVERIFY(frame.close()); // must not hang on the loader waiting for this thread
        QVERIFY(frame.formGeneral()->loader() == nullptr);
    }

    void languageChoice()
    {
        ProgramFolder folder;
        // A known name gives its module. An unknown name, an empty name or one with a path part
        // all give Francais.so, so the path part is not followed.
        QCOMPARE(QFileInfo(LanguageModule::choose(folder.path(), "English")).fileName(),
                 QStringLiteral("English.so"));
        QCOMPARE(QFileInfo(LanguageModule::choose(folder.path(), "Klingon")).fileName(),
                 QStringLiteral("Francais.so"));
        QCOMPARE(QFileInfo(LanguageModule::choose(folder.path(), "")).fileName(),
                 QStringLiteral("Francais.so"));
        QCOMPARE(QFileInfo(LanguageModule::choose(folder.path(), "../Lang/English")).fileName(),
                 QStringLiteral("Francais.so"));
        // Module names come back without their extension and are sorted here because their order
        // is not fixed.
        QStringList langs = availableLanguages(folder.path());
        langs.sort();
        QCOMPARE(langs, QStringList({"English", "Francais"}));

        // English is stored before the frame, so start-up loads it, and the directory tab takes
        // its text from that module instead of the French "Annuaire".
        settings::set(Setting::Lang, "English");
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(start(frame));
        QCOMPARE(frame.language().name(), QStringLiteral("English"));
        QCOMPARE(frame.formGeneral()->Tabulations->tabText(TFormGeneral::PageAnnuaire),
                 frame.language().text(int(TextId::Directory)));
        QVERIFY(frame.formGeneral()->Tabulations->tabText(TFormGeneral::PageAnnuaire) !=
                QStringLiteral("Annuaire"));
    }

    void missingLanguageModuleEndsTheProgram()
    {
        // Without a Lang folder FormCreate fails with two messages, the first of plain kind.
        ProgramFolder folder(false);
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(!frame.FormCreate());
        QCOMPARE(m.texts(),
                 QStringList({"Erreur au chargement de la DLL de langue",
                              "Erreur lors du chargement. Veuillez réinstaller le produit"}));
        QCOMPARE(m.shown[0].kind, msg::Kind::Plain);

        // A library that is not a language module: only the second message.
        QDir(folder.path()).mkdir("Lang");
        // The zlib library stands where the French module should be; it loads as a library but is
        // not a language module, so only the second message appears.
        QVERIFY(QFile::copy(QStringLiteral(ZLIB_PATH), folder.dir.filePath("Lang/Francais.so")));
        m.clear();
        TMDIParent again(folder.path());
        QVERIFY(!again.FormCreate());
        QCOMPARE(m.texts(),
                 QStringList("Erreur lors du chargement. Veuillez réinstaller le produit"));
    }

    void newerDataFilesEndTheProgramBeforeTheWindowIsUsed()
    {
        ProgramFolder folder;
        TCandidatureRec c = makeCandidature(1, 1, "x");
        // Gives the record the version tag "cnd3". FormCreate still succeeds, but createMainWindow
        // refuses the data with a single message.
        c.version.setBytes("cnd3", 4);
        writeBytes(folder.dir.filePath("candidatures.dat"), recordBytes(c));
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(frame.FormCreate());
        QVERIFY(!frame.createMainWindow());
        QCOMPARE(m.count(), 1);
        QVERIFY(m.shown[0].text.startsWith(
            "Les fichiers de données ont été créés avec une version plus récente"));
    }

    void secondCopyAsksTheFirstToComeToTheFront()
    {
        // The process id in the path keeps two test runs started at the same time apart.
        const QString exe =
            QStringLiteral("/opt/test/orvaldis-%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(exe);
        QVERIFY(first.acquire());
        SingleInstance second(exe);
        // A second instance on the same path cannot acquire while the first holds it.
        QVERIFY(!second.acquire());
        SingleInstance elsewhere(exe + QStringLiteral("-copy"));
        QVERIFY(elsewhere.acquire()); // another executable path is another program
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        second.activateRunning();
        // wait only sees an emission after it starts, so count() == 1 covers a request already
        // delivered by activateRunning.
        QVERIFY(asked.wait(3000) || asked.count() == 1);
    }

    void f1OpensTheHelpBesideTheProgram()
    {
        ProgramFolder folder;
        // The help page lives in Help/ beside the program. F1 opens it by its full path through
        // the execute-file hook.
        QDir(folder.path()).mkdir("Help");
        writeBytes(folder.dir.filePath("Help/ORVALDIS.html"), "<html></html>");
        FakeMessages m;
        TMDIParent frame(folder.path());
        QVERIFY(start(frame));
        frame.show();
        // The frame must be the active window for the key press to reach it.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QStringList opened;
        setExecuteFileHook([&](const QString& t) { opened.append(t); });
        QTest::keyClick(&frame, Qt::Key_F1);
        setExecuteFileHook({});
        QCOMPARE(opened, QStringList(folder.dir.filePath("Help/ORVALDIS.html")));
    }

    void linkLabelsUnderlineUnderTheMouse()
    {
        // "&" and "<b>" in the caption are escaped in the label's rich text, and there is no
        // underline until the mouse enters.
        LinkLabel link("lien_test", "Société & fils <b>");
        QVERIFY(link.text().contains("Société &amp; fils &lt;b&gt;"));
        QVERIFY(!link.text().contains("<u>"));
        // Entering adds the underline and leaving removes it.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&link, &enter);
        QVERIFY(link.text().contains("<u>"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&link, &leave);
        QVERIFY(!link.text().contains("<u>"));
        QSignalSpy clicked(&link, &LinkLabel::clicked);
        // The label is resized so (5, 5) lies inside it. A click emits clicked once, and once
        // disabled a click emits nothing.
        link.resize(100, 20);
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        link.setEnabled(false);
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
