/*
 * A table view for the listing with fixed 15-pixel rows, hidden headers, single whole-row
 * selection and no editing. Keys, the wheel and moveSelection all move the selection by exactly
 * one row and scroll just enough to keep it in view. setColumnWidths remembers the row count, so
 * that resizeEvent can redo the widths. Mouse handling turns presses into the cellClicked,
 * cellDoubleClicked and popupRequested signals, and the right button never moves the selection.
 */
#include "applications/listinggrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

ListingGrid::ListingGrid(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("StringGrid1"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Per-item scrolling makes the scroll bar value a row number, which topRow and moveSelection
    // rely on.
    setVerticalScrollMode(ScrollPerItem);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // 36 rows of 15 pixels, 540, plus the frame on both sides.
    setMinimumHeight(VisibleRows * RowHeight + 2 * frameWidth());
    // The fixed column widths with the title at 342: 15+65+15+230+342+90 = 757 pixels, plus the
    // frame.
    setMinimumWidth(15 + 65 + 15 + 230 + 342 + 6 * 15 + 2 * frameWidth());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

int ListingGrid::visibleRows() const
{
    // Whole rows inside the frame: a height of 542 with a 1-pixel frame gives 540/15 = 36; at
    // least 1.
    return std::max(1, (height() - 2 * frameWidth()) / RowHeight);
}

int ListingGrid::titleWidth(int rows) const
{
    const int extra = std::max(0, width() - minimumWidth());
    // When there are more rows than fit, the title gives up 18 pixels to the vertical scroll bar;
    // any width beyond the minimum goes to the title.
    return (rows > visibleRows() ? 324 : 342) + extra;
}

void ListingGrid::setColumnWidths(int rows)
{
    rows_ = rows;
    const int widths[ListingColumnCount] = {15, 65, 15, 230, titleWidth(rows), 15, 15,
                                            15, 15, 15, 15};
    for (int c = 0; c < ListingColumnCount; ++c)
        setColumnWidth(c, widths[c]);
}

void ListingGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // Redone with the last row count, since the title's share depends on both the new size and the
    // rows.
    setColumnWidths(rows_);
}

int ListingGrid::selectedRow() const
{
    if (!selectionModel()) return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

int ListingGrid::topRow() const
{
    return verticalScrollBar()->value();
}

void ListingGrid::selectRow(int row)
{
    const QModelIndex i = model()->index(row, 0);
    // Moves the current index and selects the whole row in one step, dropping the previous
    // selection.
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                             QItemSelectionModel::Rows);
}

void ListingGrid::moveSelection(bool down)
{
    if (!model() || model()->rowCount() == 0) return;
    const int rows = model()->rowCount();
    const int sel = selectedRow();
    // With no selection, the first row is chosen and the view returns to the top.
    if (sel < 0) {
        selectRow(0);
        verticalScrollBar()->setValue(0);
        return;
    }
    if (down && sel < rows - 1) {
        const int next = sel + 1;
        selectRow(next);
        // With top row 10 and 36 visible rows, moving to row 46 gives 36 > 35, so the top becomes
        // 11 and row 46 is the last one shown.
        if (next - topRow() > visibleRows() - 1)
            verticalScrollBar()->setValue(next - (visibleRows() - 1));
    } else if (!down && sel > 0) {
        const int prev = sel - 1;
        selectRow(prev);
        if (prev < topRow()) verticalScrollBar()->setValue(prev);
    }
}

void ListingGrid::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    // Page, Home and arrow keys all move one row only; accepting the event keeps QTableView from
    // handling it.
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveSelection(false);
        e->accept();
        return;
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveSelection(true);
        e->accept();
        return;
    default:
        QTableView::keyPressEvent(e);
    }
}

void ListingGrid::wheelEvent(QWheelEvent* e)
{
    const int dy = e->angleDelta().y();
    // Each wheel event moves one row whatever the delta's size; a negative delta moves down.
    if (dy != 0) moveSelection(dy < 0);
    e->accept();
}

void ListingGrid::mousePressEvent(QMouseEvent* e)
{
    // The right button opens the sort menu; it does not move the selection.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void ListingGrid::mouseReleaseEvent(QMouseEvent* e)
{
    // The right button's press was swallowed, so its release is not passed on either.
    if (e->button() != Qt::RightButton) QTableView::mouseReleaseEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() == Qt::RightButton) {
        emit popupRequested(e->globalPosition().toPoint());
    } else if (e->button() == Qt::LeftButton && i.isValid() && !afterDoubleClick_) {
        emit cellClicked(i.column(), i.row());
    }
    afterDoubleClick_ = false;
}

void ListingGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    afterDoubleClick_ = true;
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && i.isValid()) emit cellDoubleClicked(i.column(), i.row());
}
