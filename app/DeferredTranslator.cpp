// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeferredTranslator.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

DeferredTranslator *DeferredTranslator::forFile(const QString &filename, const QString &directory, QObject *parent)
{
    const QString path = QDir(directory).filePath(filename + QStringLiteral(".qm"));
    if (!QFileInfo(path).isFile())
        return nullptr;
    return new DeferredTranslator(path, parent);
}

DeferredTranslator::DeferredTranslator(const QString &path, QObject *parent)
    : QTranslator(parent)
    , m_path(path)
{
}

void DeferredTranslator::readOnce() const
{
    // Texts may be asked for from more than one thread; the file is read by
    // the first, the others wait for it. A file that cannot be read leaves
    // Qt's texts as they are.
    std::call_once(m_read, [this] {
        (void)const_cast<DeferredTranslator *>(this)->load(m_path);
        m_isRead = true;
    });
}

QString DeferredTranslator::translate(const char *context, const char *sourceText, const char *disambiguation,
                                      int n) const
{
    // Neither of these reads the file. Installing a translator makes Qt ask
    // for the layout direction at once: the game's texts run left to right,
    // which is what Qt takes when the text is not translated.
    if (qstrcmp(context, "QGuiApplication") == 0 && qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
        return {};
    // The windows' own texts, which their layouts make at start-up, are
    // asked for by their class names (TZarn, TForm2): no such context is in
    // a file of Qt's texts, whose contexts are Qt's own class names.
    if (context && context[0] == 'T' && context[1] >= 'A' && context[1] <= 'Z')
        return {};
    readOnce();
    return QTranslator::translate(context, sourceText, disambiguation, n);
}

bool DeferredTranslator::isEmpty() const
{
    return false;
}
