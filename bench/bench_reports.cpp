// Benchmarks of the reports on the benchmark data (100,000 applications):
// the listing report beside the listing rebuild of the same rows, every page
// of it made, the first
// page of its preview, the spreadsheet export beside writing the same cells
// as CSV, and the sheet of a company with 500 contacts.

#include "applications/listingrules.h"
#include "bench/datagen.h"
#include "directory/companysheet.h"
#include "platform/report/painter.h"
#include "platform/report/spreadsheet.h"
#include "reports/listingreport.h"
#include "store/helpers.h"
#include "store/societeindex.h"
#include "store/store.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// The data and the listing are made once per process, on the first call of fixture(), so each
// benchmark measures only its own work on the same rows. The store lives in a temporary folder
// that goes away with the fixture.
struct Fixture {
    QTemporaryDir dir;
    Store store{dir.path()};
    ListingResult listing;
    Fixture()
    {
        datagen::Sizes sizes;
        // The reference date is fixed and matches today in build, so every run generates the same
        // data and the same listing rows.
        sizes.reference = QDate(2024, 6, 14);
        datagen::GeneratedData d = datagen::generate(sizes);
        store.table<TSocieteRec>() = d.societes;
        store.table<TCandidatureRec>() = d.candidatures;
        listing = build();
    }
    // Rebuilds the listing as the program does: today as a day number, relance "10" and sort keys
    // prepared from "d". The company index is built on each call, so its cost counts in the
    // rebuild benchmark.
    ListingResult build() const
    {
        ListingInput in;
        in.today = dayNumber(2024, 6, 14);
        in.relance = QStringLiteral("10");
        PrepareTri(QStringLiteral("d"), in.keys);
        const SocieteIndex index(store.societes());
        return buildListing(store.candidatures(), store.societes(), index, in);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Seven identical header texts and the current time. With exportMode true the report takes the
// form the spreadsheet exports read.
ListingReportInput input(bool exportMode)
{
    return {fixture().listing.rows, QStringList(7, QStringLiteral("100 candidatures")),
            QDateTime::currentDateTime(), exportMode};
}

void BM_ListingRebuildSameRows(benchmark::State& state)
{
    fixture(); // the data are generated before the clock runs
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().build());
}

void BM_ListingReport(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportListing(fixture().store, input(false)));
    // The report is built once more after the timed loop, so reporting the page count adds nothing
    // to the timing.
    state.counters["pages"] = double(ReportListing(fixture().store, input(false)).pageCount());
}

// Every page made once, as printing or writing the PDF does.
void BM_ListingReportEveryPageMade(benchmark::State& state)
{
    // The report is built before the loop, so only making its pages is timed.
    const report::Report r = ReportListing(fixture().store, input(false));
    for (auto _ : state)
        for (int i = 0; i < r.pageCount(); ++i)
            benchmark::DoNotOptimize(r.page(i));
}

void BM_PreviewFirstPage(benchmark::State& state)
{
    const report::Report r = ReportListing(fixture().store, input(false));
    QImage image(801, 1133, QImage::Format_RGB32);
    for (auto _ : state) {
        // Each iteration clears the image first, so each one paints on the same white page.
        image.fill(Qt::white);
        QPainter p(&image);
        report::paintPage(p, r.page(0));
    }
}

void BM_ExportXlsx(benchmark::State& state)
{
    const QTemporaryDir dir;
    for (auto _ : state) {
        // Both exports rebuild the report inside the loop, so the XLSX and CSV timings differ only
        // in how the same grid is written.
        const report::Report r = ReportListing(fixture().store, input(true));
        QString error;
        report::writeXlsx(report::reportGrid(r), dir.filePath("l.xlsx"), &error);
    }
}

void BM_ExportCsvSameCells(benchmark::State& state)
{
    const QTemporaryDir dir;
    for (auto _ : state) {
        const report::Report r = ReportListing(fixture().store, input(true));
        QFile f(dir.filePath("l.csv"));
        f.open(QIODevice::WriteOnly);
        // Each grid row becomes one line of cells joined by ';' as they are, written in UTF-8.
        for (const QStringList& row : report::reportGrid(r))
            f.write(row.join(QLatin1Char(';')).toUtf8() + '\n');
    }
}

void BM_SheetOf500Contacts(benchmark::State& state)
{
    QList<TContactRec> contacts;
    // 500 contacts with ids 1 to 500, all with id_societe 1 and only a name, so the sheet's cost
    // grows with the contact count alone.
    for (int i = 1; i <= 500; ++i) {
        TContactRec k{};
        k.id = i;
        k.id_societe = 1;
        k.nom = QStringLiteral("Contact %1").arg(i);
        contacts.append(k);
    }
    TSocieteRec s{};
    s.nom = QStringLiteral("ACME");
    for (auto _ : state)
        benchmark::DoNotOptimize(CreationReport(report::Page(), companyVariables(s), contacts, 1,
                                                QStringLiteral("Fiche de ACME"), QDate()));
}

} // namespace

BENCHMARK(BM_ListingRebuildSameRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListingReport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListingReportEveryPageMade)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();
// Both exports run a fixed three iterations instead of a count chosen by the library.
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExportCsvSameCells)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SheetOf500Contacts)->Unit(benchmark::kMillisecond)->UseRealTime();
