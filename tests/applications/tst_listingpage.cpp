// The applications page as the user sees it: the grid, the status bar, the
// filters, the sort menus, the marker toggle, the alarms and the legend, on
// data files loaded at start-up.
#include "applications/editorview.h"
#include "applications/listinggrid.h"
#include "applications/listingpage.h"
#include "common/programfolder.h"
#include "directory/directoryrules.h"
#include "platform/panels.h"
#include "platform/pictures.h"
#include "platform/report/spreadsheet.h"
#include "platform/shellopen.h"
#include "reports/legende.h"
#include "reports/listingreport.h"
#include "shell/formgeneral.h"
#include "shell/mdiparent.h"
#include "store/settings.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

QString daysFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString("yyyyMMdd");
}

// A ProgramFolder with two companies, id 1 named ACME with category S and id 2 named BETA with
// category C, and the given applications; an empty relance leaves the stored settings at their
// defaults, any other value stores it as the only setting, Setting::Relance.
struct Program : ProgramFolder {
    explicit Program(const QList<TCandidatureRec>& apps, const QString& relance = QString())
        : ProgramFolder({makeSociete(1, "ACME", "S"), makeSociete(2, "BETA", "C")}, {}, apps, {},
                        relance.isEmpty() ? StoredSettings()
                                          : StoredSettings{{Setting::Relance, relance}})
    {
    }
    ListingPage* listing() const { return f()->listing(); }
    ListingGrid* grid() const { return f()->page()->StringGrid1; }
    // Reads the frame's status bar, where the page writes its counts of applications and alarms.
    QString status() const { return frame->StatusBar1->text(); }
    // The title of the application at that row of the model as it now stands, so it follows the
    // current sort and filters rather than the stored order.
    QString title(int row) const { return listing()->model()->candidature(row).intitule.text(); }
};

// The second argument is the company's id, matched against the ids given to makeSociete in
// Program.
TCandidatureRec app(qint32 id, qint32 societe, const QString& title, const QString& date)
{
    return makeCandidature(id, societe, title, date);
}

// Every page of a report, as printed.
QList<report::Page> allPages(const report::Report& r)
{
    // Pages are collected from index 0 up to pageCount, in print order; a report with no pages
    // gives an empty list.
    QList<report::Page> pages;
    for (int i = 0; i < r.pageCount(); ++i)
        pages.append(r.page(i));
    return pages;
}

} // namespace

class TestListingPage : public QObject
{
    Q_OBJECT
private slots:
    void emptyTableHidesTheGridAndTheFilters()
    {
        // No applications at all: the grid and both filter labels stay hidden, the status bar is
        // left empty and nothing is queued at start-up.
        Program p({});
        QVERIFY(p.grid()->isHidden());
        QVERIFY(p.f()->page()->Label_ShowHide->isHidden());
        QVERIFY(p.f()->page()->Label_AlarmeOnly->isHidden());
        QCOMPARE(p.status(), QString());
        QCOMPARE(p.startupMessages, QStringList());
    }

    void gridStatusBarAndAlarmMessage()
    {
        // Four records: one finished, one whose appointment falls two days ahead with alerte 3,
        // one whose company id 99 matches neither company, and a plain one.
        TCandidatureRec finished = app(1, 1, "Comptable", daysFromToday(-30));
        finished.terminee = 1;
        TCandidatureRec alarm = app(2, 2, "Juriste", daysFromToday(-10));
        alarm.date_rdv = daysFromToday(2);
        alarm.alerte = QStringLiteral("3");
        alarm.cv = QStringLiteral("<TEXTE>");
        TCandidatureRec orphan = app(3, 99, "Sans société", daysFromToday(-1));
        Program p({finished, alarm, orphan, app(4, 1, "Acheteur", daysFromToday(-5))});
        // The tester watches the model for the rest of the test and reports any breach of the
        // item-model contract as a QtTest failure.
        QAbstractItemModelTester tester(p.listing()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Three rows, not four: the application whose company is missing does not appear in the
        // grid.
        QCOMPARE(p.listing()->model()->rowCount(), 3);
        // The stored order is by date, ascending: the oldest first.
        QCOMPARE(p.title(0), QStringLiteral("Comptable"));
        QCOMPARE(p.title(2), QStringLiteral("Acheteur"));
        // The company not found is counted only among the finished ones.
        QCOMPARE(p.status(),
                 QStringLiteral("2 candidatures en cours - 2 candidatures terminées - 1 alarme"));
        QCOMPARE(p.startupMessages, QStringList("Vous avez 1 alarme déclenchée !"));
        // Answering the message builds nothing again.
        QCOMPARE(p.listing()->buildCount(), 1);
        // Row 1 is Juriste once sorted by date (-30, -10, -5); the date stored as yyyyMMdd is
        // shown as dd/MM/yyyy.
        const QModelIndex date = p.listing()->model()->index(1, ColDate);
        QCOMPARE(date.data().toString(), QDate::currentDate().addDays(-10).toString("dd/MM/yyyy"));
        // The company column shows the company's name found from its id, 2, and not the id itself.
        QCOMPARE(p.listing()->model()->index(1, ColSociete).data().toString(),
                 QStringLiteral("BETA"));
        QCOMPARE(p.grid()->columnWidth(ColIntitule), 342);
        // Program was built without a relance setting.
        QVERIFY(p.f()->page()->Label_RelancesOnly->isHidden()); // follow-ups are off
        // Rebuilding does not show the message again.
        p.f()->listing()->AfficheCandidatures();
        QCOMPARE(p.messages.count(), 0);
    }

    // Each letter column shows its own document, and only that column.
    void eachLetterColumnShowsItsOwnDocument()
    {
        // Row 0 has a letter and an outcome document, row 1 a CV and an acknowledgement, so each
        // row lights two different columns.
        TCandidatureRec first = app(1, 1, "Comptable", "20260101");
        first.lettre = QStringLiteral("<TEXTE>");
        first.suite = QStringLiteral("/tmp/refus.pdf");
        TCandidatureRec second = app(2, 1, "Juriste", "20260201");
        second.cv = QStringLiteral("<TEXTE>");
        second.accuse = QStringLiteral("<TEXTE>");
        Program p({first, second});
        const ListingModel* m = p.listing()->model();
        QCOMPARE(m->columnCount(), int(ListingColumnCount));
        // For each row, the columns whose FlagRole must be true; every other column of that row
        // must be false.
        const QList<QList<int>> attached = {{ColLettre, ColSuite}, {ColCV, ColAccuse}};
        // Every cell of both rows is checked, so a flag leaking into a neighbouring column fails
        // with the row and column named.
        for (int row = 0; row < 2; ++row)
            for (int c = 0; c < ListingColumnCount; ++c)
                QVERIFY2(m->index(row, c).data(ListingModel::FlagRole).toBool() ==
                             attached[row].contains(c),
                         qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(c)));
        // The four letters are shown in the four columns from ColCV to ColSuite whatever is
        // attached, so the loop relies on those columns being contiguous and in this order; the
        // attachment itself is carried by FlagRole.
        const QString letters[] = {"C", "L", "A", "S"};
        for (int c = ColCV; c <= ColSuite; ++c)
            QCOMPARE(m->index(0, c).data().toString(), letters[c - ColCV]);
    }

    void filtersAndTheirCaptions()
    {
        // A finished record, a record with yesterday's appointment and alerte 1, and a record 40
        // days old; with relance set to 15 the old one is the one to follow up, as the follow-up
        // filter below shows.
        TCandidatureRec finished = app(1, 1, "Comptable", daysFromToday(-30));
        finished.terminee = 1;
        TCandidatureRec alarm = app(2, 1, "Juriste", daysFromToday(-10));
        alarm.date_rdv = daysFromToday(-1);
        alarm.alerte = QStringLiteral("1");
        Program p({finished, alarm, app(3, 1, "Acheteur", daysFromToday(-40))}, "15");
        QCOMPARE(p.status(), QStringLiteral("2 candidatures en cours - 1 candidature terminée - 1 "
                                            "alarme - 1 candidature à relancer"));
        // The follow-up label appears only because a relance setting was stored.
        QVERIFY(p.f()->page()->Label_RelancesOnly->isVisible());

        // Hiding the finished ones leaves two rows, and the label's caption switches to the
        // language's text 209.
        p.listing()->Label_ShowHideClick();
        QCOMPARE(p.listing()->model()->rowCount(), 2);
        QCOMPARE(p.f()->page()->Label_ShowHide->caption(), p.frame->language().text(209));
        // The alarm filter keeps Juriste alone; its caption becomes text 215.
        p.listing()->Label_AlarmeOnlyClick();
        QCOMPARE(p.listing()->model()->rowCount(), 1);
        QCOMPARE(p.title(0), QStringLiteral("Juriste"));
        QCOMPARE(p.f()->page()->Label_AlarmeOnly->caption(), p.frame->language().text(215));
        // Turning follow-ups on replaces the alarm filter: the alarm label returns to its plain
        // caption and AlarmesSeules is cleared, so the two filters never apply together.
        p.listing()->Label_RelancesOnlyClick();
        QCOMPARE(p.listing()->model()->rowCount(), 1);
        QCOMPARE(p.title(0), QStringLiteral("Acheteur"));
        QCOMPARE(p.f()->page()->Label_AlarmeOnly->caption(),
                 QStringLiteral("Voir les alarmes uniquement"));
        QVERIFY(!p.f()->state().AlarmesSeules);
        // The second click turns follow-ups off again; the finished-hiding filter, still on, keeps
        // the list at two rows.
        p.listing()->Label_RelancesOnlyClick();
        QCOMPARE(p.f()->page()->Label_RelancesOnly->caption(),
                 QStringLiteral("Voir les candidatures à relancer uniquement"));
        QCOMPARE(p.listing()->model()->rowCount(), 2); // finished ones still hidden
    }

    void everythingFilteredOutKeepsTheStatusBar()
    {
        // One record without an alarm, so the alarm filter leaves zero rows.
        Program p({app(1, 1, "Comptable", daysFromToday(-3))});
        const QString before = p.status();
        p.listing()->Label_AlarmeOnlyClick();
        // With nothing left the grid hides, yet the counts in the status bar and the filter label
        // stay, so the filter can still be clicked off.
        QVERIFY(p.grid()->isHidden());
        QCOMPARE(p.status(), before);
        QVERIFY(p.f()->page()->Label_AlarmeOnly->isVisible());
    }

    void bothSortMenusStayInStepAndTheChoiceIsStored()
    {
        // Zeta belongs to BETA and is dated earlier; Alpha belongs to ACME and is dated later, so
        // title, company and date orders can each be told apart.
        Program p({app(1, 2, "Zeta", "20260101"), app(2, 1, "Alpha", "20260301")});
        // Sorting from the page's pop-up stores the key i and checks the same position, 3, in the
        // frame's menu.
        p.listing()->popupSortClick(3); // by title
        QCOMPARE(settings::text(Setting::Tri), QStringLiteral("i"));
        QVERIFY(p.frame->MenuTri[3]->isChecked());
        QCOMPARE(p.title(0), QStringLiteral("Alpha"));
        // The direction set from the frame's menu stores desc and checks the page's descending
        // item.
        p.frame->MenuDecroissant->trigger();
        QCOMPARE(settings::text(Setting::Sens), QStringLiteral("desc"));
        QVERIFY(p.listing()->Ordredcroissant1->isChecked());
        QCOMPARE(p.title(0), QStringLiteral("Zeta"));
        // Changing the key from the frame's menu keeps the descending direction and stores the key
        // s.
        p.frame->MenuTri[1]->trigger(); // by company, still descending
        QVERIFY(p.listing()->popupTri[1]->isChecked());
        QCOMPARE(settings::text(Setting::Tri), QStringLiteral("s"));
        QCOMPARE(p.title(0), QStringLiteral("Zeta")); // BETA before ACME when descending
        // Ascending is stored as an empty Sens, not as a word.
        p.listing()->popupDirectionClick(false);
        QVERIFY(p.frame->MenuCroissant->isChecked() && !p.frame->MenuDecroissant->isChecked());
        QCOMPARE(settings::text(Setting::Sens), QString());
        QCOMPARE(p.title(0), QStringLiteral("Alpha"));
        // Only the item for the current key, company, stays checked in the frame's menu.
        QVERIFY(!p.frame->MenuTri[3]->isChecked());
        // Both menus name the orders alike, position for position.
        for (int i = 0; i < SortOrderCount; ++i)
            QCOMPARE(p.frame->MenuTri[i]->text().remove(QLatin1Char('&')),
                     p.listing()->popupTri[i]->text());
    }

    void markerToggleIsSavedAtOnceAndPutBackWhenTheWriteFails()
    {
        // The check below reads a fixed offset of candidatures.dat that tracks the marker of the
        // second record.
        Program p({app(1, 1, "Comptable", "20260101"), app(2, 1, "Juriste", "20260102")});
        const QString file = p.dir.filePath("candidatures.dat");
        // A click on column 10 of row 1 both chooses application 2 and toggles its marker.
        p.listing()->StringGrid1SelectCell(10, 1);
        QCOMPARE(p.f()->state().IdCandidature, 2);
        // The file's byte is already 1 straight after the click, so the toggle is written at once
        // rather than on closing.
        QCOMPARE(int(readBytes(file).at(1644 + 1625)), 1);
        QVERIFY(p.listing()->model()->rows()[1].marqueur);
        QVERIFY(p.f()->store().candidatures()[1].marqueur);
        // A second click on the same cell clears the marker, and the byte goes back to 0.
        p.listing()->StringGrid1SelectCell(10, 1);
        QCOMPARE(int(readBytes(file).at(1644 + 1625)), 0);
        // The file can no longer be written: the flag comes back, with the message.
        QFile::remove(file);
        QDir(p.dir.path()).mkdir("candidatures.dat");
        p.messages.clear();
        p.listing()->StringGrid1SelectCell(ColMarqueur, 0);
        // After the failed write the marker is put back to its previous value in both the model
        // and the store, and one message naming the file is shown.
        QVERIFY(!p.listing()->model()->rows()[0].marqueur);
        QVERIFY(!p.f()->store().candidatures()[0].marqueur);
        QCOMPARE(p.messages.count(), 1);
        QVERIFY(p.messages.shown[0].text.contains("\"candidatures.dat\""));
        // The directory is removed so the folder holds no stray entry.
        QDir(p.dir.path()).rmdir("candidatures.dat");
    }

    void theListingReportPagesAtFortySixThenSixtyThreeRows()
    {
        // n applications on the same date alternating between company 2 (odd i) and company 1
        // (even i).
        auto apps = [](int n) {
            QList<TCandidatureRec> l;
            for (int i = 1; i <= n; ++i)
                l.append(app(i, 1 + i % 2, QStringLiteral("P%1").arg(i), "20260105"));
            return l;
        };
        auto pagesOf = [](const Program& p) {
            // The report is built from the rows as the listing shows them, with an empty second
            // field and the current time.
            ListingReportInput in{p.listing()->model()->rows(), {}, QDateTime::currentDateTime()};
            return allPages(ReportListing(p.f()->store(), in));
        };
        // Only the text boxes of a page, in the order they were drawn.
        auto texts = [](const report::Page& page) {
            QStringList t;
            for (const report::Object& o : page.objects)
                if (const auto* b = std::get_if<report::TextBox>(&o)) t.append(b->text);
            return t;
        };
        // 45 and 46 rows both fit on one page: a first page holding exactly 46 rows adds no empty
        // second page.
        for (int n : {45, 46}) {
            Program p(apps(n));
            QCOMPARE(pagesOf(p).size(), 1); // a full page is the last one
        }
        // At 47 rows a second page is needed; the legend is drawn on the first page only and each
        // page carries its number out of the total.
        Program p(apps(47));
        const auto pages = pagesOf(p);
        QCOMPARE(pages.size(), 2);
        QVERIFY(texts(pages[0]).contains(QStringLiteral("Légende")));
        QVERIFY(texts(pages[0]).contains(QStringLiteral("Page 1/2")));
        QVERIFY(!texts(pages[1]).contains(QStringLiteral("Légende")));
        QVERIFY(texts(pages[1]).contains(QStringLiteral("Page 2/2")));
        // The 47th row of the listing starts the second page at y 56.
        const QString last = p.title(46);
        // This check runs only if the box is found, so the containment check that follows makes
        // sure the row was printed on page 2.
        for (const report::Object& o : pages[1].objects)
            if (const auto* b = std::get_if<report::TextBox>(&o); b && b->text == last)
                QCOMPARE(b->rect.top(), 56.0);
        QVERIFY(texts(pages[1]).contains(last));

        // The preview opens from the panel; an empty listing says so instead.
        int shown = 0;
        // The answer hook stands in for running the preview dialog and just counts how often it is
        // opened.
        p.answers["ReportPreview"] = [&shown](QDialog&) { ++shown; };
        p.listing()->LienApercuListingClick();
        QCOMPARE(shown, 1);
        Program none({});
        // With no applications the preview is not opened; a message asks for one instead.
        none.listing()->LienApercuListingClick();
        QCOMPARE(none.messages.texts(),
                 QStringList(QStringLiteral("Veuillez créer au moins une candidature.")));
    }

    void theStartBuildsTheListingOnceInTheStoredOrder()
    {
        // Stored: by title, ascending.
        const StoredSettings settings{{Setting::Tri, "i"}, {Setting::Sens, ""}};
        // Built without the Program helper so the stored sort, by title and ascending, is the only
        // setting.
        ProgramFolder p({makeSociete(1, "ACME", "S")}, {},
                        {app(1, 1, "Juriste", "20260105"), app(2, 1, "Comptable", "20260107")}, {},
                        settings);
        ListingPage* l = p.f()->listing();
        // One build at start-up, already in the stored order: Comptable comes first although its
        // date is later than Juriste's.
        QCOMPARE(l->buildCount(), 1);
        QVERIFY(l->popupTri[3]->isChecked());
        QVERIFY(l->Ordrecroissant1->isChecked());
        QCOMPARE(l->model()->candidature(0).intitule.text(), QStringLiteral("Comptable"));
    }

    void ordersAndFiltersReuseWhatWasReadUntilARecordChanges()
    {
        // Juriste is dated 01-05 at ACME, Comptable 01-07 at BETA, Archiviste 01-03 and finished.
        TCandidatureRec done = app(3, 1, "Archiviste", "20260103");
        done.terminee = 1;
        Program p({app(1, 1, "Juriste", "20260105"), app(2, 2, "Comptable", "20260107"), done});
        ListingPage* l = p.listing();
        auto titles = [&p] {
            QStringList t;
            for (int r = 0; r < p.listing()->model()->rowCount(); ++r)
                t.append(p.title(r));
            return t;
        };
        // By date ascending: Archiviste (01-03), Juriste (01-05), Comptable (01-07).
        QCOMPARE(titles(), QStringList({"Archiviste", "Juriste", "Comptable"}));
        l->popupDirectionClick(true);
        QCOMPARE(titles(), QStringList({"Comptable", "Juriste", "Archiviste"}));
        l->Label_ShowHideClick();
        QCOMPARE(titles(), QStringList({"Comptable", "Juriste"}));
        // By title while still descending: J before C; Archiviste stays hidden.
        l->popupSortClick(3); // by title
        QCOMPARE(titles(), QStringList({"Juriste", "Comptable"}));
        // Showing the finished ones again puts Archiviste last, A being the smallest title.
        l->Label_ShowHideClick();
        QCOMPARE(titles(), QStringList({"Juriste", "Comptable", "Archiviste"}));

        // A changed record is read again: the marker is a key of its sort.
        l->popupSortClick(6); // by marker, then date
        QCOMPARE(titles(), QStringList({"Comptable", "Juriste", "Archiviste"}));
        Store& store = p.f()->store();
        TCandidatureRec marked = store.candidatures()[0]; // Juriste
        marked.marqueur = 1;
        // The record is changed through the store, not through the page.
        QVERIFY(store.UpdateCandidature(0, marked).ok);
        // Re-applying the same direction re-sorts; Juriste moves to the top only if its new marker
        // was read again, since marked rows lead in descending order.
        l->popupDirectionClick(true);
        QCOMPARE(titles().first(), QStringLiteral("Juriste"));
    }

    void aChangedOrDeletedCompanyIsReadAgain()
    {
        Program p({app(1, 1, "Juriste", "20260105"), app(2, 2, "Comptable", "20260107")});
        ListingPage* l = p.listing();
        // By company ascending: ACME's Juriste before BETA's Comptable.
        l->popupSortClick(1); // by company
        QCOMPARE(p.title(0), QStringLiteral("Juriste"));
        // The order by company follows a renamed company.
        Store& store = p.f()->store();
        TSocieteRec renamed = store.societes()[0];
        renamed.nom = QStringLiteral("ZETA");
        // Renaming ACME to ZETA must move its application after BETA's at the next build.
        QVERIFY(store.UpdateSociete(0, renamed).ok);
        l->AfficheCandidatures();
        QCOMPARE(p.title(0), QStringLiteral("Comptable"));
        QCOMPARE(p.title(1), QStringLiteral("Juriste"));
        // The other company moves up a place in its table when the first
        // is deleted; its application is still found.
        QCOMPARE(DelSociete(store, 1).outcome, Rewrite::Done);
        l->AfficheCandidatures();
        QCOMPARE(l->model()->rowCount(), 1);
        QCOMPARE(p.title(0), QStringLiteral("Comptable"));
        // The row's societe holds the company's position in its table, 0 now, and not BETA's id 2.
        QCOMPARE(l->model()->rows()[0].societe, 0);
    }

    void noBuildCopiesATableThatAWorkerHolds()
    {
        Program p({app(1, 1, "Juriste", "20260105"), app(2, 2, "Comptable", "20260107")});
        const Store& store = p.f()->store();
        // Shared as the key-figures worker shares them while it counts.
        const QList<TCandidatureRec> held = store.candidatures();
        const QList<TSocieteRec> heldSocietes = store.societes();
        ListingPage* l = p.listing();
        // Every action that rebuilds, filters, sorts, selects or paints is run once, along with a
        // report built from the current rows.
        l->AfficheCandidatures();
        l->popupSortClick(1);
        l->popupDirectionClick(false);
        l->Label_ShowHideClick();
        l->Label_AlarmeOnlyClick();
        l->Label_RelancesOnlyClick();
        l->Label_RelancesOnlyClick();
        // A click on the category column, which changes no record.
        l->StringGrid1SelectCell(ColCategorie, 0);
        p.grid()->viewport()->repaint();
        ListingReportInput in{l->model()->rows(), {}, QDateTime()};
        // A null time still gives a report with a first page that has objects.
        QCOMPARE(ReportListing(store, in).page(0).objects.isEmpty(), false);
        // Unchanged data pointers show that none of the steps above wrote to, and so detached,
        // either list.
        QCOMPARE(store.candidatures().constData(), held.constData());
        QCOMPARE(store.societes().constData(), heldSocietes.constData());
    }

    void theExportSheetHasEveryRowOnceInTheListingsOrder()
    {
        // More rows than one part of the export: no gap, no repeat at the joins.
        QList<TCandidatureRec> l;
        // 4100 rows, so the export passes 2000 rows twice over.
        for (int i = 1; i <= 4100; ++i)
            l.append(app(i, 1 + i % 2, QStringLiteral("P%1").arg(i), "20260105"));
        Program p(l);
        // The fourth field of the input is set to true here and false elsewhere.
        ListingReportInput in{p.listing()->model()->rows(), {}, QDateTime(), true};
        const QList<QStringList> grid = report::reportGrid(ReportListing(p.f()->store(), in));
        // One grid line per row, with no line added or dropped.
        QCOMPARE(grid.size(), 4100);
        // The first and last rows and the two rows either side of 2000 must hold the listing's
        // title, in its order, in the third cell.
        for (int row : {0, 1999, 2000, 4099})
            QCOMPARE(grid[row].value(2), p.title(row));
    }

    void theExportWritesTheRowsAsPlainCellsAndOpensTheFile()
    {
        // The check reads the sheet back through xlsx2csv, so the test is skipped when that tool
        // is not on the path.
        if (QStandardPaths::findExecutable(QStringLiteral("xlsx2csv")).isEmpty())
            QSKIP("xlsx2csv is not installed");
        TCandidatureRec a = app(1, 1, "Comptable", "20260105");
        a.cv = QStringLiteral("/home/moi/cv.pdf");
        a.date_cv = QStringLiteral("20260105");
        Program p({a, app(2, 2, "Juriste", "20260107")});
        const QString file = p.dir.filePath("listing");
        QString opened;
        // The file dialog hook answers with a path that has no extension, and the execute hook
        // records what would be opened instead of opening it.
        dialogs::setFileHook([&](const QString&) { return file; });
        setExecuteFileHook([&](const QString& f) { opened = f; });
        p.listing()->LienExportListingClick();
        // Both hooks are reset so later tests get the real dialogs back.
        dialogs::setFileHook({});
        setExecuteFileHook({});
        // The export adds the .xlsx extension itself and opens that file.
        QCOMPARE(opened, file + ".xlsx");
        QProcess csv;
        csv.start(QStringLiteral("xlsx2csv"), {file + ".xlsx"});
        // Up to 20 seconds for the conversion to finish.
        QVERIFY(csv.waitForFinished(20000));
        const QStringList lines =
            QString::fromUtf8(csv.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Two lines for two applications: the sheet holds no header row.
        QCOMPARE(lines.size(), 2);
        // In the listing's order, the letters as plain texts after the
        // appointment's empty column.
        QCOMPARE(lines[0].trimmed(), QStringLiteral("05/01/2026,ACME,Comptable,,C"));
        QVERIFY2(lines[1].startsWith(QStringLiteral("07/01/2026,BETA,Juriste")),
                 qPrintable(lines[1]));
        // Juriste has no CV, so no C may appear anywhere in its line.
        QVERIFY(!lines[1].contains(QLatin1Char('C')));
    }

    void anAlarmShowsOverAFinishedApplicationInTheReport()
    {
        TCandidatureRec c = app(1, 2, "Juriste", "20260105");
        c.terminee = 1;
        Program p({c});
        // A row flagged with an alarm whose application is finished.
        QList<TLigneListing> rows = p.listing()->model()->rows();
        rows[0].alarme = 1;
        const auto pages = allPages(ReportListing(p.f()->store(), {rows, {}, QDateTime()}));
        QImage first;
        for (const report::Object& o : pages[0].objects)
            if (const auto* pic = std::get_if<report::Picture>(&o); pic && pic->rect.top() == 320) {
                first = pic->image;
                break;
            }
        // A set alarm wins over the finished state.
        QCOMPARE(first, pictures::listingIcon(pictures::ListingIcon::Img_Attention).toImage());
        rows[0].alarme = 0;
        const auto again = allPages(ReportListing(p.f()->store(), {rows, {}, QDateTime()}));
        // Without the alarm the same slot shows the finished icon; nothing is checked if no
        // picture is found.
        for (const report::Object& o : again[0].objects)
            if (const auto* pic = std::get_if<report::Picture>(&o); pic && pic->rect.top() == 320) {
                QCOMPARE(
                    pic->image,
                    pictures::listingIcon(pictures::ListingIcon::CandidatureTerminee).toImage());
                break;
            }
    }

    void theGridGrowsWithTheWindow()
    {
        QList<TCandidatureRec> apps;
        // 80 rows, more than either window size can show, so the grid fills its height in both
        // cases.
        for (int i = 1; i <= 80; ++i)
            apps.append(app(i, 1, QStringLiteral("P%1").arg(i), "20260105"));
        Program p(apps);
        ListingGrid* g = p.grid();
        p.frame->resize(1020, 720);
        // Events are processed so the new size reaches the layout before the grid is measured.
        QApplication::processEvents();
        const QSize small = g->size();
        const int title = g->columnWidth(ColIntitule);
        const int rows = g->visibleRows();
        p.frame->resize(1400, 1000);
        QApplication::processEvents();
        // The window grows by 380 by 280 pixels; the grid must take at least 300 and 200 of that.
        QVERIFY(g->width() >= small.width() + 300);
        QVERIFY(g->height() >= small.height() + 200);
        // All the added width goes to the title column, the others keep theirs.
        QCOMPARE(g->columnWidth(ColIntitule), title + g->width() - small.width());
        // The added height turns into visible rows, at least 200 pixels' worth at
        // ListingGrid::RowHeight each.
        QVERIFY(g->visibleRows() >= rows + 200 / ListingGrid::RowHeight);
        // The editor takes the same room.
        p.open(1);
        QApplication::processEvents();
        QVERIFY(p.f()->page()->Zone->width() >= small.width() + 300);
    }

    void clicksAndKeysMoveOneRow()
    {
        QList<TCandidatureRec> apps;
        // The days run 02 to 28, then 01 onwards, zero-padded to two digits, so the dates stay
        // valid across 40 records.
        for (int i = 1; i <= 40; ++i)
            apps.append(app(i, 1, QStringLiteral("P%1").arg(i),
                            QStringLiteral("202601%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))));
        Program p(apps);
        ListingGrid* g = p.grid();
        QCOMPARE(g->columnWidth(ColIntitule), 324); // room for the scroll bar
        QCOMPARE(g->selectedRow(), -1);
        // With nothing selected the first PageDown selects row 0; each later PageDown, End or Home
        // moves by a single row, End down and Home up.
        QTest::keyClick(g, Qt::Key_PageDown);
        QCOMPARE(g->selectedRow(), 0);
        QTest::keyClick(g, Qt::Key_PageDown);
        QCOMPARE(g->selectedRow(), 1);
        QTest::keyClick(g, Qt::Key_End);
        QCOMPARE(g->selectedRow(), 2);
        QTest::keyClick(g, Qt::Key_Home);
        QCOMPARE(g->selectedRow(), 1);
        for (int i = 0; i < 38; ++i)
            QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->selectedRow(), 39);
        // After 38 Downs the selection sits on the last visible line, the view scrolled just
        // enough to show it.
        QCOMPARE(g->topRow(), 39 - (g->visibleRows() - 1));
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->selectedRow(), 39);            // the last row
        // Moving the selection with keys leaves the chosen application unset.
        QCOMPARE(p.f()->state().IdCandidature, 0); // only a click chooses the application
        const QRect cell =
            g->visualRect(p.listing()->model()->index(g->selectedRow(), ColIntitule));
        // A mouse click on the selected row's title cell chooses that row's application.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(p.f()->state().IdCandidature, qint32(p.listing()->model()->candidature(39).id));
    }

    void dueAlarmsBlinkAndTheLegendShowsOnce()
    {
        TCandidatureRec alarm = app(1, 1, "Juriste", daysFromToday(-10));
        // An appointment today with alerte 2, so the alarm is due at start-up.
        alarm.date_rdv = daysFromToday(0);
        alarm.alerte = QStringLiteral("2");
        Program p({alarm});
        QVERIFY(!p.f()->listing()->model()->blinkPhase());
        // Each blink flips the model's phase, from off to on and back.
        p.listing()->blink();
        QVERIFY(p.f()->listing()->model()->blinkPhase());
        p.listing()->blink();
        QVERIFY(!p.f()->listing()->model()->blinkPhase());

        // The first click opens the legend window with its twelve labels named Legende followed by
        // a number.
        p.listing()->Label_LegendeClick();
        TLegende* legend = p.listing()->legende();
        QVERIFY(legend && legend->isVisible());
        QCOMPARE(legend->findChildren<QLabel*>(QRegularExpression("^Legende")).size(), 12);
        // A second click opens no new legend; the one window stays.
        p.listing()->Label_LegendeClick();
        QCOMPARE(p.f()->findChildren<TLegende*>().size(), 1);
        QVERIFY(legend->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void legendsGridAndReportShowTheSameLettersAndCategories()
    {
        // A company of each category, and one whose letter is none of them.
        TCandidatureRec sent = app(1, 2, "Juriste", "20260105");
        sent.cv = QStringLiteral("/home/moi/cv.pdf");
        sent.date_cv = QStringLiteral("20260105");
        ProgramFolder p({makeSociete(1, "ACME", "S"), makeSociete(2, "BETA", "C"),
                         makeSociete(3, "GAMMA", "I"), makeSociete(4, "DELTA", "X")},
                        {},
                        {sent, app(2, 1, "Comptable", "20260104"), app(3, 3, "Paie", "20260103"),
                         app(4, 4, "Achats", "20260102")});
        const QStringList lines{"Candidature en cours",
                                "Candidature terminée",
                                "Alarme",
                                "Société",
                                "Cabinet de recrutement",
                                "Société intérimaire",
                                "Rendez-vous",
                                "CV envoyé",
                                "Lettre de motivation envoyée",
                                "Accusé de réception reçu",
                                "Suite ou refus",
                                "Marqueur"};
        // One colour for each of the letters C, L, A and S, in that order.
        const QList<QRgb> colours{qRgb(0, 168, 0), qRgb(0, 128, 255), qRgb(182, 7, 248),
                                  qRgb(248, 7, 55)};

        ListingPage* listing = p.f()->listing();
        listing->Label_LegendeClick();
        QStringList shown;
        QList<QRgb> painted;
        for (int k = 1; k <= lines.size(); ++k)
            shown.append(
                listing->legende()->findChild<QLabel*>(QStringLiteral("Legende%1").arg(k))->text());
        // Only pixmaps with an opaque top-left pixel count, and exactly the four letter colours
        // must appear, in the order the labels are found.
        for (QLabel* l : listing->legende()->findChildren<QLabel*>())
            if (!l->pixmap().isNull() && qAlpha(l->pixmap().toImage().pixel(0, 0)) != 0)
                painted.append(l->pixmap().toImage().pixel(0, 0));
        QCOMPARE(shown, lines);
        QCOMPARE(painted, colours);

        ListingModel* m = listing->model();
        QCOMPARE(m->rowCount(), 4);
        QStringList letters;
        // Row 0 is Juriste, the latest date; columns 6 to 9 show C, L, A and S.
        for (int c = 6; c <= 9; ++c)
            letters.append(m->index(0, c).data().toString());
        QCOMPARE(letters, QStringList({"C", "L", "A", "S"}));

        // The report: its legend, each row's category picture, the letters' colours.
        const report::Page page =
            ReportListing(p.f()->store(), {m->rows(), {}, QDateTime()}).page(0);
        // Maps keyed by the top of each object, so values come out from top to bottom and a row's
        // picture meets its company's name at the same top.
        QMap<qreal, QString> legend, company;
        QMap<qreal, QImage> category;
        QMap<QString, QRgb> fills;
        for (const report::Object& o : page.objects) {
            if (const auto* b = std::get_if<report::TextBox>(&o)) {
                // Text boxes at left 56 above 300 are the report's legend lines; boxes at left 134
                // are the company names of the rows.
                if (b->rect.left() == 56 && b->rect.top() < 300) legend[b->rect.top()] = b->text;
                if (b->rect.left() == 134) company[b->rect.top()] = b->text;
                // A filled one-character box is a letter; its fill is its colour.
                if (b->fill.isValid() && b->text.size() == 1) fills[b->text] = b->fill.rgb();
            }
            if (const auto* pic = std::get_if<report::Picture>(&o); pic && pic->rect.left() == 119)
                category[pic->rect.top()] = pic->image;
        }
        QStringList reportLines = lines;
        // The report's legend differs from the window's only in the plural on its first line.
        reportLines[0] = QStringLiteral("Candidatures en cours");
        QCOMPARE(legend.values(), reportLines);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(fills.value(letters[k]), colours[k]);
        using pictures::ListingIcon;
        // DELTA's unknown category X gets the same icon as ACME's S.
        const QMap<QString, ListingIcon> expected{{"ACME", ListingIcon::Img_societe},
                                                  {"BETA", ListingIcon::Img_cabinet},
                                                  {"GAMMA", ListingIcon::Img_interim},
                                                  {"DELTA", ListingIcon::Img_societe}};
        // One category picture per row, four in all.
        QCOMPARE(category.size(), 4);
        for (auto it = category.cbegin(); it != category.cend(); ++it)
            QCOMPARE(it.value(),
                     pictures::listingIcon(expected.value(company[it.key()])).toImage());
    }

    void noBlinkingWithoutAlarms()
    {
        // A single record with no appointment, so there is nothing to blink.
        Program p({app(1, 1, "Comptable", daysFromToday(-3))});
        p.listing()->blink();
        QVERIFY(!p.f()->listing()->model()->blinkPhase());
    }
};

// The moc output is included because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestListingPage)
#include "tst_listingpage.moc"
