// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTable.h"
#include "GameFixture.h"
#include "LayoutFonts.h"

#include "AdminSetting.h"
#include "Pictures.h"
#include "TApplication.h"
#include "TDateTimePicker.h"
#include "TImage.h"
#include "TTreeView.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

#include <algorithm>
#include <functional>

// The LAN window: its layout as built, the ten buttons, the menu and the
// About box, the pictures as drawn, the tree, the date picker and the
// keyboard.
class TestLanWindow : public GameTest {
    Q_OBJECT
private slots:

    // Qt Test runs private slots in the order declared here. A slot whose name ends in _data is
    // not a test: it fills the table of rows that the slot of the same name then goes through one
    // by one.
    void window();
    void controls_data();
    void controls();
    void creationOrderIsZOrder();
    void labelsMeasureAsStored();
    void adminNames_data();
    void adminNames();

    void handlers_data();
    void handlers();
    void flagCombinations_data();
    void flagCombinations();
    void moreButtonsBringTheSameCard_data();
    void moreButtonsBringTheSameCard();

    void picturesAreCutTo49_data();
    void picturesAreCutTo49();
    void banMarkWritesOverPicture_data();
    void banMarkWritesOverPicture();
    void removedPictureLeavesPanel_data();
    void removedPictureLeavesPanel();

    void menu();
    void altGThenWClosesWindow();
    void aboutBox_data();
    void aboutBox();

    void treeItems();
    void treeEdit_data();
    void treeEdit();
    void treeSelectionOnlyWithFocus();
    void treeTooltip_data();
    void treeTooltip();
    void treeLinesJoinItems();

    void datePicker();
    void datePickerKeyboard();

    void focusAndTabCycle();
    void arrowKeys_data();
    void arrowKeys();
    void treeAndPickerKeepTheirArrows();
    void focusComesBackOnReactivation();

    void hideAndShowKeepEverything_data();
    void hideAndShowKeepEverything();

private:
    // Searches Form2 at any depth by object name and gives null when nothing matches. Form2 is
    // read anew at each call, so no pointer is kept from one game to the next.
    template <class T = QWidget> static T *control(const QString &name) { return Form2->findChild<T *>(name); }
    static QWidget *client() { return control(QStringLiteral("client")); }
    static TTreeView *tree() { return control<TTreeView>(QStringLiteral("TreeView1")); }
    static TDateTimePicker *picker() { return control<TDateTimePicker>(QStringLiteral("DateTimePicker1")); }
    // The event goes straight to the button, whichever window is active. Use windowSystemClick()
    // where it matters that a modal box blocks the click.
    static void click(const QString &button) { QTest::mouseClick(control(button), Qt::LeftButton); }
    static bool showLanWindow() { return GameFixture::showAndActivate(Form2); }
    // The control that has the keyboard focus (an inner part counts as its control).
    static QString focusedControl();
    // A click delivered through the window system, as the player's click
    // would be: it is subject to modality, unlike an event sent to a widget.
    static void windowSystemClick(QWidget *widget);
    // The client area as drawn, and a point of it given in a control's coordinates.
    static QImage clientImage();
    // The control must be inside the client widget, since QWidget::mapTo() accepts only an
    // ancestor as its target.
    static QPoint onClient(const QString &name, QPoint local);
};

namespace {

// The layout in creation order (tests/layout/Form2.tsv).
const ControlTable &layout()
{
    return controlTable(QStringLiteral("Form2"));
}

// Starts with the control that has the focus when the window opens. Zbanuj sits between Button6
// and Button7, and the arrow keys follow the same order among the buttons.
const QStringList TabCycle = {"TreeView1", "DateTimePicker1", "Button1", "Button2", "Button3", "Button4",
                              "Button5",   "Button6",         "Zbanuj",  "Button7", "Button8", "Button9"};

// The space at the end belongs to the text and is compared too.
const QString AboutText = QStringLiteral("Zarn Wersja 1.0 ");
// The time part is never displayed but must survive changes of the date, down to the 639
// milliseconds.
const QDateTime StartValue(QDate(2008, 6, 14), QTime(14, 4, 36, 639));

// Everything of the window set a click could change: the visibility and
// text of every control of the LAN window, the tree's items, the date and
// which windows are shown.
QMap<QString, QVariant> snapshot()
{
    // Keys are the control's name for its visibility, name plus ".text" for its caption, "item0"
    // and so on for the tree, "date", and the class name for a window. Tests take one map, alter
    // the entries they expect to change and compare the whole, so any side effect fails as well.
    QMap<QString, QVariant> state;
    for (const ControlRow &row : layout()) {
        auto *widget = Form2->findChild<QWidget *>(row.name);
        // isHidden() gives the control's own flag. isVisible() would also turn false whenever the
        // window around it is hidden. The forms below are windows themselves, so for them
        // isVisible() is the right question.
        state.insert(row.name, !widget->isHidden());
        if (auto *label = qobject_cast<QLabel *>(widget))
            state.insert(row.name + QStringLiteral(".text"), label->text());
        if (auto *button = qobject_cast<QPushButton *>(widget))
            state.insert(row.name + QStringLiteral(".text"), button->text());
    }
    auto *tree = Form2->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        state.insert(QStringLiteral("item%1").arg(i), tree->topLevelItem(i)->text(0));
    state.insert(QStringLiteral("date"), Form2->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->dateTime());
    // Class names cannot clash with the control names above, and they are what handlers_data()
    // gives as the target of a button that shows a window.
    for (TForm *form : Application->Forms())
        state.insert(form->metaObject()->className(), form->isVisible());
    return state;
}

int countPixels(const QImage &image, const QRect &area, QRgb colour)
{
    // QRect's right() and bottom() are the last column and row inside the area, hence the <= in
    // both loops. The area has to lie within the image, and only exact matches count.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour)
                ++count;
        }
    }
    return count;
}

// A background no picture pixel has, so that where the panel shows through
// is beyond doubt.
const QColor PanelTestColour(255, 0, 255);

void paintPanelsInTestColour()
{
    // Widgets without a palette of their own inherit the window's, so the colour reaches the
    // panels. Call this before clientImage(), which draws with the palette of that moment.
    QPalette palette = Form2->palette();
    palette.setColor(QPalette::Window, PanelTestColour);
    Form2->setPalette(palette);
}

QImage monitorPicture()
{
    // Converted to the format clientImage() uses, so that pixel values from both can be compared
    // directly.
    return loadPicture(QStringLiteral(":/pictures/monitor.jpg")).pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

QString TestLanWindow::focusedControl()
{
    // The focus may be on an inner widget, such as the line edit inside the date picker. Walking
    // up the parents finds the control it belongs to; an empty string means that no control of
    // this window has the focus.
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        for (const ControlRow &row : layout()) {
            if (widget->objectName() == row.name)
                return widget->objectName();
        }
    }
    return QString();
}

void TestLanWindow::windowSystemClick(QWidget *widget)
{
    QWidget *window = widget->window();
    // Sent to the native window at the widget's centre, so Qt itself decides whether and where it
    // arrives. The window must have been shown before, as windowHandle() is null until the native
    // window exists.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

QImage TestLanWindow::clientImage()
{
    // grab() renders the widget with its children afresh, so the result does not depend on windows
    // lying in front or on a repaint still to come.
    return client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint TestLanWindow::onClient(const QString &name, QPoint local)
{
    return control(name)->mapTo(client(), local);
}

void TestLanWindow::window()
{
    QVERIFY(showLanWindow());
    QCOMPARE(Form2->windowTitle(), windowRow(QStringLiteral("Form2")).caption);
    // Offscreen there is no frame: the outer frame is the window itself,
    // menu bar included.
    QCOMPARE(Form2->frameGeometry(), windowRow(QStringLiteral("Form2")).frame);
    QCOMPARE(Form2->windowState(), Qt::WindowNoState);
    QCOMPARE(Form2->font(), windowFont());
    QVERIFY(Form2->parentWidget() == nullptr);
    QCOMPARE(Form2->windowModality(), Qt::NonModal);
    QCOMPARE(qobject_cast<QMenuBar *>(Form2->menuWidget()), control<QMenuBar>(QStringLiteral("MainMenu1")));
    QVERIFY(Form2->menuWidget()->isVisible());
    // At its stored size everything fits: no scroll bars.
    auto *area = Form2->findChild<QScrollArea *>();
    QVERIFY(area);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    // The login window stays usable beside it.
    QVERIFY(Zarn->isVisible());
    // Both windows are meant to be used side by side, so opening this one must not disable the
    // login window.
    QVERIFY(Zarn->isEnabled());
}

void TestLanWindow::controls_data()
{
    addControlRows(layout());
}

void TestLanWindow::controls()
{
    QFETCH(int, row);
    QVERIFY(showLanWindow());
    // The row is passed as an index into layout(), so the data function and the test must go
    // through the same table.
    verifyControl(Form2, layout()[row]);
}

void TestLanWindow::labelsMeasureAsStored()
{
    QVERIFY(showLanWindow());
    // The LAN window's share of the 15 px that the labels of the login and
    // LAN windows may be off in all; none more than 3 px either way.
    const int total = labelSizeErrors(Form2, layout(), 3);
    QVERIFY2(total <= 11, qPrintable(QString::number(total)));
}

void TestLanWindow::creationOrderIsZOrder()
{
    // Later controls lie in front of earlier ones that share their parent.
    QMap<QString, QStringList> expected;
    // Stacking means something only among siblings, so the names are gathered per parent, in the
    // order of the table.
    for (const ControlRow &row : layout())
        expected[row.parent].append(row.name);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QStringList actual;
        // Qt keeps the child list in stacking order, and raise() or lower() moves a widget within
        // it. Comparing this list therefore also catches a control that was raised after it was
        // created.
        for (QObject *child : control(it.key())->children()) {
            // Layout helpers and other inner widgets that the table does not name are passed over.
            if (child->isWidgetType() && it.value().contains(child->objectName()))
                actual.append(child->objectName());
        }
        QCOMPARE(actual, it.value());
    }
}

void TestLanWindow::adminNames_data()
{
    QTest::addColumn<QString>("login");
    QTest::newRow("shipped") << "Riru";
    QTest::newRow("long name grows to the right") << "Administrator_sieci_szkolnej";
    QTest::newRow("markup stays text") << "<b>Riru</b>";
    QTest::newRow("Polish letters") << "Żółć";
}

void TestLanWindow::adminNames()
{
    QFETCH(QString, login);
    // Comes before any control is looked up, so that the labels checked belong to the game running
    // with this login.
    restartGame(login);
    QVERIFY(showLanWindow());
    auto *name = control<QLabel>(QStringLiteral("Label1"));
    auto *underPicture = control<QLabel>(QStringLiteral("Label2"));
    QCOMPARE(name->text(), login);
    // The caption under the picture carries two leading spaces, which count in its width below.
    QCOMPARE(underPicture->text(), QStringLiteral("  ") + login);
    QCOMPARE(name->pos(), QPoint(40, 16));
    QCOMPARE(underPicture->pos(), QPoint(240, 280));
    // The whole text, as text, fits the label's size.
    QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(login));
    // QLabel::text() returns the source even when a label renders markup, so the comparison above
    // cannot tell. The width can: "<b>Riru</b>" drawn as rich text would need little more room
    // than "Riru".
    QVERIFY(underPicture->width() >= underPicture->fontMetrics().horizontalAdvance(QStringLiteral("  ") + login));
}

void TestLanWindow::handlers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target"); // a control, or a window's class
    QTest::addColumn<bool>("after");
    // The buttons' rows of tests/layout/handlers.tsv.
    for (const HandlerRow &row : handlerTable()) {
        // Close entries are left out because they set no visibility flag that could be checked by
        // "after". The menu tests cover closing.
        if (row.window != QLatin1String("Form2") || row.action == HandlerRow::Close)
            continue;
        // A target is either a control of this window or another window. For a window the class
        // name is passed on, because that is the key snapshot() uses.
        const bool window = std::any_of(windowTable().cbegin(), windowTable().cend(),
                                        [&row](const WindowRow &w) { return w.instance == row.target; });
        QTest::addRow("%s %s %s", qPrintable(row.control), row.action == HandlerRow::Show ? "shows" : "hides",
                      qPrintable(row.target))
            << row.control << (window ? windowRow(row.target).kind : row.target) << (row.action == HandlerRow::Show);
    }
}

void TestLanWindow::handlers()
{
    QFETCH(QString, button);
    QFETCH(QString, target);
    QFETCH(bool, after);
    QVERIFY(showLanWindow());
    // Start from the other state, so that the click has something to do.
    if (QWidget *widget = control(target))
        widget->setVisible(!after);

    // Taken after the target was put in the opposite state, so exactly one entry has to differ
    // once the button is clicked.
    QMap<QString, QVariant> expected = snapshot();
    // Checks the starting point itself. For a window the step above finds no control to set, so
    // the window has to be hidden already.
    QCOMPARE(expected.value(target).toBool(), !after);
    expected[target] = after;

    click(button);
    // Comparing everything, not just the target, shows that the button touches nothing else.
    QCOMPARE(snapshot(), expected);
    // A second click sets the flag to the value it has: nothing changes.
    if (!target.startsWith(QLatin1String("TForm")))
        click(button);
    // For a window target there was no second click, and this merely repeats the comparison. For a
    // control it proves that the handler sets the flag instead of toggling it.
    QCOMPARE(snapshot(), expected);
}

void TestLanWindow::flagCombinations_data()
{
    // Each row is a series of clicks played from a fresh start. The orders matter: removing and
    // banning use separate flags, so undoing one must leave the other as it was.
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("1: removed") << QStringList{"Button4"};
    QTest::newRow("1: banned") << QStringList{"Button8"};
    QTest::newRow("1: removed, then banned") << QStringList{"Button4", "Button8"};
    QTest::newRow("1: banned, then removed") << QStringList{"Button8", "Button4"};
    QTest::newRow("1: removed, banned, added back") << QStringList{"Button4", "Button8", "Button6"};
    QTest::newRow("1: banned, removed, ban lifted") << QStringList{"Button8", "Button4", "Button9"};
    QTest::newRow("1: ban lifted while not banned") << QStringList{"Button9"};
    QTest::newRow("2: removed") << QStringList{"Button3"};
    QTest::newRow("2: banned") << QStringList{"Zbanuj"};
    QTest::newRow("2: removed, then banned") << QStringList{"Button3", "Zbanuj"};
    QTest::newRow("2: banned, then removed") << QStringList{"Zbanuj", "Button3"};
    QTest::newRow("2: removed, banned, added back") << QStringList{"Button3", "Zbanuj", "Button5"};
    QTest::newRow("2: banned, removed, ban lifted") << QStringList{"Zbanuj", "Button3", "Button7"};
    QTest::newRow("both, interleaved") << QStringList{"Button3", "Button8", "Zbanuj", "Button4", "Button6", "Button7"};
}

void TestLanWindow::flagCombinations()
{
    QFETCH(QStringList, clicks);
    QVERIFY(showLanWindow());
    // The flags start as the layout says and each click sets one of them as
    // tests/layout/handlers.tsv says: no flag touches another.
    QMap<QString, bool> expected;
    // A small model of the window: it begins with the stored visibility and is changed by the
    // handler table alone, never by reading the real controls.
    for (const ControlRow &row : layout())
        expected.insert(row.name, row.visible);
    for (const QString &button : clicks) {
        click(button);
        // All rows of a button are applied, since one button may have more than one target. If two
        // clicks set the same flag, the later one wins, as in the window.
        for (const HandlerRow &row : handlerTable()) {
            if (row.window == QLatin1String("Form2") && row.control == button)
                expected[row.target] = row.action == HandlerRow::Show;
        }
    }
    // Looks at every control of the layout, so a flag changed by mistake is found even if no click
    // of the row concerns it.
    for (const ControlRow &row : layout())
        QVERIFY2(!control(row.name)->isHidden() == expected.value(row.name), qPrintable(row.name));
}

void TestLanWindow::moreButtonsBringTheSameCard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("ban");
    QTest::addColumn<int>("card"); // 4: Form4, 3: Form3
    QTest::newRow("computer 1") << "Button1"
                                << "Button4"
                                << "Button8" << 4;
    QTest::newRow("computer 2") << "Button2"
                                << "Button3"
                                << "Zbanuj" << 3;
}

void TestLanWindow::moreButtonsBringTheSameCard()
{
    QFETCH(QString, button);
    QFETCH(QString, remove);
    QFETCH(QString, ban);
    QFETCH(int, card);
    // Both branches are cast to TForm * because the conditional operator needs one common type,
    // and Form3 and Form4 are of different classes.
    TForm *expected = card == 4 ? static_cast<TForm *>(Form4) : static_cast<TForm *>(Form3);
    // Counted before the first click, to show later that the button brings up an existing card and
    // does not build another.
    const QList<QWidget *> windowsBefore = QApplication::topLevelWidgets();
    QVERIFY(showLanWindow());
    // Removed and banned, the computer still has its card.
    click(remove);
    click(ban);
    click(button);
    // Activation reaches the application through the event loop, so the test waits for it.
    QTRY_COMPARE(QApplication::activeWindow(), expected);
    QVERIFY(Form2->isVisible());

    // Puts the LAN window back in front of the card. The second click then has to raise a card
    // that is already visible.
    QVERIFY(GameFixture::showAndActivate(Form2));
    click(button);
    QTRY_COMPARE(QApplication::activeWindow(), expected);
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore.size());
    QCOMPARE(Form2->isVisible(), true);
    QCOMPARE(expected->windowModality(), Qt::NonModal);
}

void TestLanWindow::picturesAreCutTo49_data()
{
    QTest::addColumn<QString>("image");
    // The picture tests compare pixel by pixel, so rows where a label may paint over the picture
    // have to be left out.
    QTest::addColumn<int>("freeRows"); // rows of the box no label overlaps
    // The name labels overlap the bottom row of their picture by one pixel.
    QTest::newRow("computer 1") << "Image1" << 48;
    QTest::newRow("computer 2") << "Image2" << 48;
    QTest::newRow("administrator") << "Image3" << 49;
}

void TestLanWindow::picturesAreCutTo49()
{
    QFETCH(QString, image);
    QFETCH(int, freeRows);
    QVERIFY(showLanWindow());
    paintPanelsInTestColour();
    const QImage picture = monitorPicture();
    // The picture is one pixel larger than its 49 x 49 box in both directions, which is what makes
    // the cut visible at all.
    QCOMPARE(picture.size(), QSize(50, 50));
    const QImage drawn = clientImage();

    // Natural size from the top-left corner: box pixel (x, y) is picture pixel (x, y).
    for (int y = 0; y < freeRows; ++y) {
        for (int x = 0; x < 49; ++x) {
            // The offset is asked for at each pixel, which keeps the coordinates below in terms of
            // the picture.
            const QPoint at = onClient(image, QPoint(x, y));
            QVERIFY2(drawn.pixel(at) == picture.pixel(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // The 50th column and row are cut off: the panel shows beyond the box.
    const QRgb panel = PanelTestColour.rgb();
    // x = 49 is the first column right of the box. Had the picture been drawn at full size, its
    // last column would show here; had it been scaled, the comparison above would fail.
    for (int y = 0; y < freeRows; ++y)
        QCOMPARE(drawn.pixel(onClient(image, QPoint(49, y))), panel);
    // Row 49 can be judged only where no name label lies over it. The loop includes x = 49, so the
    // corner pixel is checked too.
    if (freeRows == 49) {
        for (int x = 0; x <= 49; ++x)
            QCOMPARE(drawn.pixel(onClient(image, QPoint(x, 49))), panel);
    }
}

void TestLanWindow::banMarkWritesOverPicture_data()
{
    QTest::addColumn<QString>("ban");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("image");
    QTest::newRow("computer 1") << "Button8"
                                << "Label8"
                                << "Image1";
    QTest::newRow("computer 2") << "Zbanuj"
                                << "Label7"
                                << "Image2";
}

void TestLanWindow::banMarkWritesOverPicture()
{
    QFETCH(QString, ban);
    QFETCH(QString, mark);
    QFETCH(QString, image);
    QVERIFY(showLanWindow());
    paintPanelsInTestColour();
    const QImage picture = monitorPicture();
    click(ban);
    QVERIFY(control(mark)->isVisible());
    const QImage drawn = clientImage();

    // Where the mark crosses the picture: letters on the picture, and the
    // picture itself between them (the mark paints no background).
    const QRect markOnImage =
        control(mark)->geometry().intersected(control(image)->geometry()).translated(-control(image)->pos());
    // Makes sure there is enough overlap to judge. Without it the counts below could pass or fail
    // for the wrong reason if the mark were moved.
    QVERIFY(markOnImage.width() == 49 && markOnImage.height() >= 16);
    const QRgb text = control(mark)->palette().color(QPalette::WindowText).rgb();
    int letters = 0;
    int pictureShows = 0;
    int blanked = 0;
    for (int y = markOnImage.top(); y <= markOnImage.bottom(); ++y) {
        for (int x = markOnImage.left(); x <= markOnImage.right(); ++x) {
            const QRgb pixel = drawn.pixel(onClient(image, QPoint(x, y)));
            // Smoothed letter edges match neither the text colour nor the picture and are counted
            // nowhere, which is why the limits below are loose.
            if (pixel == text)
                ++letters;
            else if (pixel == picture.pixel(x, y))
                ++pictureShows;
            // Asked apart from the two cases above: one pixel in the panel colour means that the
            // mark wiped the picture behind it.
            if (pixel == PanelTestColour.rgb())
                ++blanked;
        }
    }
    QVERIFY2(letters > 20, qPrintable(QString::number(letters)));
    // At the smallest overlap allowed, 49 x 16, more than 784 / 3 = 261 pixels have to be
    // untouched picture.
    QVERIFY2(pictureShows > markOnImage.width() * markOnImage.height() / 3, qPrintable(QString::number(pictureShows)));
    QCOMPARE(blanked, 0);
}

void TestLanWindow::removedPictureLeavesPanel_data()
{
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("ban");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("mark");
    QTest::newRow("computer 1") << "Button4"
                                << "Button8"
                                << "Image1"
                                << "Label8";
    QTest::newRow("computer 2") << "Button3"
                                << "Zbanuj"
                                << "Image2"
                                << "Label7";
}

void TestLanWindow::removedPictureLeavesPanel()
{
    QFETCH(QString, remove);
    QFETCH(QString, ban);
    QFETCH(QString, image);
    QFETCH(QString, mark);
    QVERIFY(showLanWindow());
    paintPanelsInTestColour();
    const QRgb panel = PanelTestColour.rgb();
    click(remove);
    // Rows 0..47: row 48 lies under the name label.
    QRect box(onClient(image, QPoint(0, 0)), QSize(49, 48));
    // All 2352 pixels must be plain panel: nothing of the picture remains, nor does a frame or
    // placeholder appear.
    QCOMPARE(countPixels(clientImage(), box, panel), 49 * 48);

    // Banned while removed: the letters alone on the panel.
    click(ban);
    QImage drawn = clientImage();
    const QRgb text = control(mark)->palette().color(QPalette::WindowText).rgb();
    QVERIFY(countPixels(drawn, box, text) > 20);
    int other = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // A mix of the magenta panel and a text colour with no more green than red can never
            // have more green than red. A pixel that does must come from something else, such as
            // the picture.
            const QRgb pixel = drawn.pixel(x, y);
            // Letters are drawn smoothed: only mixes of text and panel colour.
            if (pixel != panel && qGreen(pixel) > qRed(pixel))
                ++other;
        }
    }
    QCOMPARE(other, 0);
}

void TestLanWindow::menu()
{
    auto *bar = control<QMenuBar>(QStringLiteral("MainMenu1"));
    QVERIFY(bar);
    // The actions of the bar are in display order, so the indexes below also check that "Gra"
    // stands left of "Informacje".
    const QList<QAction *> top = bar->actions();
    QCOMPARE(top.size(), 2);
    QCOMPARE(top[0]->menu(), control<QMenu>(QStringLiteral("Gra1")));
    QCOMPARE(top[1]->menu(), control<QMenu>(QStringLiteral("Informacje1")));
    // Access keys given by the automatic rule.
    QCOMPARE(top[0]->text(), QStringLiteral("&Gra"));
    QCOMPARE(top[1]->text(), QStringLiteral("&Informacje"));
    // One entry per menu, as each menu holds a single command. The letters after & are the keys
    // that altGThenWClosesWindow() and aboutBox() press.
    const struct {
        const char *menu;
        const char *action;
        const char *text;
    } entries[] = {{"Gra1", "Wyjscie1", "&Wyjscie"}, {"Informacje1", "OZa1", "&O Zarn"}};
    for (const auto &entry : entries) {
        const QList<QAction *> actions = control<QMenu>(QLatin1String(entry.menu))->actions();
        QCOMPARE(actions.size(), 1);
        QAction *action = actions.first();
        QCOMPARE(action->objectName(), QLatin1String(entry.action));
        QCOMPARE(action->text(), QString::fromLatin1(entry.text));
        // Access keys work only through the open menu; no shortcut may trigger a command from
        // outside it.
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->icon().isNull());
        QVERIFY(!action->isCheckable());
        QVERIFY(!action->isSeparator());
    }
}

void TestLanWindow::altGThenWClosesWindow()
{
    QVERIFY(showLanWindow());
    click(QStringLiteral("Button1")); // a shown card stays shown
    QVERIFY(GameFixture::showAndActivate(Form2));
    // Opens the menu through the window, as the bar picks up Alt with the access key. The next key
    // goes to the popup instead, which has the keyboard while it is open.
    QTest::keyClick(Form2, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), control<QMenu>(QStringLiteral("Gra1")));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_W);
    QTRY_VERIFY(!Form2->isVisible());
    // Closing hides the window and does not destroy it, so the global pointer stays set. The card
    // and the login window stay open, and the program goes on without asking anything.
    QVERIFY(Form2 != nullptr);
    QVERIFY(Form4->isVisible());
    QVERIFY(Zarn->isVisible());
    QVERIFY(!Application->Terminated());
    QVERIFY(m_game->boxes().shown.empty());
}

void TestLanWindow::aboutBox_data()
{
    // The names are matched in the script in aboutBox(), where anything that is not one of the
    // four keys or buttons falls through to closing the box.
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("Enter") << "Return";
    QTest::newRow("keypad Enter") << "Enter";
    QTest::newRow("Esc") << "Escape";
    QTest::newRow("OK") << "OK";
    QTest::newRow("close box") << "close";
}

void TestLanWindow::aboutBox()
{
    QFETCH(QString, closeBy);
    QVERIFY(showLanWindow());
    // A click on "Zaloguj" with the right name would show the login window's "OK".
    Zarn->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"))->setText(AdminLogin);
    // The login window has a Button1 of its own, so it is looked up in Zarn; control() would find
    // the one of the LAN window.
    auto *login = Zarn->findChild<QPushButton *>(QStringLiteral("Button1"));
    auto *loginOk = Zarn->findChild<QPushButton *>(QStringLiteral("OK"));
    QVERIFY(GameFixture::showAndActivate(Form2));

    // Filled in while the box is open and checked afterwards. A QVERIFY inside the script would
    // only leave the lambda, and the test would run on.
    struct {
        QWidget *modal = nullptr;
        bool okIsDefault = false;
        bool okIsEscape = false;
        bool loginClickTaken = false;
        bool banClickTaken = false;
        bool closed = false;
        bool closedByOk = false;
        int width = 0;
    } seen;
    // Runs while the message box is open and has to close it, since the code that opened the box
    // waits for that.
    m_game->boxes().script = [&](QMessageBox &box) {
        seen.modal = QApplication::activeModalWidget();
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        seen.okIsDefault = ok && box.defaultButton() == ok;
        seen.okIsEscape = ok && box.escapeButton() == ok;
        seen.width = box.frameGeometry().width();
        // The player's clicks on the other windows go nowhere while it is open.
        windowSystemClick(login);
        // "OK" on the login window is hidden until a login succeeds, so its flag shows whether the
        // blocked click got through. Label7 plays the same part for the "Zbanuj" button.
        seen.loginClickTaken = !loginOk->isHidden();
        windowSystemClick(control(QStringLiteral("Zbanuj")));
        seen.banClickTaken = !control(QStringLiteral("Label7"))->isHidden();

        if (closeBy == QLatin1String("Return"))
            QTest::keyClick(&box, Qt::Key_Return);
        else if (closeBy == QLatin1String("Enter"))
            QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
        else if (closeBy == QLatin1String("Escape"))
            QTest::keyClick(&box, Qt::Key_Escape);
        else if (closeBy == QLatin1String("OK"))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box.close();
        seen.closed = !box.isVisible();
        // Holds for Esc and the close box as well: with "OK" as the escape button, QMessageBox
        // reports it as the button clicked.
        seen.closedByOk = box.clickedButton() == ok;
    };

    // "Informacje" > "O Zarn" by its access keys.
    QTest::keyClick(Form2, Qt::Key_I, Qt::AltModifier);
    // The popup opens through the event loop, so wait for it before sending the next key to it.
    QTRY_COMPARE(QApplication::activePopupWidget(), control<QMenu>(QStringLiteral("Informacje1")));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);

    // No waiting here: the key press that opened the box returns only after the script has closed
    // it. Exactly one box may have appeared.
    QCOMPARE(m_game->boxes().shown.size(), std::size_t(1));
    const ScriptedMessageBoxes::Record &record = m_game->boxes().shown.front();
    QCOMPARE(record.caption, Application->Title());
    QCOMPARE(record.text, AboutText);
    QCOMPARE(record.icon, QMessageBox::NoIcon);
    QCOMPARE(record.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(record.modal);
    QVERIFY(seen.modal != nullptr);
    QVERIFY(seen.okIsDefault);
    QVERIFY(seen.okIsEscape);
    QVERIFY(seen.closed);
    QVERIFY(seen.closedByOk);
    QVERIFY(!seen.loginClickTaken);
    QVERIFY(!seen.banClickTaken);
    // Measured with the frame while the box was open. It guards against a short text being shown
    // in a needlessly wide box.
    QVERIFY(seen.width <= QGuiApplication::primaryScreen()->geometry().width() / 2);
    verifyStandardBoxPlacement(record);

    // Afterwards the LAN window is active again and nothing else changed;
    // the same clicks now do reach their windows.
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
    // The blocked clicks must not arrive late, once the box is gone.
    QVERIFY(loginOk->isHidden());
    QVERIFY(control(QStringLiteral("Label7"))->isHidden());
    // The counter-check: the same click now works, so earlier it was modality that stopped it and
    // not a wrong position.
    windowSystemClick(control(QStringLiteral("Zbanuj")));
    QVERIFY(control(QStringLiteral("Label7"))->isVisible());
    windowSystemClick(login);
    QVERIFY(!loginOk->isHidden());
}

void TestLanWindow::treeItems()
{
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    QCOMPARE(view->topLevelItemCount(), 3);
    const QStringList texts = {"-- Kino --", "Komputer 1", "Komputer 2"};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem *item = view->topLevelItem(i);
        QCOMPARE(item->text(0), texts[i]);
        QCOMPARE(item->childCount(), 0);
        QVERIFY(item->icon(0).isNull());
        QVERIFY(item->flags() & Qt::ItemIsEditable);
        // An invalid check state means that the item has no check box; Qt::Unchecked would draw an
        // empty one.
        QVERIFY(!item->data(0, Qt::CheckStateRole).isValid());
    }
    QCOMPARE(view->columnCount(), 1);
    QVERIFY(view->isHeaderHidden());
    QCOMPARE(view->indentation(), 19);
    QVERIFY(view->rootIsDecorated());
    QCOMPARE(view->frameShadow(), QFrame::Sunken);
    QCOMPARE(view->viewport()->backgroundRole(), QPalette::Base);
    QCOMPARE(view->font(), windowFont());
    // Nothing is selected, even once the tree has the focus.
    QTRY_COMPARE(focusedControl(), QStringLiteral("TreeView1"));
    // Qt may make an item current when the tree gets the focus, but that must not select it.
    QVERIFY(view->selectedItems().isEmpty());
}

void TestLanWindow::treeEdit_data()
{
    QTest::addColumn<QString>("startBy");
    // The editor starts with the old text. The test selects it all first, so what is typed
    // replaces it and is not added to it.
    QTest::addColumn<QString>("typed"); // replaces the whole text; empty: the text is erased
    QTest::addColumn<QString>("finishBy");
    QTest::addColumn<QString>("result");
    QTest::newRow("F2, accepted by Enter") << "F2"
                                           << "Serwer"
                                           << "Return"
                                           << "Serwer";
    QTest::newRow("F2, accepted by leaving") << "F2"
                                             << "Serwer"
                                             << "leave"
                                             << "Serwer";
    QTest::newRow("F2, empty text accepted") << "F2"
                                             << ""
                                             << "Return"
                                             << "";
    QTest::newRow("F2, cancelled by Esc") << "F2"
                                          << "Serwer"
                                          << "Escape"
                                          << "Komputer 1";
    QTest::newRow("click on the selected item, accepted") << "click"
                                                          << "Komputer 3"
                                                          << "Return"
                                                          << "Komputer 3";
    QTest::newRow("F2, text wider than the tree") << "F2"
                                                  << "Komputer z bardzo dluga nazwa"
                                                  << "Return"
                                                  << "Komputer z bardzo dluga nazwa";
}

void TestLanWindow::treeEdit()
{
    QFETCH(QString, startBy);
    QFETCH(QString, typed);
    QFETCH(QString, finishBy);
    QFETCH(QString, result);
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    QTreeWidgetItem *item = view->topLevelItem(1);
    const QPoint itemCentre = view->visualItemRect(item).center();
    // The first click only selects the item. Whether it comes from F2 or another click, the edit
    // needs this selection to start from.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre);
    QCOMPARE(view->selectedItems(), QList<QTreeWidgetItem *>{item});
    // Taken after the selecting click, with only the second item's text changed. For the cancelled
    // edit the result equals the old text, so nothing may differ at all.
    QMap<QString, QVariant> expected = snapshot();
    expected[QStringLiteral("item1")] = result;

    if (startBy == QLatin1String("F2")) {
        QTest::keyClick(view, Qt::Key_F2);
    } else {
        // A second, slow click on the selected item starts the edit.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre);
    }
    // The tree deletes its editor when the edit ends.
    QPointer<QLineEdit> editor;
    // Looks for the editor again at each try, because after a click it may open with a delay. The
    // QPointer turns null by itself when the tree deletes the editor, which the wait further down
    // relies on.
    QTRY_VERIFY((editor = view->findChild<QLineEdit *>()) && editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("Komputer 1"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // keyClicks() with an empty string would send nothing and leave the old text in place, so
    // erasing needs a key of its own.
    if (typed.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, typed);

    if (finishBy == QLatin1String("Return"))
        QTest::keyClick(editor, Qt::Key_Return);
    else if (finishBy == QLatin1String("Escape"))
        QTest::keyClick(editor, Qt::Key_Escape);
    else
        picker()->setFocus(Qt::MouseFocusReason);
    // The editor goes once the edit ends.
    QTRY_VERIFY(editor.isNull());
    // Only the tree changed: the label, the buttons and the cards did not.
    QCOMPARE(snapshot(), expected);
    // An item wider than the tree gives it a horizontal scroll bar, and only then.
    const bool wider =
        view->visualItemRect(item).left() + view->fontMetrics().horizontalAdvance(result) > view->viewport()->width();
    // The space needed runs from the item's left edge, indentation included, to the end of its
    // text. Most results fit; the long name is there to make the bar appear.
    QTRY_COMPARE(view->horizontalScrollBar()->isVisible(), wider);
}

void TestLanWindow::treeSelectionOnlyWithFocus()
{
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    QTreeWidgetItem *item = view->topLevelItem(2);
    const QRect itemRect = view->visualItemRect(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, itemRect.center());
    QCOMPARE(view->selectedItems(), QList<QTreeWidgetItem *>{item});
    QTRY_VERIFY(view->hasFocus());
    // The style may shade the selection a little: count what lies near
    // either highlight colour.
    const QColor colours[] = {view->palette().color(QPalette::Active, QPalette::Highlight),
                              view->palette().color(QPalette::Inactive, QPalette::Highlight)};
    // The last highlighted column of the latest drawing, set by the lambda below as a second
    // result next to the count.
    int rightmost = -1;
    // Draws the tree anew at each call, so it can be polled with QTRY_VERIFY until a change of
    // focus has taken effect.
    auto highlighted = [&]() {
        const QImage drawn = view->viewport()->grab().toImage();
        int count = 0;
        rightmost = -1;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                for (const QColor &colour : colours) {
                    // Up to 16 steps off in each channel still counts as highlight; that covers
                    // light shading but not the plain background.
                    if (qAbs(pixel.red() - colour.red()) <= 16 && qAbs(pixel.green() - colour.green()) <= 16 &&
                        qAbs(pixel.blue() - colour.blue()) <= 16) {
                        ++count;
                        rightmost = std::max(rightmost, x);
                        // Without this a pixel near both highlight colours would be counted twice.
                        break;
                    }
                }
            }
        }
        return count;
    };
    QTRY_VERIFY(highlighted() > 100);
    // Behind the item's text only, not to the tree's right edge.
    const int textEnd = itemRect.left() + view->fontMetrics().horizontalAdvance(item->text(0)) +
                        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    // The margin on both sides of the text is taken from the style, so the limit holds for styles
    // with different focus frames.
    QVERIFY2(rightmost <= textEnd,
             qPrintable(QStringLiteral("selection to x %1, text to %2").arg(rightmost).arg(textEnd)));

    // Another control has the focus: the item stays selected but is drawn plain.
    picker()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!view->hasFocus());
    QCOMPARE(view->selectedItems(), QList<QTreeWidgetItem *>{item});
    // Zero, not merely fewer: an inactive highlight in grey would fail too, because the inactive
    // colour is searched for as well.
    QCOMPARE(highlighted(), 0);

    // The same while the whole window is inactive.
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(highlighted() > 100);
    // Activating another window takes the focus from this one, although the tree remains the focus
    // widget within it.
    QVERIFY(GameFixture::showAndActivate(Zarn));
    QCOMPARE(highlighted(), 0);

    // Back with the focus, the selection shows again.
    QVERIFY(GameFixture::showAndActivate(Form2));
    // The test does not set the focus here; the window itself has to give it back to the tree.
    QTRY_VERIFY(view->hasFocus());
    QTRY_VERIFY(highlighted() > 100);
}

void TestLanWindow::treeTooltip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooltip");
    QTest::newRow("fits") << "Komputer 2" << false;
    QTest::newRow("cut off by the width") << "Komputer 2 w pracowni numer siedem" << true;
}

void TestLanWindow::treeTooltip()
{
    QFETCH(QString, text);
    QFETCH(bool, tooltip);
    QVERIFY(showLanWindow());
    // A tooltip of the row before may take a moment to vanish, and it would be mistaken for this
    // row's.
    QTRY_VERIFY(!QToolTip::isVisible());
    TTreeView *view = tree();
    QTreeWidgetItem *item = view->topLevelItem(2);
    item->setText(0, text);
    // Asked for after setText(), as the new text can change the item's rectangle.
    const QPoint at = view->visualItemRect(item).center();
    // Sent directly, so the test need not rest the mouse and wait for the tooltip delay. The tree
    // decides from the position alone.
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    if (tooltip) {
        QTRY_VERIFY(QToolTip::isVisible());
        // The tooltip holds the whole text, including the part that the width cuts off.
        QCOMPARE(QToolTip::text(), text);
    } else {
        QVERIFY(!QToolTip::isVisible());
    }
    // Texts are clipped, never shortened with an ellipsis.
    QCOMPARE(view->textElideMode(), Qt::ElideNone);
    QToolTip::hideText();
}

void TestLanWindow::treeLinesJoinItems()
{
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    const QImage drawn = view->viewport()->grab().toImage();
    const QRgb line = view->palette().color(QPalette::Dark).rgb();
    const QRect first = view->visualItemRect(view->topLevelItem(0));
    const QRect last = view->visualItemRect(view->topLevelItem(2));
    // The middle of the root column. If the items start at 19, this is 19 - 19 + 9 = 9, as half of
    // the indentation of 19 is rounded down.
    const int x = first.left() - view->indentation() + view->indentation() / 2;
    auto dotsIn = [&](const QRect &area) { return countPixels(drawn, area, line); };

    // A dotted line runs down the root column from the first item's middle
    // to the last item's middle, and nowhere above or below.
    const QRect joining(QPoint(x, first.center().y()), QPoint(x, last.center().y()));
    // Every second pixel is a dot, so about half of the height must match. The 1 taken off allows
    // for either end falling on a gap: a height of 33 needs 15 dots.
    QVERIFY(dotsIn(joining) >= joining.height() / 2 - 1);
    // Ends one pixel above the line's first possible dot, since both corners given to QRect belong
    // to it.
    QCOMPARE(dotsIn(QRect(QPoint(x, 0), QPoint(x, first.center().y() - 1))), 0);
    QCOMPARE(dotsIn(QRect(QPoint(x, last.center().y() + 1), QPoint(x, drawn.height() - 1))), 0);
    // And across to each item.
    for (int i = 0; i < 3; ++i) {
        const int y = view->visualItemRect(view->topLevelItem(i)).center().y();
        // From right of the vertical line to just before the item there are about nine pixels, so
        // a dotted line leaves four or five dots. Three are enough to show it is there.
        QVERIFY(dotsIn(QRect(QPoint(x + 1, y), QPoint(first.left() - 1, y))) >= 3);
    }
}

void TestLanWindow::datePicker()
{
    QVERIFY(showLanWindow());
    TDateTimePicker *date = picker();
    QCOMPARE(date->dateTime(), StartValue);
    // Compared with the system's own format, not a fixed one, so the test holds under any regional
    // setting.
    QCOMPARE(date->displayFormat(), QLocale::system().dateFormat(QLocale::ShortFormat));
    QCOMPARE(date->text(), QLocale::system().toString(QDate(2008, 6, 14), QLocale::ShortFormat));
    QVERIFY(date->calendarPopup());
    // No hour, minute or second is shown, although the value carries a time.
    QCOMPARE(date->displayedSections() & QDateTimeEdit::TimeSections_Mask, QDateTimeEdit::NoSection);

    // A stored value that is no date leaves the value as it was.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a date")));
    // The warning is announced beforehand: ignoreMessage() keeps it out of the log and fails the
    // test if it never comes.
    date->setStoredDateTime(QStringLiteral("14 czerwca"));
    QCOMPARE(date->dateTime(), StartValue);
}

void TestLanWindow::datePickerKeyboard()
{
    QVERIFY(showLanWindow());
    TDateTimePicker *date = picker();
    date->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(date->hasFocus());

    // Free text goes nowhere.
    const QString before = date->text();
    QTest::keyClicks(date, QStringLiteral("abc"));
    QCOMPARE(date->text(), before);
    QCOMPARE(date->dateTime(), StartValue);

    // The parts are edited from the keyboard.
    QTest::keyClick(date, Qt::Key_Up);
    // Which part of the date changes depends on the order in the regional format, so the test asks
    // only for some change.
    QVERIFY(date->date() != StartValue.date());
    QCOMPARE(focusedControl(), QStringLiteral("DateTimePicker1"));

    // F4 or Alt+Down opens the calendar; Enter takes its date and closes it.
    for (const QKeyCombination &key : {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
        // The picked date is not reset between the two keys. Each pass therefore measures from the
        // date it finds.
        const QDate shown = date->date();
        QTest::keyClick(date, key.key(), key.keyboardModifiers());
        QCalendarWidget *calendar = date->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), shown);
        // The calendar hands its focus to an inner view, and keys have to go where the focus is.
        // The calendar itself is the fallback while nothing inside has it.
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        // Right moves the calendar by one day and Enter takes it, so the date must be exactly one
        // day on, across the end of a month too.
        QCOMPARE(date->date(), shown.addDays(1));
    }
    const QDate picked = date->date();
    // Picking a day may replace only the date; the stored time stays, milliseconds included.
    QCOMPARE(date->time(), StartValue.time());

    // Hiding and showing the window keep the picked date.
    Form2->Close();
    QVERIFY(!Form2->isVisible());
    QVERIFY(showLanWindow());
    // The same picker object is asked again after the window was hidden, so both the object and
    // its value have to survive.
    QCOMPARE(date->date(), picked);
}

void TestLanWindow::focusAndTabCycle()
{
    QVERIFY(showLanWindow());
    QTRY_COMPARE(focusedControl(), QStringLiteral("TreeView1"));
    // Starts at 1 because the tree already has the focus. The twelfth Tab gives 12 % 12 = 0, which
    // is the tree again and closes the circle.
    for (int i = 1; i <= TabCycle.size(); ++i) {
        // Sent to the widget that really has the focus, which may be an inner part of the control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl(), TabCycle[i % TabCycle.size()]);
    }
    // The forward round ended on the tree, index 0, so the first step back must land on Button9,
    // index 11, and the last on the tree.
    for (int i = TabCycle.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedControl(), TabCycle[i]);
    }
}

void TestLanWindow::arrowKeys_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // The arrows move among the ten buttons only: from the last they go round to Button1 and not
    // on to the tree, as Tab would.
    QTest::newRow("Right on the last wraps") << "Button9" << int(Qt::Key_Right) << "Button1";
    QTest::newRow("Down on the last wraps") << "Button9" << int(Qt::Key_Down) << "Button1";
    QTest::newRow("Left on the first wraps") << "Button1" << int(Qt::Key_Left) << "Button9";
    QTest::newRow("Up on the first wraps") << "Button1" << int(Qt::Key_Up) << "Button9";
    QTest::newRow("Right follows the numbering") << "Button1" << int(Qt::Key_Right) << "Button2";
    // Zbanuj comes after Button6, so the order is not simply that of the numbers in the names.
    QTest::newRow("Down follows the numbering") << "Button6" << int(Qt::Key_Down) << "Zbanuj";
    QTest::newRow("Up goes back") << "Zbanuj" << int(Qt::Key_Up) << "Button6";
    QTest::newRow("Left goes back") << "Button4" << int(Qt::Key_Left) << "Button3";
}

void TestLanWindow::arrowKeys()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QVERIFY(showLanWindow());
    control(from)->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusedControl(), from);
    const QMap<QString, QVariant> before = snapshot();
    QTest::keyClick(control(from), Qt::Key(key));
    QCOMPARE(focusedControl(), to);
    // Moving the focus must not press a button; a press would change a visibility flag or show a
    // card.
    QCOMPARE(snapshot(), before);
}

void TestLanWindow::treeAndPickerKeepTheirArrows()
{
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    QTRY_COMPARE(focusedControl(), QStringLiteral("TreeView1"));
    // Pressed twice, so that the current item ends below the first even if the first press only
    // makes the first item current.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(focusedControl(), QStringLiteral("TreeView1"));
    QVERIFY(view->currentItem() != nullptr);
    QVERIFY(view->currentItem() != view->topLevelItem(0));

    picker()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picker(), Qt::Key_Down);
    QTest::keyClick(picker(), Qt::Key_Right);
    QCOMPARE(focusedControl(), QStringLiteral("DateTimePicker1"));
    // Down has to lower a part of the date and Right to stay within the field, instead of either
    // moving on to another control.
    QVERIFY(picker()->date() != StartValue.date());
}

void TestLanWindow::focusComesBackOnReactivation()
{
    QVERIFY(showLanWindow());
    // Not the control focused at first, so that giving the focus to the default one would be
    // noticed.
    control(QStringLiteral("Button5"))->setFocus(Qt::TabFocusReason);
    QVERIFY(GameFixture::showAndActivate(Zarn));
    QVERIFY(GameFixture::showAndActivate(Form2));
    QTRY_COMPARE(focusedControl(), QStringLiteral("Button5"));
}

void TestLanWindow::hideAndShowKeepEverything_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Gra > Wyjscie") << true;
    QTest::newRow("close box") << false;
}

void TestLanWindow::hideAndShowKeepEverything()
{
    QFETCH(bool, byMenu);
    QVERIFY(showLanWindow());
    // One change of each kind that could be lost: a removed picture, a ban mark, an open card, an
    // item's text, the date and the window's geometry.
    click(QStringLiteral("Button4"));
    click(QStringLiteral("Zbanuj"));
    click(QStringLiteral("Button2"));
    QVERIFY(Form3->isVisible());
    tree()->topLevelItem(1)->setText(0, QStringLiteral("Serwer"));
    picker()->setDate(QDate(2011, 2, 3));
    // Button2 brought its card to the front, so the LAN window is activated again before it is
    // resized and closed.
    QVERIFY(GameFixture::showAndActivate(Form2));
    Form2->setGeometry(QRect(300, 150, 400, 300));
    // Read back instead of using the values asked for, since the window may adjust them.
    const QRect geometry = Form2->geometry();
    const QMap<QString, QVariant> before = snapshot();

    if (byMenu)
        control<QAction>(QStringLiteral("Wyjscie1"))->trigger();
    else
        Form2->close();
    // Both ways of leaving end the same: the LAN window is hidden while the card, the login window
    // and the program stay.
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form3->isVisible());
    QVERIFY(Zarn->isVisible());
    QVERIFY(!Application->Terminated());

    // "OK" on the login window brings the same window back as it was.
    TForm2 *const same = Form2;
    GameFixture::showAndActivate(Zarn);
    GameFixture::logIn(AdminLogin);
    QTest::mouseClick(Zarn->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
    // An equal pointer rules out a new window that was merely filled with the old values.
    QCOMPARE(Form2, same);
    QCOMPARE(Form2->geometry(), geometry);
    // Covers the captions, flags, items, the date and which windows are open; the geometry is not
    // in the snapshot and is compared on its own above.
    QCOMPARE(snapshot(), before);
}

ZARN_TEST_MAIN(TestLanWindow)
#include "tst_lanwindow.moc"
