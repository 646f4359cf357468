// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TImage.h"

#include "Pictures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSet>

TImage::TImage(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
    setMargin(0);
    setIndent(0);
    setFrameShape(QFrame::NoFrame);
}

void TImage::setPicture(const QString &path)
{
    m_picture = path;
    m_loaded = false;
    // Most windows start hidden: decoding waits until the window is shown.
    if (window()->isVisible())
        loadPicture();
}

void TImage::loadPicture()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_picture.isEmpty())
        return;
    const PictureResult result = ::loadPicture(m_picture);
    if (!result.pixmap.isNull()) {
        setPixmap(result.pixmap);
        return;
    }
    clear();
    static QSet<QString> reported;
    if (!reported.contains(m_picture)) {
        reported.insert(m_picture);
        emit pictureFailed(result.error);
    }
}

void TImage::paintEvent(QPaintEvent *event)
{
    const QPixmap shown = pixmap();
    if (shown.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // Natural size, top-left, clipped to the box. At a scale factor above 1
    // the picture is enlarged, and QLabel's own painting would smooth (blur)
    // it; with smoothing off each picture pixel becomes a sharp block.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(contentsRect().topLeft(), shown);
}
