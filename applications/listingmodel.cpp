/*
 * A table model exposes a built list of TLigneListing rows, each referring by position to a record
 * in the store's application table, and a delegate paints every cell itself. The custom roles are
 * answered from the row's own flags, while display text is read from the store on each call. The
 * delegate combines the two to draw icons, alternating colours and coloured document letters.
 * setRows replaces all rows with a model reset; cellsChanged repaints one cell.
 */
#include "applications/listingmodel.h"

#include "platform/cutstring.h"
#include "platform/pictures.h"
#include "store/helpers.h"
#include "store/lettercodes.h"

#include <QPainter>

ListingModel::ListingModel(const Store& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store)
{
}

void ListingModel::setRows(QList<TLigneListing> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const TCandidatureRec& ListingModel::candidature(int r) const
{
    return store_.candidatures()[rows_[r].index];
}

void ListingModel::cellsChanged(int row, int column)
{
    const QModelIndex i = index(row, column);
    // Signals a single cell so that views repaint only that cell.
    emit dataChanged(i, i);
}

int ListingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ListingModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ListingColumnCount;
}

QVariant ListingModel::data(const QModelIndex& index, int role) const
{
    // Display text falls through the role switch to the store lookup below; every other role is
    // answered from the row alone.
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const TLigneListing& l = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        break;
    case AlarmRole:
        return l.alarme != 0;
    case FinishedRole:
        // A row whose en_cours is zero counts as finished.
        return l.en_cours == 0;
    case CategoryRole:
        return QChar(QLatin1Char(l.categorie));
    case FlagRole:
        // Only the four document columns carry a flag; any other column answers false.
        switch (index.column()) {
        case ColCV:
            return l.cv != 0;
        case ColLettre:
            return l.lettre != 0;
        case ColAccuse:
            return l.accuse != 0;
        case ColSuite:
            return l.suite != 0;
        default:
            return false;
        }
    case AppointmentRole:
        return l.rdv != 0;
    case MarkerRole:
        return l.marqueur != 0;
    case BlinkPhaseRole:
        // The same phase is returned for every cell.
        return blinkPhase_;
    default:
        return {};
    }
    // A row refers to a table position; a table changed since the build
    // (a deletion) shows nothing rather than another record.
    if (l.index >= store_.candidatures().size()) return {};
    const TCandidatureRec& c = store_.candidatures()[l.index];
    switch (index.column()) {
    case ColEnCours:
        // The delegate draws only icons in this column, never this number.
        return QString::number(qint32(c.id));
    case ColDate:
        return SQL2Date(c.date.text());
    case ColSociete:
        // A company position beyond the company table yields an empty name.
        return l.societe < store_.societes().size() ? store_.societes()[l.societe].nom.text()
                                                  : QString();
    case ColIntitule:
        return c.intitule.text();
    case ColCV:
    case ColLettre:
    case ColAccuse:
    case ColSuite:
        // Columns map in order onto the letter table: ColCV to 0 up to ColSuite to 3.
        return letterText(DocumentLetters[index.column() - ColCV]);
    case ColMarqueur:
        // The delegate draws the marker icon and never this text.
        return QStringLiteral("S");
    default:
        return QString();
    }
}

QColor ListingDelegate::background(int row, bool selected)
{
    // Selected rows take one colour; others alternate, even rows pale blue and odd rows white.
    if (selected) return QColor(255, 200, 145);
    return row % 2 == 0 ? QColor(233, 239, 252) : QColor(Qt::white);
}

void ListingDelegate::paint(QPainter* g, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const int row = index.row(), col = index.column();
    auto flag = [&index](int role) { return index.data(role).toBool(); };
    const bool selected = option.state & QStyle::State_Selected;
    const QRect r = option.rect;
    // Saved and restored around the cell, since the document columns change font and pen.
    g->save();
    g->fillRect(r, background(row, selected));
    QFont font = option.font;
    font.setFamily(QStringLiteral("Arial"));
    g->setFont(font);
    g->setPen(Qt::black);
    using pictures::ListingIcon;
    switch (col) {
    case ColEnCours:
        if (flag(ListingModel::AlarmRole)) {
            // The alarm icon is drawn in one blink phase only; the other leaves the bare
            // background, and an alarmed row shows no status icon.
            if (flag(ListingModel::BlinkPhaseRole))
                g->drawPixmap(r.topLeft(), pictures::listingIcon(ListingIcon::Img_Attention));
        } else {
            g->drawPixmap(r.topLeft(),
                          pictures::listingIcon(flag(ListingModel::FinishedRole)
                                                    ? ListingIcon::CandidatureTerminee
                                                    : ListingIcon::CandidatureEnCours));
        }
        break;
    case ColDate:
        g->drawText(r, Qt::AlignCenter, index.data().toString());
        break;
    case ColCategorie: {
        const QChar letter = index.data(ListingModel::CategoryRole).toChar();
        // A letter with no known category draws nothing.
        if (const CompanyCategory* c = categoryOf(letter.toLatin1()))
            g->drawPixmap(r.topLeft(), pictures::listingIcon(pictures::categoryIcon(c->picture)));
        break;
    }
    case ColSociete:
        g->drawText(r, Qt::AlignCenter, CutString(font, index.data().toString(), r.width() - 15));
        break;
    case ColIntitule:
        g->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    CutString(font, index.data().toString(), r.width() - 10));
        break;
    case ColRdv:
        if (flag(ListingModel::AppointmentRole))
            g->drawPixmap(r.topLeft(), pictures::listingIcon(ListingIcon::Img_rdv));
        break;
    case ColCV:
    case ColLettre:
    case ColAccuse:
    case ColSuite:
        // Unflagged document cells keep the plain background; flagged ones get the letter's colour
        // with the letter in bold white.
        if (flag(ListingModel::FlagRole)) {
            g->fillRect(r, QColor(DocumentLetters[col - ColCV].colour));
            QFont bold = font;
            bold.setBold(true);
            g->setFont(bold);
            g->setPen(Qt::white);
            g->drawText(r, Qt::AlignCenter, index.data().toString());
        }
        break;
    case ColMarqueur:
        if (flag(ListingModel::MarkerRole))
            g->drawPixmap(r.topLeft(), pictures::listingIcon(ListingIcon::Marqueur));
        break;
    default:
        break;
    }
    g->restore();
}
