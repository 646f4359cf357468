// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameFixture.h"
#include "ToolkitNotices.h"

#include "AdminSetting.h"
#include "Startup.h"
#include "TApplication.h"
#include "TForm.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

// Sets up and tears down the window set that a test works on, and finds, shows and drives its
// windows. Message boxes and AdminLogin are put in place before the windows are created, so that
// code run during creation already meets both. The static helpers go through the global window
// pointers, not the fixture object, so they need a living window set.
GameFixture::GameFixture(const QString &adminLogin, bool showMainWindow)
{
    failOnUnexpectedWarnings();
    auto boxes = std::make_unique<ScriptedMessageBoxes>();
    // Taken before the move below, which leaves boxes empty; m_boxes does not own the object.
    m_boxes = boxes.get();
    Application->setMessageBoxes(std::move(boxes));
    AdminLogin = adminLogin;
    CreateGameWindows(*Application);
    if (showMainWindow)
        showAndActivate(Zarn);
}

GameFixture::~GameFixture()
{
    Application->DestroyForms();
    Application->setMessageBoxes(nullptr);
    // Handles events still queued now, rather than amid the next test's windows.
    QCoreApplication::processEvents();
}

bool GameFixture::showAndActivate(TForm *window)
{
    window->Show();
    return QTest::qWaitForWindowActive(window);
}

void GameFixture::logIn(const QString &name)
{
    auto *field = Zarn->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"));
    auto *button = Zarn->findChild<QPushButton *>(QStringLiteral("Button1"));
    field->setText(name);
    // The click is delivered before mouseClick returns, so the name must already be in the field.
    QTest::mouseClick(button, Qt::LeftButton);
}

TForm *GameFixture::windowByName(const QString &name)
{
    if (name == QLatin1String("Zarn"))
        return Zarn;
    if (name == QLatin1String("Form2"))
        return Form2;
    if (name == QLatin1String("Form3"))
        return Form3;
    if (name == QLatin1String("Form4"))
        return Form4;
    return nullptr;
}

void GameFixture::addWindowRows(const char *column, Windows windows)
{
    // QTest needs the column declared before a row can be filled.
    QTest::addColumn<QString>(column);
    if (windows == Windows::All) {
        QTest::newRow("login window") << QStringLiteral("Zarn");
        QTest::newRow("LAN window") << QStringLiteral("Form2");
    }
    QTest::newRow("computer 2 card") << QStringLiteral("Form3");
    QTest::newRow("computer 1 card") << QStringLiteral("Form4");
}
