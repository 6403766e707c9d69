/*
 * A modal dialog that lists the contacts of the company whose id is s_.IdSocieteAnnuaire and shows
 * the details of the selected one. Selecting a name finds the contact by that name and copies its
 * fields into the editors. OK writes the edited fields back to that contact, and Supprimer deletes
 * by name after confirmation. FormShow reloads the list from the store, so it runs before each
 * showing and again after a deletion. Creating a contact is only signalled through
 * addContactRequested, and addName inserts a name at its sorted place.
 */
#include "directory/listecontacts.h"

#include "directory/contactops.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/showresult.h"
#include "platform/widgets.h"
#include "store/helpers.h"
#include "store/names.h"
#include "store/programstate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TFormListeContacts::TFormListeContacts(ProgramState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      s_(state)
{
    setObjectName(QStringLiteral("FormListeContacts"));
    setWindowTitle(QStringLiteral("Contacts"));
    setModal(true);

    auto* liste = new QGroupBox(QStringLiteral("Liste"), this);
    listeContacts = new QListWidget(liste);
    listeContacts->setObjectName(QStringLiteral("listeContacts"));
    listeContacts->setSelectionMode(QAbstractItemView::SingleSelection);
    listeContacts->setMinimumSize(200, 240);
    auto* listeLayout = new QVBoxLayout(liste);
    listeLayout->addWidget(listeContacts);

    auto* details = new QGroupBox(QStringLiteral("Détails"), this);
    Liste_Mr = namedRadio(QStringLiteral("Monsieur"), "Liste_Mr", details);
    Liste_Mme = namedRadio(QStringLiteral("Madame"), "Liste_Mme", details);
    Liste_Mlle = namedRadio(QStringLiteral("Mademoiselle"), "Liste_Mlle", details);
    Liste_Mr->setChecked(true);
    auto* radios = new QHBoxLayout;
    for (QRadioButton* r : {Liste_Mr, Liste_Mme, Liste_Mlle})
        radios->addWidget(r);
    radios->addStretch();
    auto* grid = new QGridLayout;
    Liste_nom = labelledField(grid, 0, QStringLiteral("Nom/Prénom"), "Liste_nom", 50, details);
    Liste_fonction =
        labelledField(grid, 1, QStringLiteral("Fonction"), "Liste_fonction", 50, details);
    Liste_tel = labelledField(grid, 2, QStringLiteral("Téléphone"), "Liste_tel", 20, details);
    Liste_fax = labelledField(grid, 3, QStringLiteral("Télécopie"), "Liste_fax", 20, details);
    Liste_gsm = labelledField(grid, 4, QStringLiteral("Portable"), "Liste_gsm", 20, details);
    Liste_email = labelledField(grid, 5, QStringLiteral("Email"), "Liste_email", 50, details);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addLayout(radios);
    detailsLayout->addLayout(grid);
    detailsLayout->addStretch();

    BitBtn1 = namedButton(QStringLiteral("Créer contact"), "BitBtn1", this);
    BtSave = namedButton(QStringLiteral("OK"), "BtSave", this);
    BtSave->setDefault(true);
    BtSuppr = namedButton(QStringLiteral("Supprimer"), "BtSuppr", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(BtSuppr);
    buttons->addWidget(BtSave);

    auto* groups = new QHBoxLayout;
    groups->addWidget(liste);
    groups->addWidget(details);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both signals lead to listeContactsClick. A click on the name already selected changes no
    // selection but still refreshes the details, and keyboard moves change the selection without
    // any click.
    connect(listeContacts, &QListWidget::itemSelectionChanged, this,
            &TFormListeContacts::listeContactsClick);
    connect(listeContacts, &QListWidget::itemClicked, this,
            &TFormListeContacts::listeContactsClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormListeContacts::BitBtn1Click);
    connect(BtSave, &QPushButton::clicked, this, &TFormListeContacts::BtSaveClick);
    connect(BtSuppr, &QPushButton::clicked, this, &TFormListeContacts::BtSupprClick);
}

// adjustSize runs before centring, so the dialog is centred at the size it has with the freshly
// filled list.
void TFormListeContacts::openModal()
{
    FormShow();
    adjustSize();
    centreOnScreen(this);
    dialogs::exec(*this);
}

// Supprimer stays disabled until a name is selected, because only listeContactsClick enables it.
void TFormListeContacts::FormShow()
{
    BtSuppr->setEnabled(false);
    for (QLineEdit* e : {Liste_nom, Liste_fonction, Liste_tel, Liste_fax, Liste_gsm, Liste_email})
        e->clear();
    Liste_Mr->setChecked(true);
    listeContacts->clear();
    listeContacts->addItems(contactNames(s_.store().contacts(), s_.IdSocieteAnnuaire));
    // Nothing is chosen until the user clicks a name.
    listeContacts->setCurrentRow(-1);
}

// The current names are collected so that sortedPosition can give the row for the new name.
void TFormListeContacts::addName(const QString& name)
{
    QStringList names;
    for (int i = 0; i < listeContacts->count(); ++i)
        names.append(listeContacts->item(i)->text());
    listeContacts->insertItem(sortedPosition(names, name), name);
}

// Uses the selection rather than the current item, so after setCurrentRow(-1) nothing counts as
// chosen. Gives null when nothing is selected.
QListWidgetItem* TFormListeContacts::selected() const
{
    const QList<QListWidgetItem*> items = listeContacts->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

// Mr is the result whenever neither of the other two radios is checked.
QString TFormListeContacts::civilite() const
{
    if (Liste_Mme->isChecked()) return QStringLiteral("Mme");
    if (Liste_Mlle->isChecked()) return QStringLiteral("Mlle");
    return QStringLiteral("Mr");
}

void TFormListeContacts::listeContactsClick()
{
    const QListWidgetItem* item = selected();
    if (!item) return;
    BtSuppr->setEnabled(true);
    const QList<TContactRec>& contacts = s_.store().contacts();
    // The contact is looked up by its displayed name within the company. When no contact matches,
    // Supprimer is enabled anyway and the editors keep what they already held.
    const int i = findContactByName(contacts, s_.IdSocieteAnnuaire, item->text());
    if (i < 0) return;
    const TContactRec& k = contacts[i];
    // A civilité other than the three known values leaves the radios as they were.
    if (k.civilite.equals("Mr"))
        Liste_Mr->setChecked(true);
    else if (k.civilite.equals("Mme"))
        Liste_Mme->setChecked(true);
    else if (k.civilite.equals("Mlle"))
        Liste_Mlle->setChecked(true);
    Liste_nom->setText(k.nom.text());
    Liste_fonction->setText(k.fonction.text());
    Liste_tel->setText(k.tel.text());
    Liste_fax->setText(k.fax.text());
    Liste_gsm->setText(k.gsm.text());
    Liste_email->setText(k.email.text());
}

void TFormListeContacts::BitBtn1Click()
{
    emit addContactRequested();
}

// There are four cases. An empty name while a name is selected in a non-empty list is refused, and
// the dialog stays open. Any other empty name, or a non-empty name with nothing selected, closes
// the dialog without writing. A non-empty name with a selection updates the matching contact, or
// simply closes when no contact matches.
void TFormListeContacts::BtSaveClick()
{
    const QListWidgetItem* item = selected();
    if (Liste_nom->text().isEmpty()) {
        if (listeContacts->count() > 0 && item) {
            msg::error(contacttexts::NomVide);
            return;
        }
    } else if (item) {
        const int i = findContactByName(s_.store().contacts(), s_.IdSocieteAnnuaire, item->text());
        const ContactFields k{civilite(),          Liste_nom->text(), Liste_fonction->text(),
                              Liste_email->text(), Liste_tel->text(), Liste_fax->text(),
                              Liste_gsm->text()};
        // A write that failed keeps the dialog open with what was typed.
        if (i >= 0 && !reported(updateContactAt(s_.store(), i, k))) return;
    }
    accept();
    // This flag is set every time OK closes the dialog, even when nothing was written.
    s_.RafraichirListing = true;
}

void TFormListeContacts::BtSupprClick()
{
    const QListWidgetItem* item = selected();
    if (!item) return;
    if (!msg::confirm(contacttexts::Confirmation)) return;
    // Deletion goes by name within the company, and the result carries the ids it removed.
    const ContactDeletionResult r =
        deleteContactsNamed(s_.store(), s_.IdSocieteAnnuaire, item->text());
    // Any error is reported first; an Unchanged outcome then stops before the list is reloaded.
    reported(r.result);
    if (r.outcome == ContactDeletion::Unchanged) return;
    // Reloading clears the editors and the selection, and disables Supprimer again.
    FormShow();
    s_.contactsRemoved(s_.IdSocieteAnnuaire);
    // Applications that showed one of these contacts show none now.
    if (!r.removedIds.isEmpty()) s_.RafraichirListing = true;
}
