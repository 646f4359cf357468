// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The four windows at a scale factor of 2 (QT_SCALE_FACTOR=2): each keeps
// its proportions. Positions and sizes are the stored ones in logical
// pixels and twice as many device pixels, texts fit their controls, and the
// pictures are enlarged pixel by pixel (every picture pixel a sharp 2 x 2
// block), still cut to their boxes.

#include "ControlTable.h"
#include "GameFixture.h"

#include "AdminSetting.h"
#include "Pictures.h"
#include "TApplication.h"
#include "TForm.h"
#include "TImage.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

namespace {

constexpr int Scale = 2;

TForm *window(const QString &name)
{
    return GameFixture::windowByName(name);
}

// Shows the window with every control it can show: the login window logged
// in (its OK), the LAN window with both ban marks.
TForm *showWholly(const QString &name)
{
    TForm *form = window(name);
    if (!form || !GameFixture::showAndActivate(form))
        return nullptr;
    if (form == Zarn)
        GameFixture::logIn(AdminLogin);
    if (form == Form2) {
        QTest::mouseClick(Form2->findChild<QPushButton *>(QStringLiteral("Zbanuj")), Qt::LeftButton);
        QTest::mouseClick(Form2->findChild<QPushButton *>(QStringLiteral("Button8")), Qt::LeftButton);
    }
    return form;
}

QRect inWindow(const QWidget *control, const QWidget *form)
{
    return QRect(control->mapTo(form, QPoint(0, 0)), control->size());
}

QRect scaled(const QRect &logical)
{
    return QRect(logical.topLeft() * Scale, logical.size() * Scale);
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The first device pixel, going from `from` in steps of `step`, whose colour
// differs from the colour at `from`; -1 when there is none within `reach`.
int firstChange(const QImage &image, QPoint from, QPoint step, int reach)
{
    const QRgb outside = image.pixel(from);
    QPoint at = from;
    for (int i = 0; i <= reach; ++i, at += step) {
        if (!image.rect().contains(at))
            return -1;
        if (image.pixel(at) != outside)
            return i;
    }
    return -1;
}

// Where a control's text shows in its grab: the dark pixels of its ink.
QRect inkBounds(const QImage &image, const QRect &within)
{
    QRect ink;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 96)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The ink of a label's text drawn the same way with room to spare.
QRect unclippedInk(const QLabel *label)
{
    const QPoint margin(8, 8);
    QImage image((label->size() + QSize(16, 16)) * Scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(Scale);
    image.fill(label->palette().color(label->backgroundRole()));
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(label->foregroundRole()));
    painter.drawText(QRect(margin, label->size()), int(label->alignment()) | Qt::TextDontClip, label->text());
    painter.end();
    return inkBounds(image, image.rect()).translated(-margin * Scale);
}

} // namespace

class TestHiDpi : public GameTest {
    Q_OBJECT
private slots:
    void initTestCase();

    void windowsKeepTheirSize_data();
    void windowsKeepTheirSize();
    void controlsScaleWithTheWindow_data();
    void controlsScaleWithTheWindow();
    void textsStayInsideTheirControls_data();
    void textsStayInsideTheirControls();
    void picturesAreSharp_data();
    void picturesAreSharp();
};

void TestHiDpi::initTestCase()
{
    // Set by main() before the application object was made.
    QCOMPARE(qApp->devicePixelRatio(), qreal(Scale));
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY(!screens.isEmpty());
    for (const QScreen *screen : screens)
        QCOMPARE(screen->devicePixelRatio(), qreal(Scale));
}

void TestHiDpi::windowsKeepTheirSize_data()
{
    GameFixture::addWindowRows("windowName");
}

// The stored outer frame is logical: the same figures as at scale 1, twice
// the device pixels.
void TestHiDpi::windowsKeepTheirSize()
{
    QFETCH(QString, windowName);
    TForm *form = showWholly(windowName);
    QVERIFY(form);
    QTRY_COMPARE(form->frameGeometry(), form->storedFrame());

    const QPixmap grab = form->grab();
    QCOMPARE(grab.devicePixelRatio(), qreal(Scale));
    QCOMPARE(grab.size(), form->size() * Scale);
    QCOMPARE(grab.deviceIndependentSize().toSize(), form->size());
}

void TestHiDpi::controlsScaleWithTheWindow_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("stored"); // relative to its parent, as the layout stores it

    // Controls that draw their edges (not labels or pictures, whose ink
    // depends on their text or picture), from tests/layout/.
    const std::pair<const char *, QStringList> rows[] = {
        {"Zarn", {"LabeledEdit1", "Button1", "Panel1", "Logowanie", "OK"}},
        {"Form2", {"Panel1", "TreeView1", "DateTimePicker1", "Panel2", "Button1", "Button2", "Button5", "Button9"}},
        {"Form3", {"Button1"}},
        {"Form4", {"Button1"}},
    };
    for (const auto &[window, controls] : rows) {
        for (const QString &name : controls) {
            QTest::addRow("%s %s", window, qPrintable(name))
                << QString::fromLatin1(window) << name << controlRow(QLatin1String(window), name).geometry;
        }
    }
}

// Each control's place and size are the stored logical figures, and in the
// grab its drawn edges lie where twice those figures put them: found by
// walking from just outside each edge, across the middle of the control,
// until the colour changes. A style may leave the outermost logical pixel
// of a control undrawn, hence the tolerance of one logical pixel.
void TestHiDpi::controlsScaleWithTheWindow()
{
    QFETCH(QString, windowName);
    QFETCH(QString, control);
    QFETCH(QRect, stored);

    TForm *form = showWholly(windowName);
    QVERIFY(form);
    const QWidget *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), stored);

    const QImage grab = form->grab().toImage();
    const QRect device = scaled(inWindow(widget, form));
    const int middleX = device.center().x();
    const int middleY = device.center().y();
    const int outside = 2; // device pixels outside the edge to start from
    const int tolerance = Scale;
    const int reach = outside + tolerance;

    const int left = firstChange(grab, QPoint(device.left() - outside, middleY), QPoint(1, 0), reach);
    const int right = firstChange(grab, QPoint(device.right() + outside, middleY), QPoint(-1, 0), reach);
    const int top = firstChange(grab, QPoint(middleX, device.top() - outside), QPoint(0, 1), reach);
    const int bottom = firstChange(grab, QPoint(middleX, device.bottom() + outside), QPoint(0, -1), reach);
    const QString where = QStringLiteral("%1 at %2 device pixels: edges found %3 %4 %5 %6 pixels in")
                              .arg(control, describe(device))
                              .arg(left - outside)
                              .arg(right - outside)
                              .arg(top - outside)
                              .arg(bottom - outside);
    for (const int edge : {left, right, top, bottom})
        QVERIFY2(edge >= outside && edge <= outside + tolerance, qPrintable(where));
}

void TestHiDpi::textsStayInsideTheirControls_data()
{
    GameFixture::addWindowRows("windowName");
}

// Every label and button of the window: its text, laid out in the fonts as
// they are at this scale, fits the room the control gives it, and what it
// draws of it at twice the pixels lies inside that room, not cut at an edge.
void TestHiDpi::textsStayInsideTheirControls()
{
    QFETCH(QString, windowName);
    TForm *form = showWholly(windowName);
    QVERIFY(form);

    int checked = 0;
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(form))
            continue;
        auto *label = qobject_cast<QLabel *>(widget);
        auto *button = qobject_cast<QPushButton *>(widget);
        if (qobject_cast<TImage *>(widget) || !(label || button))
            continue;
        const QString text = label ? label->text() : button->text();
        if (text.trimmed().isEmpty())
            continue;
        ++checked;
        const QString what = widget->objectName() + QStringLiteral(" \"") + text + u'"';

        QRect room = widget->contentsRect();
        if (button) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        }
        const QFontMetrics metrics = widget->fontMetrics();
        const QSize needed(metrics.horizontalAdvance(text), metrics.height());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3 in %4")
                                .arg(what)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(describe(room))));

        const QImage grab = widget->grab().toImage();
        QCOMPARE(grab.size(), widget->size() * Scale);
        // A button's frame is no text: look inside it only.
        const QRect searched =
            button ? scaled(widget->rect()).adjusted(3 * Scale, 3 * Scale, -3 * Scale, -3 * Scale) : grab.rect();
        const QRect ink = inkBounds(grab, searched);
        QVERIFY2(!ink.isEmpty(), qPrintable(what + QStringLiteral(" draws nothing")));
        if (button) {
            QVERIFY2(scaled(room).contains(ink),
                     qPrintable(QStringLiteral("%1: text drawn at %2, room %3 device pixels")
                                    .arg(what, describe(ink), describe(scaled(room)))));
        } else {
            // Nothing of it cut away by the label's edges.
            const QRect whole = unclippedInk(label);
            QVERIFY2(ink == whole, qPrintable(QStringLiteral("%1: text drawn at %2, whole text at %3 device pixels")
                                                  .arg(what, describe(ink), describe(whole))));
        }
    }
    QVERIFY(checked > 0);
}

void TestHiDpi::picturesAreSharp_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("control");
    QTest::newRow("computer 1") << "Form2"
                                << "Image1";
    QTest::newRow("computer 2") << "Form2"
                                << "Image2";
    QTest::newRow("administrator's computer") << "Form2"
                                              << "Image3";
    QTest::newRow("computer 2 card portrait") << "Form3"
                                              << "Image1";
    QTest::newRow("computer 1 card portrait") << "Form4"
                                              << "Image1";
}

// Every picture pixel shown becomes a 2 x 2 block of exactly its colour,
// at twice its logical place: no smoothing, no shift, and the picture is
// still cut to its box (what lies outside the box is not drawn).
void TestHiDpi::picturesAreSharp()
{
    QFETCH(QString, windowName);
    QFETCH(QString, control);

    TForm *form = window(windowName);
    QVERIFY(form);
    QVERIFY(GameFixture::showAndActivate(form));
    auto *image = form->findChild<TImage *>(control);
    QVERIFY(image);
    const QImage picture = loadPicture(image->picture()).pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());

    const QImage grab = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = scaled(inWindow(image, form)).topLeft();
    const QSize shown = picture.size().boundedTo(image->size());
    int wrong = 0;
    QString first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb expected = picture.pixel(x, y);
            for (int dy = 0; dy < Scale; ++dy) {
                for (int dx = 0; dx < Scale; ++dx) {
                    const QPoint at = origin + QPoint(x * Scale + dx, y * Scale + dy);
                    if (grab.pixel(at) == expected)
                        continue;
                    if (wrong++ == 0)
                        first = QStringLiteral("picture pixel %1,%2 is #%3, device pixel %4,%5 #%6")
                                    .arg(x)
                                    .arg(y)
                                    .arg(expected, 6, 16, QLatin1Char('0'))
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(grab.pixel(at), 6, 16, QLatin1Char('0'));
                }
            }
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 device pixels differ; first: %2").arg(wrong).arg(first)));

    // Cut to the box: where the picture goes on beyond the box, the device
    // pixels just past the box are not its next column or row.
    if (picture.width() > image->width()) {
        int same = 0;
        for (int y = 0; y < shown.height(); ++y)
            same += grab.pixel(origin + QPoint(image->width() * Scale, y * Scale)) == picture.pixel(image->width(), y);
        QVERIFY2(same < shown.height() / 2, "the picture goes on past its box");
    }
}

int main(int argc, char *argv[])
{
    // The scale factor must be set before the application object exists;
    // nothing else may decide the scale.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Scale));
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    TApplication application(argc, argv);
    TestHiDpi test;
    // (No QTEST_SET_MAIN_SOURCE_PATH: see ZARN_TEST_MAIN in GameFixture.h.)
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
