// The import dialog of the directory on a started program: its field lists,
// the preview of a file, an import through it and a file that is not there.
#include "common/programfolder.h"
#include "directory/companyfields.h"
#include "directory/importrules.h"
#include "directory/importsoc.h"
#include "directory/previsualisation.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace
{
// Clicks the button found under that name in the dialog, so the step goes through the button's own
// connection rather than a direct call to its slot.
void press(QDialog& d, const char* name)
{
    child<QPushButton>(&d, name)->click();
}

// Moves the named fields from the available list to the imported one, in order.
void addFields(TImportSoc* e, const QStringList& names)
{
    for (const QString& n : names) {
        // Button1Click acts on the current item of ListeDispo, so the field is selected first;
        // each name is appended after the previous one.
        select(e->ListeDispo, n);
        e->Button1Click();
    }
}

// Reads the display text of one cell; a cell with no data comes back as an empty QString, which is
// what a missing field is compared with.
QString cell(const QAbstractItemModel* m, int row, int column)
{
    return m->index(row, column).data().toString();
}
} // namespace

// Each case builds a ProgramFolder, puts a function under "TImportSoc" in p.answers that acts on
// the dialog while it is shown, then opens the dialog with lien_importSocClick. Values the
// function captures by reference are checked only after the click returns, once the dialog is
// gone.
class TestImportSoc : public QObject
{
    Q_OBJECT
private slots:
    void fieldLists()
    {
        // One company in the folder, and the link to the import must be enabled with it.
        ProgramFolder p({makeSociete(1, "ALPHA")}, {}, {});
        QVERIFY(p.page()->findChild<QWidget*>("lien_importSoc")->isEnabled());
        QStringList before, afterRefusal, afterMoves, all, reset;
        QString importSelected;
        p.answers["TImportSoc"] = [&](QDialog& d) {
            auto* e = static_cast<TImportSoc*>(&d);
            // The import list followed by the available list must equal importFieldNames():
            // "Société" starts alone in the import list and the other names follow in their usual
            // order.
            before = items(e->ListeImport) + items(e->ListeDispo);
            QVERIFY(e->RadioPointVirgule->isChecked() && e->RadioGuillemets->isChecked());
            QVERIFY(e->ImportFile->text().isEmpty());
            // Removing "Société" is refused with an error box, and the import list keeps it.
            select(e->ListeImport, QStringLiteral("Société"));
            press(d, "Button2");
            afterRefusal = items(e->ListeImport);
            // After this the import list reads Société, Contact_Nom, Société_Ville.
            addFields(e, {"Contact_Nom", "Société_Ville"});
            select(e->ListeImport, QStringLiteral("Société_Ville"));
            // Société_Ville goes above Contact_Nom, and the current item must follow it; this is
            // read on the next line.
            press(d, "Button6"); // Monter
            if (QListWidgetItem* c = e->ListeImport->currentItem()) importSelected = c->text();
            // The list is now Société_Ville, Société, Contact_Nom.
            press(d, "Button6"); // Monter again: now first
            press(d, "Button6"); // first already: nothing
            select(e->ListeImport, QStringLiteral("Contact_Nom"));
            press(d, "Button5"); // last already: nothing
            select(e->ListeImport, QStringLiteral("Société"));
            // The list becomes Société_Ville, Contact_Nom, Société.
            press(d, "Button5"); // Descendre
            select(e->ListeImport, QStringLiteral("Contact_Nom"));
            // The list is left as Société_Ville, Société, and Contact_Nom goes last in ListeDispo,
            // so afterMoves reads Société_Ville, Société, Contact_Nom.
            press(d, "Button2"); // back to the end of the available fields
            afterMoves = items(e->ListeImport) +
                         QStringList{e->ListeDispo->item(e->ListeDispo->count() - 1)->text()};
            // Despite the reordering above, both lists together come back in the order of
            // importFieldNames().
            press(d, "Button3");
            all = items(e->ListeImport) + items(e->ListeDispo);
            // Button4 leaves only "Société" in the import list.
            press(d, "Button4");
            reset = items(e->ListeImport);
            // Left changed so that the next showing can prove the dialog resets them.
            e->ImportFile->setText("x");
            e->RadioVirgule->setChecked(true);
        };
        p.page()->lien_importSocClick();
        const QStringList& names = importFieldNames();
        QCOMPARE(before, names);
        // Exactly one message: the refusal. None of the moves that do nothing shows a box.
        QCOMPARE(p.messages.texts(), QStringList{"Vous ne pouvez pas retirer le champ Société"});
        QCOMPARE(p.messages.shown.first().kind, msg::Kind::Error);
        QCOMPARE(afterRefusal, QStringList{"Société"});
        QCOMPARE(importSelected, QStringLiteral("Société_Ville"));
        QCOMPARE(afterMoves, (QStringList{"Société_Ville", "Société", "Contact_Nom"}));
        QCOMPARE(all, names);
        QCOMPARE(reset, QStringList{"Société"});

        // Shown again: everything as at first.
        bool resetSeen = false;
        // 21 available fields plus "Société" gives all 22 names, so the list moved by Button3 has
        // been reset as well.
        p.answers["TImportSoc"] = [&](QDialog& d) {
            auto* e = static_cast<TImportSoc*>(&d);
            resetSeen = e->ImportFile->text().isEmpty() && e->RadioPointVirgule->isChecked() &&
                        items(e->ListeImport) == QStringList{"Société"} &&
                        e->ListeDispo->count() == 21;
        };
        p.page()->lien_importSocClick();
        QVERIFY(resetSeen);
    }

    void preview()
    {
        ProgramFolder p({}, {}, {});
        const QString file = p.dir.filePath("liste.csv");
        // The first line starts with "#", the third is empty, the second ends inside an unclosed
        // quote, the fourth has a separator inside quotes, and the last uses apostrophes and
        // commas.
        writeBytes(file, "# Soci\xC3\xA9t\xC3\xA9;Nom\r\n"
                         "\"Alpha et fils\";Lyon;\"Exemple Un\r\n"
                         "\r\n"
                         "\"Rue; Place\";;\n"
                         "'B\xC3\xAAta','Orl\xC3\xA9"
                         "ans'\n");
        p.answers["TImportSoc"] = [&](QDialog& d) {
            auto* e = static_cast<TImportSoc*>(&d);
            // Société plus two added fields gives the three columns checked below, with
            // Société_Ville as the second header.
            addFields(e, {"Société_Ville", "Contact_Nom"});
            e->ImportFile->setText(file);
            press(d, "BitBtn4");
        };
        p.page()->lien_importSocClick();
        // No message shows that the preview found the file and opened.
        QCOMPARE(p.messages.count(), 0);
        // The preview window belongs to the import dialog object and is still reachable after the
        // dialog has closed.
        TPrevisualisation* w = p.page()->importDialog()->previsualisation();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Previsualisation"));
        const QAbstractItemModel* m = w->StringGrid1->model();
        QCOMPARE(m->rowCount(), 3); // comment and empty line left out
        QCOMPARE(m->columnCount(), 3);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Société_Ville"));
        QCOMPARE(cell(m, 0, 0), QStringLiteral("Alpha et fils"));
        QCOMPARE(cell(m, 0, 1), QStringLiteral("Lyon"));
        // One delimiter at either end is enough to lose both end characters.
        QCOMPARE(cell(m, 0, 2), QStringLiteral("Exemple U"));
        // The semicolon inside the quotes does not cut the field.
        QCOMPARE(cell(m, 1, 0), QStringLiteral("Rue; Place"));
        // The line "\"Rue; Place\";;" leaves its second field empty.
        QCOMPARE(cell(m, 1, 1), QString());
        // With the default separator, this line is one field.
        QCOMPARE(cell(m, 2, 0), QStringLiteral("'Bêta','Orléans'"));
        QCOMPARE(w->StringGrid1->columnWidth(2), 100);

        // A new preview refills the same window.
        p.answers["TImportSoc"] = [&](QDialog& d) {
            auto* e = static_cast<TImportSoc*>(&d);
            e->RadioVirgule->setChecked(true);
            e->RadioApostrophe->setChecked(true);
            addFields(e, {"Société_Ville"});
            e->ImportFile->setText(file);
            press(d, "BitBtn4");
        };
        p.page()->lien_importSocClick();
        // The same window object is reused, so m from the first preview still points at its model.
        QCOMPARE(p.page()->importDialog()->previsualisation(), w);
        QCOMPARE(m->columnCount(), 2);
        // With these settings the last line is cut at the comma and loses its apostrophes.
        QCOMPARE(cell(m, 2, 0), QStringLiteral("Bêta"));
        QCOMPARE(cell(m, 2, 1), QStringLiteral("Orléans"));

        // A missing file: the message, and the dialog stays open.
        bool stillOpen = false;
        // BitBtn4 on a missing file shows the message and does not close the dialog: it is still
        // visible, and its result is still Rejected.
        p.answers["TImportSoc"] = [&](QDialog& d) {
            static_cast<TImportSoc*>(&d)->ImportFile->setText(p.dir.filePath("absent.csv"));
            press(d, "BitBtn4");
            stillOpen = d.isVisible() && d.result() == QDialog::Rejected;
        };
        p.page()->lien_importSocClick();
        QVERIFY(stillOpen);
        QCOMPARE(p.messages.texts(),
                 QStringList{"Veuillez sélectionner un fichier à importer valide"});
    }

    void importAndMissingFile()
    {
        ProgramFolder p({makeSociete(1, "ALPHA")}, {}, {});
        // Kept to prove the ALPHA record stays, unchanged, at the start of the file.
        const QByteArray societesBefore = readBytes(p.dir.filePath("societes.dat"));
        p.chooseCompany(QStringLiteral("ALPHA"));
        // An edit under way in the company's fields outlives the import.
        p.page()->fields->field(CompanyFields::Adresse_a)->setText(QStringLiteral("12 rue Neuve"));
        QSignalSpy contacts(&p.f()->state(), &ProgramState::contactsChanged);
        const QString file = p.dir.filePath("import.txt");
        // Columns: company, city, name. "Beta" appears twice and "Alpha" matches the existing
        // ALPHA, so only BETA and GAMMA are new; the two contacts are the two named Beta lines,
        // since the others have empty names.
        writeBytes(file, "#Soci\xC3\xA9t\xC3\xA9;Ville;Nom\n"
                         "\"Beta\";\"Orl\xC3\xA9"
                         "ans\";\"Exemple Un\"\n"
                         "\"Beta\";\"\";\"Exemple Deux\"\n"
                         "\"Alpha\";\"Lyon\";\"\"\n"
                         "\"gamma\";;\n");
        p.answers["TImportSoc"] = [&](QDialog& d) {
            auto* e = static_cast<TImportSoc*>(&d);
            addFields(e, {"Société_Ville", "Contact_Nom"});
            e->ImportFile->setText(file);
            press(d, "BitBtn1");
        };
        p.page()->lien_importSocClick();
        // 2 companies and 2 contacts, worked from the lines above; the names are listed in
        // capitals.
        QCOMPARE(p.messages.texts(), QStringList{"2 sociétés ajoutées et 2 contacts ajoutés."});
        QCOMPARE(p.messages.shown.first().kind, msg::Kind::Information);
        QCOMPARE(items(p.page()->ListeSocietes), (QStringList{"ALPHA", "BETA", "GAMMA"}));
        QCOMPARE(p.page()->fields->field(CompanyFields::Adresse_a)->text(),
                 QStringLiteral("12 rue Neuve"));
        QVERIFY(p.page()->Annu_save->isEnabled());
        QVERIFY(contacts.count() >= 1);

        const QByteArray societes = readBytes(p.dir.filePath("societes.dat"));
        // The original record plus two new ones, at 604 bytes each.
        QCOMPARE(societes.size(), 3 * 604);
        QVERIFY(societes.startsWith(societesBefore));
        QVERIFY(societes.mid(604).contains("BETA"));
        // The city of the first Beta line is in BETA's record, the second one.
        QVERIFY(societes.mid(604, 604).contains("Orl\xE9"
                                                "ans"));
        QVERIFY(societes.mid(2 * 604).contains("GAMMA"));
        const QByteArray contactsFile = p.contactsFile();
        // Two contact records of 236 bytes each, in file order.
        QCOMPARE(contactsFile.size(), 2 * 236);
        QVERIFY(contactsFile.left(236).contains("Exemple Un"));
        QVERIFY(contactsFile.mid(236).contains("Exemple Deux"));
        const Store& store = p.f()->state().store();
        QCOMPARE(store.contacts().size(), 2);
        // The second contact ("Exemple Deux") is linked to BETA, the second company.
        QCOMPARE(qint32(store.contacts()[1].id_societe), qint32(store.societes()[1].id));

        // Imported again: nothing more.
        p.messages.clear();
        // The same answer runs again on the same file, and companies and contacts already present
        // are not added twice; the file stays identical byte for byte.
        p.page()->lien_importSocClick();
        QCOMPARE(p.messages.texts(), QStringList{"0 société ajoutée et 0 contact ajouté."});
        QCOMPARE(readBytes(p.dir.filePath("societes.dat")), societes);

        // A file that is not there: said, nothing added, the dialog closed.
        p.messages.clear();
        // Unlike BitBtn4, BitBtn1 on a missing file closes the dialog as accepted, shows an error,
        // and leaves both files and the list untouched.
        QFile::remove(file);
        bool closed = false;
        p.answers["TImportSoc"] = [&](QDialog& d) {
            static_cast<TImportSoc*>(&d)->ImportFile->setText(file);
            press(d, "BitBtn1");
            closed = d.result() == QDialog::Accepted;
        };
        p.page()->lien_importSocClick();
        QVERIFY(closed);
        QCOMPARE(p.messages.texts(),
                 QStringList{"Veuillez sélectionner un fichier à importer valide"});
        QCOMPARE(p.messages.shown.first().kind, msg::Kind::Error);
        QCOMPARE(readBytes(p.dir.filePath("societes.dat")), societes);
        QCOMPARE(p.contactsFile(), contactsFile);
        QCOMPARE(items(p.page()->ListeSocietes), (QStringList{"ALPHA", "BETA", "GAMMA"}));
    }
};

QTEST_MAIN(TestImportSoc)
#include "tst_importsoc.moc"
