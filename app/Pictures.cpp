#include "Pictures.h"

#include "JpegDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>

QImage decodeJpegImage(const QByteArray &data, QString *error)
{
    const zarn::JpegResult result =
        zarn::decodeJpeg(reinterpret_cast<const std::uint8_t *>(data.constData()), std::size_t(data.size()));
    if (!result.ok) {
        if (error)
            *error = QString::fromStdString(result.error);
        return {};
    }
    const zarn::RgbImage &rgb = result.image;
    QImage image(rgb.width, rgb.height, QImage::Format_RGB888);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("out of memory");
        return {};
    }
    const int rowBytes = rgb.width * 3;
    for (int y = 0; y < rgb.height; ++y)
        std::copy_n(rgb.pixels.data() + std::size_t(y) * rowBytes, rowBytes, image.scanLine(y));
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
        QImage image;
        if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
            path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive)) {
            image = decodeJpegImage(data, &problem);
        } else if (!image.loadFromData(data)) {
            problem = QStringLiteral("unreadable or damaged picture data");
        }
        if (!image.isNull())
            result.pixmap = QPixmap::fromImage(image);
        else if (problem.isEmpty())
            problem = QStringLiteral("unreadable or damaged picture data");
    }
    if (result.pixmap.isNull())
        result.error = QStringLiteral("Nie można wczytać obrazka \u201E%1\u201D (%2). Pole obrazka pozostanie puste.")
                           .arg(QFileInfo(path).fileName(), problem);
    cache.insert(path, result);
    return result;
}
