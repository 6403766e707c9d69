/*
 * Serves as the program's main widget inside the frame window: it owns the program state and the
 * mail sender, builds the tab pages and the side panel shared by two of them, and wires pages,
 * dialogs, state and the frame's menus together. The calls go in order: the constructor, then
 * FormCreate, which may refuse to go on, then startThreads, which starts the loader thread. Each
 * dialog is made on first use by its getter, which connects it once. Closing goes through
 * FormCloseQuery, and a fatal failure goes through endAfterFailure.
 */
#include "shell/formgeneral.h"

#include "applications/applicationspage.h"
#include "applications/choixcontacts.h"
#include "applications/editor.h"
#include "applications/fournisseurs.h"
#include "applications/listingpage.h"
#include "browser/associercandidature.h"
#include "browser/importchoice.h"
#include "browser/importercomme.h"
#include "directory/ajoutcontact.h"
#include "directory/ajoutfournisseur.h"
#include "directory/directorypage.h"
#include "directory/directoryrules.h"
#include "directory/listecontacts.h"
#include "platform/busycursor.h"
#include "platform/mailsender.h"
#include "platform/messages.h"
#include "platform/panels.h"
#include "platform/pictures.h"
#include "platform/showresult.h"
#include "reports/legende.h"
#include "shell/apropos.h"
#include "shell/browserloader.h"
#include "shell/mdiparent.h"
#include "shell/personnalisation.h"
#include "store/migration.h"
#include "store/settings.h"
#include "store/texts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>

namespace
{
constexpr int kGap = 85; // the shared panel lies this far below the page's panel
} // namespace

// The frame must not be null: its program directory is read here, and its menus and status bar are
// used later. The store is told to use this widget as its interface.
TFormGeneral::TFormGeneral(TMDIParent* frame)
    : QWidget(frame), frame_(frame), state_(std::make_unique<ProgramState>(frame->programDir())),
      mail_(std::make_unique<MailSender>())
{
    setObjectName(QStringLiteral("TFormGeneral"));
    state_->store().setUi(this);
}

TFormGeneral::~TFormGeneral()
{
    // The loader thread is stopped first so it no longer works on the store while the pages are
    // deleted. Members are destroyed before the QWidget base deletes its children, so without the
    // loop below the children would outlive the state and the mail sender.
    KillThread();
    // The pages and dialogs use the state and this window's services until
    // their last moment: they go while both are whole, the state after them.
    while (QWidget* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

bool TFormGeneral::FormCreate()
{
    Store& store = state_->store();
    // Initialisation errors are shown but do not stop the start; only the base version check can
    // end it, in which case false is returned.
    showErrors(store.Initialisation());
    BaseCheckDialogue dialogue;
    dialogue.error = msg::error;
    dialogue.information = msg::information;
    dialogue.warningYesNo = msg::warningYesNo;
    // Each call with true is paired with one with false, since override cursors stack.
    dialogue.busy = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    if (CheckBaseVersion(store, dialogue) == VersionCheck::Stop) return false;

    const BusyCursor busy;
    // The company and contact tables start empty with their highest ids at zero, and the store is
    // marked as not busy.
    store.MaxIdSociete = store.MaxIdContact = 0;
    store.table<TSocieteRec>().clear();
    store.table<TContactRec>().clear();
    store.Occupe = false;
    state_->Tri = shownSetting(Setting::Tri);
    state_->Sens = shownSetting(Setting::Sens);

    // The order matters: the connections need the pages, the panel pictures need their panels, and
    // SetLang places the shared panel once the texts have set its height.
    buildPages();
    connectPages();
    DessinePanels();
    Tabulations->setCurrentIndex(PageCandidatures);
    SetLang();
    return true;
}

void TFormGeneral::startThreads()
{
    // Needs FormCreate to have run first, because loaderBegin and loaderEnd use the editor and the
    // listing that buildPages makes.
    loader_ = std::make_unique<TExeThread>(&state_->store(), this, this);
    loader_->start();
}

// ---- Pages -----------------------------------------------------------------

void TFormGeneral::buildPages()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Tabulations = new QTabWidget(this);
    Tabulations->setObjectName(QStringLiteral("Tabulations"));
    layout->addWidget(Tabulations);
    applications_ = new ApplicationsPage;
    directory_ = new DirectoryPage(*state_, *this, *mail_);
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    Tabulations->insertTab(PageCandidatures, applications_, QString());
    Tabulations->insertTab(PageAnnuaire, directory_, QString());
    Tabulations->insertTab(PageNavigateur, TabSheet3, QString());
    // The listing and the editor are not tabs; both work inside the applications page. TabSheet3
    // stays empty until the browser is first shown.
    listing_ = new ListingPage(*applications_, *state_, *this);
    editor_ = new ApplicationEditor(*applications_, *state_, *this, *mail_);

    // One panel for two pages: it lies over the left column of the window.
    Panel_Application = new SidePanel(QStringLiteral("Panel_Application"),
                                      QStringLiteral("Titre_PanelApplication"), this);
    lien_QuitterApplication =
        Panel_Application->addLink(QStringLiteral("lien_QuitterApplication"), QString(), "quit");
    // Raised so that it lies above the pages it covers.
    Panel_Application->raise();
}

void TFormGeneral::connectPages()
{
    // The quit link closes the frame window, not this widget.
    connect(lien_QuitterApplication, &LinkLabel::clicked, frame_, &QWidget::close);
    connect(Tabulations, &QTabWidget::currentChanged, this, &TFormGeneral::pageChanged);
    connect(applications_, &ApplicationsPage::panelsMoved, this, &TFormGeneral::placePanels);
    connect(directory_, &DirectoryPage::panelsMoved, this, &TFormGeneral::placePanels);

    // The frame's sort menu drives the listing as its popup menu does.
    for (int i = 0; i < SortOrderCount; ++i)
        connect(frame_->MenuTri[i], &QAction::triggered, listing_,
                [this, i] { listing_->frameSortExecute(i); });
    connect(frame_->MenuCroissant, &QAction::triggered, listing_,
            [this] { listing_->frameDirectionExecute(false); });
    connect(frame_->MenuDecroissant, &QAction::triggered, listing_,
            [this] { listing_->frameDirectionExecute(true); });

    // Starting an application hides the legend, clears the modified flag and opens the company
    // wizard.
    connect(applications_->lien_NouvelleCandidature, &LinkLabel::clicked, this, [this] {
        if (listing_->legende()) listing_->legende()->hide();
        state_->CandidatureModifiee = false;
        fournisseurs()->showWizard();
    });
    connect(listing_, &ListingPage::openRequested, editor_,
            &ApplicationEditor::StringGrid1DblClick);
    // Before the editor opens, the company dialogs are closed and the legend is hidden.
    connect(editor_, &ApplicationEditor::aboutToOpen, this, [this] {
        if (onScreen(ajoutFournisseur_)) ajoutFournisseur_->close();
        if (onScreen(fournisseurs_)) fournisseurs_->close();
        if (listing_->legende()) listing_->legende()->hide();
    });
    connect(editor_, &ApplicationEditor::contactWindowsClosing, this, [this] {
        if (onScreen(formContacts_)) formContacts_->close();
        if (onScreen(ajoutContact_)) ajoutContact_->close();
    });
    connect(editor_, &ApplicationEditor::contactChooserRequested, this, [this] {
        // The application's company on the applications page, the company
        // shown on the directory page.
        formContacts()->showChooser(Tabulations->currentIndex() == PageAnnuaire
                                        ? state_->IdSocieteAnnuaire
                                        : state_->IdSociete);
    });

    connect(directory_, &DirectoryPage::newCompanyRequested, this,
            [this] { ajoutFournisseur()->showAdd(); });
    connect(directory_, &DirectoryPage::contactListRequested, this,
            [this] { listeContacts()->openModal(); });
    connect(directory_, &DirectoryPage::firstContactRequested, this,
            [this] { ajoutContact()->openModal(QString(), state_->IdSocieteAnnuaire); });

    connect(state_.get(), &ProgramState::companiesChanged, this, &TFormGeneral::companiesChanged);
    connect(state_.get(), &ProgramState::contactsChanged, this,
            [this](qint32, const QString& added) { contactsChanged(added); });
    connect(state_.get(), &ProgramState::endRequested, this, &TFormGeneral::endAfterFailure);
}

void TFormGeneral::SetLang()
{
    Panel_Application->title()->setText(GetTxt(TextId::ProgramPanel));
    lien_QuitterApplication->setCaption(GetTxt(TextId::QuitProgram));
    applications_->SetLang();
    directory_->SetLang();
    Tabulations->setTabText(PageCandidatures, GetTxt(TextId::Applications));
    Tabulations->setTabText(PageAnnuaire, GetTxt(TextId::Directory));
    Tabulations->setTabText(PageNavigateur, GetTxt(TextId::Browser));
    // Caption lengths change the panel's height, so the panel is fitted before it is placed again.
    Panel_Application->fitHeight();
    PositionnePanelApplication();
}

void TFormGeneral::DessinePanels()
{
    // The pictures are made once for the assistant panel's width and reused by the four other
    // panels, which keeps all five alike.
    SidePanel* first = applications_->Panel_Assistant;
    first->setPictures(pictures::panelHeader(first->width()), pictures::panelBody(),
                       pictures::panelFooter(first->width()));
    for (SidePanel* p : {Panel_Application, applications_->Panel_Candidatures,
                         directory_->Panel_Societes, applications_->Panel_Chiffres})
        p->setPictures(first->header(), first->bodyPicture(), first->footer());
}

void TFormGeneral::PositionnePanelApplication()
{
    // The panel is null until buildPages has run, and resize events can come before FormCreate.
    if (!Panel_Application) return;
    const int page = Tabulations->currentIndex();
    if (page == PageNavigateur) {
        Panel_Application->hide();
        return;
    }
    const SidePanel* above =
        page == PageAnnuaire ? directory_->Panel_Societes : applications_->upperPanel();
    // The panel is placed at the upper panel's left edge in this widget's coordinates, at that
    // panel's height plus kGap: an upper panel 300 high puts it at y 385.
    Panel_Application->move(above->mapTo(this, QPoint(0, 0)).x(), above->height() + kGap);
    Panel_Application->show();
    Panel_Application->raise();
}

void TFormGeneral::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PositionnePanelApplication();
}

void TFormGeneral::pageChanged(int index)
{
    // Leaving the browser page tells the browser it is hidden before page_ changes.
    if (page_ == PageNavigateur && navigateur_) navigateur_->TabSheet3Hide();
    page_ = Page(index);
    if (page_ == PageCandidatures) {
        listing_->TabSheet1Show();
        return;
    }
    if (page_ == PageAnnuaire) {
        directory_->TabSheet2Show();
        return;
    }
    // The browser is made the first time its page is shown: the web
    // engine costs nothing to a session that does not browse.
    if (!navigateur_) {
        const BusyCursor busy;
        QString error;
        // When the module cannot be opened, the error is shown, navigateur_ stays null and the
        // page stays empty; the next visit to the page tries again.
        if (const MakeBrowserPage make = browsermodule::entry(&error)) {
            BrowserContext context;
            context.state = state_.get();
            context.frame = this;
            context.dialogParent = this;
            context.importChoice = [this] { importChoice()->openModal(); };
            // The page is built inside TabSheet3, which gets a layout without margins to hold it.
            navigateur_ = make(context, TabSheet3);
            auto* layout = new QVBoxLayout(TabSheet3);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(navigateur_);
        } else {
            msg::error(error);
        }
    }
    if (navigateur_) navigateur_->TabSheet3Show();
    // On the browser page, this hides the shared panel.
    PositionnePanelApplication();
}

// ---- Dialogs and what they change -------------------------------------------------

TFournisseurs* TFormGeneral::fournisseurs()
{
    // Each dialog getter makes its dialog once, as a child of this widget, and connects it only
    // then, so its signals are never connected twice.
    if (fournisseurs_) return fournisseurs_;
    fournisseurs_ = new TFournisseurs(*state_, this);
    connect(fournisseurs_, &TFournisseurs::activated, this, [this] {
        if (onScreen(ajoutFournisseur_)) ajoutFournisseur_->raise();
    });
    connect(fournisseurs_, &TFournisseurs::newCompanyRequested, this,
            [this] { ajoutFournisseur()->showAdd(); });
    connect(fournisseurs_, &TFournisseurs::applicationCreated, this,
            &TFormGeneral::openCreatedApplication);
    return fournisseurs_;
}

void TFormGeneral::openCreatedApplication(qint32 id)
{
    Tabulations->setCurrentIndex(PageCandidatures);
    // An open editor returns to the listing first, so the listing can be refreshed and the new
    // application opened in its place.
    if (editor_->isOpen()) editor_->lien_RetourListingClick();
    listing_->AfficheCandidatures();
    // The application just created is the last record of its table.
    state_->chooseCandidature(id, int(state_->store().candidatures().size()) - 1);
    editor_->StringGrid1DblClick();
}

TFormAjoutFournisseur* TFormGeneral::ajoutFournisseur()
{
    if (!ajoutFournisseur_) ajoutFournisseur_ = new TFormAjoutFournisseur(*state_, this);
    return ajoutFournisseur_;
}

void TFormGeneral::companiesChanged(const QString& added)
{
    // Nothing is done for an empty name. The directory selects the new company's group only when
    // its page is shown, and an open company dialog refills its list.
    if (added.isEmpty()) return;
    if (Tabulations->currentIndex() == PageAnnuaire) directory_->AnnuSelect(groupKeyOf(added));
    if (onScreen(fournisseurs_)) fournisseurs_->fillCompanies(added);
}

TFormContacts* TFormGeneral::formContacts()
{
    if (formContacts_) return formContacts_;
    formContacts_ = new TFormContacts(*state_, this);
    connect(formContacts_, &TFormContacts::activated, this, [this] {
        if (onScreen(ajoutContact_)) ajoutContact_->raise();
    });
    connect(formContacts_, &TFormContacts::addContactRequested, this, [this] {
        ajoutContact()->openModeless(QStringLiteral("Ajout d'un contact"),
                                     formContacts_->company());
    });
    // After a contact is linked, the applications page is shown and the editor is opened again.
    connect(formContacts_, &TFormContacts::contactLinked, this, [this] {
        Tabulations->setCurrentIndex(PageCandidatures);
        editor_->StringGrid1DblClick();
    });
    return formContacts_;
}

TFormAjoutContact* TFormGeneral::ajoutContact()
{
    if (!ajoutContact_) ajoutContact_ = new TFormAjoutContact(*state_, this);
    return ajoutContact_;
}

TFormListeContacts* TFormGeneral::listeContacts()
{
    if (listeContacts_) return listeContacts_;
    listeContacts_ = new TFormListeContacts(*state_, this);
    connect(listeContacts_, &TFormListeContacts::addContactRequested, this, [this] {
        ajoutContact()->openModal(directory_->annuNom() + QStringLiteral(": Ajout d'un contact"),
                                  state_->IdSocieteAnnuaire);
    });
    return listeContacts_;
}

void TFormGeneral::contactsChanged(const QString& added)
{
    // A contact added while another page is shown leaves the directory's
    // button as it is; one deleted was deleted from the directory itself.
    if (added.isEmpty() || Tabulations->currentIndex() == PageAnnuaire)
        directory_->updateContactsButton();
    // An empty name stops here, after the button update above.
    if (added.isEmpty()) return;
    if (onScreen(listeContacts_)) listeContacts_->addName(added);
    if (onScreen(formContacts_)) {
        formContacts_->fillContacts();
        formContacts_->activateWindow();
    }
}

TPersonnalisation* TFormGeneral::personnalisation()
{
    if (!personnalisation_) personnalisation_ = new TPersonnalisation(*this);
    return personnalisation_;
}

TAboutBox* TFormGeneral::aboutBox()
{
    if (!aboutBox_) aboutBox_ = new TAboutBox(*this);
    return aboutBox_;
}

TImportChoice* TFormGeneral::importChoice()
{
    if (importChoice_) return importChoice_;
    // The three import dialogs are made together as children of this widget. Only the choice
    // dialog is kept; the other two are reached through it and through the connections below.
    auto* importerComme = new TImporterComme(*state_, this);
    auto* associer = new TAssocierCandidature(*state_, *importerComme, this);
    importChoice_ = new TImportChoice(*state_, *associer, *importerComme, this);
    // A new application: the wizard creates it with the page in its slot.
    connect(importerComme, &TImporterComme::newApplicationRequested, this,
            [this] { fournisseurs()->showWizard(); });
    connect(importerComme, &TImporterComme::applicationJoined, this,
            &TFormGeneral::openCreatedApplication);
    return importChoice_;
}

// ---- Closing ----------------------------------------------------------------

bool TFormGeneral::FormCloseQuery()
{
    // Once a fatal failure is ending the program, closing is allowed without any check.
    if (ending_) return true;
    if (state_->store().Occupe) {
        msg::information(
            QStringLiteral("Veuillez attendre la fin du traitement avant de fermer l'application"));
        return false;
    }
    // The open application is written first; when it cannot be, the user
    // stays in the editor with the message and nothing is lost.
    if (state_->CandidatureModifiee && editor_ && !editor_->SauveCandidature()) return false;
    return true;
}

void TFormGeneral::KillThread()
{
    if (listing_) listing_->stop();
    if (!loader_) return;
    // The loader may be waiting for this thread to take a step: keep serving
    // its calls until it has seen the request and ended.
    loader_->requestInterruption();
    // Waits in steps of 10 ms and handles events between them, and keeps doing so until the loader
    // has ended.
    while (!loader_->wait(10))
        QCoreApplication::processEvents();
    loader_.reset();
}

void TFormGeneral::endAfterFailure()
{
    if (ending_) return;
    // Set before anything else, so a second failure returns at once and FormCloseQuery lets the
    // windows close.
    ending_ = true;
    KillThread();
    // Every event loop is left, a dialog's included; main returns the code.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
}

// ---- Loading ------------------------------------------------------------------

void TFormGeneral::loaderStatus(const QString& text)
{
    setStatusText(text);
}

void TFormGeneral::loaderBegin(qint64 total)
{
    progressStart(total);
    // Needs the editor made by buildPages; its sources stay cleared until loaderEnd hands over the
    // loaded ones.
    editor_->clearSources();
}

void TFormGeneral::loaderStep(qint64 records)
{
    progressStep(records);
}

void TFormGeneral::loaderEnd()
{
    // The maxima of the ids were read from the settings file just before.
    showErrors(state_->store().takeSettingsMessages());
    editor_->setSources(state_->knownSources());
    progressHide();
    setStatusText(QString());
    // Loading counts as done before the failure messages appear, and loaded is emitted only after
    // the listing has been updated.
    loadingDone_ = true;
    reportLoadFailures();
    listing_->afterLoading();
    emit loaded();
}

void TFormGeneral::reportLoadFailures()
{
    const Store& store = state_->store();
    QStringList failed;
    for (const datafiles::File& f : datafiles::All) {
        if (!store.loadFailed(f.kind)) continue;
        failed.append(QStringLiteral("\"%1\" : %2")
                          .arg(QString::fromLatin1(f.name), store.loadError(f.kind)));
    }
    // Damaged files and partly read files give two separate warnings. Either can appear alone, and
    // neither appears when every file loaded well.
    if (!store.loadWarnings().isEmpty())
        msg::warning(QStringLiteral("Certains fichiers de données sont endommagés :") + CR + CR +
                     store.loadWarnings().join(CR) + CR + CR +
                     QStringLiteral("Une copie de ces fichiers peut se trouver dans le "
                                    "répertoire \"backup\"."));
    if (failed.isEmpty()) return;
    msg::warning(QStringLiteral("Certains fichiers de données n'ont pas pu être lus en entier :") +
                 CR + CR + failed.join(CR) + CR + CR +
                 QStringLiteral("Ce qui a pu être lu est affiché ; ces fichiers ne seront pas "
                                "modifiés pendant cette session, afin de ne rien perdre."));
}

// ---- Frame services -------------------------------------------------------------

void TFormGeneral::setStatusText(const QString& text)
{
    frame_->StatusBar1->setText(text);
}

QString TFormGeneral::statusText() const
{
    return frame_->StatusBar1->text();
}

void TFormGeneral::progressStart(qint64 maximum)
{
    QProgressBar* bar = frame_->ProgressBar1;
    // QProgressBar counts in int, so a larger total is capped: 3000000000 records give a maximum
    // of 2147483647.
    bar->setMaximum(int(std::min<qint64>(maximum, INT_MAX)));
    bar->setValue(0);
    bar->show();
}

void TFormGeneral::progressStep(qint64 steps)
{
    QProgressBar* bar = frame_->ProgressBar1;
    // The sum is computed in 64 bits and capped at the maximum, so a large step neither overflows
    // int nor passes the end.
    bar->setValue(int(std::min<qint64>(qint64(bar->value()) + steps, bar->maximum())));
}

void TFormGeneral::progressHide()
{
    frame_->ProgressBar1->hide();
}

void TFormGeneral::setSortMenuVisible(bool visible)
{
    frame_->MenuAffichage->menuAction()->setVisible(visible);
}

void TFormGeneral::checkSort(int position)
{
    frame_->DeSelectMenu(frame_->MenuTri[position]);
}

void TFormGeneral::checkDirection(bool descending)
{
    // Exactly one of the two direction items is checked.
    frame_->MenuDecroissant->setChecked(descending);
    frame_->MenuCroissant->setChecked(!descending);
}

void TFormGeneral::placePanels()
{
    PositionnePanelApplication();
}
