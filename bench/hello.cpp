// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up baseline: the smallest Qt Widgets program with a window,
// one label and one button. It ends once the window is on the screen and
// the event loop is idle; with --stay it runs on until it is ended, as the
// game does (for xwatch, which ends it).

#include "QuitWhenShown.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    std::unique_ptr<QuitWhenShown> quit;
    if (argc < 2 || std::strcmp(argv[1], "--stay") != 0)
        quit = std::make_unique<QuitWhenShown>(application);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Hello"));
    window.resize(240, 120);
    auto *label = new QLabel(QStringLiteral("Hello"), &window);
    label->move(16, 16);
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    button->setGeometry(16, 56, 75, 25);
    window.show();

    return application.exec();
}
