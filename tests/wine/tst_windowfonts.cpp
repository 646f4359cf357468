// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows as Qt's Windows platform shows them, where the system's theme
// has fonts of its own for some kinds of controls: every control is drawn in
// the font of its window's layout (the same family as the window's own
// texts) and only that font, each control is as its layout row says (every button's text inside
// its button), and at its stored size no window scrolls.
// (Windows only, with Qt's Windows platform: run under Wine on an X server.)
#include "ControlTable.h"
#include "GameFixture.h"
#include "LayoutFonts.h"
#include "LetterContacts.h"
#include "TApplication.h"
#include "TForm.h"

#include <QtTest>
#include <QtWidgets>

namespace {

QString describe(const QWidget *widget)
{
    const QFontInfo info(widget->font());
    return QStringLiteral("%1 %2: \"%3\" %4 px")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), info.family())
        .arg(info.pixelSize());
}

} // namespace

class TestWindowFonts : public GameTest {
    Q_OBJECT
private slots:
    void controls_data();
    void controls();
    void consoleLines();
    void labelSizes_data();
    void labelSizes();
    void applicationTexts_data();
    void applicationTexts();
    void menuBar();
    void noScrollBars_data();
    void noScrollBars();
};

void TestWindowFonts::controls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    for (const WindowRow &window : windowTable()) {
        const ControlTable &rows = controlTable(window.instance);
        for (int i = 0; i < rows.size(); ++i)
            QTest::addRow("%s %s", qPrintable(window.instance), qPrintable(rows[i].name)) << window.instance << i;
    }
}

void TestWindowFonts::controls()
{
    QFETCH(QString, window);
    QFETCH(int, row);
    TForm *form = GameFixture::windowByName(window);
    QVERIFY(GameFixture::showAndActivate(form));
    const ControlRow &control = controlTable(window)[row];
    const auto *widget = form->findChild<QWidget *>(control.name);
    QVERIFY2(widget, qPrintable(control.name));
    qInfo("%s; window \"%s\"", qPrintable(describe(widget)), qPrintable(QFontInfo(form->font()).family()));
    // The family really drawn, not only the one asked for: a control that
    // is given the theme's font, or whose family the system cannot show,
    // is drawn in another.
    QCOMPARE(QFontInfo(widget->font()).family(), QFontInfo(form->font()).family());
    QCOMPARE(QFontInfo(widget->font()).family(), layoutFontFamily());
    // Every letter of its text from that font itself, none from a fallback.
    const QRawFont raw = QRawFont::fromFont(widget->font());
    for (const QChar c : control.text) {
        if (!c.isSpace())
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("no %1 in %2").arg(c).arg(raw.familyName())));
    }
    verifyControl(form, control);
}

void TestWindowFonts::consoleLines()
{
    // The login window's console after a login: its lines read as written
    // ("przejsc do gry", never "przejsc dogry").
    GameFixture::logIn(QStringLiteral("Riru"));
    const auto *memo = GameFixture::windowByName(QStringLiteral("Zarn"))->findChild<QPlainTextEdit *>();
    QVERIFY(memo);
    const QStringList lines = memo->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines) {
        const QStringList faults = readingFaults(memo->font(), line);
        QVERIFY2(faults.isEmpty(), qPrintable(line + QStringLiteral(": ") + faults.join(QStringLiteral(", "))));
    }
}

void TestWindowFonts::labelSizes_data()
{
    QTest::addColumn<QString>("window");
    for (const WindowRow &window : windowTable()) {
        if (window.labelSizeError >= 0)
            QTest::newRow(qPrintable(window.instance)) << window.instance;
    }
}

void TestWindowFonts::labelSizes()
{
    // The labels measure in the font that Qt's Windows platform draws as
    // they do on Linux: each window's labels within its bound in all, none
    // more than 3 px either way.
    QFETCH(QString, window);
    TForm *form = GameFixture::windowByName(window);
    QVERIFY(GameFixture::showAndActivate(form));
    const int total = labelSizeErrors(form, controlTable(window), 3);
    QVERIFY2(total <= windowRow(window).labelSizeError, qPrintable(QString::number(total)));
}

void TestWindowFonts::applicationTexts_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("message box") << QByteArray("QMessageBox");
    QTest::newRow("menu") << QByteArray("QMenu");
    QTest::newRow("menu bar") << QByteArray("QMenuBar");
    QTest::newRow("tree view") << QByteArray("QTreeView");
    QTest::newRow("button") << QByteArray("QPushButton");
}

void TestWindowFonts::applicationTexts()
{
    // The system theme's font for a kind of widget would take the place of
    // the windows' font in every such widget not inside a window (a menu's
    // drop-down, a message box).
    QFETCH(QByteArray, kind);
    QCOMPARE(QApplication::font(kind.constData()), windowFont());
}

void TestWindowFonts::menuBar()
{
    // The LAN window's menu bar in one colour across, beneath its entries as
    // beside them, in every pixel row.
    TForm *form = GameFixture::windowByName(QStringLiteral("Form2"));
    QVERIFY(GameFixture::showAndActivate(form));
    auto *bar = form->findChild<QMenuBar *>();
    QVERIFY(bar);
    // As it is on the screen: the window's painting there goes through the
    // system's drawing of the theme, which a picture of the widget alone
    // (QWidget::grab) does not.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCoreApplication::processEvents();
    const QPoint at = bar->mapTo(form, QPoint(0, 0));
    const QImage image =
        form->screen()->grabWindow(form->winId(), at.x(), at.y(), bar->width(), bar->height()).toImage();
    QList<int> columns; // just inside each entry's left edge, and near the bar's right end
    for (QAction *entry : bar->actions())
        columns.append(bar->actionGeometry(entry).left() + 1);
    columns.append(bar->width() - 2);
    qInfo("menu bar %dx%d, entries end at x %d", bar->width(), bar->height(),
          bar->actionGeometry(bar->actions().constLast()).right());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb beside = image.pixel(columns.constLast(), y);
        for (const int x : columns) {
            QVERIFY2(image.pixel(x, y) == beside, qPrintable(QStringLiteral("row %1: RGB %2 at x %3, %4 at x %5")
                                                                 .arg(y)
                                                                 .arg(qRed(image.pixel(x, y)))
                                                                 .arg(x)
                                                                 .arg(qRed(beside))
                                                                 .arg(columns.constLast())));
        }
    }
}

void TestWindowFonts::noScrollBars_data()
{
    GameFixture::addWindowRows("window");
}

void TestWindowFonts::noScrollBars()
{
    QFETCH(QString, window);
    TForm *form = GameFixture::windowByName(window);
    QVERIFY(GameFixture::showAndActivate(form));
    auto *area = form->findChild<QScrollArea *>();
    QVERIFY(area);
    qInfo("window %dx%d, frame %dx%d, viewport %dx%d, client needs %dx%d", form->width(), form->height(),
          form->frameGeometry().width(), form->frameGeometry().height(), area->viewport()->width(),
          area->viewport()->height(), area->widget()->minimumWidth(), area->widget()->minimumHeight());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
}

ZARN_TEST_MAIN(TestWindowFonts)
#include "tst_windowfonts.moc"
