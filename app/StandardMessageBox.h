// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QMessageBox>

// The standard message box of the program (the About message, error
// reports): caption and close box only, one "OK" button centred below the
// text that is both the default and the cancel button, at least as wide as
// its caption needs, and placed at the centre of its screen's work area,
// whatever window it was opened from. An empty caption stays empty.
class StandardMessageBox : public QMessageBox {
public:
    StandardMessageBox(Icon icon, const QString &caption, const QString &text, QScreen *screen);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void placeAtScreenCentre();

    QMargins m_assumedFrame;
    bool m_frameKnown = false;
};
