/*
 * Connects the grid, its model and delegate, the page's links and the program state's signals to
 * one build path, rebuild, which runs in three steps: read the records, sort them, then list them
 * under the filters and direction. The reading is cached in base_ with what it depends on (store
 * change counters, day, follow-up setting), and the companies' keys are cached in companies_. Each
 * fresh read starts a key-figures worker; a generation counter drops the results of older workers.
 * The popup and frame sort menus are checked together, and a 600 ms timer blinks due alarms on the
 * visible rows. afterLoading gives the first build, and stop must run before destruction.
 */
#include "applications/listingpage.h"

#include "applications/applicationspage.h"
#include "applications/listinggrid.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/frameservices.h"
#include "platform/messages.h"
#include "platform/panels.h"
#include "platform/report/output.h"
#include "platform/report/spreadsheet.h"
#include "platform/shellopen.h"
#include "platform/showresult.h"
#include "reports/legende.h"
#include "reports/listingreport.h"
#include "reports/reportwindows.h"
#include "store/clock.h"
#include "store/programstate.h"
#include "store/settings.h"
#include "store/systemerror.h"
#include "store/texts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <optional>

// today starts as todayDayNumber; whoever replaces it changes the day that every later read uses
// for alarms and follow-ups.
ListingPage::ListingPage(ApplicationsPage& page, ProgramState& state, FrameServices& frame)
    : QObject(&page), today(&todayDayNumber), page_(page), s_(state), frame_(frame)
{
    model_ = new ListingModel(state.store(), this);
    delegate_ = new ListingDelegate(this);
    ListingGrid* grid = page.StringGrid1;
    grid->setModel(model_);
    grid->setItemDelegate(delegate_);
    // The cell is handled before the click, so the marker toggle and the chosen application are
    // settled before StringGrid1Click reads the selected row.
    connect(grid, &ListingGrid::cellClicked, this, [this](int column, int row) {
        StringGrid1SelectCell(column, row);
        StringGrid1Click();
    });
    connect(grid, &ListingGrid::cellDoubleClicked, this, [this] { StringGrid1DblClick(); });
    connect(grid, &ListingGrid::popupRequested, this, &ListingPage::StringGrid1MouseUp);
    connect(page.Label_ShowHide, &LinkLabel::clicked, this, &ListingPage::Label_ShowHideClick);
    connect(page.Label_AlarmeOnly, &LinkLabel::clicked, this, &ListingPage::Label_AlarmeOnlyClick);
    connect(page.Label_RelancesOnly, &LinkLabel::clicked, this,
            &ListingPage::Label_RelancesOnlyClick);
    connect(page.Label_Legende, &LinkLabel::clicked, this, &ListingPage::Label_LegendeClick);
    connect(page.LienApercuListing, &LinkLabel::clicked, this,
            &ListingPage::LienApercuListingClick);
    connect(page.LienImprimerListing, &LinkLabel::clicked, this,
            &ListingPage::LienImprimerListingClick);
    connect(page.LienExportListing, &LinkLabel::clicked, this,
            &ListingPage::LienExportListingClick);
    connect(&state, &ProgramState::filtersChanged, this, &ListingPage::showFilters);
    connect(&state, &ProgramState::listingRequested, this, &ListingPage::AfficheCandidatures);
    buildMenus();
    showFilters();

    // The timer runs from construction on; blink returns at once while no row has a due alarm.
    blinkTimer_.setInterval(600);
    connect(&blinkTimer_, &QTimer::timeout, this, &ListingPage::blink);
    blinkTimer_.start();
}

ListingPage::~ListingPage()
{
    stop();
}

void ListingPage::stop()
{
    blinkTimer_.stop();
    // Raising the generation makes any result still on its way from a worker be ignored; each
    // worker is then waited for, because its callback captures this.
    ++statsGeneration_;
    for (const auto& worker : stats_)
        worker->wait();
    stats_.clear();
}

// ---- Sort menus -----------------------------------------------------------------

void ListingPage::buildMenus()
{
    PopupMenu1 = new QMenu(&page_);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Both arrays follow the sort positions; the static_assert keeps their lengths equal to
    // SortOrderCount.
    const char* names[] = {"rierpardate1",     "riparsocit1",  "riparcatgorie1", "riparintitul1",
                           "riparrendezvous1", "riparstatut1", "riparmarqueur1"};
    const char* captions[] = {"Tri par date",     "Tri par société",     "Tri par catégorie",
                              "Tri par intitulé", "Tri par rendez-vous", "Tri par statut",
                              "Tri par marqueur"};
    static_assert(std::size(names) == SortOrderCount && std::size(captions) == SortOrderCount);
    // The action group makes the seven sort entries exclusive, so checking one unchecks the
    // others.
    auto* sorts = new QActionGroup(this);
    for (int i = 0; i < SortOrderCount; ++i) {
        popupTri[i] = PopupMenu1->addAction(QString::fromUtf8(captions[i]));
        popupTri[i]->setObjectName(QString::fromLatin1(names[i]));
        popupTri[i]->setCheckable(true);
        sorts->addAction(popupTri[i]);
        connect(popupTri[i], &QAction::triggered, this, [this, i] { popupSortClick(i); });
    }
    PopupMenu1->addSeparator();
    auto* order = new QActionGroup(this);
    Ordrecroissant1 = PopupMenu1->addAction(QStringLiteral("Ordre croissant"));
    Ordredcroissant1 = PopupMenu1->addAction(QStringLiteral("Ordre décroissant"));
    Ordrecroissant1->setObjectName(QStringLiteral("Ordrecroissant1"));
    Ordredcroissant1->setObjectName(QStringLiteral("Ordredcroissant1"));
    for (QAction* a : {Ordrecroissant1, Ordredcroissant1}) {
        a->setCheckable(true);
        order->addAction(a);
    }
    connect(Ordrecroissant1, &QAction::triggered, this, [this] { popupDirectionClick(false); });
    connect(Ordredcroissant1, &QAction::triggered, this, [this] { popupDirectionClick(true); });

    // As the menus come before any choice: by date, descending.
    popupTri[0]->setChecked(true);
    // The frame's sort menu is given the same defaults, so both menus show the same sort before
    // any choice.
    frame_.checkSort(0);
    Ordredcroissant1->setChecked(true);
    frame_.checkDirection(true);
}

void ListingPage::setSort(int position)
{
    // The sort becomes the one letter SortLetters[position], and the current direction is kept.
    // Step::Sort re-sorts what was read without reading again, unless the read is out of date.
    s_.setSort(QString(QLatin1Char(SortLetters[position])), s_.Sens);
    storedSetting(Setting::Tri, s_.Tri);
    rebuild(Step::Sort);
}

void ListingPage::setDirection(bool descending)
{
    // An empty string means ascending and "desc" means descending. Step::List only walks the
    // sorted rows in the other direction, so no sort is run.
    s_.setSort(s_.Tri, descending ? QStringLiteral("desc") : QString());
    storedSetting(Setting::Sens, s_.Sens);
    rebuild(Step::List);
}

void ListingPage::popupSortClick(int position)
{
    // The popup entry and the frame menu are both checked before the build, so the two menus agree
    // whichever one the user used.
    popupTri[position]->setChecked(true);
    frame_.checkSort(position);
    setSort(position);
}

void ListingPage::frameSortExecute(int position)
{
    frame_.checkSort(position);
    popupTri[position]->setChecked(true);
    setSort(position);
}

void ListingPage::popupDirectionClick(bool descending)
{
    (descending ? Ordredcroissant1 : Ordrecroissant1)->setChecked(true);
    frame_.checkDirection(descending);
    setDirection(descending);
}

void ListingPage::frameDirectionExecute(bool descending)
{
    frame_.checkDirection(descending);
    (descending ? Ordredcroissant1 : Ordrecroissant1)->setChecked(true);
    setDirection(descending);
}

void ListingPage::afterLoading()
{
    // The stored order is checked in both menus, then the listing is built
    // once in that order.
    const int position = sortPosition(s_.Tri);
    // A stored sort that has no position (-1) checks nothing, and the defaults from buildMenus
    // stay checked.
    if (position >= 0) {
        popupTri[position]->setChecked(true);
        frame_.checkSort(position);
    }
    // A stored direction other than empty or "desc" leaves both direction menus as they were.
    if (s_.Sens.isEmpty() || s_.Sens == QLatin1String("desc")) {
        const bool descending = !s_.Sens.isEmpty();
        (descending ? Ordredcroissant1 : Ordrecroissant1)->setChecked(true);
        frame_.checkDirection(descending);
    }
    AfficheCandidatures();
}

// ---- Build ------------------------------------------------------------------------

void ListingPage::startStats()
{
    // The count of an earlier build is no longer wanted: its result is
    // dropped when it comes, and the worker is collected once it has ended.
    stats_.erase(std::remove_if(stats_.begin(), stats_.end(),
                                [](const auto& worker) { return worker->isFinished(); }),
                 stats_.end());
    // The worker's callback compares the generation it captured here with the current one. A later
    // build or stop raises the current one, so only the newest count reaches the labels.
    const quint64 generation = ++statsGeneration_;
    ApplicationsPage* page = &page_;
    const Store& store = s_.store();
    stats_.push_back(std::make_unique<TStatsThread>(store.candidatures(), store.societes(),
                                                    QLocale::system(), this,
                                                    [this, page, generation](const QStringList& t) {
                                                        if (generation != statsGeneration_) return;
                                                        // At most seven figure labels are filled, and fewer
                                                        // when the worker returns fewer texts.
                                                        for (int i = 0; i < 7 && i < t.size(); ++i)
                                                            page->LabelChiffres[i]->setText(t[i]);
                                                        page->Panel_Chiffres->fitHeight();
                                                    }));
    stats_.back()->start();
}

void ListingPage::AfficheCandidatures()
{
    rebuild(Step::Read);
}

void ListingPage::rebuild(Step from)
{
    // Every call is counted, including builds that find no live application.
    ++builds_;
    const Store& store = s_.store();
    ListingGrid* grid = page_.StringGrid1;
    QLabel* filterLabels[5] = {page_.Label_ShowHide, page_.Label_Separateur, page_.Label_AlarmeOnly,
                               page_.Label_Separateur2, page_.Label_RelancesOnly};
    bool anyLive = false;
    // With no live record, the cache, rows, alarm rows and status are cleared, and the grid and
    // filter links are hidden. The alarm message counts as shown, so a later first listing gives
    // none.
    for (const TCandidatureRec& c : store.candidatures())
        if (isLive(c)) {
            anyLive = true;
            break;
        }
    if (!anyLive) {
        base_.reset();
        grid->hide();
        for (QLabel* l : filterLabels)
            l->hide();
        frame_.setStatusText(QString());
        model_->setRows({});
        last_ = {};
        alarmRows_.clear();
        premierAffichage_ = false;
        return;
    }

    // Held in an optional so the busy cursor can be dropped before any message box opens.
    std::optional<BusyCursor> busy(std::in_place);
    model_->setBlinkPhase(false);
    // The progress range is four steps per record; the single step after listing fills it at once.
    frame_.progressStart(4 * qint64(store.candidatures().size()));

    // The records are read again only when they may have changed; a new
    // order sorts what was read; a filter or the direction only lists it.
    const qint64 day = today();
    const QString relance = shownSetting(Setting::Relance);
    // The records are read again when the store changed, the day changed or the follow-up setting
    // changed, even for a filter click. For example, the first build after midnight reads again,
    // because alarms and follow-ups depend on the day.
    if (from == Step::Read || !base_ || baseChanges_ != store.changes() || baseDay_ != day ||
        baseRelance_ != relance) {
        // The key figures are counted again only when the records are read again.
        startStats();
        // The companies' index and ranks are rebuilt only when the companies table itself changed,
        // so a change to applications alone reuses them.
        if (!companies_ || companiesChanges_ != store.changes(FileKind::Societes)) {
            companies_.emplace(store.societes());
            companiesChanges_ = store.changes(FileKind::Societes);
        }
        base_ = readListing(store.candidatures(), store.societes(), *companies_, day, relance);
        baseChanges_ = store.changes();
        baseDay_ = day;
        baseRelance_ = relance;
    }
    PrepareTri(s_.Tri, OrdreCles_);
    // PrepareTri turns the sort letter into keys. The base is sorted only when it has never been
    // sorted or was sorted with other keys.
    if (!base_->sorted || base_->keys != OrdreCles_) sortListing(*base_, OrdreCles_);
    ListingResult result =
        listRows(*base_, {s_.MasquerTerminees, s_.AlarmesSeules, s_.RelancesSeules},
                 s_.Sens == QLatin1String("desc"));
    frame_.progressStep(4 * qint64(store.candidatures().size()));

    // When the filters leave no row, only the grid is hidden; the filter links stay visible so the
    // user can change the filter again. last_ still keeps the totals.
    if (result.rows.isEmpty()) {
        grid->hide();
        frame_.progressHide();
        model_->setRows({});
        last_ = result;
        alarmRows_.clear();
        busy.reset();
        reportBadDates(result.badDates);
        return;
    }

    grid->show();
    page_.Label_Separateur->show();
    page_.Label_AlarmeOnly->show();
    alarmRows_.clear();
    // The rows are visited in order, so alarmRows_ is ascending; blink relies on this for its
    // binary search.
    for (int r = 0; r < result.rows.size(); ++r)
        if (result.rows[r].alarme) alarmRows_.append(r);
    model_->setRows(result.rows);
    grid->clearSelection();
    grid->setColumnWidths(int(result.rows.size()));
    page_.Label_ShowHide->show();
    frame_.setStatusText(statusText(result));
    // The follow-ups link and its separator are shown only while a follow-up delay is set.
    page_.Label_RelancesOnly->setVisible(result.relanceOn);
    page_.Label_Separateur2->setVisible(result.relanceOn);
    page_.PositionneLabels();
    grid->setFocus();
    frame_.progressHide();
    last_ = std::move(result);
    busy.reset();

    // The alarm count is announced once, on the first listing that has rows, after the busy cursor
    // is gone.
    if (premierAffichage_) {
        premierAffichage_ = false;
        if (last_.alarmes > 0) msg::information(alarmMessage(last_.alarmes));
    }
    reportBadDates(last_.badDates);
}

void ListingPage::reportBadDates(const QList<int>& positions)
{
    // The warning comes at most once for the life of the page. For example, with seven bad records
    // it names the first five, adds "...", and gives the count 7.
    if (positions.isEmpty() || badDatesReported_) return;
    badDatesReported_ = true;
    const Store& store = s_.store();
    QStringList titles;
    for (int i = 0; i < positions.size() && i < 5; ++i)
        titles.append(
            QStringLiteral("« %1 »").arg(store.candidatures()[positions[i]].intitule.text()));
    if (positions.size() > 5) titles.append(QStringLiteral("..."));
    const QString list = titles.join(QStringLiteral(", "));
    msg::warning(
        positions.size() == 1
            ? QStringLiteral("La candidature %1 contient une date illisible : elle apparaît "
                             "dans le listing, sans relance ni alarme.")
                  .arg(list)
            : QStringLiteral("%1 candidatures contiennent une date illisible (%2) : elles "
                             "apparaissent dans le listing, sans relance ni alarme.")
                  .arg(positions.size())
                  .arg(list));
}

void ListingPage::TabSheet1Show()
{
    frame_.setSortMenuVisible(s_.MenuAffichageVisible);
    // The listing is rebuilt on showing only when something asked for it; if the editor is shown,
    // the opening is requested again for the rebuilt rows.
    if (s_.RafraichirListing) {
        AfficheCandidatures();
        if (page_.editorShown()) emit openRequested();
    }
    s_.RafraichirListing = false;
    frame_.placePanels();
}

// ---- Grid events --------------------------------------------------------------------

void ListingPage::StringGrid1Click()
{
    const int row = page_.StringGrid1->selectedRow();
    // selectedRow can be -1 or out of range after a rebuild; then nothing is chosen.
    if (row >= 0 && row < model_->rowCount())
        s_.chooseCandidature(model_->candidature(row).id, model_->row(row).index);
}

void ListingPage::StringGrid1SelectCell(int column, int row)
{
    if (row < 0 || row >= model_->rowCount()) return;
    s_.chooseCandidature(model_->candidature(row).id, model_->row(row).index);
    // The chosen application is set for every column, and only a click in the marker column
    // toggles the marker.
    if (column != ColMarqueur) return;
    TLigneListing& l = model_->row(row);
    Store& store = s_.store();
    const QList<TCandidatureRec>& table = store.candidatures();
    // The row's record must still exist and still be the chosen application; if the table changed
    // after the build, nothing is toggled.
    if (l.index >= table.size() || qint32(table[l.index].id) != s_.IdCandidature) return;
    TCandidatureRec copy = table[l.index];
    // The toggle comes from the row's value: a set marker becomes 0 and a cleared one becomes 1.
    // The store is written first, and the row and its cell change only when the update succeeds.
    copy.marqueur = quint8(l.marqueur ? 0 : 1);
    if (!reported(store.UpdateCandidature(l.index, copy))) return;
    l.marqueur = copy.marqueur;
    model_->cellsChanged(row, ColMarqueur);
}

void ListingPage::StringGrid1DblClick()
{
    emit openRequested();
}

void ListingPage::StringGrid1MouseUp(const QPoint& globalPos)
{
    PopupMenu1->popup(globalPos);
}

// ---- Filters -------------------------------------------------------------------------

void ListingPage::showFilters()
{
    // Each caption names what a click would do, the opposite of the current filter state.
    page_.Label_ShowHide->setCaption(
        GetTxt(s_.MasquerTerminees ? TextId::ShowFinished : TextId::HideFinished));
    page_.Label_AlarmeOnly->setCaption(
        GetTxt(s_.AlarmesSeules ? TextId::ShowAllApplications : TextId::ShowAlarmsOnly));
    page_.Label_RelancesOnly->setCaption(
        GetTxt(s_.RelancesSeules ? TextId::ShowAllApplications : TextId::ShowFollowUpsOnly));
    page_.PositionneLabels();
}

void ListingPage::Label_ShowHideClick()
{
    s_.setMasquerTerminees(!s_.MasquerTerminees);
    rebuild(Step::List);
}

void ListingPage::Label_AlarmeOnlyClick()
{
    s_.setAlarmesSeules(!s_.AlarmesSeules);
    rebuild(Step::List);
}

void ListingPage::Label_RelancesOnlyClick()
{
    s_.setRelancesSeules(!s_.RelancesSeules);
    rebuild(Step::List);
}

void ListingPage::Label_LegendeClick()
{
    // The legend window is made on the first click, with the page as parent, and reused
    // afterwards.
    if (!legende_) legende_ = new TLegende(&page_);
    legende_->showLegend();
}

// ---- Listing report ------------------------------------------------------------------

bool ListingPage::listingReport(report::Report* r, bool exportMode) const
{
    if (page_.StringGrid1->isHidden() || model_->rowCount() == 0) {
        msg::information(QStringLiteral("Veuillez créer au moins une candidature."));
        return false;
    }
    const BusyCursor busy;
    ListingReportInput in;
    // The report takes the rows as listed, with the current filters and order, and the figure
    // labels' current texts, whether or not their count has ended.
    in.rows = model_->rows();
    for (const QLabel* l : page_.LabelChiffres)
        in.figures.append(l->text());
    in.now = wallclock::now();
    in.exportMode = exportMode;
    *r = ReportListing(s_.store(), in);
    return true;
}

void ListingPage::LienApercuListingClick()
{
    report::Report r;
    if (!listingReport(&r)) return;
    previewReport(r, &page_);
}

void ListingPage::LienImprimerListingClick()
{
    report::Report r;
    if (!listingReport(&r)) return;
    printReportWithDialog(r, &page_);
}

void ListingPage::LienExportListingClick()
{
    if (page_.StringGrid1->isHidden() || model_->rowCount() == 0) {
        msg::information(QStringLiteral("Veuillez créer au moins une candidature."));
        return;
    }
    QString file = dialogs::saveFile(&page_, QStringLiteral("Exporter vers Excel"),
                                     GetTxt(TextId::File) + QStringLiteral(" Excel (*.xlsx)"),
                                     QString(), QStringLiteral("xlsx"));
    if (file.isEmpty()) return;
    // The extension check ignores case, so "Liste.XLSX" is kept as it is and "Liste" becomes
    // "Liste.xlsx".
    if (!file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    report::Report r;
    if (!listingReport(&r, true)) return;
    QString error;
    {
        const BusyCursor busy;
        // On a write failure, the message gives the file name and the error in French, and the
        // file is not opened.
        if (!report::writeXlsx(report::reportGrid(r), file, &error)) {
            msg::error(QStringLiteral("Impossible d'enregistrer \"%1\" :").arg(file) + CR + CR +
                       frenchErrorText(error));
            return;
        }
    }
    // Opened with the desktop's spreadsheet program, when there is one.
    ExecuteFile(file);
}

// ---- Alarms ----------------------------------------------------------------------------

void ListingPage::blink()
{
    if (alarmRows_.isEmpty()) return;
    // The phase flips only while there are due alarms, so with no alarms it stays false, as
    // rebuild set it.
    model_->setBlinkPhase(!model_->blinkPhase());
    ListingGrid* grid = page_.StringGrid1;
    const int top = grid->topRow();
    // Only the rows on screen are painted.
    auto it = std::lower_bound(alarmRows_.cbegin(), alarmRows_.cend(), top);
    for (; it != alarmRows_.cend() && *it <= top + grid->visibleRows(); ++it)
        grid->viewport()->update(grid->visualRect(model_->index(*it, ColEnCours)));
}
