// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandardMessageBox.h"

#include "FormOwner.h"
#include "WindowHints.h"

#include <QtWidgets>

StandardMessageBox::StandardMessageBox(Icon icon, const QString &caption, const QString &text, QScreen *screen)
    : QMessageBox(icon, caption, text, QMessageBox::Ok)
{
    if (screen)
        setScreen(screen);
    setWindowModality(Qt::ApplicationModal);
    // A plain message box: caption and close box, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    button(QMessageBox::Ok)->setIcon(QIcon());
    if (auto *buttons = findChild<QDialogButtonBox *>())
        buttons->setCenterButtons(true);
    // The box is at least as wide as its caption needs.
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        const int captionWidth = fontMetrics().horizontalAdvance(caption) + 120;
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
}

void StandardMessageBox::showEvent(QShowEvent *event)
{
    // The box takes its final size here, before it is mapped.
    QMessageBox::showEvent(event);
    placeAtScreenCentre();
    // Qt would put the program's name in an empty caption.
    if (windowTitle().isEmpty())
        showEmptyCaption(this);
}

bool StandardMessageBox::event(QEvent *event)
{
    // Once the box is up, the window manager has told its real frame: if the
    // guess was wrong, the box moves to where that frame is centred.
    if (event->type() == QEvent::WindowActivate && !m_frameKnown && windowHandle()) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull()) {
            m_frameKnown = true;
            if (frame != m_assumedFrame)
                placeAtScreenCentre();
        }
    }
    return QMessageBox::event(event);
}

void StandardMessageBox::placeAtScreenCentre()
{
    const QScreen *target = screen();
    if (!target)
        return;
    // Before the box is mapped its frame is not known: the window manager's
    // frame around the program's windows stands for it.
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const FormOwner *owner = FormOwner::current();
    if (frame.isNull() && owner)
        frame = owner->knownFrameMargins();
    m_assumedFrame = frame;
    const QSize outer(width() + frame.left() + frame.right(), height() + frame.top() + frame.bottom());
    const QRect area = target->availableGeometry();
    const QPoint outerTopLeft(area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2);
    // Placed by its client area, which Qt places the same way before and
    // after the window manager has framed the box.
    setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), size()));
}
