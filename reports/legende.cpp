/*
 * A small window that stays on top and lists every picture of the application listing with its
 * meaning. The constructor builds the rows once: the state icons, one icon per company category,
 * the appointment icon, a coloured letter per document, and the marker. Each row is a 15 × 15
 * picture beside a label. showLegend places the window on its first showing and brings it forward
 * on every call.
 */
#include "reports/legende.h"

#include "platform/pictures.h"
#include "store/lettercodes.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace
{

// Draws a document's letter as bold white text, 11 pixels high, centred on a square filled with
// that document's colour, the same way the listing shows it.
QPixmap letter(const DocumentLetter& d)
{
    QPixmap p(15, 15);
    p.fill(QColor(d.colour));
    QPainter g(&p);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, letterText(d));
    return p;
}

} // namespace

TLegende::TLegende(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TLegende"));
    setWindowTitle(QStringLiteral("Légende"));
    // Not modal, so the listing can still be used while the legend is open.
    setModal(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    using pictures::ListingIcon;
    struct Row {
        QPixmap picture;
        QString text;
    };
    auto iconRow = [](ListingIcon which, const QString& text) {
        return Row{pictures::listingIcon(which), text};
    };
    QList<Row> rows{
        iconRow(ListingIcon::CandidatureEnCours, QStringLiteral("Candidature en cours")),
        iconRow(ListingIcon::CandidatureTerminee, QStringLiteral("Candidature terminée")),
        iconRow(ListingIcon::Img_Attention, QStringLiteral("Alarme"))};
    for (const CompanyCategory& c : CompanyCategories)
        rows.append(iconRow(pictures::categoryIcon(c.picture), legendText(c)));
    rows.append(iconRow(ListingIcon::Img_rdv, QStringLiteral("Rendez-vous")));
    for (const DocumentLetter& d : DocumentLetters)
        rows.append({letter(d), legendText(d)});
    rows.append(iconRow(ListingIcon::Marqueur, QStringLiteral("Marqueur")));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 12, 18, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    int r = 0;
    for (const auto& row : rows) {
        auto* icon = new QLabel(this);
        icon->setPixmap(row.picture);
        icon->setFixedSize(15, 15);
        auto* text = new QLabel(row.text, this);
        // The labels are named Legende1, Legende2 and so on, in row order.
        text->setObjectName(QStringLiteral("Legende%1").arg(r + 1));
        grid->addWidget(icon, r, 0);
        grid->addWidget(text, r, 1);
        ++r;
    }
    // The size is fixed from the layout's hint once every row is in place.
    setFixedSize(sizeHint());
}

void TLegende::showLegend()
{
    // Only a hidden window is placed. One already on screen keeps the place the user moved it to
    // and is just raised.
    if (!isVisible()) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
        move((g.width() - width()) / 2, (g.height() - height()) / 2);
        show();
    }
    raise();
    activateWindow();
}
