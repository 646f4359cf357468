// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"

#include "DibDecoder.h"
#include "JpegDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <cstdint>

// Turns the bytes of picture files into Qt images and keeps the loaded pixmaps. loadPicture()
// reads the file, decodePicture() chooses a decoder by the path's suffix, and the two functions
// below the includes convert what the zarn decoders return into a QImage. A failure travels back
// as a null image with a reason, which loadPicture() wraps in the message for the player. The
// cache has no lock, and QPixmap belongs to the GUI thread, so loadPicture() is to be called from
// there.
QImage decodeJpegImage(const QByteArray &data, QString *error)
{
    const zarn::JpegResult result =
        zarn::decodeJpeg(reinterpret_cast<const std::uint8_t *>(data.constData()), std::size_t(data.size()));
    if (!result.ok) {
        if (error)
            *error = QString::fromStdString(result.error);
        return {};
    }
    // The row length is passed explicitly because the decoder packs its rows, while QImage would
    // otherwise assume rows padded to four bytes: at width 5 a row has 15 bytes, not 16.
    const zarn::RgbImage &rgb = result.image;
    // A deep copy: the decoder's buffer goes when this returns.
    QImage image =
        QImage(rgb.pixels.data(), rgb.width, rgb.height, qsizetype(rgb.width) * 3, QImage::Format_RGB888).copy();
    if (image.isNull() && error)
        *error = QStringLiteral("out of memory");
    return image;
}

QImage decodeDibImage(const QByteArray &data, bool icon, QString *error)
{
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(data.constData());
    const zarn::DibResult result =
        icon ? zarn::decodeIco(bytes, std::size_t(data.size())) : zarn::decodeBmp(bytes, std::size_t(data.size()));
    if (!result.ok) {
        if (error)
            *error = QString::fromStdString(result.error);
        return {};
    }
    const zarn::ArgbImage &argb = result.image;
    // A BMP is opaque; an icon keeps its transparent pixels.
    QImage image(argb.width, argb.height, icon ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("out of memory");
        return {};
    }
    // Copied by rows, each found through scanLine(), so QImage's own layout decides where a row
    // starts. The 0xAARRGGBB values fit both formats unchanged.
    for (int y = 0; y < argb.height; ++y)
        std::copy_n(argb.pixels.data() + std::size_t(y) * std::size_t(argb.width), argb.width,
                    reinterpret_cast<std::uint32_t *>(image.scanLine(y)));
    return image;
}

namespace {

// Our own decoders read the program's formats; Qt's image plugins are never
// asked (looking for one loads them all).
QImage decodePicture(const QString &path, const QByteArray &data, QString *problem)
{
    // Only the name decides, in either case of letters: "A.JPG" goes to the JPEG decoder whatever
    // its bytes are.
    const auto hasSuffix = [&path](const char *suffix) {
        return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (hasSuffix(".jpg") || hasSuffix(".jpeg"))
        return decodeJpegImage(data, problem);
    if (hasSuffix(".bmp"))
        return decodeDibImage(data, false, problem);
    if (hasSuffix(".ico"))
        return decodeDibImage(data, true, problem);
    // Qt gives no reason for a failure here; problem stays empty and loadPicture() fills in a
    // general one.
    return QImage::fromData(data);
}

} // namespace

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
        const QImage image = decodePicture(path, data, &problem);
        if (!image.isNull())
            result.pixmap = QPixmap::fromImage(image);
        else if (problem.isEmpty())
            problem = QStringLiteral("unreadable or damaged picture data");
    }
    if (result.pixmap.isNull())
        result.error = QStringLiteral("Nie można wczytać obrazka \u201E%1\u201D (%2). Pole obrazka pozostanie puste.")
                           .arg(QFileInfo(path).fileName(), problem);
    // Failures are kept too: a file that could not be read is not tried again, and later calls get
    // the same message.
    cache.insert(path, result);
    return result;
}
