// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: writes the application icon at one of the theme sizes as PNG,
// scaled by nearest neighbour, so the pixel art stays crisp: every pixel of
// the result is a copy of one source pixel, no colour is blended. A source
// drawn for that size (an XPM picture) is copied as it is.
//
//     ScaleIcon <source.png|source.xpm> <size> <result.png>

#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <source.png> <size> <result.png>\n", argv[0]);
        return 2;
    }
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QString resultPath = QString::fromLocal8Bit(argv[3]);
    bool sizeOk = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&sizeOk);
    if (!sizeOk || size < 1 || size > 1024) {
        std::fprintf(stderr, "%s: size must be a whole number from 1 to 1024\n", argv[0]);
        return 2;
    }

    QImage source(sourcePath);
    if (source.isNull()) {
        std::fprintf(stderr, "%s: cannot read the picture %s\n", argv[0], argv[1]);
        return 1;
    }
    source = source.convertToFormat(QImage::Format_ARGB32);

    QImage result(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        const int sourceY = y * source.height() / size;
        const auto *sourceLine = reinterpret_cast<const QRgb *>(source.constScanLine(sourceY));
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = sourceLine[x * source.width() / size];
    }

    if (!result.save(resultPath, "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
