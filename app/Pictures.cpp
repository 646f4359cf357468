// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"

#include "JpegDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>

// Turns picture data into Qt images and picture files into pixmaps. loadPicture reads a file,
// sends .jpg and .jpeg names through decodeJpegImage and other names through Qt's own loader, and
// keeps the outcome by path. A failed decode gives a null image, with the reason in error unless
// that is null.
QImage decodeJpegImage(const QByteArray &data, QString *error)
{
    const zarn::JpegResult result =
        zarn::decodeJpeg(reinterpret_cast<const std::uint8_t *>(data.constData()), std::size_t(data.size()));
    if (!result.ok) {
        if (error)
            *error = QString::fromStdString(result.error);
        return {};
    }
    // The rows lie without padding, three bytes a pixel, so the row length is passed along: at
    // width 5 it is 15 bytes, where QImage would otherwise assume 16.
    const zarn::RgbImage &rgb = result.image;
    // A deep copy: the decoder's buffer goes when this returns.
    QImage image =
        QImage(rgb.pixels.data(), rgb.width, rgb.height, qsizetype(rgb.width) * 3, QImage::Format_RGB888).copy();
    if (image.isNull() && error)
        *error = QStringLiteral("out of memory");
    return image;
}

PictureResult loadPicture(const QString &path)
{
    static QHash<QString, PictureResult> cache;
    const auto cached = cache.constFind(path);
    if (cached != cache.constEnd())
        return *cached;

    PictureResult result;
    QString problem;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        const QByteArray data = file.readAll();
        const bool jpeg = path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
                          path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
        // QImage::fromData gives no reason for a failure, so problem stays empty then and gets the
        // general text below.
        const QImage image = jpeg ? decodeJpegImage(data, &problem) : QImage::fromData(data);
        if (!image.isNull())
            result.pixmap = QPixmap::fromImage(image);
        else if (problem.isEmpty())
            problem = QStringLiteral("unreadable or damaged picture data");
    }
    if (result.pixmap.isNull())
        result.error = QStringLiteral("Nie można wczytać obrazka \u201E%1\u201D (%2). Pole obrazka pozostanie puste.")
                           .arg(QFileInfo(path).fileName(), problem);
    // Failures are kept as well: a path that could not be loaded is not tried again.
    cache.insert(path, result);
    return result;
}
