/*
 * Builds the applications tab: a left column of side panels (an assistant panel with the listing
 * links, an application panel with the report links, and a figures panel) beside a right area
 * holding either the listing grid with its filter links or the editor zone. showEditor swaps the
 * listing for the editor and the assistant panel for the application panel together, so only one
 * of each pair shows. SetLang fills every caption from the text table, then refits the panel
 * heights. An event filter right-aligns the filter links when their row is resized. It emits
 * panelsMoved whenever the page or either upper panel moves or resizes, as showEditor also does.
 */
#include "applications/applicationspage.h"

#include "applications/editorview.h"
#include "applications/listinggrid.h"
#include "platform/panels.h"
#include "store/texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
constexpr int kLeft = 8; // left column of the pages
constexpr int kGap = 85; // room left for the shared panel below the page's panel
} // namespace

ApplicationsPage::ApplicationsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(kLeft, 8, 8, 8);
    page->setSpacing(12);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    Panel_Assistant = new SidePanel(QStringLiteral("Panel_Assistant"),
                                    QStringLiteral("Titre_PanelAssistant"), this);
    Label_ChoixCandidature = new QLabel(Panel_Assistant);
    Label_ChoixCandidature->setObjectName(QStringLiteral("Label_ChoixCandidature"));
    Label_ChoixCandidature->setWordWrap(true);
    Panel_Assistant->body()->addWidget(Label_ChoixCandidature);
    lien_NouvelleCandidature =
        Panel_Assistant->addLink(QStringLiteral("lien_NouvelleCandidature"), QString(), "new");
    LienApercuListing =
        Panel_Assistant->addLink(QStringLiteral("LienApercuListing"), QString(), "preview");
    LienImprimerListing =
        Panel_Assistant->addLink(QStringLiteral("LienImprimerListing"), QString(), "print");
    LienExportListing =
        Panel_Assistant->addLink(QStringLiteral("LienExportListing"), QString(), "export");

    Panel_Candidatures = new SidePanel(QStringLiteral("Panel_Candidatures"),
                                       QStringLiteral("Titre_Candidature"), this);
    lien_apercuRapport =
        Panel_Candidatures->addLink(QStringLiteral("lien_apercuRapport"), QString(), "preview");
    lien_printRapport =
        Panel_Candidatures->addLink(QStringLiteral("lien_printRapport"), QString(), "print");
    lien_saveRapport =
        Panel_Candidatures->addLink(QStringLiteral("lien_saveRapport"), QString(), "export");
    lien_SupprimerCandidature = Panel_Candidatures->addLink(
        QStringLiteral("lien_SupprimerCandidature"), QString(), "delete");
    lien_RetourListing =
        Panel_Candidatures->addLink(QStringLiteral("lien_RetourListing"), QString(), "back");
    // Starts hidden because the page opens on the listing; upperPanel() picks the assistant panel
    // from this hidden state.
    Panel_Candidatures->hide();

    Panel_Chiffres =
        new SidePanel(QStringLiteral("Panel_Chiffres"), QStringLiteral("Titre_Chiffres"), this);
    Panel_Chiffres->title()->setText(QStringLiteral("Chiffres clés"));
    const char* figures[] = {"LabelTotalCandidatures",     "LabelTotalSocietes",
                             "LabelTotalEntretiens",       "LabelTotalReponses",
                             "LabelTauxEntretiensMoyen",   "LabelTotalTauxReponseMoyen",
                             "LabelTotalTempsReponseMoyen"};
    // The loop fills exactly seven labels, one per name in figures, in that order.
    for (int i = 0; i < 7; ++i) {
        LabelChiffres[i] = new QLabel(Panel_Chiffres);
        LabelChiffres[i]->setObjectName(QString::fromLatin1(figures[i]));
        LabelChiffres[i]->setWordWrap(true);
        Panel_Chiffres->body()->addWidget(LabelChiffres[i]);
    }

    column->addWidget(Panel_Assistant);
    column->addWidget(Panel_Candidatures);
    // With kGap at 85, the figures panel sits 145 pixels below whichever upper panel is shown.
    column->addSpacing(kGap + 60);
    column->addWidget(Panel_Chiffres);
    column->addStretch(1);
    page->addLayout(column);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    listingArea_ = new QWidget(this);
    auto* area = new QVBoxLayout(listingArea_);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(4);
    StringGrid1 = new ListingGrid(listingArea_);
    area->addWidget(StringGrid1, 1);

    filterRow_ = new QWidget(listingArea_);
    // The labels in this row are placed by hand with move(), not by a layout, so PositionneLabels
    // must run on every resize of the row.
    filterRow_->setFixedHeight(18);
    Label_Legende = new LinkLabel(QStringLiteral("Label_Legende"),
                                  QStringLiteral("Voir la légende"), filterRow_);
    // The legend link stays at the left edge; the other links are right-aligned by
    // PositionneLabels.
    Label_Legende->move(0, 0);
    Label_ShowHide = new LinkLabel(QStringLiteral("Label_ShowHide"), QString(), filterRow_);
    Label_Separateur = new QLabel(QStringLiteral(" / "), filterRow_);
    Label_Separateur->setObjectName(QStringLiteral("Label_Separateur"));
    Label_AlarmeOnly = new LinkLabel(QStringLiteral("Label_AlarmeOnly"), QString(), filterRow_);
    Label_Separateur2 = new QLabel(QStringLiteral(" / "), filterRow_);
    Label_Separateur2->setObjectName(QStringLiteral("Label_Separateur2"));
    Label_RelancesOnly = new LinkLabel(QStringLiteral("Label_RelancesOnly"), QString(), filterRow_);
    area->addWidget(filterRow_);
    // Takes the room of the grid while it is hidden (no application listed).
    area->addStretch(0);
    right->addWidget(listingArea_, 1);
    Zone = new ZoneCandidature(this);
    // The editor takes at least the grid's minimum width, so swapping the two does not narrow the
    // right area below it.
    Zone->setMinimumWidth(StringGrid1->minimumWidth());
    Zone->hide();
    right->addWidget(Zone, 1);
    page->addLayout(right, 1);

    // The filter row is watched for Resize only; the page and the two upper panels are watched for
    // Move and Resize.
    filterRow_->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{this, Panel_Assistant, Panel_Candidatures})
        w->installEventFilter(this);
}

void ApplicationsPage::SetLang()
{
    Panel_Assistant->title()->setText(GetTxt(TextId::AssistantPanel));
    Label_ChoixCandidature->setText(GetTxt(TextId::WhichApplicationToEdit));
    lien_NouvelleCandidature->setCaption(GetTxt(TextId::NewApplication));
    // Both preview links share one caption.
    for (LinkLabel* l : {LienApercuListing, lien_apercuRapport})
        l->setCaption(GetTxt(TextId::PrintPreview));
    LienImprimerListing->setCaption(GetTxt(TextId::PrintListing));
    LienExportListing->setCaption(GetTxt(TextId::ExportToExcel));
    Panel_Candidatures->title()->setText(GetTxt(TextId::Application));
    lien_printRapport->setCaption(GetTxt(TextId::PrintReport));
    lien_saveRapport->setCaption(GetTxt(TextId::SaveReport));
    lien_SupprimerCandidature->setCaption(GetTxt(TextId::DeleteApplication));
    lien_RetourListing->setCaption(GetTxt(TextId::BackToListing));
    Zone->SetLang();
    // Runs after every caption is set, so each fit uses the new texts.
    for (SidePanel* p : {Panel_Assistant, Panel_Candidatures, Panel_Chiffres})
        p->fitHeight();
}

void ApplicationsPage::PositionneLabels()
{
    // Lays out the five labels from the right edge leftwards: each is sized to its text, then
    // placed just left of the one before it. In a 400-pixel row with widths 60, 20, 70, 20 and 80,
    // they land at x = 340, 320, 250, 230 and 150. The list therefore runs right to left.
    int right = filterRow_->width();
    for (QLabel* l : {static_cast<QLabel*>(Label_ShowHide), Label_Separateur,
                      static_cast<QLabel*>(Label_AlarmeOnly), Label_Separateur2,
                      static_cast<QLabel*>(Label_RelancesOnly)}) {
        l->adjustSize();
        right -= l->width();
        l->move(right, 0);
    }
}

void ApplicationsPage::showEditor(bool on)
{
    // The four visibilities change together. panelsMoved is emitted here because the upper panel
    // changes even when no Move event follows.
    listingArea_->setVisible(!on);
    Zone->setVisible(on);
    Panel_Assistant->setVisible(!on);
    Panel_Candidatures->setVisible(on);
    emit panelsMoved();
}

bool ApplicationsPage::editorShown() const
{
    // Uses isHidden rather than isVisible, so the answer holds even while the page itself is not
    // on screen.
    return !Zone->isHidden();
}

SidePanel* ApplicationsPage::upperPanel() const
{
    // Follows the same hidden state that showEditor sets.
    return Panel_Candidatures->isHidden() ? Panel_Assistant : Panel_Candidatures;
}

bool ApplicationsPage::eventFilter(QObject* watched, QEvent* e)
{
    const bool geometry = e->type() == QEvent::Move || e->type() == QEvent::Resize;
    if (watched == filterRow_ && e->type() == QEvent::Resize) PositionneLabels();
    if ((watched == this || watched == Panel_Assistant || watched == Panel_Candidatures) &&
        geometry)
        emit panelsMoved();
    // Always passes the event on, so nothing is consumed here.
    return QWidget::eventFilter(watched, e);
}
