/*
 * Builds and runs the program's top-level frame: its size on the primary screen, the language
 * module behind every text lookup, the menu bar, and the status and progress bars. main calls
 * FormCreate first. createMainWindow then makes TFormGeneral, places it as the central widget and
 * starts its loader, but only if that FormCreate succeeded. The Options and Help menus reach their
 * dialogs through form_ and do nothing while it is null. A close goes through closeEvent, which
 * asks the main window first; FormClose and the destructor both stop the workers and release the
 * language module.
 */
#include "shell/mdiparent.h"

#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/shellopen.h"
#include "platform/showresult.h"
#include "shell/apropos.h"
#include "shell/formgeneral.h"
#include "shell/personnalisation.h"
#include "shell/version.h"
#include "store/settings.h"
#include "store/texts.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyleOptionMenuItem>

namespace
{

// Menu-bar items as wide as their caption plus 10 pixels.
class MenuBarStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // Only menu-bar items are resized: their width becomes the caption's text advance plus 10, and
    // their height stays as the base style gives it. The '&' mnemonic markers are not drawn, so
    // they are removed before measuring; "&Fichier" is measured as "Fichier". Every other content
    // type keeps the base size.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuBarItem) {
            // An option that is not a menu-item option leaves the base size untouched.
            if (const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QString text = mi->text;
                text.remove(QLatin1Char('&'));
                s.setWidth(mi->fontMetrics.horizontalAdvance(text) + 10);
            }
        }
        return s;
    }
};

} // namespace

TMDIParent::TMDIParent(const QString& programDir) : programDir_(programDir)
{
    setObjectName(QStringLiteral("TMDIParent"));
    setWindowIcon(QIcon(pictures::product()));
}

// KillThread runs before any member or child widget is destroyed; the language module is released
// after it.
TMDIParent::~TMDIParent()
{
    // The workers stop while every window is still whole.
    if (form_) form_->KillThread();
    language_.release();
}

void TMDIParent::Gestion_Erreur(const QString& text)
{
    msg::error(text);
}

// The order matters: the text source must be installed before caption() and SetLang, which fetch
// every text through GetTxt. When the language module fails to load, the function returns before
// the status label and progress bar exist.
bool TMDIParent::FormCreate()
{
    helpFile_ = programDir_ + QStringLiteral("/Help/ORVALDIS.html");
    // F1 opens the help in the browser.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        // The file is checked at each press, so a help file added while the program runs is found,
        // and a missing one makes F1 do nothing.
        if (QFileInfo::exists(helpFile_)) ExecuteFile(helpFile_);
    });
    applySize();
    if (!language_.load(programDir_, shownSetting(Setting::Lang))) return false;
    setTextSource([this](int id) { return language_.text(id); });
    buildMenus();
    setWindowTitle(caption());
    SetLang();

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(220);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    statusBar()->addWidget(StatusBar1, 1);
    statusBar()->addPermanentWidget(ProgressBar1);
    return true;
}

void TMDIParent::applySize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a 1280 × 1024 area at the origin is used, and its size also decides
    // the frame size.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const QSize full = screen ? screen->size() : area.size();
    // The full screen size decides, not the available area. A 1280 × 1024 screen gives a 1020 ×
    // 720 centred frame; 1024 × 768 fails the strict test and gives 800 × 600, maximised.
    const FrameSize size = frameSizeFor(full);
    resize(size.inner);
    // A frame that is not maximised is centred in the available area through frameGeometry, which
    // includes the window decorations.
    if (size.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

TMDIParent::FrameSize TMDIParent::frameSizeFor(const QSize& screen)
{
    if (screen.width() > 1024 && screen.height() > 768) return {QSize(1020, 720), false};
    return {QSize(800, 600), true};
}

QString TMDIParent::caption() const
{
    return QStringLiteral("ORVALDIS ") + RaccourciVersion(FileVersion()) + QStringLiteral(" :: ") +
           GetTxt(TextId::FrameCaption) + QStringLiteral(" ::");
}

void TMDIParent::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu_Barre"));
    // A widget does not own the style it is given: the bar does here.
    auto* style = new MenuBarStyle(QApplication::style()->name());
    style->setParent(bar);
    bar->setStyle(style);

    // Every menu and action starts with an empty caption; SetLang fills them all, so it must run
    // after this function.
    MenuFichier = bar->addMenu(QString());
    // Quit closes the frame, so it passes through closeEvent and the main window's close query.
    MenuQuitter = MenuFichier->addAction(QString(), this, &QWidget::close);

    MenuAffichage = bar->addMenu(QString());
    // The group makes the sort commands exclusive: checking one through the menu unchecks the one
    // checked before.
    auto* sorts = new QActionGroup(this);
    for (QAction*& a : MenuTri) {
        a = MenuAffichage->addAction(QString());
        a->setCheckable(true);
        sorts->addAction(a);
    }
    MenuAffichage->addSeparator();
    auto* order = new QActionGroup(this);
    MenuCroissant = MenuAffichage->addAction(QString());
    MenuDecroissant = MenuAffichage->addAction(QString());
    for (QAction* a : {MenuCroissant, MenuDecroissant}) {
        a->setCheckable(true);
        order->addAction(a);
    }

    MenuOptions = bar->addMenu(QString());
    // form_ is null until createMainWindow; the dialog itself is made on its first use.
    MenuPersonnaliser = MenuOptions->addAction(QString(), this, [this] {
        if (form_) form_->personnalisation()->openModal();
    });
    MenuAide = bar->addMenu(QString());
    MenuAPropos = MenuAide->addAction(QString(), this, [this] {
        if (form_) form_->aboutBox()->openModal();
    });

    const char* names[] = {"MenuTriDate", "MenuTriSociete", "MenuTriCategorie", "MenuTriIntitule",
                           "MenuTriRDV",  "MenuTriStatut",  "MenuTriMarqueur"};
    // Keeps the name table and MenuTri the same length: a new sort order does not compile until it
    // has an object name.
    static_assert(std::size(names) == SortOrderCount);
    for (int i = 0; i < SortOrderCount; ++i)
        MenuTri[i]->setObjectName(QString::fromLatin1(names[i]));
    MenuFichier->setObjectName(QStringLiteral("MenuFichier"));
    MenuQuitter->setObjectName(QStringLiteral("MenuQuitter"));
    MenuAffichage->setObjectName(QStringLiteral("MenuAffichage"));
    MenuCroissant->setObjectName(QStringLiteral("MenuCroissant"));
    MenuDecroissant->setObjectName(QStringLiteral("MenuDecroissant"));
    MenuOptions->setObjectName(QStringLiteral("MenuOptions"));
    MenuPersonnaliser->setObjectName(QStringLiteral("MenuPersonnaliser"));
    MenuAide->setObjectName(QStringLiteral("MenuAide"));
    MenuAPropos->setObjectName(QStringLiteral("MenuAPropos"));
}

// Every caption is re-read from the language module. The sort texts are taken by index, so they
// must follow the order of MenuTri.
void TMDIParent::SetLang()
{
    MenuFichier->setTitle(GetTxt(TextId::MenuFile));
    MenuQuitter->setText(GetTxt(TextId::MenuQuit));
    MenuAffichage->setTitle(GetTxt(TextId::MenuView));
    const TextId sortTexts[] = {TextId::MenuSortByDate,        TextId::MenuSortByCompany,
                                TextId::MenuSortByCategory,    TextId::MenuSortByTitle,
                                TextId::MenuSortByAppointment, TextId::MenuSortByStatus,
                                TextId::MenuSortByMarker};
    static_assert(std::size(sortTexts) == SortOrderCount);
    for (int i = 0; i < SortOrderCount; ++i)
        MenuTri[i]->setText(GetTxt(sortTexts[i]));
    MenuCroissant->setText(GetTxt(TextId::MenuAscending));
    MenuDecroissant->setText(GetTxt(TextId::MenuDescending));
    MenuOptions->setTitle(GetTxt(TextId::MenuOptions));
    MenuPersonnaliser->setText(GetTxt(TextId::MenuCustomise));
    MenuAide->setTitle(GetTxt(TextId::MenuHelp));
    MenuAPropos->setText(GetTxt(TextId::MenuAbout));
}

// Walks all of MenuTri and checks only the action passed in.
void TMDIParent::DeSelectMenu(QAction* sortCommand)
{
    for (QAction* a : MenuTri)
        a->setChecked(a == sortCommand);
}

bool TMDIParent::createMainWindow()
{
    // The main window is parented to the frame. It becomes the central widget only after its
    // FormCreate succeeds, and the loader starts last, once the window is in place.
    form_ = new TFormGeneral(this);
    if (!form_->FormCreate()) return false;
    setCentralWidget(form_);
    form_->startThreads();
    return true;
}

void TMDIParent::bringToFront()
{
    // showNormal first restores a minimised window; raise and activateWindow then bring it above
    // the others and ask for focus.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void TMDIParent::closeEvent(QCloseEvent* e)
{
    // A refused close is ignored: the frame stays open and FormClose does not run.
    if (form_ && !form_->FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

void TMDIParent::FormClose()
{
    // closed_ makes a second call return at once.
    if (closed_) return;
    closed_ = true;
    if (form_) form_->KillThread();
    // The text source is cleared before the module is released, so no later GetTxt call reaches a
    // released module.
    setTextSource({});
    language_.release();
}
