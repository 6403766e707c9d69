/*
 * Builds the browser page: a tool row with the address bar, a favourites column that can be
 * hidden, and a web view whose page keeps new windows in the same view. The web engine's load
 * signals drive one cycle: loadStarted disables the controls and starts the frame's progress bar,
 * loadProgress moves the bar forward, and loadFinished turns the controls back on. loading_ and
 * progress_ hold that cycle, so the page can rebuild or hide the bar as it comes on screen or
 * leaves it. Import and save both call the shared PDF conversion. Favourites are read from the
 * store and removed from it, and they are added through the modal dialog.
 */
#include "browser/navigateur.h"

#include "browser/ajoutfavori.h"
#include "browser/favoris.h"
#include "browser/html2pdf.h"
#include "platform/dialogs.h"
#include "platform/frameservices.h"
#include "platform/messages.h"
#include "platform/showresult.h"
#include "store/programstate.h"
#include "store/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace
{

// Fixed width, in pixels, of the favourites column.
constexpr int ColumnWidth = 176;

// The page of the browser: a new window asked by a page opens in the same
// view, and script errors stay silent.
class NavPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    // Returning the page itself, rather than null, makes the engine run the new window's
    // navigation in this view instead of dropping it.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override
    {
    }
};

// Turns off autoDefault, so the button never becomes the default button.
QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A button of the tool row as wide as its caption: the address bar takes
// the rest of the row.
QPushButton* toolButton(const QString& caption, const char* name, QWidget* parent)
{
    QPushButton* b = button(caption, name, parent);
    const QFontMetrics metrics = b->fontMetrics();
    // Width is the caption's advance plus one average character plus 8 px; a 40 px caption with a
    // 7 px average character gives a 55 px button.
    b->setFixedWidth(metrics.horizontalAdvance(caption) + metrics.averageCharWidth() + 8);
    return b;
}

// Files a page offers for download are saved where the user chooses.
void saveDownload(QWidget* parent, QWebEngineDownloadRequest* download)
{
    // Whole-page saves made by the engine are refused; only files a page offers go through the
    // dialog.
    if (download->isSavePageDownload()) {
        download->cancel();
        return;
    }
    const QString file =
        dialogs::saveFile(parent, QStringLiteral("Enregistrer sous"),
                          QStringLiteral("Tous les fichiers (*)"), download->downloadFileName());
    // An empty name means the dialog was cancelled, so the download is refused.
    if (file.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo info(file);
    // The request takes the directory and the file name separately, and these setters only apply
    // before accept(), which is why accept() comes last.
    download->setDownloadDirectory(info.absolutePath());
    download->setDownloadFileName(info.fileName());
    download->accept();
}

} // namespace

TNavigateur::TNavigateur(ProgramState& state, FrameServices& frame, THTML2PDF& conversion,
                         TAjoutFavori& ajoutFavori, QWidget* parent)
    : BrowserPage(parent), s_(state), frame_(frame), conversion_(conversion),
      ajoutFavori_(ajoutFavori)
{
    setObjectName(QStringLiteral("Navigateur"));
    Nav_Precedent = toolButton(QStringLiteral("Précédent"), "Nav_Precedent", this);
    Nav_Suivant = toolButton(QStringLiteral("Suivant"), "Nav_Suivant", this);
    Nav_Refresh = toolButton(QStringLiteral("Actualiser"), "Nav_Refresh", this);
    Nav_Stop = toolButton(QStringLiteral("Arrêter"), "Nav_Stop", this);
    Nav_URL = new QLineEdit(defaultAddress(), this);
    Nav_URL->setObjectName(QStringLiteral("Nav_URL"));
    // Keeps room for at least 30 average characters of address.
    Nav_URL->setMinimumWidth(Nav_URL->fontMetrics().averageCharWidth() * 30);
    // Return, Enter and select-all reach eventFilter before the line edit handles them.
    Nav_URL->installEventFilter(this);
    Nav_Go = toolButton(QStringLiteral("Go"), "Nav_Go", this);
    Nav_Favoris = toolButton(QStringLiteral("Favoris"), "Nav_Favoris", this);
    Nav_Import = toolButton(QStringLiteral("Importer cette page"), "Nav_Import", this);
    Nav_Enregistrer = toolButton(QStringLiteral("Enregistrer cette page"), "Nav_Enregistrer", this);
    // Refresh, Import and Save are enabled by the first NavCtrls(true), at the end of a load; Stop
    // is enabled only while a load runs.
    Nav_Refresh->setEnabled(false);
    Nav_Stop->setEnabled(false);
    Nav_Enregistrer->setEnabled(false);
    Nav_Import->setEnabled(false);

    ColonneFavoris = new QWidget(this);
    ColonneFavoris->setObjectName(QStringLiteral("ColonneFavoris"));
    ColonneFavoris->setFixedWidth(ColumnWidth);
    ListBoxFavoris = new QListWidget(ColonneFavoris);
    ListBoxFavoris->setObjectName(QStringLiteral("ListBoxFavoris"));
    Nav_AddFavori = button(QStringLiteral("Ajouter"), "Nav_AddFavori", ColonneFavoris);
    Nav_SupprFavori = button(QStringLiteral("Supprimer"), "Nav_SupprFavori", ColonneFavoris);
    Nav_HideFavoris = button(QStringLiteral("Masquer"), "Nav_HideFavoris", ColonneFavoris);
    auto* column = new QVBoxLayout(ColonneFavoris);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ListBoxFavoris, 1);
    for (QPushButton* b : {Nav_AddFavori, Nav_SupprFavori, Nav_HideFavoris})
        column->addWidget(b);
    // Starts hidden; the list is filled only when Nav_FavorisClick shows the column.
    ColonneFavoris->hide();

    Nav_Web = new QWebEngineView(this);
    Nav_Web->setObjectName(QStringLiteral("Nav_Web"));
    // The page is parented to the view and uses the default profile, which every view of the
    // program shares.
    auto* page = new NavPage(QWebEngineProfile::defaultProfile(), Nav_Web);
    Nav_Web->setPage(page);
    QWebEngineProfile* profile = page->profile();
    const QString agent = QStringLiteral(" ORVALDIS 2.1");
    // The suffix is appended only when it is missing, because the profile is shared and a second
    // page would otherwise add it again.
    if (!profile->httpUserAgent().endsWith(agent))
        profile->setHttpUserAgent(profile->httpUserAgent() + agent);
    page->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    // Media may start without a click from the user.
    page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    // Downloads from every page of the default profile arrive here; `this` as context drops the
    // connection when the page is destroyed.
    connect(profile, &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest* d) { saveDownload(this, d); });
    // "Précédent" and "Suivant" stay enabled; without history they do nothing.

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    for (QWidget* w : {static_cast<QWidget*>(Nav_Precedent), static_cast<QWidget*>(Nav_Suivant),
                       static_cast<QWidget*>(Nav_Refresh), static_cast<QWidget*>(Nav_Stop)})
        bar->addWidget(w);
    // Stretch 1 gives the address bar whatever the fixed-width buttons leave.
    bar->addWidget(Nav_URL, 1);
    for (QWidget* w : {Nav_Go, Nav_Favoris, Nav_Import, Nav_Enregistrer})
        bar->addWidget(w);
    auto* body = new QHBoxLayout;
    body->addWidget(ColonneFavoris);
    // The view takes the width beside the fixed column.
    body->addWidget(Nav_Web, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(bar);
    layout->addLayout(body, 1);

    connect(Nav_Precedent, &QPushButton::clicked, this, &TNavigateur::Nav_PrecedentClick);
    connect(Nav_Suivant, &QPushButton::clicked, this, &TNavigateur::Nav_SuivantClick);
    connect(Nav_Refresh, &QPushButton::clicked, this, &TNavigateur::Nav_RefreshClick);
    connect(Nav_Stop, &QPushButton::clicked, this, &TNavigateur::Nav_StopClick);
    connect(Nav_Go, &QPushButton::clicked, this, &TNavigateur::Nav_GoClick);
    connect(Nav_Favoris, &QPushButton::clicked, this, &TNavigateur::Nav_FavorisClick);
    // "Masquer" shares the toggle slot; it is only on screen while the column is shown, so a click
    // on it hides the column.
    connect(Nav_HideFavoris, &QPushButton::clicked, this, &TNavigateur::Nav_FavorisClick);
    connect(Nav_Import, &QPushButton::clicked, this, &TNavigateur::Nav_ImportClick);
    connect(Nav_Enregistrer, &QPushButton::clicked, this, &TNavigateur::Nav_EnregistrerClick);
    connect(Nav_AddFavori, &QPushButton::clicked, this, &TNavigateur::Nav_AddFavoriClick);
    connect(Nav_SupprFavori, &QPushButton::clicked, this, &TNavigateur::Nav_SupprFavoriClick);
    connect(ListBoxFavoris, &QListWidget::itemClicked, this, &TNavigateur::ListBoxFavorisClick);

    connect(page, &QWebEnginePage::loadStarted, this, &TNavigateur::Nav_WebBeforeNavigate2);
    connect(page, &QWebEnginePage::loadProgress, this, &TNavigateur::Nav_WebProgressChange);
    connect(page, &QWebEnginePage::loadFinished, this, &TNavigateur::Nav_WebDocumentComplete);
    connect(page, &QWebEnginePage::linkHovered, this,
            [this](const QString& url) { frame_.setStatusText(url); });
    // The address bar follows links and redirections.
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        // Empty and blank addresses are skipped, so the bar keeps the address that was typed.
        if (!url.isEmpty() && url != QUrl(QStringLiteral("about:blank")))
            Nav_URL->setText(url.toString());
    });
}

TNavigateur::~TNavigateur()
{
    // A page destroyed in the middle of a load would otherwise leave the frame's progress bar on
    // screen.
    if (loading_) frame_.progressHide();
}

QString TNavigateur::defaultAddress()
{
    return QStringLiteral("https://candidat.francetravail.fr/offres/emploi");
}

QWebEnginePage* TNavigateur::page() const
{
    return Nav_Web->page();
}

bool TNavigateur::favorisShown() const
{
    // isHidden answers whether the column itself was hidden, even while the whole page is off
    // screen, which isVisible would not.
    return !ColonneFavoris->isHidden();
}

void TNavigateur::TabSheet3Show()
{
    // The main window's status text is kept here and put back in TabSheet3Hide.
    savedStatus_ = frame_.statusText();
    frame_.setStatusText(QString());
    frame_.setSortMenuVisible(false);
    // A load that went on off screen rebuilds the bar: with progress_ at 40, it starts at 100 and
    // steps 40, showing 40%.
    if (loading_) {
        frame_.progressStart(100);
        frame_.progressStep(progress_);
    }
}

void TNavigateur::TabSheet3Hide()
{
    frame_.setStatusText(savedStatus_);
    // The progress bar belongs to the page on screen.
    if (loading_) frame_.progressHide();
}

void TNavigateur::NavCtrls(bool enabled)
{
    // Back, Forward, Stop and the favourite buttons are not in this list; callers set Stop
    // themselves.
    for (QWidget* w :
         {static_cast<QWidget*>(Nav_URL), static_cast<QWidget*>(Nav_Go),
          static_cast<QWidget*>(Nav_Refresh), static_cast<QWidget*>(Nav_Import),
          static_cast<QWidget*>(Nav_Enregistrer), static_cast<QWidget*>(ListBoxFavoris)})
        w->setEnabled(enabled);
}

bool TNavigateur::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Nav_URL && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Returning true consumes the key, so the line edit does not also handle it.
            Nav_GoClick();
            return true;
        }
        if (key->matches(QKeySequence::SelectAll)) {
            Nav_URL->selectAll();
            return true;
        }
    }
    // Every other event takes the normal path.
    return QWidget::eventFilter(watched, event);
}

void TNavigateur::Nav_GoClick()
{
    const QString text = Nav_URL->text().trimmed();
    // An address made only of spaces loads nothing.
    if (text.isEmpty()) return;
    // fromUserInput turns a bare host name into an http URL and a local path into a file URL.
    Nav_Web->load(QUrl::fromUserInput(text));
}

void TNavigateur::Nav_PrecedentClick()
{
    Nav_Web->back(); // nothing happens without history
}

void TNavigateur::Nav_SuivantClick()
{
    Nav_Web->forward();
}

void TNavigateur::Nav_RefreshClick()
{
    // Controls go off at once, before loadStarted arrives, so nothing can be clicked twice in
    // between.
    NavCtrls(false);
    Nav_Web->reload();
}

void TNavigateur::Nav_StopClick()
{
    Nav_Web->stop();
    // Stop closes the cycle itself, with the same steps as Nav_WebDocumentComplete.
    loading_ = false;
    NavCtrls(true);
    Nav_Stop->setEnabled(false);
    frame_.progressHide();
}

void TNavigateur::Nav_WebBeforeNavigate2()
{
    // The address being opened, until the page names its links.
    if (isVisible()) frame_.setStatusText(page()->requestedUrl().toString());
    // The cycle restarts at 0, so the increments of the new load add up to 100.
    loading_ = true;
    progress_ = 0;
    NavCtrls(false);
    // 100 matches the 0–100 percentage that loadProgress reports.
    frame_.progressStart(100);
    Nav_Stop->setEnabled(true);
}

void TNavigateur::Nav_WebProgressChange(int progress)
{
    // Reports after a stop and any that go backward are ignored: with progress_ at 30, a report of
    // 55 steps the bar by 25, and a later report of 50 does nothing.
    if (!loading_ || progress <= progress_) return;
    frame_.progressStep(progress - progress_);
    progress_ = progress;
}

void TNavigateur::Nav_WebDocumentComplete()
{
    loading_ = false;
    // Focus and status text change only while the page is on screen; the bar is hidden either way.
    if (isVisible()) {
        Nav_Web->setFocus();
        frame_.setStatusText(QString());
    }
    frame_.progressHide();
    NavCtrls(true);
    Nav_Stop->setEnabled(false);
}

void TNavigateur::Nav_ImportClick()
{
    // The PDF waits in FichierImport for the application it goes into.
    conversion_.convert(page());
    // The main window is asked where the PDF goes only when the conversion left a file; the signal
    // reaches context.importChoice.
    if (!s_.FichierImport.isEmpty()) emit importChoiceRequested();
}

void TNavigateur::Nav_EnregistrerClick()
{
    const QString pdf = conversion_.convert(page());
    // An empty path means no PDF came out, so there is nothing to save.
    if (pdf.isEmpty()) return;
    QString file = dialogs::saveFile(this, QStringLiteral("Enregistrer sous"),
                                     GetTxt(TextId::File) + QStringLiteral(" PDF (*.pdf)"),
                                     QString(), QStringLiteral("pdf"));
    // A name without an extension gets one: "offre" becomes "offre.pdf", and "offre.PDF" is kept
    // as it is.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
    // The PDF leaves Import/ either way: moved where the user chose, or deleted.
    if (file.isEmpty() || !reported(s_.store().DeplaceFichier(pdf, file)))
        reported(s_.store().DeleteFichier(pdf));
    // The file is no longer waiting for an import.
    s_.FichierImport.clear();
}

void TNavigateur::fillFavoris()
{
    ListBoxFavoris->clear();
    ListBoxFavoris->addItems(favoris::noms(s_.store().favoris()));
}

void TNavigateur::Nav_FavorisClick()
{
    if (favorisShown()) {
        ColonneFavoris->hide();
        // Clearing on hide makes the next show reread the store, so favourites added meanwhile
        // appear.
        ListBoxFavoris->clear();
    } else {
        fillFavoris();
        ColonneFavoris->show();
    }
}

void TNavigateur::ListBoxFavorisClick()
{
    const QListWidgetItem* item = ListBoxFavoris->currentItem();
    if (!item) return;
    // The favourite is found by its displayed name; -1 means it left the store after the list was
    // filled.
    const int i = favoris::indexOf(s_.store().favoris(), item->text());
    if (i < 0) return;
    // The address goes through the bar and Nav_GoClick, the same path as a typed address.
    Nav_URL->setText(s_.store().favoris()[i].url.text());
    Nav_GoClick();
}

void TNavigateur::Nav_AddFavoriClick()
{
    if (Nav_URL->text().isEmpty()) return;
    // True means a favourite was stored, so the list is rebuilt to show it.
    if (ajoutFavori_.openModal(Nav_URL->text())) fillFavoris();
}

void TNavigateur::Nav_SupprFavoriClick()
{
    QListWidgetItem* item = ListBoxFavoris->currentItem();
    // A current item can exist without being selected; both are required.
    if (!item || !item->isSelected()) return;
    if (!msg::confirm(GetTxt(TextId::DeleteFavouriteQuestion))) return;
    // The row is deleted only after the store has removed the favourite, so the list never shows
    // fewer favourites than the store holds.
    if (!reported(favoris::supprime(s_.store(), item->text()))) return;
    delete item;
}
