// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts in Polish (the edit boxes' context menus, for one) come
// from Qt's translation file, which the program reads when the first of
// them is needed: making and showing the windows needs none, so the file
// stays out of memory until then.

#include "DeferredTranslator.h"
#include "GameFixture.h"
#include "TApplication.h"
#include "TForm.h"

#include <QtTest>
#include <QtWidgets>

class TestQtTexts : public GameTest {
    Q_OBJECT
private slots:
    void readWhenFirstNeeded()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pl.qm")))
            QSKIP("Qt's Polish translation is not installed");
        auto *translator = qApp->findChild<DeferredTranslator *>();
        QVERIFY(translator);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        // Every window shown and painted.
        for (const char *name : {"Form2", "Form3", "Form4"})
            QVERIFY(GameFixture::showAndActivate(GameFixture::windowByName(QLatin1String(name))));
        for (const char *name : {"Zarn", "Form2", "Form3", "Form4"})
            QVERIFY(!GameFixture::windowByName(QLatin1String(name))->grab().isNull());
        QCOMPARE(GameFixture::windowByName(QStringLiteral("Zarn"))->windowTitle(), QStringLiteral("Zarn - Logowanie"));
        QVERIFY(!translator->isRead());

        auto *field = GameFixture::windowByName(QStringLiteral("Zarn"))->findChild<QLineEdit *>();
        QVERIFY(field);
        std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        QVERIFY(translator->isRead());
        QCOMPARE(menu->actions().constFirst()->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Cofnij"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    void noFileNoTranslator()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QCOMPARE(DeferredTranslator::forFile(QStringLiteral("qtbase_pl"), empty.path(), nullptr), nullptr);
    }
};

ZARN_TEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"
