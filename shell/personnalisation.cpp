/*
 * Dialog for three options: the interface language, the default source, and the follow-up delay in
 * days. Its widgets are built once in the constructor. Each openModal refreshes them from the
 * stored settings through FormShow and then runs the dialog modally. OK validates the delay,
 * writes the settings and accepts. Every way of closing passes through done, which asks the
 * program state to rebuild the listing. The language is written only when the user picked an
 * entry, and a message says it applies after a restart.
 */
#include "shell/personnalisation.h"

#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/panels.h"
#include "platform/showresult.h"
#include "platform/widgets.h"
#include "shell/formgeneral.h"
#include "shell/langmodule.h"
#include "shell/mdiparent.h"
#include "store/names.h"
#include "store/settings.h"
#include "store/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

namespace
{
// Names the widget and returns the same pointer, so creating, naming and assigning fit in one
// expression.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

// A fixed-size dialog that stays on top, with a title bar and a close button; the main window is
// its Qt parent.
TPersonnalisation::TPersonnalisation(TFormGeneral& form)
    : QDialog(&form, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      f_(form)
{
    setObjectName(QStringLiteral("TPersonnalisation"));
    setWindowTitle(QStringLiteral("Options de personnalisation"));
    setModal(true);

    GroupBox1 = named(new QGroupBox(QStringLiteral("Langue"), this), "GroupBox1");
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(24);
    auto* langue = new QVBoxLayout(GroupBox1);
    langue->addWidget(ComboBox1);

    GroupBox2 = named(new QGroupBox(QStringLiteral("Source par défaut"), this), "GroupBox2");
    Sources = named(new QComboBox(GroupBox2), "Sources");
    Sources->setEditable(false);
    Sources->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Sources->setMinimumContentsLength(24);
    auto* source = new QVBoxLayout(GroupBox2);
    source->addWidget(Sources);

    GroupBox3 = named(new QGroupBox(QStringLiteral("Relances"), this), "GroupBox3");
    Relances = named(new QCheckBox(QStringLiteral("Activer les relances"), GroupBox3), "Relances");
    Label1 =
        named(new QLabel(QStringLiteral("Candidatures à relancer après"), GroupBox3), "Label1");
    Edit1 = named(new QLineEdit(GroupBox3), "Edit1");
    // Together with the validator, this limits the field to 0–99. "0" and "00" pass the field and
    // are refused in BitBtn1Click.
    Edit1->setMaxLength(2);
    // Digits only: any other key leaves the field as it was.
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), Edit1));
    // Wide enough for three zeros plus 16 pixels for the frame and margins.
    Edit1->setFixedWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    Edit1->setAlignment(Qt::AlignRight);
    Label2 = named(new QLabel(QStringLiteral("jour(s)"), GroupBox3), "Label2");
    Label1->setBuddy(Edit1);
    auto* delai = new QHBoxLayout;
    // Indents the delay row under the check box it depends on.
    delai->addSpacing(18);
    delai->addWidget(Label1);
    delai->addWidget(Edit1);
    delai->addWidget(Label2);
    delai->addStretch();
    auto* relances = new QVBoxLayout(GroupBox3);
    relances->addWidget(Relances);
    relances->addLayout(delai);
    // toggled fires only when the state changes, whether from a click or from setChecked. For that
    // reason FormShow also calls RelancesClick directly.
    connect(Relances, &QCheckBox::toggled, this, &TPersonnalisation::RelancesClick);

    BitBtn1 = named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2 = named(new QPushButton(QStringLiteral("Annuler"), this), "BitBtn2");
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TPersonnalisation::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BitBtn1);
    boutons->addWidget(BitBtn2);

    auto* column = new QVBoxLayout(this);
    column->addWidget(GroupBox1);
    column->addWidget(GroupBox2);
    column->addWidget(GroupBox3);
    column->addSpacing(4);
    column->addLayout(boutons);

    // The modules installed with the program, once: a module added later is
    // seen at the next start.
    ComboBox1->addItems(availableLanguages(f_.state().store().programDir()));
    // Only a choice made by the user counts as a change of language.
    connect(ComboBox1, &QComboBox::activated, this, &TPersonnalisation::ComboBox1Change);

    // The size is fixed once all the widgets are in. The minimum contents length of 24 keeps the
    // width independent of the entries.
    setFixedSize(sizeHint());
}

void TPersonnalisation::openModal()
{
    // FormShow runs before each opening, so the dialog starts from the stored settings and not
    // from an earlier, cancelled edit.
    FormShow();
    dialogs::exec(*this);
}

void TPersonnalisation::FormShow()
{
    // Reset so that a language picked in an earlier, cancelled opening does not count.
    LangueModifiee = false;
    Sources->clear();

    // findText gives -1 when the stored language is not in the list, which leaves the box with no
    // selection; the same holds for Sources below.
    ComboBox1->setCurrentIndex(ComboBox1->findText(shownSetting(Setting::Lang)));

    const QString defaultSource = shownSetting(Setting::DefaultSource);
    const QString relance = shownSetting(Setting::Relance);

    // The source list is rebuilt and sorted at every showing, so sources added since the last
    // opening appear.
    QStringList sources = f_.state().knownSources();
    sortNames(sources);
    Sources->addItems(sources);
    Sources->setCurrentIndex(Sources->findText(defaultSource));

    // The stored value is a day count, and anything that reads as 0 means follow-ups are off. For
    // example, "7" checks the box and shows 7; "0" unchecks it and empties the field.
    const bool on = relance.toInt() != 0;
    Relances->setChecked(on);
    RelancesClick(on);
    if (on)
        Edit1->setText(relance);
    else
        Edit1->clear();
    BitBtn1->setFocus();
}

void TPersonnalisation::RelancesClick(bool checked)
{
    Label1->setEnabled(checked);
    Edit1->setEnabled(checked);
    Label2->setEnabled(checked);
}

void TPersonnalisation::ComboBox1Change()
{
    LangueModifiee = true;
}

void TPersonnalisation::BitBtn1Click()
{
    // Edit1 is enabled exactly when Relances is checked, through RelancesClick.
    if (Edit1->isEnabled()) {
        if (Edit1->text().isEmpty()) {
            msg::error(QStringLiteral("Veuillez renseigner le nombre de jours à prendre en compte "
                                      "pour les relances."));
            Edit1->setFocus();
            return;
        }
        // "0" or "00" passes the empty check, but toInt gives 0.
        if (Edit1->text().toInt() == 0) {
            msg::error(QStringLiteral("La valeur doit être supérieure à 0."));
            Edit1->setFocus();
            Edit1->selectAll();
            return;
        }
        // When either check refuses the value, nothing is stored and the dialog stays open.
        storedSetting(Setting::Relance, Edit1->text());
    } else {
        storedSetting(Setting::Relance, QStringLiteral("0"));
        // Nothing is to be followed up any more: the listing shows everything.
        f_.state().setRelancesSeules(false);
    }

    // With no source selected, currentText is empty, and the empty text is what gets stored.
    storedSetting(Setting::DefaultSource, Sources->currentText());

    // The language is written only when the user chose an entry in this opening.
    if (LangueModifiee) {
        storedSetting(Setting::Lang, ComboBox1->currentText());
        msg::information(
            QStringLiteral("Vous devez relancer ORVALDIS pour appliquer le changement de langue."));
    }
    accept();
}

// done runs for OK, Annuler and the close button alike, so the listing is also rebuilt after a
// cancel. Any std::exception from that rebuild is dropped, so the dialog still closes.
void TPersonnalisation::done(int result)
{
    QDialog::done(result);
    // A new follow-up delay takes effect at once. The settings are written
    // whatever happens here: a listing that cannot be rebuilt now will be at
    // its next showing.
    try {
        f_.state().requestListing();
    } catch (const std::exception&) {
    }
}

void TPersonnalisation::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a window is restored;
    // only a show made by the program re-centres the dialog.
    if (!event->spontaneous()) {
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}
