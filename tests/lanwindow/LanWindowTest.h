// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "ControlTable.h"
#include "GameFixture.h"
#include "TDateTimePicker.h"
#include "TTreeView.h"
#include "Unit2.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QVariant>
#include <QtTest>

// What the LAN window's tests (one program per feature in this folder)
// share: a fresh window set per test, and ways to reach and drive the
// window's controls.
class LanWindowTest : public GameTest {
    Q_OBJECT
protected:
    template <class T = QWidget> static T *control(const QString &name) { return Form2->findChild<T *>(name); }
    static QWidget *client() { return control(QStringLiteral("client")); }
    static TTreeView *tree() { return control<TTreeView>(QStringLiteral("TreeView1")); }
    static TDateTimePicker *picker() { return control<TDateTimePicker>(QStringLiteral("DateTimePicker1")); }
    static void click(const QString &button) { QTest::mouseClick(control(button), Qt::LeftButton); }
    static bool showLanWindow() { return GameFixture::showAndActivate(Form2); }
    // The control that has the keyboard focus (an inner part counts as its control).
    static QString focusedControl();
    // A click delivered through the window system, as the player's click
    // would be: it is subject to modality, unlike an event sent to a widget.
    static void windowSystemClick(QWidget *widget);
    // The client area as drawn, and a point of it given in a control's coordinates.
    static QImage clientImage();
    static QPoint onClient(const QString &name, QPoint local);
};

namespace lanwindow {

// The layout in creation order (tests/layout/Form2.tsv).
const ControlTable &layout();

extern const QStringList TabCycle;
extern const QString AboutText;
extern const QDateTime StartValue;

// Everything of the window set a click could change: the visibility and
// text of every control of the LAN window, the tree's items, the date and
// which windows are shown.
QMap<QString, QVariant> snapshot();

int countPixels(const QImage &image, const QRect &area, QRgb colour);

// A background no picture pixel has, so that where the panel shows through
// is beyond doubt.
extern const QColor PanelTestColour;
void paintPanelsInTestColour();

QImage monitorPicture();

} // namespace lanwindow
