// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QPlainTextEdit>
#include <QString>

// The console memo: a plain-text memo that wraps long lines at word
// boundaries (a word longer than a line anywhere) on ConsoleMemoLayout, and
// holds at most TextLimit characters, a line break counting as one. At the
// limit it behaves as a native edit box does: typing, pasting, dropping and
// input method text go in only as far as they fit, the rest is refused, and
// nothing that is already there is lost or changed.
class ConsoleMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype TextLimit = 16384;

    explicit ConsoleMemo(QWidget *parent = nullptr);

    // Characters held.
    qsizetype length() const;
    // Characters that may still go in, in place of the selection.
    qsizetype room() const;

protected:
    // What Qt's memo gives (plain text, HTML, Markdown, OpenDocument), with
    // only the selected text taken at once: Qt copies the selection into a
    // document of its own, paragraph by paragraph, each time the selection
    // changes on X (where the selection is offered as the primary one), and
    // that costs as much as pasting it. The other forms are made from the
    // text when first asked for.
    QMimeData *createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};

// Adds a line at the end of a memo so that it begins on a row of its own:
// after a text that is empty or ends with a line break the line and a break
// are added; otherwise a break and then the line. The cost does not depend
// on how much the memo already holds. What does not fit under the memo's
// limit is left out.
void appendConsoleLine(ConsoleMemo *memo, const QString &line);
