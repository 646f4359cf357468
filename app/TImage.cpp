/*
 * Shows a picture unscaled in the label's top left corner; one that fails to load leaves the label
 * empty.
 */
#include "TImage.h"

#include "Pictures.h"
#include "TApplication.h"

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
    const PictureResult result = loadPicture(path);
    if (!result.pixmap.isNull()) {
        setPixmap(result.pixmap);
        return;
    }
    clear();
    // Shared by all instances, so a path that fails in several of them is reported just once.
    static QSet<QString> reported;
    if (!reported.contains(path)) {
        reported.insert(path);
        if (Application)
            Application->ShowError(result.error);
    }
}
