// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanWindowTest.h"

#include "Pictures.h"
#include "TApplication.h"

#include <QtWidgets>

namespace lanwindow {

// Reads and drives the LAN window for the tests of this folder. layout() supplies the control
// names that snapshot() and focusedControl() go through, and a test compares snapshots taken
// before and after an action. Pictures are converted to RGB32 so that countPixels() can compare
// exact values. What touches the window's controls goes through the global Form2, which has to
// exist by then.
const ControlTable &layout()
{
    return controlTable(QStringLiteral("Form2"));
}

const QStringList TabCycle = {"TreeView1", "DateTimePicker1", "Button1", "Button2", "Button3", "Button4",
                              "Button5",   "Button6",         "Zbanuj",  "Button7", "Button8", "Button9"};

const QString AboutText = QStringLiteral("Zarn Wersja 1.0 ");
const QDateTime StartValue(QDate(2008, 6, 14), QTime(14, 4, 36, 639));

QMap<QString, QVariant> snapshot()
{
    QMap<QString, QVariant> state;
    for (const ControlRow &row : layout()) {
        auto *widget = Form2->findChild<QWidget *>(row.name);
        // isHidden() is the control's own flag, so the entry stays the same while the whole window
        // is closed; isVisible() would turn false. Each name in the layout must be found, as the
        // pointer is used unchecked.
        state.insert(row.name, !widget->isHidden());
        if (auto *label = qobject_cast<QLabel *>(widget))
            state.insert(row.name + QStringLiteral(".text"), label->text());
        if (auto *button = qobject_cast<QPushButton *>(widget))
            state.insert(row.name + QStringLiteral(".text"), button->text());
    }
    auto *tree = Form2->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        state.insert(QStringLiteral("item%1").arg(i), tree->topLevelItem(i)->text(0));
    state.insert(QStringLiteral("date"), Form2->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->dateTime());
    // Windows are keyed by class name, which is how the handler tests name a window as a target.
    for (TForm *form : Application->Forms())
        state.insert(form->metaObject()->className(), form->isVisible());
    return state;
}

int countPixels(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. The colour
    // must be opaque, as RGB32 pixels read with alpha 255.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour)
                ++count;
        }
    }
    return count;
}

const QColor PanelTestColour(255, 0, 255);

void paintPanelsInTestColour()
{
    QPalette palette = Form2->palette();
    palette.setColor(QPalette::Window, PanelTestColour);
    Form2->setPalette(palette);
}

QImage monitorPicture()
{
    return loadPicture(QStringLiteral(":/pictures/monitor.jpg")).pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace lanwindow

using namespace lanwindow;

QString LanWindowTest::focusedControl()
{
    // Focus may sit on an inner widget, so the walk goes up to the first ancestor named in the
    // layout. Without one, or without any focus, the result is empty.
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        for (const ControlRow &row : layout()) {
            if (widget->objectName() == row.name)
                return widget->objectName();
        }
    }
    return QString();
}

void LanWindowTest::windowSystemClick(QWidget *widget)
{
    // The event goes to the top-level window's handle, so the point is mapped to that window. The
    // handle is null until the native window exists: show the window first.
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

QImage LanWindowTest::clientImage()
{
    return client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint LanWindowTest::onClient(const QString &name, QPoint local)
{
    return control(name)->mapTo(client(), local);
}
