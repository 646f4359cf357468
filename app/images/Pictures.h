// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QPixmap>
#include <QString>

struct PictureResult {
    QPixmap pixmap; // null when the picture could not be loaded
    QString error;  // a message for the player (Polish) when it could not
};

// Loads one of the program's pictures (a resource path such as
// ":/pictures/monitor.jpg"). JPEG pictures are decoded by our libjpeg
// decoder, BMP and ICO pictures by our own reader, others by Qt. Each picture is decoded once per run; later calls
// share the same pixels.
PictureResult loadPicture(const QString &path);

// Decodes JPEG bytes into a 24-bit colour image; a null image and an error
// text when the data cannot be used.
QImage decodeJpegImage(const QByteArray &data, QString *error);

// Decodes BMP bytes (icon false) or the first picture of ICO bytes (icon
// true); a null image and an error text when the data cannot be used.
QImage decodeDibImage(const QByteArray &data, bool icon, QString *error);
