/*
 * Adds one company. CompanyFields lays the company's text fields into the grid, and a button group
 * holds the three categories. OK checks that the name is filled in, not yet used and storable, and
 * reports any refusal through refuse, which keeps the user typing in this window. It then reserves
 * a new id, stores the record with the chosen category's letter, closes, and tells the program
 * state. showAdd empties the fields and checks "Société" before each showing; parts_ keeps the two
 * widgets it resets.
 */
#include "directory/ajoutfournisseur.h"

#include "directory/companyfields.h"
#include "platform/messages.h"
#include "platform/showresult.h"
#include "store/lettercodes.h"
#include "store/programstate.h"
#include "store/tables.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormAjoutFournisseur::TFormAjoutFournisseur(ProgramState& state, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      s_(state)
{
    setObjectName(QStringLiteral("TFormAjoutFournisseur"));
    setWindowTitle(QStringLiteral("Ajout d'une société"));
    // Opened with show(), so the dialog never blocks the other windows.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    auto* fields = new CompanyFields(this, grid, row);
    fields->setObjectName(QStringLiteral("fields"));
    layout->addLayout(grid);
    auto* cat = new QGroupBox(QStringLiteral("Catégorie"), this);
    cat->setObjectName(QStringLiteral("GroupBox1"));
    auto* cl = new QHBoxLayout(cat);
    auto* societe = new QRadioButton(cat);
    auto* cabinet = new QRadioButton(cat);
    auto* interim = new QRadioButton(cat);
    societe->setObjectName(QStringLiteral("RadioSociete"));
    cabinet->setObjectName(QStringLiteral("RadioCabinet"));
    interim->setObjectName(QStringLiteral("RadioInterim"));
    categories_ = new QButtonGroup(this);
    int k = 0;
    for (QRadioButton* r : {societe, cabinet, interim}) {
        // Each caption comes from the same CompanyCategories entry whose letter Annu_saveClick
        // stores.
        r->setText(wordText(CompanyCategories[k]));
        categories_->addButton(r, k++);
        cl->addWidget(r);
    }
    layout->addWidget(cat);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Annu_save"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("Annu_delete"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // At least 460 px wide, with the layout's height, and not resizable: a 400×300 hint gives
    // 460×300.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &TFormAjoutFournisseur::Annu_saveClick);
    parts_ = {fields, societe};
}

void TFormAjoutFournisseur::refuse(const QString& text)
{
    // The focused field is taken before the message box takes the focus away.
    QWidget* typing = focusWidget();
    msg::error(text);
    raise();
    activateWindow();
    (typing ? typing : parts_.fields->field(CompanyFields::Nom))->setFocus();
}

void TFormAjoutFournisseur::Annu_saveClick()
{
    const QString nom = parts_.fields->text(CompanyFields::Nom);
    if (nom.isEmpty()) {
        refuse(QStringLiteral("Impossible d'ajouter cette société: Nom vide"));
        return;
    }
    Store& store = s_.store();
    // Names are compared cut to 50 characters, so two names that differ only after the 50th count
    // as the same company.
    if (findByName(store.societes(), nom.left(50)) >= 0) {
        refuse(QStringLiteral("Une société portant ce nom existe déjà"));
        return;
    }
    // A non-empty text names a field that cannot be stored as typed.
    if (const QString problem = parts_.fields->unstorableText(); !problem.isEmpty()) {
        refuse(problem);
        return;
    }
    TSocieteRec r{};
    parts_.fields->saveInto(r);
    qint32 id = 0;
    // The id is reserved before the record is built; settings messages are shown whatever the
    // result.
    const Result given = store.nextIdSociete(&id);
    showErrors(store.takeSettingsMessages());
    if (!reported(given)) return;
    r.id = id;
    const int chosen = categories_->checkedId();
    // checkedId is -1 when no button is checked, which picks the first category.
    r.categorie = letterText(CompanyCategories[chosen >= 0 ? chosen : 0]);
    // If the record is not stored, the dialog stays open and comes back to the front.
    if (!reported(store.append(r))) {
        raise();
        activateWindow();
        return;
    }
    accept();
    // The views that list companies follow.
    s_.companyAdded(nom);
}

void TFormAjoutFournisseur::showAdd()
{
    // Every showing starts from empty fields with "Société" checked.
    parts_.fields->clear();
    parts_.societe->setChecked(true);
    show();
    raise();
    activateWindow();
    parts_.fields->field(CompanyFields::Nom)->setFocus();
}
