/*
 * A tool window kept above other windows that creates a new application from a live company, a
 * date and a title. showWizard refills the form only when the window is not already visible, so
 * bringing it forward keeps what was typed. The form adds no companies itself: Nouvelle emits
 * newCompanyRequested, and fillCompanies can be called again with the name to select. Valider
 * checks the typed company against the list, hands the fields to createApplication, and on success
 * emits applicationCreated with the new id and closes.
 */
#include "applications/fournisseurs.h"

#include "applications/creation.h"
#include "platform/messages.h"
#include "platform/showresult.h"
#include "platform/widgets.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/names.h"
#include "store/programstate.h"
#include "store/settings.h"
#include "store/tables.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace
{
// Placeholder that always sits at index 0 of the combo box; Valider does nothing while it is
// chosen.
const QString Choix = QStringLiteral("-- Votre choix --");
} // namespace

TFournisseurs::TFournisseurs(ProgramState& state, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      s_(state)
{
    setObjectName(QStringLiteral("Fournisseurs"));
    setWindowTitle(QStringLiteral("Nouvelle candidature"));

    auto* groupSociete = new QGroupBox(QStringLiteral("Société"), this);
    ComboBox1 = new QComboBox(groupSociete);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Typed text is never added to the list, so the list holds only the placeholder and the
    // company names.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(15);
    ComboBox1->setMinimumWidth(260);
    // The list drops down with the names that begin as typed, whatever
    // their letter case; the text itself stays as the user types it. The
    // completer is not the combo box's own: with one, the combo box would
    // replace the text by a name differing in case when editing ends, and
    // the exact comparison of "Valider" would never see what was typed.
    ComboBox1->setCompleter(nullptr);
    // Built on the combo box's own model, so it follows every refill done by fillCompanies,
    // placeholder included.
    auto* completer = new QCompleter(ComboBox1->model(), this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setMaxVisibleItems(15);
    completer->setWidget(ComboBox1->lineEdit());
    // textEdited fires only on user typing, not on setEditText, so choosing a name does not reopen
    // the popup; empty text shows no popup.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, completer,
            [completer](const QString& t) {
                completer->setCompletionPrefix(t);
                if (!t.isEmpty()) completer->complete();
            });
    // Picking from the popup writes the listed spelling, letter case included, which the exact
    // match in BitBtn1Click then finds.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), ComboBox1,
            [this](const QString& name) { ComboBox1->setEditText(name); });
    BitBtn2 = new QPushButton(QStringLiteral("Nouvelle"), groupSociete);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    auto* societeLayout = new QHBoxLayout(groupSociete);
    societeLayout->addWidget(ComboBox1, 1);
    societeLayout->addWidget(BitBtn2);

    auto* groupDate = new QGroupBox(QStringLiteral("Date"), this);
    DateTimePicker1 = new QDateEdit(groupDate);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePicker1->setDateRange(kFirstStoredDate, kLastStoredDate);
    auto* dateLayout = new QHBoxLayout(groupDate);
    dateLayout->addWidget(DateTimePicker1);
    dateLayout->addStretch();

    auto* groupIntitule = new QGroupBox(QStringLiteral("Intitulé de la candidature"), this);
    intitule = new QLineEdit(groupIntitule);
    intitule->setObjectName(QStringLiteral("intitule"));
    intitule->setMaxLength(255);
    auto* intituleLayout = new QHBoxLayout(groupIntitule);
    intituleLayout->addWidget(intitule);

    BitBtn1 = new QPushButton(QStringLiteral("Valider"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn3 = new QPushButton(QStringLiteral("Annuler"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groupSociete);
    layout->addWidget(groupDate);
    layout->addWidget(groupIntitule);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, &TFournisseurs::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFournisseurs::BitBtn2Click);
    // The window is shown without exec, so Annuler closes it rather than rejecting.
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
}

void TFournisseurs::showWizard()
{
    // A visible window is only raised, so partly entered data survives a second request.
    if (!isVisible()) {
        FormShow();
        adjustSize();
        centreOnScreen(this);
        show();
    }
    raise();
    activateWindow();
}

void TFournisseurs::FormShow()
{
    fillCompanies();
    ComboBox1->setFocus();
    // Every fresh showing starts on today's date with an empty title.
    DateTimePicker1->setDate(wallclock::today());
    intitule->clear();
}

void TFournisseurs::fillCompanies(const QString& select)
{
    QStringList names;
    // Only companies for which isLive holds are offered.
    for (const TSocieteRec& s : std::as_const(s_.store().societes()))
        if (isLive(s)) names.append(s.nom.text());
    sortNames(names);
    ComboBox1->clear();
    ComboBox1->addItem(Choix);
    ComboBox1->addItems(names);
    // select is looked up among the sorted names and shifted by one for the placeholder: with
    // names A and B, select B gives i 1 and current index 2; an empty or unknown name selects the
    // placeholder.
    const int i = select.isEmpty() ? -1 : names.indexOf(select);
    ComboBox1->setCurrentIndex(i < 0 ? 0 : i + 1);
}

bool TFournisseurs::event(QEvent* e)
{
    // Activation is reported, then the event goes on to QDialog as usual.
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void TFournisseurs::FormActivate()
{
    emit activated();
}

void TFournisseurs::BitBtn2Click()
{
    emit newCompanyRequested();
}

void TFournisseurs::BitBtn1Click()
{
    // The text must be one of the names listed, letter case included.
    const QString text = ComboBox1->currentText();
    int chosen = -1;
    // Exact, case-sensitive match against every item, the placeholder included.
    for (int i = 0; i < ComboBox1->count() && chosen < 0; ++i)
        if (ComboBox1->itemText(i) == text) chosen = i;
    if (chosen < 0) {
        msg::error(QStringLiteral("Cette société n'existe pas."));
        return;
    }
    ComboBox1->setCurrentIndex(chosen);
    // The placeholder's text matches item 0, so leaving it chosen silently does nothing.
    if (chosen == 0) return;

    const QString date = writeDate(DateTimePicker1->date());
    qint32 id = 0;
    // The default source is passed as a function, so the setting is read only if createApplication
    // calls it.
    const Result created = createApplication(
        s_, ComboBox1->itemText(chosen), intitule->text(), date,
        [] { return shownSetting(Setting::DefaultSource); }, &id);
    // What the settings file said when the id was kept comes first.
    showErrors(s_.store().takeSettingsMessages());
    // On failure the window stays open with its fields, so the user can correct them.
    if (!reported(created)) return;
    emit applicationCreated(id);
    close();
}
