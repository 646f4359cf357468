// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The baseline of the outside key timing (bench/xkeys): a bare Qt edit box
// alone in a window, a QLineEdit with the login field's limit or a
// QPlainTextEdit, of the size it is given, in the game's window font; it
// runs until it is ended. The text comes in as it does into the game's box, pasted by the keyboard.
// With --print it only writes the text of a shape (tests/TextShapes) to
// standard output, for the clipboard; with --limit, how many characters the
// game's box of that kind holds (the login field, the console memo).
//
//   barebox line|memo WIDTH HEIGHT
//   barebox --print SHAPE LENGTH
//   barebox --limit line|memo

#include "ConsoleMemo.h"
#include "LayoutFonts.h"
#include "LoginFieldLimit.h"
#include "TextShapes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int printText(const char *name, long long length)
{
    for (const TextShape shape : AllTextShapes) {
        if (std::strcmp(textShapeName(shape), name) == 0) {
            const QByteArray text = shapedText(shape, qsizetype(length), 20240607).toUtf8();
            std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
            return 0;
        }
    }
    std::fprintf(stderr, "barebox: unknown shape %s\n", name);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--print") == 0)
        return printText(argv[2], std::atoll(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--limit") == 0 &&
        (std::strcmp(argv[2], "line") == 0 || std::strcmp(argv[2], "memo") == 0)) {
        std::printf("%lld\n", std::strcmp(argv[2], "line") == 0 ? (long long)LoginFieldTextLimit
                                                                : (long long)ConsoleMemo::TextLimit);
        return 0;
    }
    QApplication application(argc, argv);
    if (argc != 4 || (std::strcmp(argv[1], "line") != 0 && std::strcmp(argv[1], "memo") != 0)) {
        std::fprintf(
            stderr,
            "usage: barebox line|memo WIDTH HEIGHT | barebox --print SHAPE LENGTH | barebox --limit line|memo\n");
        return 2;
    }
    QApplication::setFont(windowFont());
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare box"));
    QWidget *box = nullptr;
    if (std::strcmp(argv[1], "line") == 0) {
        auto *field = new QLineEdit(&window);
        field->setMaxLength(LoginFieldTextLimit);
        box = field;
    } else {
        box = new QPlainTextEdit(&window);
    }
    const QSize size(std::atoi(argv[2]), std::atoi(argv[3]));
    box->setGeometry(QRect(QPoint(8, 8), size));
    window.resize(size + QSize(16, 16));
    window.show();
    return application.exec();
}
