// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program reads its pictures and icon with its own decoders, and no
// control it shows asks Qt for an icon file: so Qt never looks for an image
// plugin, which would load every one installed. The system's libjpeg is
// loaded with the first JPEG decoded, not at start-up. Checked on the
// libraries mapped into the process (Linux).

#include "GameFixture.h"
#include "TApplication.h"
#include "TForm.h"

#include <QFile>
#include <QtTest>
#include <QtWidgets>

namespace {

// The mapped files whose path holds part.
QStringList mappedFiles(const char *part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (line.contains(part))
            found.append(QString::fromLocal8Bit(line.mid(line.indexOf('/'))));
    }
    found.removeDuplicates();
    return found;
}

} // namespace

class TestImagePlugins : public GameTest {
    Q_OBJECT
private slots:
    // First: once loaded, libjpeg stays for the rest of the process.
    void libjpegIsLoadedWithTheFirstPicture()
    {
#ifndef ZARN_JPEG_SONAME
        QSKIP("libjpeg is linked into the program");
#else
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("needs /proc/self/maps");
        const char *const library = "/" ZARN_JPEG_SONAME;
        // The window set made, the login window shown and painted.
        QVERIFY(!GameFixture::windowByName(QStringLiteral("Zarn"))->grab().isNull());
        QCOMPARE(mappedFiles(library), QStringList());
        // The LAN window's monitor picture is a JPEG.
        QVERIFY(GameFixture::showAndActivate(GameFixture::windowByName(QStringLiteral("Form2"))));
        QCOMPARE(mappedFiles(library).size(), 1);
#endif
    }

    void noImagePluginIsLoaded()
    {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("needs /proc/self/maps");
        // Every window shown and painted, menus included.
        for (const char *name : {"Form2", "Form3", "Form4"})
            QVERIFY(GameFixture::showAndActivate(GameFixture::windowByName(QLatin1String(name))));
        for (const char *name : {"Zarn", "Form2", "Form3", "Form4"})
            QVERIFY(!GameFixture::windowByName(QLatin1String(name))->grab().isNull());
        QCOMPARE(mappedFiles("/imageformats/"), QStringList());
    }
};

ZARN_TEST_MAIN(TestImagePlugins)
#include "tst_imageplugins.moc"
