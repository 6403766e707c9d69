/*
 * A tool window kept above other windows that lists the contacts of one company, so that one of
 * them can be linked to the current application. showChooser records the company, and only when
 * the window is not already open does it refill the list, size the window and centre it. An open
 * window keeps its list and is just brought forward. OK or a double-click links the selected
 * contact to the program state's current application and position, emits contactLinked and closes.
 * "Nouveau" only emits addContactRequested, and every activation of the window emits activated.
 */
#include "applications/choixcontacts.h"
#include "platform/widgets.h"

#include "directory/contactops.h"
#include "platform/showresult.h"
#include "store/programstate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// Two people side by side, in the blue of the side panels.
QPixmap contactsPicture()
{
    // The picture is 64×48 and transparent. The lighter back figure is drawn first so the darker
    // front figure overlaps it.
    QPixmap pm(64, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor back(120, 150, 200), front(40, 80, 150);
    p.setBrush(back);
    p.drawEllipse(QRectF(34, 4, 16, 16));
    p.drawRoundedRect(QRectF(28, 22, 28, 24), 10, 10);
    p.setBrush(front);
    p.drawEllipse(QRectF(14, 8, 18, 18));
    p.drawRoundedRect(QRectF(7, 28, 32, 20), 10, 10);
    return pm;
}

} // namespace

TFormContacts::TFormContacts(ProgramState& state, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      s_(state)
{
    setObjectName(QStringLiteral("FormContacts"));
    setWindowTitle(QStringLiteral("Liste des contacts disponibles"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(contactsPicture());
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    ListBoxContacts = new QListWidget(this);
    ListBoxContacts->setObjectName(QStringLiteral("ListBoxContacts"));
    ListBoxContacts->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxContacts->setMinimumSize(260, 220);

    BtListeOK = new QPushButton(QStringLiteral("OK"), this);
    BtListeOK->setObjectName(QStringLiteral("BtListeOK"));
    BtListeOK->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Nouveau"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // With auto-default off, Enter keeps triggering OK even while "Nouveau" has focus.
    BitBtn2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BtListeOK);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(ListBoxContacts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtListeOK, &QPushButton::clicked, this, &TFormContacts::BtListeOKClick);
    connect(ListBoxContacts, &QListWidget::itemDoubleClicked, this, &TFormContacts::BtListeOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormContacts::BitBtn2Click);
}

void TFormContacts::showChooser(qint32 societe)
{
    // The company is stored on every call, but the list is refilled only when the window opens. A
    // call for another company while the window is shown keeps the list it already has.
    societe_ = societe;
    if (!isVisible()) {
        fillContacts();
        adjustSize();
        centreOnScreen(this);
        show();
    }
    raise();
    activateWindow();
}

void TFormContacts::fillContacts()
{
    ListBoxContacts->clear();
    // Focus goes to the list so the keyboard can pick a contact at once.
    ListBoxContacts->addItems(contactDisplayTexts(s_.store().contacts(), societe_));
    ListBoxContacts->setFocus();
}

bool TFormContacts::event(QEvent* e)
{
    // Every activation, including the first show, emits activated before the base class handles
    // the event.
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void TFormContacts::FormActivate()
{
    emit activated();
}

void TFormContacts::BtListeOKClick()
{
    const QList<QListWidgetItem*> items = ListBoxContacts->selectedItems();
    // With nothing selected, OK closes without linking anything or emitting contactLinked.
    if (items.isEmpty()) {
        close();
        return;
    }
    // Of several contacts with the same text, the last in the table is linked.
    const qint32 contact =
        contactByDisplayText(s_.store().contacts(), societe_, items.first()->text());
    // A text matching no contact gives 0: nothing is linked, yet contactLinked is still emitted.
    // When the link fails and reported() gives false, the window stays open and nothing is
    // emitted.
    if (contact != 0 &&
        !reported(linkContact(s_.store(), s_.IdCandidature, contact, s_.PositionCandidature)))
        return;
    emit contactLinked();
    close();
}

void TFormContacts::BitBtn2Click()
{
    emit addContactRequested();
}
