// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QTreeWidget>

// A tree view with the behaviour of the classic tree control:
//   - one column, no header, no icons, 19 pixels of indent per level, on
//     the window colour inside a sunken border;
//   - dotted lines join the items, the top-level items included; an item
//     with children shows a small +/- box on its line;
//   - the selection is drawn only while the tree has the focus, and only
//     behind the item's text;
//   - an item wider than the tree gives it a horizontal scroll bar;
//   - an item cut off by the tree's width shows its whole text in a
//     tooltip; texts are clipped, never shortened with "...";
//   - the player edits an item's text in place (F2, or a click on the
//     selected item): Enter or leaving the editor keeps the new text, even
//     an empty one, Esc keeps the old one. The click's edit starts a moment
//     later (after the double-click time, so that a double click starts
//     none), and only if the tree still has the keyboard then; F2 edits at
//     once, also in that moment.
class TTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TTreeView(QWidget *parent = nullptr);

    static constexpr int DefaultIndent = 19;

protected:
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    bool viewportEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void showEvent(QShowEvent *event) override;

private:
    bool showTooltipForCutOffItem(const QHelpEvent *help);
    void fitColumnToItems();
    void dropPendingClickEdit();

    bool m_columnFitPending = false;
};
