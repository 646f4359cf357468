// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program reads its pictures and icon with its own decoders, and no
// control it shows asks Qt for an icon file: so Qt never looks for an image
// plugin, which would load every one installed. Checked on the libraries
// mapped into the process (Linux).

#include "GameFixture.h"
#include "TApplication.h"
#include "TForm.h"

#include <QFile>
#include <QtTest>
#include <QtWidgets>

namespace {

QStringList mappedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/"))
            found.append(QString::fromLocal8Bit(line.mid(line.indexOf('/'))));
    }
    found.removeDuplicates();
    return found;
}

} // namespace

class TestImagePlugins : public GameTest {
    Q_OBJECT
private slots:
    void noImagePluginIsLoaded()
    {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("needs /proc/self/maps");
        // Every window shown and painted, menus included.
        for (const char *name : {"Form2", "Form3", "Form4"})
            QVERIFY(GameFixture::showAndActivate(GameFixture::windowByName(QLatin1String(name))));
        for (const char *name : {"Zarn", "Form2", "Form3", "Form4"})
            QVERIFY(!GameFixture::windowByName(QLatin1String(name))->grab().isNull());
        QCOMPARE(mappedImagePlugins(), QStringList());
    }
};

ZARN_TEST_MAIN(TestImagePlugins)
#include "tst_imageplugins.moc"
