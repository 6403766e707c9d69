// The contact list and the adding dialog, opened from the directory page:
// listing, showing, changing, deleting and adding contacts, with what
// reaches contacts.dat and candidatures.dat.
#include "common/programfolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// Three companies with ids 1, 2 and 3; the societe argument of person and linkedApplication refers
// to these ids.
struct Program : ProgramFolder {
    Program(const QList<TContactRec>& contacts, const QList<TCandidatureRec>& apps = {})
        : ProgramFolder({makeSociete(1, "ACME"), makeSociete(2, "BETA"), makeSociete(3, "Gamma")},
                        contacts, apps)
    {
    }
};

// Both helpers dereference child's result, so a wrong control name crashes after child's warning.
void fill(QDialog& d, const char* name, const QString& text)
{
    child<QLineEdit>(&d, name)->setText(text);
}
void click(QDialog& d, const char* name)
{
    child<QPushButton>(&d, name)->click();
}

} // namespace

class TestContactDialogs : public QObject
{
    Q_OBJECT
private slots:
    void theListShowsTheCompanysContactsAndTheOneClicked()
    {
        TContactRec durand = person(2, 1, "Durand Léa", "Mme", "Assistante");
        durand.tel = QStringLiteral("01 02");
        durand.email = QStringLiteral("lea@acme.fr");
        // ACME (id 1) has contacts 1, 2 and 4; contact 3 belongs to BETA and must not appear.
        Program p({person(1, 1, "martin"), durand, person(3, 2, "Autre"), person(4, 1, "Bernard")});
        p.chooseCompany("ACME");
        QCOMPARE(p.page()->Bt_AnnuContacts->text(), QStringLiteral("3 contacts"));
        // Runs while the dialog is shown; nothing accepts it, so it returns rejected and the
        // second click opens it afresh.
        p.answers["FormListeContacts"] = [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Contacts"));
            auto* list = child<QListWidget>(&d, "listeContacts");
            QCOMPARE(items(list), QStringList({"Bernard", "Durand Léa", "martin"}));
            QVERIFY(!child<QPushButton>(&d, "BtSuppr")->isEnabled());
            select(list, "Durand Léa");
            QVERIFY(child<QPushButton>(&d, "BtSuppr")->isEnabled());
            QVERIFY(child<QRadioButton>(&d, "Liste_Mme")->isChecked());
            QCOMPARE(child<QLineEdit>(&d, "Liste_nom")->text(), QStringLiteral("Durand Léa"));
            QCOMPARE(child<QLineEdit>(&d, "Liste_fonction")->text(), QStringLiteral("Assistante"));
            QCOMPARE(child<QLineEdit>(&d, "Liste_tel")->text(), QStringLiteral("01 02"));
            QCOMPARE(child<QLineEdit>(&d, "Liste_email")->text(), QStringLiteral("lea@acme.fr"));
        };
        // The directory button opens the contact list.
        p.page()->Bt_AnnuContacts->click();
        // Shown again: nothing selected, fields empty, "Monsieur" checked.
        p.answers["FormListeContacts"] = [&](QDialog& d) {
            QVERIFY(child<QLineEdit>(&d, "Liste_nom")->text().isEmpty());
            QVERIFY(child<QRadioButton>(&d, "Liste_Mr")->isChecked());
            QVERIFY(!child<QPushButton>(&d, "BtSuppr")->isEnabled());
        };
        p.page()->Bt_AnnuContacts->click();
        // One entry per click: the list dialog opened once for each, and no other dialog was
        // opened.
        QCOMPARE(p.opened.size(), 2);
    }

    void okWritesTheShownContactInPlace()
    {
        Program p({person(1, 1, "Martin"), person(2, 1, "Durand", "Mme"), person(3, 1, "Durand")});
        p.chooseCompany("ACME");
        // Cleared here so the check after saving proves that saving sets it.
        p.f()->state().RafraichirListing = false;
        const QByteArray before = p.contactsFile();
        p.answers["FormListeContacts"] = [&](QDialog& d) {
            select(child<QListWidget>(&d, "listeContacts"), "Durand");
            fill(d, "Liste_nom", QString());
            click(d, "BtSave");
            // The refusal comes through the message box, which FakeMessages records instead of
            // showing.
            QVERIFY(d.isVisible()); // an empty name is refused, the dialog stays
            QCOMPARE(p.messages.texts(),
                     QStringList(QStringLiteral("Le nom ne peut pas être vide.")));
            child<QRadioButton>(&d, "Liste_Mlle")->setChecked(true);
            fill(d, "Liste_nom", "Durand Zoé");
            fill(d, "Liste_fonction", "Juriste");
            click(d, "BtSave");
            QVERIFY(!d.isVisible());
        };
        p.page()->Bt_AnnuContacts->click();
        // The first of the two namesakes is the one changed.
        const TContactRec expected = person(2, 1, "Durand Zoé", "Mlle", "Juriste");
        // Contact records are 236 bytes. Only the second record, bytes 236 to 471, changes:
        // contact 1 stays before it and contact 3, the other Durand, after it.
        QCOMPARE(p.contactsFile(), before.left(236) + recordBytes(expected) + before.mid(472));
        // The in-memory store holds the same bytes as the file, at index 1.
        QCOMPARE(recordBytes(p.f()->store().contacts()[1]), recordBytes(expected));
        QVERIFY(p.f()->state().RafraichirListing);

        // Without a selection, OK closes and writes nothing, even with an empty name.
        p.messages.clear();
        // Snapshot after the first save, so the next check sees only what the second showing
        // wrote.
        const QByteArray after = p.contactsFile();
        p.answers["FormListeContacts"] = [&](QDialog& d) {
            click(d, "BtSave");
            QVERIFY(!d.isVisible());
        };
        p.page()->Bt_AnnuContacts->click();
        QCOMPARE(p.messages.count(), 0);
        QCOMPARE(p.contactsFile(), after);
    }

    // Contacts 2 and 3 share a name in ACME; contact 4 has the same name but belongs to BETA.
    void deletingANameRemovesNamesakesAndClearsTheirApplications()
    {
        Program p({person(1, 1, "Martin"), person(2, 1, "Durand"), person(3, 1, "Durand", "Mme"),
                   person(4, 2, "Durand")},
                  {linkedApplication(10, 1, 2), linkedApplication(11, 1, 3),
                   linkedApplication(12, 2, 4), linkedApplication(13, 1, 1)});
        p.chooseCompany("ACME");
        p.answers["FormListeContacts"] = [&](QDialog& d) {
            auto* list = child<QListWidget>(&d, "listeContacts");
            QCOMPARE(items(list), QStringList({"Durand", "Durand", "Martin"}));
            select(list, "Durand");
            // The confirmation is answered from this queue: false means No.
            p.messages.answers = {false};
            click(d, "BtSuppr");
            QCOMPARE(p.messages.texts(), QStringList(QStringLiteral(
                                             "Etes-vous sûr de vouloir supprimer ce contact ?")));
            // After No, all four contacts are still in the store.
            QCOMPARE(p.f()->store().contacts().size(), 4); // No: nothing deleted
            p.messages.answers = {true};
            click(d, "BtSuppr");
            // Deleting the selected Durand also removed the other Durand of the same company, so
            // only Martin is left.
            QCOMPARE(items(list), QStringList({"Martin"}));
            QVERIFY(!child<QPushButton>(&d, "BtSuppr")->isEnabled());
            // The directory button is recounted while the list dialog is still open.
            QCOMPARE(p.page()->Bt_AnnuContacts->text(), QStringLiteral("1 contact"));
            // The last one: an empty list.
            select(list, "Martin");
            p.messages.answers = {true};
            click(d, "BtSuppr");
            QCOMPARE(list->count(), 0);
        };
        p.page()->Bt_AnnuContacts->click();
        QCOMPARE(p.page()->Bt_AnnuContacts->text(), QStringLiteral("Pas de contact"));
        // Only BETA's Durand survives in the file.
        QCOMPARE(p.contactsFile(), recordBytes(person(4, 2, "Durand")));
        // Applications 10, 11 and 13 pointed at the deleted contacts 2, 3 and 1, so their link is
        // set to 0. Application 12 keeps contact 4. The same holds on disk and in the store.
        const qint32 links[] = {0, 0, 4, 0};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(qint32(p.onDisk(i).id_contact), links[i]);
            QCOMPARE(qint32(p.f()->store().candidatures()[i].id_contact), links[i]);
        }
    }

    void creatingFromTheListAddsTheNameInItsPlace()
    {
        Program p({person(1, 1, "Martin"), person(2, 1, "Bernard")});
        p.chooseCompany("ACME");
        // Answers the adding dialog, which opens nested inside the list's answer when the list's
        // BitBtn1 is clicked; BitBtn1 in the adding dialog accepts it.
        p.answers["FormAjoutContact"] = [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("ACME: Ajout d'un contact"));
            QVERIFY(child<QRadioButton>(&d, "Ajout_Mr")->isChecked());
            child<QRadioButton>(&d, "Ajout_Mme")->setChecked(true);
            fill(d, "Ajout_nom", QStringLiteral("durand"));
            fill(d, "Ajout_fonction", QStringLiteral("DRH"));
            fill(d, "Ajout_tel", QStringLiteral("01"));
            fill(d, "Ajout_gsm", QStringLiteral("06"));
            fill(d, "Ajout_email", QStringLiteral("d@acme.fr"));
            fill(d, "Ajout_fax", QStringLiteral("02"));
            click(d, "BitBtn1");
            QVERIFY(!d.isVisible());
        };
        p.answers["FormListeContacts"] = [&](QDialog& d) {
            click(d, "BitBtn1");
            // Sorted without regard to case: lowercase durand falls between Bernard and Martin.
            QCOMPARE(items(child<QListWidget>(&d, "listeContacts")),
                     QStringList({"Bernard", "durand", "Martin"}));
        };
        p.page()->Bt_AnnuContacts->click();
        QCOMPARE(p.messages.count(), 0);
        // The directory page is the active one: its button counts the new contact.
        QCOMPARE(p.page()->Bt_AnnuContacts->text(), QStringLiteral("3 contacts"));
        // The new contact gets id 3, one past the highest existing id, and goes into the third
        // record.
        TContactRec expected = person(3, 1, "durand", "Mme", "DRH");
        expected.tel = QStringLiteral("01");
        expected.gsm = QStringLiteral("06");
        expected.email = QStringLiteral("d@acme.fr");
        expected.fax = QStringLiteral("02");
        QCOMPARE(p.contactsFile().mid(2 * 236), recordBytes(expected));
    }

    void aCompanyWithoutContactOffersToAddOne()
    {
        // Gamma (id 3) has no contact; the only contact belongs to BETA.
        Program p({person(1, 2, "Autre")});
        p.chooseCompany("Gamma");
        QCOMPARE(p.page()->Bt_AnnuContacts->text(), QStringLiteral("Pas de contact"));
        p.answers["FormAjoutContact"] = [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Ajouter un contact"));
            // Clicking accept with an empty name is refused with a message, and the dialog stays
            // shown.
            click(d, "BitBtn1"); // no name yet
            QVERIFY(d.isVisible());
            QCOMPARE(p.messages.texts().last(), QStringLiteral("Le nom doit être renseigné."));
            fill(d, "Ajout_nom", QStringLiteral("Petit"));
            click(d, "BitBtn1");
        };
        // With no contact the button asks first; answering No opens no dialog at all.
        p.messages.answers = {false}; // declines to add one
        p.page()->Bt_AnnuContacts->click();
        QVERIFY(p.opened.isEmpty());
        p.messages.answers = {true};
        // Answering Yes opens the adding dialog straight away, without the list.
        p.page()->Bt_AnnuContacts->click();
        QCOMPARE(p.page()->Bt_AnnuContacts->text(), QStringLiteral("1 contact"));
        // Petit is appended as the second record, with id 2 and company 3.
        QCOMPARE(p.contactsFile().mid(236), recordBytes(person(2, 3, "Petit")));

        // From the list the caption names the company; from the directory's
        // button the caption of the last showing stays.
        p.answers["FormListeContacts"] = [&](QDialog& d) { click(d, "BitBtn1"); };
        p.answers["FormAjoutContact"] = [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Gamma: Ajout d'un contact"));
            QVERIFY(child<QLineEdit>(&d, "Ajout_nom")->text().isEmpty());
            fill(d, "Ajout_nom", QStringLiteral("Annulé"));
            click(d, "BitBtn2"); // cancel
        };
        // Gamma now has a contact, so the button opens the list, and the list's BitBtn1 opens the
        // adding dialog.
        p.page()->Bt_AnnuContacts->click();
        // ACME has no contact, so after Yes the adding dialog opens directly. The same answer runs
        // again and expects the Gamma caption left from the previous showing.
        p.chooseCompany("ACME");
        p.messages.answers = {true};
        p.page()->Bt_AnnuContacts->click();
        QCOMPARE(p.opened, QStringList({"FormAjoutContact", "FormListeContacts", "FormAjoutContact",
                                        "FormAjoutContact"}));
        // Both cancelled additions wrote nothing: the file still holds only the two original
        // records.
        QCOMPARE(p.contactsFile().size(), 2 * 236);
    }
};

QTEST_MAIN(TestContactDialogs)
#include "tst_contactdialogs.moc"
