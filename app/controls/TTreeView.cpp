// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TTreeView.h"

#include <QtWidgets>

#include <algorithm>

namespace {

// Draws an item normally, but without its selection while the tree does not
// have the focus.
class FocusedSelectionDelegate : public QStyledItemDelegate {
public:
    explicit FocusedSelectionDelegate(TTreeView *tree)
        : QStyledItemDelegate(tree)
        , m_tree(tree)
    {
    }

    // The item is drawn in a cell as wide as its own text, so that the
    // selection lies behind the text only, as in the classic tree.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        cell.rect.setWidth(std::min(option.rect.width(), sizeHint(option, index).width()));
        QStyledItemDelegate::paint(painter, cell, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_tree->hasFocus())
            option->state &= ~QStyle::State_Selected;
    }

private:
    TTreeView *m_tree;
};

// One-pixel dots on every other pixel, lined up with the viewport so that
// the lines of neighbouring rows join without a seam.
void dottedVertical(QPolygon &dots, int x, int top, int bottom)
{
    for (int y = top + ((x + top) & 1); y <= bottom; y += 2)
        dots.append(QPoint(x, y));
}

void dottedHorizontal(QPolygon &dots, int y, int left, int right)
{
    for (int x = left + ((left + y) & 1); x <= right; x += 2)
        dots.append(QPoint(x, y));
}

bool hasNextSibling(const QModelIndex &index)
{
    return index.sibling(index.row() + 1, 0).isValid();
}

} // namespace

TTreeView::TTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIndentation(DefaultIndent);
    setItemsExpandable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideNone);
    // The column is as wide as the widest item (fitColumnToItems): an item
    // wider than the tree gives it a horizontal scroll bar.
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setItemDelegate(new FocusedSelectionDelegate(this));
}

void TTreeView::fitColumnToItems()
{
    // Measured when it can be seen: a hidden tree does no text layout.
    if (!isVisible()) {
        m_columnFitPending = true;
        return;
    }
    m_columnFitPending = false;
    header()->resizeSection(0, sizeHintForColumn(0));
}

void TTreeView::showEvent(QShowEvent *event)
{
    if (m_columnFitPending)
        fitColumnToItems();
    QTreeWidget::showEvent(event);
}

void TTreeView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QTreeWidget::dataChanged(topLeft, bottomRight, roles);
    fitColumnToItems();
}

void TTreeView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QTreeWidget::rowsInserted(parent, start, end);
    fitColumnToItems();
    // Every item's text can be edited in place.
    for (int row = start; row <= end; ++row) {
        QTreeWidgetItem *item = itemFromIndex(model()->index(row, 0, parent));
        if (item && !(item->flags() & Qt::ItemIsEditable))
            item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

void TTreeView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const int indent = indentation();
    const QColor lineColour = palette().color(QPalette::Dark);
    const int middle = rect.top() + rect.height() / 2;
    // The item's own column is the right-most one of its branch area.
    int columnLeft = rect.right() + 1 - indent;
    QPolygon dots;

    const int centre = columnLeft + indent / 2;
    const bool isFirstTopLevel = !index.parent().isValid() && index.row() == 0;
    dottedVertical(dots, centre, isFirstTopLevel ? middle : rect.top(), hasNextSibling(index) ? rect.bottom() : middle);
    dottedHorizontal(dots, middle, centre, columnLeft + indent - 1);

    // The lines of the ancestors that go on below this row.
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        columnLeft -= indent;
        if (hasNextSibling(ancestor))
            dottedVertical(dots, columnLeft + indent / 2, rect.top(), rect.bottom());
    }

    painter->save();
    // The selection covers the item's text only, never its lines.
    painter->fillRect(rect, palette().brush(QPalette::Base));
    painter->setPen(lineColour);
    painter->drawPoints(dots);

    if (model()->hasChildren(index)) {
        const QRect box(centre - 4, middle - 4, 9, 9);
        painter->fillRect(box, palette().color(QPalette::Base));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(palette().color(QPalette::Text));
        painter->drawLine(centre - 2, middle, centre + 2, middle);
        if (!isExpanded(index))
            painter->drawLine(centre, middle - 2, centre, middle + 2);
    }
    painter->restore();
}

bool TTreeView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && showTooltipForCutOffItem(static_cast<QHelpEvent *>(event)))
        return true;
    return QTreeWidget::viewportEvent(event);
}

bool TTreeView::showTooltipForCutOffItem(const QHelpEvent *help)
{
    const QModelIndex index = indexAt(help->pos());
    if (!index.isValid()) {
        QToolTip::hideText();
        return true;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect cell = visualRect(index);
    const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
    if (cell.left() + needed <= viewport()->width()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(), cell);
    return true;
}

void TTreeView::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    viewport()->update();
}

void TTreeView::focusOutEvent(QFocusEvent *event)
{
    // The player has moved on (to another control, window or menu): keys
    // typed there must not go into an editor that opens here a moment later.
    dropPendingClickEdit();
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}

void TTreeView::keyPressEvent(QKeyEvent *event)
{
    // Qt ignores F2 while a click's edit is pending, and then opens that
    // edit anyway: F2 edits at once.
    if (event->key() == Qt::Key_F2)
        dropPendingClickEdit();
    QTreeWidget::keyPressEvent(event);
}

void TTreeView::dropPendingClickEdit()
{
    // The view drops a pending click edit when it is asked to edit because
    // the current item changed; this tree never edits for that reason, so
    // the request does nothing else.
    edit(currentIndex(), QAbstractItemView::CurrentChanged, nullptr);
}
