// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QLabel>

// A picture box: the picture is drawn at its natural size with its top-left
// pixel on the box's top-left corner, not scaled, not centred, clipped to
// the box; where it does not cover the box the parent's colour shows.
// The picture is named in the layout by its resource path.
// On a screen with more device pixels per logical pixel (a scale factor
// above 1) the picture keeps its logical size and each of its pixels is
// enlarged to a block of device pixels, without smoothing: it stays sharp.
class TImage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit TImage(QWidget *parent = nullptr);

    QString picture() const { return m_picture; }
    // Names the picture. It is loaded now when the box's window is visible,
    // else when the window is first shown (loadPicture); one that cannot be
    // loaded leaves the box empty and is told once per run (pictureFailed).
    void setPicture(const QString &path);
    // Loads the named picture if that has not happened yet.
    void loadPicture();

signals:
    // The named picture could not be loaded; message says why, in the
    // player's words. The window holding the box reports it.
    void pictureFailed(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picture;
    bool m_loaded = false;
};
