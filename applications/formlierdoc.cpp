/*
 * A modal dialog that attaches a document to one slot of an application record, either as a file
 * path or as text entered directly in the dialog. run finds the record and reads any pasted text
 * already kept for the slot. It then fills the controls through FormShow and executes the dialog.
 * Bt_OKClick accepts only a choice that choiceProblem finds nothing wrong with, and only then does
 * run pass choice() to linkDocument and report the outcome. While the dialog runs, rafraichir_
 * points at the caller's flag, so every edit routed through changed sets that flag.
 */
#include "applications/formlierdoc.h"

#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/showresult.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/store.h"
#include "store/tables.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

TFormLierDoc::TFormLierDoc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLierDoc"));
    setWindowTitle(QStringLiteral("Attacher un document"));
    setModal(true);

    GroupDate = new QGroupBox(QStringLiteral("Date"), this);
    GroupDate->setObjectName(QStringLiteral("GroupDate"));
    DateTimePicker1 = new QDateEdit(GroupDate);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The picker cannot produce a date outside the range the store keeps.
    DateTimePicker1->setDateRange(kFirstStoredDate, kLastStoredDate);
    // Only a starting value: FormShow replaces it with the slot's own date.
    DateTimePicker1->setDate(wallclock::today());
    auto* dateLayout = new QHBoxLayout(GroupDate);
    dateLayout->addWidget(DateTimePicker1);
    dateLayout->addStretch();

    GroupChoix = new QGroupBox(QStringLiteral("Choix"), this);
    GroupChoix->setObjectName(QStringLiteral("GroupChoix"));
    RadioFichier = new QRadioButton(GroupChoix);
    RadioFichier->setObjectName(QStringLiteral("RadioFichier"));
    // Both radio buttons share GroupChoix as parent, so they are mutually exclusive; file mode is
    // the default, which is why Bloc starts disabled below.
    RadioFichier->setChecked(true);
    FichierDoc = new QLineEdit(GroupChoix);
    FichierDoc->setObjectName(QStringLiteral("FichierDoc"));
    Bt_Parcourir = new QPushButton(QStringLiteral("Parcourir..."), GroupChoix);
    Bt_Parcourir->setObjectName(QStringLiteral("Bt_Parcourir"));
    // Without this, a focused Parcourir button would take the Enter key away from the default OK
    // button.
    Bt_Parcourir->setAutoDefault(false);
    RadioMemo =
        new QRadioButton(QStringLiteral("Je souhaite insérer le contenu directement"), GroupChoix);
    RadioMemo->setObjectName(QStringLiteral("RadioMemo"));
    Bloc = new QPlainTextEdit(GroupChoix);
    Bloc->setObjectName(QStringLiteral("Bloc"));
    // Tab types a tab character into the text instead of moving focus.
    Bloc->setTabChangesFocus(false);
    Bloc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Bloc->setMinimumSize(460, 200);
    Bloc->setEnabled(false);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FichierDoc, 1);
    fileRow->addWidget(Bt_Parcourir);
    auto* choixLayout = new QVBoxLayout(GroupChoix);
    choixLayout->addWidget(RadioFichier);
    choixLayout->addLayout(fileRow);
    choixLayout->addWidget(RadioMemo);
    choixLayout->addWidget(Bloc);

    Bt_OK = new QPushButton(QStringLiteral("OK"), this);
    Bt_OK->setObjectName(QStringLiteral("Bt_OK"));
    Bt_OK->setDefault(true);
    Bt_Annuler = new QPushButton(QStringLiteral("Annuler"), this);
    Bt_Annuler->setObjectName(QStringLiteral("Bt_Annuler"));
    Bt_Annuler->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Bt_OK);
    buttons->addWidget(Bt_Annuler);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupDate);
    layout->addWidget(GroupChoix);
    layout->addLayout(buttons);
    // A fixed dialog border: the dialog keeps the size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both buttons report each switch, so choiceChanged runs twice per change; it only mirrors the
    // checked state, so the second run changes nothing.
    connect(RadioFichier, &QRadioButton::toggled, this, &TFormLierDoc::choiceChanged);
    connect(RadioMemo, &QRadioButton::toggled, this, &TFormLierDoc::choiceChanged);
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TFormLierDoc::changed);
    connect(FichierDoc, &QLineEdit::textChanged, this, &TFormLierDoc::changed);
    connect(Bloc, &QPlainTextEdit::textChanged, this, &TFormLierDoc::changed);
    connect(Bt_Parcourir, &QPushButton::clicked, this, &TFormLierDoc::Bt_ParcourirClick);
    connect(Bt_OK, &QPushButton::clicked, this, &TFormLierDoc::Bt_OKClick);
    // A cancelled dialog makes run return false without touching the store.
    connect(Bt_Annuler, &QPushButton::clicked, this, &QDialog::reject);
}

// The filter string for the file chooser opened by Bt_ParcourirClick.
QString TFormLierDoc::filtre()
{
    // "Tous les fichiers" takes every file: "*.*" would leave out the names
    // without a dot here.
    return QStringLiteral("Documents (*.doc *.rtf *.pdf *.txt *.eml *.msg);;Tous les fichiers (*)");
}

// Gathers the path and the text together whatever the mode; the file field tells the consumer
// which of the two applies.
LinkChoice TFormLierDoc::choice() const
{
    LinkChoice c;
    c.file = RadioFichier->isChecked();
    c.path = FichierDoc->text();
    c.text = Bloc->toPlainText();
    c.date = DateTimePicker1->date();
    return c;
}

void TFormLierDoc::choiceChanged()
{
    // Only the controls of the chosen mode stay editable; the other mode's content is kept, not
    // cleared.
    const bool file = RadioFichier->isChecked();
    FichierDoc->setEnabled(file);
    Bt_Parcourir->setEnabled(file);
    Bloc->setEnabled(!file);
    changed();
}

void TFormLierDoc::changed()
{
    // Null outside run, so edits made while the dialog is not running are not reported.
    if (rafraichir_) *rafraichir_ = true;
}

// Resets the dialog for one slot of rec. A path field equal to MarqueurTexte means the slot holds
// pasted text, so memo mode is shown with pastedText; any other value, empty included, is shown as
// a file path.
void TFormLierDoc::FormShow(const TCandidatureRec& rec, DocSlot slot, const QString& pastedText)
{
    Bloc->clear();
    FichierDoc->clear();
    RadioFichier->setText(radioCaption(slot));
    DateTimePicker1->setDate(initialLinkDate(rec, slot, wallclock::today()));
    const QString value = pathField(rec, slot).text();
    if (value != MarqueurTexte) {
        RadioFichier->setChecked(true);
        FichierDoc->setText(value);
    } else {
        RadioMemo->setChecked(true);
        Bloc->setPlainText(pastedText);
    }
    // Called explicitly because setChecked on a button that is already checked emits no toggled,
    // which would leave the enabled state stale.
    choiceChanged();
}

void TFormLierDoc::Bt_ParcourirClick()
{
    const QString chosen = dialogs::openFile(this, QStringLiteral("Fichier à attacher"), filtre());
    // An empty result means the chooser was cancelled; the path already typed is kept.
    if (!chosen.isEmpty()) FichierDoc->setText(chosen);
}

void TFormLierDoc::Bt_OKClick()
{
    // A choice that cannot be stored keeps the dialog open, so that the user
    // can correct it.
    const QString problem = choiceProblem(choice());
    if (!problem.isEmpty()) {
        msg::error(problem);
        return;
    }
    accept();
}

bool TFormLierDoc::run(Store& store, qint32 id, int position, DocSlot slot, bool& rafraichirListing)
{
    // findChosen returns a negative position when no record with this id is found, which the null
    // check below turns into an error.
    position = findChosen(std::as_const(store).candidatures(), id, position);
    const TCandidatureRec* rec =
        position >= 0 ? &std::as_const(store).candidatures()[position] : nullptr;
    if (!rec) {
        msg::error(QStringLiteral("La candidature n° %1 est introuvable.").arg(id));
        return false;
    }
    // A pasted text that cannot be read is not shown as an empty one: OK
    // would then delete it.
    QString text;
    if (pathField(*rec, slot).text() == MarqueurTexte) {
        const QString textPath = pastedTextPath(store, slot, id);
        QString error;
        // A missing text file is shown as empty text; only a file that exists but cannot be read
        // stops the dialog from opening.
        if (QFileInfo::exists(textPath) && !readTextFile(textPath, &text, &error)) {
            msg::error(QStringLiteral("Impossible de lire le fichier \"") + textPath +
                       QStringLiteral("\" :") + CR + CR + error);
            return false;
        }
    }
    FormShow(*rec, slot, text);

    // Set only after FormShow, so filling the controls does not count as a change.
    rafraichir_ = &rafraichirListing;
    const int result = dialogs::exec(*this);
    rafraichir_ = nullptr;
    if (result != QDialog::Accepted) return false;
    // Uses the position found above, not the one the caller passed in.
    const DocumentResult linked = linkDocument(store, id, slot, choice(), position);
    reported(linked.result);
    // Errors beyond the main result are shown even when the link succeeded.
    showErrors(linked.furtherErrors);
    if (!linked.result.ok) return false;
    // A successful link always asks for the listing to be refreshed, even if no control was
    // edited.
    rafraichirListing = true;
    return true;
}
