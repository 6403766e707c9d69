/*
 * Lays out the application listing as report pages, or as plain rows for a spreadsheet export.
 * printedRows first turns each listing line into a PrintedRow holding its texts and pictures. The
 * Report keeps these in a shared list, along with a makePage callback that builds any page from
 * them on demand, so no page exists until it is painted or written. Printed pages carry a footer,
 * and the first page also carries a legend and seven statistics lines above fewer rows. Positions
 * are in report units, and each row is 15 units high.
 */
#include "reports/listingreport.h"

#include "platform/pictures.h"
#include "store/helpers.h"
#include "store/lettercodes.h"

#include <memory>

namespace
{

using pictures::ListingIcon;
using report::Line;
using report::Page;
using report::Picture;
using report::TextBox;

const QColor Grey(228, 228, 228);

TextBox text(qreal x, qreal y, qreal w, qreal h, const QString& t, bool framed = true)
{
    TextBox b;
    b.rect = QRectF(x, y, w, h);
    b.text = t;
    b.fontSize = 12; // 9 points at 96 dpi
    b.frame = framed ? report::AllSides : report::NoSide;
    b.align = Qt::AlignLeft | Qt::AlignVCenter;
    b.gapTop = 0;
    b.wrap = false; // one line per row, whatever the length of a name
    return b;
}

// The icons as images, converted once: a report holds hundreds of
// thousands of them, all sharing these.
const QImage& iconImage(ListingIcon which)
{
    // One cached image per enum value, converted on the first request. The array's size relies on
    // Marqueur being the last value.
    static QImage images[int(ListingIcon::Marqueur) + 1];
    QImage& i = images[int(which)];
    if (i.isNull()) i = pictures::listingIcon(which).toImage();
    return i;
}

Picture icon(qreal x, qreal y, qreal w, qreal h, ListingIcon which, bool centred = false)
{
    Picture p;
    p.rect = QRectF(x, y, w, h);
    p.image = iconImage(which);
    p.centred = centred;
    return p;
}

// which indexes DocumentLetters and must be below DocumentCount. A zero left gap keeps the letter
// centred in its square.
TextBox letter(qreal x, qreal y, qreal size, int which)
{
    const DocumentLetter& d = DocumentLetters[which];
    TextBox b = text(x, y, size, size, letterText(d), false);
    b.bold = true;
    b.color = Qt::white;
    b.fill = QColor(d.colour);
    b.align = Qt::AlignCenter;
    b.gapLeft = 0;
    return b;
}

// A 20-unit grey band, drawn over the top of a framed box of the same width to give it a title.
TextBox title(qreal x, qreal y, qreal w, const QString& t)
{
    TextBox b = text(x, y, w, 20, t);
    b.bold = true;
    b.fill = Grey;
    b.align = Qt::AlignCenter;
    return b;
}

void footer(Page& page, const QDateTime& now)
{
    Line rule;
    // The footer sits at y = 1040, under a rule from x = 36 to 721.
    rule.line = QLineF(36, 1040, 36 + 685, 1040);
    page.objects.append(rule);
    TextBox name = text(36, 1040, 150, 20, QStringLiteral("ORVALDIS"), false);
    name.bold = true;
    page.objects.append(name);
    // A placeholder: makePage replaces it with the real page number and total.
    TextBox number = text(273, 1040, 200, 20, QStringLiteral("Page [PAGE#]/[TOTALPAGES]"), false);
    number.align = Qt::AlignCenter;
    page.objects.append(number);
    TextBox date =
        text(522, 1040, 200, 20, now.toString(QStringLiteral("dd/MM/yyyy - hh:mm")), false);
    date.align = Qt::AlignRight | Qt::AlignVCenter;
    page.objects.append(date);
}

void firstPageBlocks(Page& page, const QStringList& figures)
{
    TextBox heading = text(0, 45, 757, 24, QStringLiteral("Listing des candidatures"), false);
    heading.fontSize = 16;
    heading.bold = heading.underline = true;
    heading.align = Qt::AlignCenter;
    page.objects.append(heading);

    // An empty framed box that outlines the legend. The title band is drawn over its top edge.
    page.objects.append(text(36, 96, 190, 202, QString()));
    page.objects.append(title(36, 96, 190, QStringLiteral("Légende")));
    auto legendLine = [&page](int y, ListingIcon which, const QString& label) {
        page.objects.append(icon(36, y, 20, 15, which, true));
        page.objects.append(text(56, y, 170, 15, label, false));
    };
    legendLine(118, ListingIcon::CandidatureEnCours, QStringLiteral("Candidatures en cours"));
    legendLine(133, ListingIcon::CandidatureTerminee, QStringLiteral("Candidature terminée"));
    legendLine(148, ListingIcon::Img_Attention, QStringLiteral("Alarme"));
    for (int k = 0; k < CategoryCount; ++k) {
        const CompanyCategory& c = CompanyCategories[k];
        // From y = 163, one 15-unit line per category. The appointment line is placed at a fixed
        // 208.
        legendLine(163 + 15 * k, pictures::categoryIcon(c.picture), legendText(c));
    }
    legendLine(208, ListingIcon::Img_rdv, QStringLiteral("Rendez-vous"));
    legendLine(283, ListingIcon::Marqueur, QStringLiteral("Marqueur"));
    for (int k = 0; k < DocumentCount; ++k) {
        // The letters start at y = 224, their texts one unit higher, 15 units apart: the second
        // letter is at 239. The marker line is fixed at 283.
        page.objects.append(letter(40, 224 + 15 * k, 13, k));
        page.objects.append(text(56, 223 + 15 * k, 170, 15, legendText(DocumentLetters[k]), false));
    }

    // The statistics box ends at 298, like the legend box (96 + 202). That is why the first page's
    // rows start at 320.
    page.objects.append(text(245, 171, 196, 127, QString()));
    page.objects.append(title(245, 171, 196, QStringLiteral("Statistiques")));
    for (int k = 0; k < 7; ++k)
        page.objects.append(text(247, 193 + 15 * k, 196, 15, figures.value(k), false));
}

// What a printed row shows, taken from the records once: the pages are
// made from these only when they are painted or written.
struct PrintedRow {
    QString date, company, title;
    ListingIcon state = ListingIcon::CandidatureEnCours;
    ListingIcon category = ListingIcon::Img_societe;
    bool rdv = false, marqueur = false;
    bool letters[DocumentCount] = {};
};

// A row as printed, or plain for the spreadsheet: no frame, no picture, no
// colour, the letters as texts.
void row(Page& page, qreal y, const PrintedRow& l, bool plain = false)
{
    // In plain mode every text loses its frame, fill, colour and bold.
    auto add = [&page, plain](TextBox b) {
        if (plain) {
            b.frame = report::NoSide;
            b.fill = QColor();
            b.color = Qt::black;
            b.bold = false;
        }
        page.objects.append(std::move(b));
    };
    auto addIcon = [&page, plain](Picture p) {
        // Pictures are left out of plain rows entirely.
        if (!plain) page.objects.append(std::move(p));
    };
    addIcon(icon(36, y, 15, 15, l.state));
    TextBox date = text(51, y, 68, 15, l.date);
    date.align = Qt::AlignCenter;
    add(date);
    addIcon(icon(119, y, 15, 15, l.category));
    add(text(134, y, 204, 15, l.company));
    add(text(338, y, 284, 15, l.title));
    if (l.rdv) addIcon(icon(622, y, 15, 15, ListingIcon::Img_rdv));
    // The empty framed box at the same spot draws the appointment cell's frame whether or not the
    // icon is there. The marker cell at 697 works the same way.
    add(text(622, y, 15, 15, QString()));
    for (int k = 0; k < DocumentCount; ++k) {
        if (l.letters[k]) {
            // Letter k sits at x = 637 + 15k, so the first is at 637 and the fourth at 682.
            // letter() has no frame, so one is added here to outline the cell.
            TextBox b = letter(637 + 15 * k, y, 15, k);
            b.frame = report::AllSides;
            add(b);
        } else {
            add(text(637 + 15 * k, y, 15, 15, QString()));
        }
    }
    if (l.marqueur) addIcon(icon(697, y, 15, 15, ListingIcon::Marqueur));
    add(text(697, y, 15, 15, QString()));
}

QList<PrintedRow> printedRows(const Store& store, const QList<TLigneListing>& rows)
{
    QList<PrintedRow> out(rows.size());
    // A company's name is read once and shared by all its rows.
    QList<QString> names(store.societes().size());
    QList<bool> named(store.societes().size(), false);
    const TCandidatureRec none{};
    for (int i = 0; i < rows.size(); ++i) {
        const TLigneListing& l = rows[i];
        // A listing index outside the store gives the empty record: an empty date and title, shown
        // as in progress.
        const TCandidatureRec& c = l.index >= 0 && l.index < store.candidatures().size()
                                       ? store.candidatures()[l.index]
                                       : none;
        PrintedRow& p = out[i];
        p.date = SQL2Date(c.date.text());
        p.title = c.intitule.text();
        // A company index outside the store leaves the name empty and keeps the default
        // Img_societe icon.
        if (l.societe >= 0 && l.societe < store.societes().size()) {
            const TSocieteRec& s = store.societes()[l.societe];
            if (!named[l.societe]) {
                names[l.societe] = s.nom.text();
                named[l.societe] = true;
            }
            p.company = names[l.societe];
            // A letter of no category prints as a company.
            const CompanyCategory* category = categoryOf(s.categorie);
            p.category =
                pictures::categoryIcon((category ? *category : CompanyCategories[0]).picture);
        }
        // The alarm icon takes precedence over the finished state.
        p.state = l.alarme     ? ListingIcon::Img_Attention
                  : c.terminee ? ListingIcon::CandidatureTerminee
                               : ListingIcon::CandidatureEnCours;
        p.rdv = l.rdv;
        p.marqueur = l.marqueur;
        const qint32 flags[DocumentCount] = {l.cv, l.lettre, l.accuse, l.suite};
        for (int k = 0; k < DocumentCount; ++k)
            p.letters[k] = flags[k] != 0;
    }
    return out;
}

// The rows of each page: the first holds fewer, under the legend and figures.
int firstRowOf(int page)
{
    // Page 0 starts at row 0. Page 2 starts at FirstPageRows + FurtherPageRows.
    return page == 0 ? 0 : FirstPageRows + (page - 1) * FurtherPageRows;
}

} // namespace

report::Report ReportListing(const Store& store, const ListingReportInput& in)
{
    report::Report r;
    r.title = QStringLiteral("Listing des candidatures");
    const auto rows = std::make_shared<const QList<PrintedRow>>(printedRows(store, in.rows));
    const int n = int(rows->size());
    if (in.exportMode) {
        // Every row from the top, one under the other. The spreadsheet
        // filter sets the pages end to end, so they are made in parts of a
        // few thousand rows rather than as one page of a million objects.
        constexpr int Part = 2000;
        // The parts are rounded up. For 4500 rows: 0–1999, 2000–3999 and 4000–4499. No rows still
        // gives one empty page.
        r.madePageCount = qMax(1, (n + Part - 1) / Part);
        r.makePage = [rows, n](int p) {
            Page page;
            const int to = qMin(n, (p + 1) * Part);
            page.objects.reserve(9 * (to - p * Part));
            for (int i = p * Part; i < to; ++i)
                row(page, 15 * (i - p * Part), rows->at(i), true);
            return page;
        };
        return r;
    }
    // A full page is the last one: a new page only when a row is still to come.
    r.madePageCount = n <= FirstPageRows ? 1 : 2 + (n - FirstPageRows - 1) / FurtherPageRows;
    const QString total = QString::number(r.madePageCount);
    // Everything is captured by value, so the callback does not depend on in once the Report is
    // returned.
    r.makePage = [rows, n, total, figures = in.figures, now = in.now](int p) {
        Page page;
        const int from = firstRowOf(p);
        // The end is capped at n, so the last page holds only the rows that remain.
        const int to = qMin(n, p == 0 ? FirstPageRows : from + FurtherPageRows);
        page.objects.reserve(40 + 12 * qMax(0, to - from));
        footer(page, now);
        for (report::Object& o : page.objects)
            if (auto* t = std::get_if<TextBox>(&o); t && t->text.contains(QLatin1String("[PAGE#]")))
                t->text = QStringLiteral("Page %1/%2").arg(p + 1).arg(total);
        if (p == 0) firstPageBlocks(page, figures);
        // Rows start at 320 on the first page, below the legend and statistics boxes, and at 56 on
        // later pages.
        qreal y = p == 0 ? 320 : 56;
        for (int i = from; i < to; ++i, y += 15)
            row(page, y, rows->at(i));
        return page;
    };
    return r;
}
