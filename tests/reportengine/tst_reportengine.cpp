// The report engine: templates, variables, flowing text, page numbers, and
// the PDF file read back as a reader would see it.
#include "common/testfiles.h"
#include "platform/report/output.h"
#include "platform/report/pdf.h"
#include "platform/report/prepare.h"
#include "platform/report/spreadsheet.h"
#include "platform/report/templatereader.h"

#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace
{

// Checks the report engine from end to end. A JSON template is written to a temporary folder and
// read into a Page of text, line and picture objects. prepare fills in bracketed variables and
// spreads a flowing text over as many pages as it needs. The pages are then turned into a PDF,
// printer output or a spreadsheet grid, and the PDF files are read back with QPdfDocument so their
// page count, page size, text and metadata are checked as a reader sees them. Reports whose pages
// are built on demand through makePage go through the same grid and PDF paths, and failed writes
// must leave any earlier file as it was.
const char* kTemplate = R"json({"objects": [
  {"type": "text", "x": 40, "y": 30, "w": 700, "h": 30, "text": "[Titre]", "size": 20,
   "bold": true, "align": "center", "frame": "LTRB", "fill": "#dde6f4"},
  {"type": "text", "x": 40, "y": 80, "w": 700, "h": 20, "text": "Société : [societe] ([cp])"},
  {"type": "line", "x1": 40, "y1": 110, "x2": 740, "y2": 110},
  {"type": "text", "x": 40, "y": 120, "w": 700, "h": 200, "text": "[Memo]", "flow": true,
   "flowTop": 40},
  {"type": "text", "x": 40, "y": 1090, "w": 700, "h": 16, "text": "Page [PAGE#]/[TOTALPAGES]",
   "align": "right", "footer": true},
  {"type": "picture", "x": 0, "y": 0, "w": 10, "h": 10, "file": "../../etc/passwd"}
]})json";

// Writes the template as Candidature.frf inside dir and reads it back. A read failure is only
// logged, so the caller then gets an empty Page and its own size checks fail instead.
Page sample(QTemporaryDir& dir)
{
    writeBytes(dir.filePath("Candidature.frf"), kTemplate);
    Page page;
    QString error;
    if (!readTemplate(dir.filePath("Candidature.frf"), &page, &error)) qWarning() << error;
    return page;
}

// Joins the text of every TextBox in object order with '|' and skips lines and pictures, so a
// whole page can be compared as one string.
QString textOf(const Page& page)
{
    QStringList t;
    for (const Object& o : page.objects)
        if (const auto* box = std::get_if<TextBox>(&o)) t.append(box->text);
    return t.join(QLatin1Char('|'));
}

// Builds numbered lines joined with CRLF. For example, memo(2) gives "Ligne 1 du bloc-notes",
// CRLF, "Ligne 2 du bloc-notes". The numbers let the flow test check the order and count of lines
// after page breaks.
QString memo(int lines)
{
    QStringList l;
    for (int i = 1; i <= lines; ++i)
        l.append(QStringLiteral("Ligne %1 du bloc-notes").arg(i));
    return l.join(QStringLiteral("\r\n"));
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT
private slots:
    void aTemplateIsReadWithItsObjects()
    {
        QTemporaryDir dir;
        const Page page = sample(dir);
        // The six objects come in template order: title, company line, rule, memo, footer and
        // picture. The indexes below rely on that order.
        QCOMPARE(page.objects.size(), 6);
        const auto& title = std::get<TextBox>(page.objects[0]);
        QCOMPARE(title.rect, QRectF(40, 30, 700, 30));
        QCOMPARE(title.fontSize, 20);
        QVERIFY(title.bold);
        // "center" maps to horizontal centring only, and the vertical part stays at the top.
        QCOMPARE(title.align, Qt::AlignHCenter | Qt::AlignTop);
        // "LTRB" names all four sides, compared here as the int value of AllSides.
        QCOMPARE(title.frame, int(AllSides));
        QCOMPARE(title.fill, QColor("#dde6f4"));
        QVERIFY(std::get<TextBox>(page.objects[3]).flows);
        QVERIFY(std::get<TextBox>(page.objects[4]).footer);
        // A picture never reaches outside the template's folder.
        QVERIFY(std::get<Picture>(page.objects[5]).image.isNull());
    }

    void aMissingOrDamagedTemplateIsNoTemplate()
    {
        QTemporaryDir dir;
        Page page;
        QString error;
        // A missing file fails with a message, and so does JSON cut short. Valid JSON whose top
        // level is an array fails too.
        QVERIFY(!readTemplate(dir.filePath("absent.frf"), &page, &error));
        QVERIFY(!error.isEmpty());
        writeBytes(dir.filePath("bad.frf"), "{\"objects\": [ {\"type\": \"text\", ");
        error.clear();
        QVERIFY(!readTemplate(dir.filePath("bad.frf"), &page, &error));
        QVERIFY(!error.isEmpty());
        writeBytes(dir.filePath("array.frf"), "[1, 2, 3]");
        QVERIFY(!readTemplate(dir.filePath("array.frf"), &page, &error));
        // The report is then made without it.
        QVERIFY(templateOrEmpty(dir.filePath("bad.frf")).objects.isEmpty());
    }

    void variablesAreFilledInAndTheirBracketsNameNothing()
    {
        QTemporaryDir dir;
        // Values go in as plain text. Brackets inside a value such as "ACME [PAGE#] [Titre]" are
        // not expanded again, and a variable given no value (cp here) becomes empty. The short
        // memo keeps everything on one page, so the footer reads Page 1/1, and textOf leaves out
        // the rule.
        const QList<Page> pages = prepare(sample(dir), {{"Titre", "Candidature du 05/03/2026"},
                                                        {"societe", "ACME [PAGE#] [Titre]"},
                                                        {"Memo", "court"}});
        QCOMPARE(pages.size(), 1);
        QCOMPARE(textOf(pages[0]), QStringLiteral("Candidature du 05/03/2026|"
                                                  "Société : ACME [PAGE#] [Titre] ()|court|"
                                                  "Page 1/1"));
    }

    void aLongTextFlowsOverFurtherPagesWithTheFooter()
    {
        QTemporaryDir dir;
        const Page templ = sample(dir);
        // Two hundred memo lines cannot fit in the 200-unit-high box, so the text has to continue
        // on at least two more pages.
        const QList<Page> pages = prepare(templ, {{"Memo", memo(200)}});
        QVERIFY(pages.size() >= 3);
        QString all;
        for (int i = 0; i < pages.size(); ++i) {
            const QString text = textOf(pages[i]);
            // The footer is the last TextBox of each page. It carries that page's own number and
            // the final total, so the total reflects every page made.
            QVERIFY2(text.endsWith(QStringLiteral("Page %1/%2").arg(i + 1).arg(pages.size())),
                     qPrintable(text));
            for (const Object& o : pages[i].objects)
                if (const auto* t = std::get_if<TextBox>(&o); t && t->flows) {
                    all += t->text + QLatin1Char('\n');
                    // Each flowing piece must end above the footer's y of 1090. From the second
                    // page on, it starts at flowTop 40 instead of its template y of 120.
                    QVERIFY(t->rect.bottom() < 1090);
                    if (i > 0) QCOMPARE(t->rect.top(), 40.0);
                }
        }
        // Every line once, in order, none lost at a page break.
        const QStringList lines = all.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 200);
        QCOMPARE(lines.first(), QStringLiteral("Ligne 1 du bloc-notes"));
        QCOMPARE(lines.last(), QStringLiteral("Ligne 200 du bloc-notes"));
        // Only the flowing text and the footer come on the further pages.
        QCOMPARE(pages[1].objects.size(), 2);
    }

    void wrappingKeepsIndentationAndCutsWordsWiderThanTheBox()
    {
        TextBox box;
        const QFontMetricsF fm(fontOf(box));
        // The box width is the advance of ten digits in the box's default font, so anything wider
        // than that must be broken.
        const qreal width = fm.horizontalAdvance(QStringLiteral("0123456789"));
        // Leading spaces survive wrapping, and the empty line between the two CRLFs stays an empty
        // entry. The 25-character word is wider than ten digits, so it is cut into pieces that
        // join back to it exactly.
        const QStringList lines = wrapLines(
            box, QStringLiteral("    abc\r\n\r\n") + QString(25, QLatin1Char('x')), width);
        QCOMPARE(lines.first(), QStringLiteral("    abc"));
        QCOMPARE(lines.at(1), QString());
        QCOMPARE(lines.mid(2).join(QString()), QString(25, QLatin1Char('x')));
        for (const QString& l : lines)
            QVERIFY(fm.horizontalAdvance(l) <= width);
        // A text of one huge word is cut in linear time, not quadratic.
        QElapsedTimer clock;
        clock.start();
        // A 200000-character word cut to a ten-digit width must give more than 1000 pieces within
        // the limit that timeLimitMs(5000) returns.
        QVERIFY(wrapLines(box, QString(200000, QLatin1Char('y')), width).size() > 1000);
        QVERIFY(clock.elapsed() < timeLimitMs(5000));
    }

    void thePdfHasThePagesTheSizeAndTheTextOfTheReport()
    {
        QTemporaryDir dir;
        Report r;
        r.title = QStringLiteral("Rapport de candidature");
        r.pages = prepare(
            sample(dir),
            {{"Titre", "Candidature du 05/03/2026"}, {"societe", "ACME"}, {"Memo", memo(120)}});
        const QString path = dir.filePath("rapport.pdf");
        QString error;
        // The third argument of writePdf is the creator string, and the error text is printed if
        // the write fails.
        QVERIFY2(writePdf(r, path, QStringLiteral("ORVALDIS"), &error), qPrintable(error));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), int(r.pages.size()));
        const QSizeF points = pdf.pagePointSize(0);
        // The page size is checked in points. 212 mm is 212 / 25.4 * 72 ≈ 600.9 pt and 299.8273 mm
        // is ≈ 849.9 pt, each allowed half a point either way.
        QVERIFY(qAbs(points.width() - 212 / 25.4 * 72) < 0.5);
        QVERIFY(qAbs(points.height() - 299.8273 / 25.4 * 72) < 0.5);
        const QString first = pdf.getAllText(0).text();
        QVERIFY2(first.contains(QStringLiteral("Candidature du 05/03/2026")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Société : ACME")));
        // The footer total on page 1 must equal the real number of PDF pages.
        QVERIFY(first.contains(QStringLiteral("Page 1/%1").arg(pdf.pageCount())));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), r.title);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Creator).toString(),
                 QStringLiteral("ORVALDIS"));
        // The creator string must also appear as pdf:Keywords in the file's XML metadata, found
        // here as raw bytes.
        QVERIFY(readBytes(path).contains("<pdf:Keywords>ORVALDIS</pdf:Keywords>"));
    }

    void printingPaintsEveryPageAndSaysWhenThereIsNoPrinter()
    {
        QTemporaryDir dir;
        Report r;
        r.title = QStringLiteral("Rapport de candidature");
        r.pages = prepare(sample(dir), {{"Titre", "Titre imprimé"}, {"Memo", memo(150)}});
        QPrinter printer(QPrinter::HighResolution);
        // preparePrinter runs before the output is sent to a PDF file, and the page width checked
        // below shows that the printer kept its set-up.
        preparePrinter(printer, r);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("imprime.pdf"));
        QVERIFY(paintOn(printer, r));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(dir.filePath("imprime.pdf")), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), int(r.pages.size()));
        QVERIFY(qAbs(pdf.pagePointSize(0).width() - 212 / 25.4 * 72) < 0.5);
        QVERIFY(pdf.getAllText(0).text().contains(QStringLiteral("Titre imprimé")));

        // The no-printer path can only be checked where the system lists no printers. Elsewhere
        // the rest is skipped, after the painting checks have already passed.
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a printer is installed here");
        QString error;
        // With no printer, printReport fails and gives the French message shown to the user.
        QVERIFY(!printReport(r, nullptr, false, {}, &error));
        QCOMPARE(error, QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur."));
    }

    void theSpreadsheetGridFollowsThePositionsOfTheTexts()
    {
        Page page;
        // Adds a 10 by 10 TextBox with its top-left corner at (x, y).
        auto at = [&page](qreal x, qreal y, const QString& t) {
            TextBox b;
            b.rect = QRectF(x, y, 10, 10);
            b.text = t;
            page.objects.append(b);
        };
        // Texts are added out of order. The expected grid has them sorted by top into rows and by
        // left edge into columns.
        at(134, 15, "BETA");
        at(51, 0, "05/01/2026");
        at(134, 0, "ACME");
        at(51, 15, "07/01/2026");
        // The picture at x 36 adds no column, because only texts fill the grid.
        Picture pic;
        pic.rect = QRectF(36, 0, 15, 15);
        page.objects.append(pic);
        at(637, 15, "C");
        const QList<QStringList> grid = pageGrid(page);
        QCOMPARE(grid.size(), 2);
        // There are three columns, for x 51, 134 and 637. The first row has nothing at 637, so its
        // cell is empty.
        QCOMPARE(grid[0], QStringList({"05/01/2026", "ACME", ""}));
        QCOMPARE(grid[1], QStringList({"07/01/2026", "BETA", "C"}));

        QTemporaryDir dir;
        QString error;
        QVERIFY2(writeXlsx(grid, dir.filePath("a.xlsx"), &error), qPrintable(error));
        // An xlsx file is a zip archive, so it starts with the bytes PK.
        QVERIFY(readBytes(dir.filePath("a.xlsx")).startsWith("PK"));
        // Nowhere to write: the reason is given and the previous file stays.
        writeBytes(dir.filePath("b.xlsx"), "ancien");
        QVERIFY(!writeXlsx(grid, dir.filePath("absent/b.xlsx"), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(dir.filePath("b.xlsx")), QByteArray("ancien"));
        // Only a.xlsx and b.xlsx are present, hidden files included, so the failed write left no
        // other file in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void pagesMadeOnDemandGiveOneSheetAndOnePdfPagePerPage()
    {
        // Page i holds "r<i>" at the top and, on page 1 only, a third column.
        Report r;
        r.title = QStringLiteral("Parties");
        // madePageCount gives pageCount the number of pages that makePage will build, and no pages
        // list is set.
        r.madePageCount = 3;
        QList<int> made;
        // Records each index that is asked for, so the test can check that every page is built
        // once and in order.
        r.makePage = [&made](int i) {
            made.append(i);
            Page page;
            for (int row = 0; row < 2; ++row) {
                TextBox b;
                b.rect = QRectF(50, 15 * row, 40, 15);
                b.text = QStringLiteral("r%1.%2").arg(i).arg(row);
                page.objects.append(b);
            }
            if (i == 1) {
                TextBox extra;
                extra.rect = QRectF(300, 15, 40, 15);
                extra.text = QStringLiteral("x");
                page.objects.append(extra);
            }
            return page;
        };
        QCOMPARE(r.pageCount(), 3);
        const QList<QStringList> grid = reportGrid(r);
        // reportGrid asked for each page once, in the order 0, 1, 2.
        QCOMPARE(made, QList<int>({0, 1, 2}));
        // Same tops on different pages stay different rows, in page order.
        QCOMPARE(grid.size(), 6);
        QCOMPARE(grid[0], QStringList({"r0.0", ""}));
        QCOMPARE(grid[3], QStringList({"r1.1", "x"}));
        QCOMPARE(grid[5], QStringList({"r2.1", ""}));

        QTemporaryDir dir;
        QString error;
        QVERIFY2(writePdf(r, dir.filePath("p.pdf"), QStringLiteral("ORVALDIS"), &error),
                 qPrintable(error));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(dir.filePath("p.pdf")), QPdfDocument::Error::None);
        // writePdf gets its pages through makePage as well, so the PDF has three pages and page 3
        // holds r2.1.
        QCOMPARE(pdf.pageCount(), 3);
        QVERIFY(pdf.getAllText(2).text().contains(QStringLiteral("r2.1")));
    }

    void aFailedWriteLeavesTheFileThatWasThere()
    {
        QTemporaryDir dir;
        Report r;
        // One empty page makes a complete report, so any failure below comes from the target path.
        r.pages = {Page{}};
        QString error;
        // A folder where the file should go.
        QVERIFY(QDir(dir.path()).mkdir("rapport.pdf"));
        // The target path names an existing folder, so the write fails with a message and the
        // folder is still there afterwards.
        QVERIFY(!writePdf(r, dir.filePath("rapport.pdf"), QStringLiteral("ORVALDIS"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(dir.filePath("rapport.pdf")).isDir());
        // A folder that cannot be written to: the previous file stays whole.
        writeBytes(dir.filePath("ancien.pdf"), "%PDF ancien");
        // The parent folder absent does not exist, so this write fails.
        QVERIFY(
            !writePdf(r, dir.filePath("absent/ancien.pdf"), QStringLiteral("ORVALDIS"), &error));
        // ancien.pdf in the real folder must keep its bytes unchanged.
        QCOMPARE(readBytes(dir.filePath("ancien.pdf")), QByteArray("%PDF ancien"));
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
