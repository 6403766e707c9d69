// The new-application wizard and the contact chooser of the editor: the
// record the wizard appends, its refusals, the pending page import, and the
// contact linked to the open application.
#include "applications/choixcontacts.h"
#include "applications/editorview.h"
#include "applications/fournisseurs.h"
#include "common/fixedclock.h"
#include "common/programfolder.h"
#include "directory/ajoutcontact.h"
#include "directory/ajoutfournisseur.h"
#include "store/dates.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// The five companies include ACME twice (ids 2 and 4), a lower-case "alpha" and an accented
// "Évian". The sorting and lookup tests depend on these names.
struct Program : ProgramFolder {
    explicit Program(const QList<TCandidatureRec>& apps, const QList<TContactRec>& contacts = {},
                     const QString& defaultSource = {})
        : ProgramFolder({makeSociete(1, "Delta"), makeSociete(2, "ACME"), makeSociete(3, "alpha"),
                         makeSociete(4, "ACME"), makeSociete(5, "Évian")},
                        contacts, apps, defaultSource)
    {
    }
    // The accessors find the widgets by object name, so renaming one in the form breaks these
    // tests.
    TFournisseurs* wizard() const { return f()->fournisseurs(); }
    TFormContacts* chooser() const { return f()->formContacts(); }
    QComboBox* companies() const { return child<QComboBox>(wizard(), "ComboBox1"); }
    QLineEdit* title() const { return child<QLineEdit>(wizard(), "intitule"); }
    QListWidget* contacts() const { return child<QListWidget>(chooser(), "ListBoxContacts"); }
    void valider() const { child<QPushButton>(wizard(), "BitBtn1")->click(); }
    void chooserOk() const { child<QPushButton>(chooser(), "BtListeOK")->click(); }
    // The wizard filled in as the user would.
    void fillWizard(const QString& company, const QString& text,
                    const QDate& day = QDate(2026, 3, 5))
    {
        // showWizard comes first, because it resets the fields (see
        // theWizardOpensOnTheSortedCompanies). The default day gives the date "20260305".
        wizard()->showWizard();
        companies()->setEditText(company);
        child<QDateEdit>(wizard(), "DateTimePicker1")->setDate(day);
        title()->setText(text);
    }
};

QStringList items(const QComboBox* c)
{
    QStringList s;
    for (int i = 0; i < c->count(); ++i)
        s.append(c->itemText(i));
    return s;
}

} // namespace

class TestWizard : public QObject
{
    Q_OBJECT
private slots:
    void theWizardOpensOnTheSortedCompanies()
    {
        Program p({});
        p.wizard()->showWizard();
        QVERIFY(p.wizard()->isVisible());
        QCOMPARE(p.wizard()->windowTitle(), QStringLiteral("Nouvelle candidature"));
        // Same-named companies both appear; accents and case do not change the order.
        QCOMPARE(items(p.companies()),
                 QStringList({"-- Votre choix --", "ACME", "ACME", "alpha", "Delta", "Évian"}));
        // Index 0 is the placeholder "-- Votre choix --", not a company.
        QCOMPARE(p.companies()->currentIndex(), 0);
        // No FixedClock is set here, so the picker starts on the real current date.
        QCOMPARE(child<QDateEdit>(p.wizard(), "DateTimePicker1")->date(), QDate::currentDate());
        QVERIFY(p.title()->text().isEmpty());
        // A company added meanwhile is listed and chosen.
        p.f()->store().table<TSocieteRec>().append(makeSociete(6, "Bêta"));
        // fillCompanies rebuilds the list and selects the name given. Bêta falls after the
        // placeholder, the two ACME and alpha, which puts it at index 4.
        p.wizard()->fillCompanies(QStringLiteral("Bêta"));
        QCOMPARE(p.companies()->currentIndex(), 4);
        QCOMPARE(p.companies()->currentText(), QStringLiteral("Bêta"));
        // "Nouvelle" opens the add-company dialog beside it.
        child<QPushButton>(p.wizard(), "BitBtn2")->click();
        QVERIFY(TFormGeneral::onScreen(p.f()->ajoutFournisseur()) && p.wizard()->isVisible());
    }

    // The date starts on the program's today and takes no date the records
    // cannot hold.
    void theDateStartsOnTodayWithinTheStoredRange()
    {
        // The picker starts on the fixed clock's day, not the system date.
        const FixedClock fixed(QDate(2031, 2, 1));
        Program p({});
        p.wizard()->showWizard();
        const QDateEdit* picker = child<QDateEdit>(p.wizard(), "DateTimePicker1");
        QCOMPARE(picker->date(), QDate(2031, 2, 1));
        QCOMPARE(picker->minimumDate(), kFirstStoredDate);
        QCOMPARE(picker->maximumDate(), kLastStoredDate);
    }

    // Reading the companies copies no table that the key-figures worker holds.
    void readingCopiesNoSharedTable()
    {
        // QList shares its data implicitly. If the store's lists still have the held copies'
        // constData, nothing wrote to them and they were not copied.
        Program p({makeCandidature(1, 1, "Comptable")});
        const Store& store = p.f()->store();
        const QList<TSocieteRec> held = store.societes();
        const QList<TCandidatureRec> heldApplications = store.candidatures();
        p.fillWizard("Inconnue", "Acheteur");
        // "Inconnue" is not a company, so the only message is the refusal.
        p.valider(); // refused: the company is looked for
        QCOMPARE(p.messages.count(), 1);
        p.f()->ajoutFournisseur()->showAdd();
        QCOMPARE(store.societes().constData(), held.constData());
        QCOMPARE(store.candidatures().constData(), heldApplications.constData());
    }

    void valideCreatesTheRecordAndOpensIt()
    {
        // The default source is longer than 20 characters. The new record keeps only its first 20.
        Program p({makeCandidature(1, 1, "Comptable"), makeCandidature(7, 3, "Juriste")}, {},
                  QStringLiteral("Site de l'Association pour l'emploi"));
        const QByteArray before = p.applications();
        p.fillWizard("ACME", "Contrôleur de gestion");
        p.valider();
        QCOMPARE(p.messages.count(), 0);
        TCandidatureRec expected = newCandidature();
        expected.intitule = QStringLiteral("Contrôleur de gestion");
        expected.source = QStringLiteral("Site de l'Associatio"); // 20 characters
        expected.date = QStringLiteral("20260305");
        // The new id is the highest existing one plus one: 7 + 1 = 8.
        expected.id = 8;
        expected.id_societe = 2; // the first of the two ACME
        // The file must be the old bytes followed by exactly this record, so no existing record is
        // rewritten.
        QCOMPARE(p.applications(), before + recordBytes(expected));
        QCOMPARE(recordBytes(p.f()->store().candidatures().last()), recordBytes(expected));
        // The editor is open on it, on the applications page, and the wizard is gone.
        QVERIFY(!p.wizard()->isVisible());
        QCOMPARE(p.f()->Tabulations->currentIndex(), int(TFormGeneral::PageCandidatures));
        QVERIFY(p.f()->editor()->isOpen());
        QCOMPARE(p.f()->state().IdCandidature, 8);
        QCOMPARE(p.f()->page()->Zone->Edit_intitule->text(),
                 QStringLiteral("Contrôleur de gestion"));
    }

    void refusals()
    {
        Program p({makeCandidature(1, 1, "Comptable")});
        const QByteArray before = p.applications();
        // The company lookup is case-sensitive: "acme" does not match "ACME".
        p.fillWizard("acme", "Comptable"); // another letter case
        p.valider();
        QCOMPARE(p.messages.texts(), QStringList(QStringLiteral("Cette société n'existe pas.")));
        QCOMPARE(p.messages.shown[0].kind, msg::Kind::Error);
        // "-- Votre choix --" left as it is: nothing at all.
        p.messages.clear();
        // Leaving the placeholder selected neither writes anything nor shows a message.
        p.companies()->setCurrentIndex(0);
        p.valider();
        QCOMPARE(p.messages.count(), 0);
        p.companies()->setEditText(QStringLiteral("Delta"));
        p.title()->clear();
        // The company is valid, so the empty title is the only thing refused. The wizard stays
        // open.
        p.valider();
        QCOMPARE(p.messages.texts(),
                 QStringList(QStringLiteral("L'intitulé doit être renseigné.")));
        QVERIFY(p.wizard()->isVisible());
        QCOMPARE(p.applications(), before);
        // No refusal moves the id counter on.
        QCOMPARE(p.f()->store().MaxIdCandidature, 1);
    }

    // Settings that cannot be used are said, in the order met, and the
    // application is created all the same.
    void unusableSettingsAreSaidAndTheApplicationCreated()
    {
        Program p({makeCandidature(1, 1, "Comptable")});
        QFile::remove(p.dir.filePath("ORVALDIS.ini")); // written only if a setting was
        // A directory with the settings file's name makes every read and write of the settings
        // fail.
        QVERIFY(QDir(p.dir.path()).mkdir("ORVALDIS.ini"));
        p.fillWizard("Delta", "Analyste");
        p.valider();
        // The default source, the maximum kept, then the delay of the listing rebuilt.
        QCOMPARE(p.messages.texts(),
                 QStringList({"Impossible de lire la base de registres",
                              "Erreur lors de la mise à jour de la base de registres",
                              "Impossible de lire la base de registres"}));
        // Even with the three failures, the record is created as id 2 and opened.
        QCOMPARE(p.f()->store().candidatures().size(), 2);
        QCOMPARE(p.f()->state().IdCandidature, 2);
    }

    void aNameTypedInAnotherCaseAndEnterIsRefused()
    {
        Program p({});
        const QByteArray before = p.applications();
        p.wizard()->showWizard();
        // The wizard must be the active window before the key clicks reach the typed text.
        QVERIFY(QTest::qWaitForWindowActive(p.wizard()));
        p.title()->setText(QStringLiteral("Comptable"));
        QLineEdit* typed = p.companies()->lineEdit();
        typed->setFocus();
        typed->clear();
        QTest::keyClicks(typed, QStringLiteral("delta"));
        // The names are offered whatever their case.
        auto* completer = p.wizard()->findChild<QCompleter*>();
        QVERIFY(completer && completer->popup()->isVisible());
        // The completer offers "Delta" for "delta", yet Return keeps the typed text, so the lookup
        // refuses it.
        QCOMPARE(completer->currentCompletion(), QStringLiteral("Delta"));
        completer->popup()->hide();
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(p.companies()->currentText(), QStringLiteral("delta"));
        QCOMPARE(p.messages.texts(), QStringList(QStringLiteral("Cette société n'existe pas.")));
        QCOMPARE(p.applications(), before);
        QVERIFY(p.wizard()->isVisible());
    }

    void aCancelledWizardLeavesTheImportPending()
    {
        Program p({});
        p.f()->state().FichierImport = p.dir.filePath("Import/20260305_101112.pdf");
        p.f()->state().TypeImport = QStringLiteral("CV");
        p.fillWizard("Delta", "Analyste");
        // BitBtn3 closes the wizard without creating anything.
        child<QPushButton>(p.wizard(), "BitBtn3")->click();
        QVERIFY(!p.wizard()->isVisible());
        // The pending import type is left set, and the applications file stays empty.
        QCOMPARE(p.f()->state().TypeImport, QStringLiteral("CV"));
        QCOMPARE(p.applications(), QByteArray());
    }

    void theOpenApplicationIsSavedBeforeTheNewOneOpens()
    {
        Program p({makeCandidature(1, 1, "Comptable"), makeCandidature(2, 1, "Juriste")});
        // Application 2 is the second record, which onDisk(1) reads back.
        p.open(2);
        p.f()->page()->Zone->Edit_intitule->setText(QStringLiteral("Juriste d'affaires"));
        p.fillWizard("alpha", "Acheteur");
        p.valider();
        // The unsaved title edit reaches the disk before the new record is appended as id 3.
        QCOMPARE(p.onDisk(1).intitule.text(), QStringLiteral("Juriste d'affaires"));
        QCOMPARE(p.onDisk(2).intitule.text(), QStringLiteral("Acheteur"));
        QCOMPARE(p.f()->state().IdCandidature, 3);
        QCOMPARE(p.f()->page()->Zone->Edit_intitule->text(), QStringLiteral("Acheteur"));
    }

    void theChooserListsTheCompanysContactsAndLinksOne()
    {
        Program p({makeCandidature(1, 2, "Comptable"), makeCandidature(2, 2, "Juriste")},
                  {person(1, 2, "Martin"), person(2, 1, "Autre", "Mr", "Gérant"),
                   person(3, 2, "Dupont", "Mr", "Directeur"),
                   person(4, 2, "bernard", "Mr", "DRH")});
        // Only the contacts of company 2 are listed, so "Autre" at company 1 is missing. The list
        // is sorted without regard to case and shows "name (function)", or the name alone when
        // there is no function.
        p.open(2);
        p.f()->editor()->CtajoutClick();
        QCOMPARE(p.chooser()->windowTitle(), QStringLiteral("Liste des contacts disponibles"));
        QCOMPARE(items(p.contacts()),
                 QStringList({"bernard (DRH)", "Dupont (Directeur)", "Martin"}));
        select(p.contacts(), "Dupont (Directeur)");
        p.chooserOk();
        // The link goes to the open application, second on disk, both on disk and in the store.
        // The first record keeps id_contact 0.
        QCOMPARE(qint32(p.onDisk(1).id_contact), 3);
        QCOMPARE(qint32(p.f()->store().candidatures()[1].id_contact), 3);
        QCOMPARE(qint32(p.onDisk(0).id_contact), 0);
        QVERIFY(!p.chooser()->isVisible());
        QCOMPARE(p.f()->page()->Zone->Ctnom->text(),
                 QStringLiteral("Mr Dupont")); // the editor shows it

        // A contact without function, by a double click.
        p.f()->editor()->CtajoutClick();
        select(p.contacts(), "Martin");
        // A double click links the contact just as OK does.
        emit p.contacts()->itemDoubleClicked(p.contacts()->currentItem());
        QCOMPARE(qint32(p.onDisk(1).id_contact), 1);
        QCOMPARE(p.f()->page()->Zone->Ctnom->text(), QStringLiteral("Mr Martin"));

        // OK without a choice just closes.
        const QByteArray before = p.applications();
        p.f()->editor()->CtajoutClick();
        p.contacts()->clearSelection();
        p.chooserOk();
        QVERIFY(!p.chooser()->isVisible());
        QCOMPARE(p.applications(), before);
    }

    void ofTwoContactsWithTheSameTextTheLastIsLinked()
    {
        Program p({makeCandidature(1, 2, "Comptable")},
                  {person(3, 2, "Dupont", "Mr", "Directeur"),
                   person(5, 4, "Dupont", "Mr", "Directeur"),
                   person(7, 2, "Dupont", "Mr", "Directeur")});
        p.open(1);
        p.f()->editor()->CtajoutClick();
        // Contact 5 belongs to company 4, so only 3 and 7 are listed, both with the same text.
        QCOMPARE(items(p.contacts()), QStringList({"Dupont (Directeur)", "Dupont (Directeur)"}));
        p.contacts()->setCurrentRow(0);
        p.chooserOk();
        // Choosing the first of the identical rows links contact 7, the last with that text.
        QCOMPARE(qint32(p.onDisk(0).id_contact), 7);
    }

    void aContactAddedFromTheChooserGoesToTheApplicationsCompany()
    {
        Program p({makeCandidature(1, 2, "Comptable")},
                  {person(3, 2, "Dupont"), person(4, 1, "Autre")});
        // The directory shows Delta (id 1), so the new contact must not take the directory's
        // company.
        p.chooseCompany("Delta"); // the directory shows another company meanwhile
        const QString button = p.page()->Bt_AnnuContacts->text();
        p.f()->Tabulations->setCurrentIndex(TFormGeneral::PageCandidatures);
        p.open(1);
        p.f()->editor()->CtajoutClick();
        child<QPushButton>(p.chooser(), "BitBtn2")->click();
        TFormAjoutContact* adding = p.f()->ajoutContact();
        // The add-contact dialog is on screen and not modal.
        QVERIFY(TFormGeneral::onScreen(adding) && !adding->isModal());
        QCOMPARE(adding->windowTitle(), QStringLiteral("Ajout d'un contact"));
        child<QLineEdit>(adding, "Ajout_nom")->setText(QStringLiteral("Albert"));
        child<QLineEdit>(adding, "Ajout_fonction")->setText(QStringLiteral("Comptable"));
        child<QPushButton>(adding, "BitBtn1")->click();
        QVERIFY(!adding->isVisible());
        // The new contact gets company 2, the company of the open application.
        QCOMPARE(qint32(p.f()->store().contacts().last().id_societe), 2);
        // The chooser list is refreshed, with "Albert" sorted before "Dupont".
        QCOMPARE(items(p.contacts()), QStringList({"Albert (Comptable)", "Dupont"}));
        // The directory page is not the active one: its button is left as it was.
        QCOMPARE(p.page()->Bt_AnnuContacts->text(), button);
    }
};

// The wizard and chooser are widgets, so this test needs a full GUI application.
QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
