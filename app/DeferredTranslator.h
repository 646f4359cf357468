// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QString>
#include <QTranslator>

#include <atomic>
#include <mutex>

// A translation file read when its first text is asked for, not when it
// is installed. Loading a file walks through all of it (Qt's Polish texts
// are 160 KiB, in memory from then on), while at start-up no window asks
// for one of Qt's own texts: they come with context menus and dialogs.
class DeferredTranslator : public QTranslator {
    Q_OBJECT
public:
    // The file FILENAME.qm in DIRECTORY; nullptr when there is none.
    static DeferredTranslator *forFile(const QString &filename, const QString &directory, QObject *parent);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    // Not empty before it is read: installing it tells the windows that the
    // language changed, as installing a loaded one does.
    bool isEmpty() const override;
    // Whether the file has been read.
    bool isRead() const { return m_isRead; }

private:
    DeferredTranslator(const QString &path, QObject *parent);
    void readOnce() const;

    QString m_path;
    mutable std::once_flag m_read;
    mutable std::atomic<bool> m_isRead{false};
};
