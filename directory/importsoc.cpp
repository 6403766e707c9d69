/*
 * A dialog that lets the user pick a delimited text file, its separator and delimiter, and the
 * ordered list of fields its columns hold, then preview the file or import it into the directory
 * store. The two field lists are the shared state: ListeImport's order becomes
 * ImportSettings::columns through settings(). Both preview and import read the file afresh each
 * time. FormShow resets the file name, the radios and the lists, and openImport runs it before
 * each showing. Import closes the dialog first, runs importDirectory with a progress callback,
 * then reports messages and signals imported when anything was added.
 */
#include "directory/importsoc.h"

#include "directory/importrules.h"
#include "directory/previsualisation.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/frameservices.h"
#include "platform/messages.h"
#include "platform/showresult.h"
#include "platform/widgets.h"
#include "store/programstate.h"
#include "store/texts.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Both field lists use single selection, which the move buttons rely on: each button acts on the
// one current, selected item.
QListWidget* fieldList(const char* name, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setMinimumSize(190, 220);
    return l;
}

// The progress bar is repainted once per this many lines.
constexpr int kProgressEvery = 256;
} // namespace

// Builds and wires the widgets only; the field lists stay empty until FormShow fills them.
TImportSoc::TImportSoc(ProgramState& state, FrameServices& frame, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), s_(state), frame_(frame)
{
    setObjectName(QStringLiteral("TImportSoc"));
    setWindowTitle(QStringLiteral("Import"));
    auto* layout = new QVBoxLayout(this);

    auto* fichier = new QGroupBox(QStringLiteral("Fichier à importer"), this);
    auto* fl = new QHBoxLayout(fichier);
    ImportFile = new QLineEdit(fichier);
    ImportFile->setObjectName(QStringLiteral("ImportFile"));
    QPushButton* browse = namedButton(QStringLiteral("Parcourir..."), "BitBtn2", fichier);
    fl->addWidget(ImportFile, 1);
    fl->addWidget(browse);
    layout->addWidget(fichier);

    RadioVirgule = namedRadio(QStringLiteral("Virgule"), "RadioVirgule", this);
    RadioPointVirgule = namedRadio(QStringLiteral("Point virgule"), "RadioPointVirgule", this);
    RadioGuillemets = namedRadio(QStringLiteral("\""), "RadioGuillemets", this);
    RadioApostrophe = namedRadio(QStringLiteral("'"), "RadioApostrophe", this);
    auto* choices = new QHBoxLayout;
    choices->addWidget(
        radioPair(QStringLiteral("Séparateur"), RadioVirgule, RadioPointVirgule, this, true));
    choices->addWidget(
        radioPair(QStringLiteral("Délimiteur"), RadioGuillemets, RadioApostrophe, this, true));
    layout->addLayout(choices);

    auto* champs =
        new QGroupBox(QStringLiteral("Champs à importer (en fonction de votre fichier)"), this);
    auto* grid = new QGridLayout(champs);
    grid->addWidget(new QLabel(QStringLiteral("Champs disponibles"), champs), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Champs à importer"), champs), 0, 2);
    ListeDispo = fieldList("ListeDispo", champs);
    ListeImport = fieldList("ListeImport", champs);
    grid->addWidget(ListeDispo, 1, 0);
    grid->addWidget(ListeImport, 1, 2);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    auto* order = new QVBoxLayout;
    order->addStretch(1);
    // Table of the six list buttons, giving each one's caption, object name, handler and column.
    // The moves column sits between the two lists, and the order column sits beside ListeImport.
    const struct {
        const char* caption;
        const char* name;
        void (TImportSoc::*click)();
        QVBoxLayout* column;
    } buttons[] = {{">", "Button1", &TImportSoc::Button1Click, moves},
                   {"<", "Button2", &TImportSoc::Button2Click, moves},
                   {">>", "Button3", &TImportSoc::Button3Click, moves},
                   {"<<", "Button4", &TImportSoc::Button4Click, moves},
                   {"Monter", "Button6", &TImportSoc::Button6Click, order},
                   {"Descendre", "Button5", &TImportSoc::Button5Click, order}};
    for (const auto& b : buttons) {
        QPushButton* p = namedButton(QString::fromLatin1(b.caption), b.name, champs);
        b.column->addWidget(p);
        connect(p, &QPushButton::clicked, this, b.click);
    }
    moves->addStretch(1);
    order->addStretch(1);
    grid->addLayout(moves, 1, 1);
    grid->addLayout(order, 1, 3);
    layout->addWidget(champs);

    auto* note1 = new QLabel(QStringLiteral("Note: Société_Catégorie doit être égal à \"Société\" "
                                            "ou \"Cabinet de recrutement\" ou \"Intérim\"."),
                             this);
    note1->setObjectName(QStringLiteral("Label1"));
    auto* note2 = new QLabel(
        QStringLiteral("Contact_Dénomination doit être égal à \"Mr\" ou \"Mme\" ou \"Mlle\"."),
        this);
    note2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(note1);
    layout->addWidget(note2);

    QPushButton* preview = namedButton(QStringLiteral("Prévisualiser"), "BitBtn4", this);
    QPushButton* go = namedButton(QStringLiteral("Importer"), "BitBtn1", this);
    QPushButton* cancel = namedButton(QStringLiteral("Annuler"), "BitBtn3", this);
    go->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(preview);
    bottom->addStretch(1);
    bottom->addWidget(go);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(browse, &QPushButton::clicked, this, &TImportSoc::BitBtn2Click);
    connect(preview, &QPushButton::clicked, this, &TImportSoc::BitBtn4Click);
    connect(go, &QPushButton::clicked, this, &TImportSoc::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TImportSoc::openImport()
{
    FormShow();
    centreOnScreen(this);
    dialogs::exec(*this);
}

// Resets the dialog to a semicolon separator, a double-quote delimiter and the default field
// choice, so a new showing never keeps the previous file or column order.
void TImportSoc::FormShow()
{
    ImportFile->clear();
    RadioPointVirgule->setChecked(true);
    RadioGuillemets->setChecked(true);
    Button4Click();
}

void TImportSoc::BitBtn2Click()
{
    const QString file = dialogs::openFile(this, QStringLiteral("Ouvrir"),
                                           QStringLiteral("Fichier Texte (*.csv *.txt)"));
    if (!file.isEmpty()) ImportFile->setText(file);
}

// Appends the selected available field to the end of the import list, so fields picked one by one
// are imported in the order they were picked. takeItem hands over the same item instead of making
// a new one.
void TImportSoc::Button1Click()
{
    QListWidgetItem* item = ListeDispo->currentItem();
    if (!item || !item->isSelected()) return;
    ListeImport->addItem(ListeDispo->takeItem(ListeDispo->row(item)));
}

void TImportSoc::Button2Click()
{
    QListWidgetItem* item = ListeImport->currentItem();
    if (!item || !item->isSelected()) return;
    // A field whose MonChamp number is 0 is refused, which matches the message naming the Société
    // field. This button can therefore never take that field out of the import list.
    if (MonChamp(item->text()) == 0) {
        msg::error(QStringLiteral("Vous ne pouvez pas retirer le champ Société"));
        return;
    }
    ListeDispo->addItem(ListeImport->takeItem(ListeImport->row(item)));
}

// Puts every field name into the import list in importFieldNames order, which discards any order
// the user had set.
void TImportSoc::Button3Click()
{
    ListeDispo->clear();
    ListeImport->clear();
    ListeImport->addItems(importFieldNames());
}

// Keeps only the first field name in the import list and offers the rest as available.
// names.first() needs importFieldNames to give at least one name.
void TImportSoc::Button4Click()
{
    const QStringList& names = importFieldNames();
    ListeDispo->clear();
    ListeImport->clear();
    ListeImport->addItem(names.first());
    ListeDispo->addItems(names.mid(1));
}

void TImportSoc::Button5Click()
{
    moveImportItem(1);
}

void TImportSoc::Button6Click()
{
    moveImportItem(-1);
}

// Shifts the selected import field by one row: by is -1 for Monter and 1 for Descendre. Example:
// with three fields and the last one selected, Descendre gives to = 3, which equals count, so
// nothing happens. setCurrentItem keeps the moved field selected for the next click.
void TImportSoc::moveImportItem(int by)
{
    QListWidgetItem* item = ListeImport->currentItem();
    if (!item || !item->isSelected()) return;
    const int row = ListeImport->row(item);
    const int to = row + by;
    if (to < 0 || to >= ListeImport->count()) return;
    ListeImport->takeItem(row);
    ListeImport->insertItem(to, item);
    ListeImport->setCurrentItem(item);
}

QStringList TImportSoc::importNames() const
{
    QStringList names;
    for (int i = 0; i < ListeImport->count(); ++i)
        names.append(ListeImport->item(i)->text());
    return names;
}

// The separator is a comma only when RadioVirgule is checked, otherwise a semicolon. The delimiter
// is an apostrophe only when RadioApostrophe is checked, otherwise a double quote. columns holds
// the MonChamp number of each import field, from top to bottom of the list.
ImportSettings TImportSoc::settings() const
{
    ImportSettings s;
    s.separator = RadioVirgule->isChecked() ? QLatin1Char(',') : QLatin1Char(';');
    s.delimiter = RadioApostrophe->isChecked() ? QLatin1Char('\'') : QLatin1Char('"');
    for (const QString& name : importNames())
        s.columns.append(MonChamp(name));
    return s;
}

bool TImportSoc::fileChosen()
{
    // Only an existing regular file passes; an empty name or a directory brings up the error
    // message.
    if (QFileInfo(ImportFile->text()).isFile()) return true;
    msg::error(QStringLiteral("Veuillez sélectionner un fichier à importer valide"));
    return false;
}

void TImportSoc::BitBtn4Click()
{
    if (!fileChosen()) return;
    ImportText file;
    {
        // The busy cursor is scoped so that it is gone before any error box appears.
        const BusyCursor busy;
        file = readImportFile(ImportFile->text());
    }
    if (!file.error.isEmpty()) {
        msg::error(file.error);
        return;
    }
    // The preview window is made once and then reused. When the dialog has a parent, the preview
    // is parented to it, so the preview can stay shown after this dialog closes.
    if (!preview_) preview_ = new TPrevisualisation(parentWidget() ? parentWidget() : this);
    const ImportSettings s = settings();
    {
        const BusyCursor busy;
        // The preview receives the field names rather than their MonChamp numbers, with the same
        // separator and delimiter that the import would use.
        preview_->fill(importNames(), file.text, s.separator, s.delimiter);
    }
    centreOnScreen(preview_);
    preview_->show();
    preview_->raise();
}

void TImportSoc::BitBtn1Click()
{
    // The dialog closes whatever the outcome.
    accept();
    // This check runs after accept, so a bad file name is reported with the dialog already closed,
    // and the user has to reopen it.
    if (!fileChosen()) return;
    ImportOutcome outcome;
    {
        const BusyCursor busy;
        const ImportText file = readImportFile(ImportFile->text());
        if (!file.error.isEmpty()) {
            msg::error(file.error);
            return;
        }
        const QList<QStringView> lines = readLines(file.text);
        // The bar's length is the number of lines that readLines gives.
        frame_.progressStart(lines.size());
        int pending = 0;
        // Each callback call adds one to pending; every 256th call steps the bar by 256 and resets
        // the count. Example: 600 calls give two steps of 256, and the remaining 88 are never
        // stepped before progressHide.
        outcome = importDirectory(s_.store(), lines, settings(), [&] {
            if (++pending < kProgressEvery) return;
            frame_.progressStep(pending);
            pending = 0;
        });
        // A read error returns before progressStart, so the bar is only hidden after it was
        // started.
        frame_.progressHide();
    }
    // The ids reserved and given, which the settings file may have refused to keep.
    showErrors(s_.store().takeSettingsMessages());
    // The counts alone decide the signal, so a failed import that still added companies or
    // contacts notifies listeners as well.
    if (outcome.counts.societes > 0 || outcome.counts.contacts > 0) emit imported();
    // On failure the error text comes first, then two CR and the same counts summary shown on
    // success.
    if (!outcome.result.ok)
        msg::error(outcome.result.error + CR + CR + importSummary(outcome.counts));
    else
        msg::information(importSummary(outcome.counts));
}
