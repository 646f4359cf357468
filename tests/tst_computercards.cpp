// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two computer cards: their layouts, portraits, showing and closing,
// and the keyboard on their one button.

#include "ControlTable.h"
#include "GameFixture.h"
#include "LayoutFonts.h"
#include "ShowCommand.h"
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

// Drives the Form3 and Form4 windows through Qt Test and checks what they look like and how they
// show, hide and pass on focus and activation. Data rows name a card, and each test turns that
// name into the window through the helpers here, then reaches the client area and the button by
// object name. Most tests activate the card first, act on it, then compare visibility, active
// window or geometry. The windows and Application are globals, so the order in which a test shows
// windows decides which one becomes active after a close.
TForm *card(const QString &name)
{
    return GameFixture::windowByName(name);
}

// Expects one of the two card names; anything other than "Form3" gives "Form3".
QString otherCard(const QString &name)
{
    return name == QLatin1String("Form3") ? QStringLiteral("Form4") : QStringLiteral("Form3");
}

// The parent of the card's controls, so layout positions are relative to it and not to the form.
// Gives null when no child has that name, and callers use the result unchecked.
QWidget *clientOf(const TForm *form)
{
    return form->findChild<QWidget *>(QStringLiteral("client"));
}

// findChild searches the whole tree, so the button is found although it sits inside the client
// widget.
QPushButton *okOf(const TForm *form)
{
    return form->findChild<QPushButton *>(QStringLiteral("Button1"));
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot with the _data suffix to
// supply the rows for the slot of the same name.
class TestComputerCards : public GameTest {
    Q_OBJECT
private slots:
    void init();

    void controls_data();
    void controls();
    void controlSet_data();
    void controlSet();
    void window_data();
    void window();
    void portrait_data();
    void portrait();

    void showWhileShownKeepsOneCard_data();
    void showWhileShownKeepsOneCard();
    void shownAgainWhereLeft_data();
    void shownAgainWhereLeft();
    void closeRoutes_data();
    void closeRoutes();
    void closingAHiddenCardChangesNothing_data();
    void closingAHiddenCardChangesNothing();
    void bothCardsEachOkHidesItsOwn_data();
    void bothCardsEachOkHidesItsOwn();
    void cardOutlivesHiddenLanWindow_data();
    void cardOutlivesHiddenLanWindow();

    void keys_data();
    void keys();
};

// Qt Test finds init by name and runs it before each data row. This one takes the place of the
// base class's, which therefore has to be called explicitly.
void TestComputerCards::init()
{
    GameTest::init();
    // Checked after the base set-up. A failure here makes Qt Test skip the test body, so the tests
    // can use both pointers without checking them again.
    QVERIFY(Form3 && Form4);
}

void TestComputerCards::controls_data()
{
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<int>("row");
    // The two layouts in creation order (tests/layout/Form3.tsv, Form4.tsv).
    for (const char *cardName : {"Form3", "Form4"}) {
        const ControlTable &table = controlTable(QLatin1String(cardName));
        // The index is an int because Qt Test requires a streamed value to have its column's exact
        // type; controls() uses it to look up the same table entry.
        for (int row = 0; row < int(table.size()); ++row)
            QTest::addRow("%s %s", cardName, qPrintable(table[row].name)) << QString::fromLatin1(cardName) << row;
    }
}

void TestComputerCards::controls()
{
    QFETCH(QString, cardName);
    QFETCH(int, row);
    TForm *form = card(cardName);
    const ControlRow &control = controlTable(cardName)[row];
    QVERIFY(GameFixture::showAndActivate(form)); // labels size themselves when first shown
    verifyControl(form, control);
    // A failed check inside verifyControl returns from that helper alone, so the test has to stop
    // itself before it uses the widget.
    if (QTest::currentTestFailed())
        return;
    // OK is the only control that takes the focus.
    const auto *widget = form->findChild<QWidget *>(control.name);
    // A negative tabOrder stands for a control without focus: 0 requires some focus policy, -1
    // requires NoFocus.
    QCOMPARE(widget->focusPolicy() != Qt::NoFocus, control.tabOrder >= 0);
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        QCOMPARE(label->palette().color(label->foregroundRole()), form->palette().color(QPalette::WindowText));
}

// The numbers run against the form names: Form3 is the computer 2 card, Form4 the computer 1 card.
void TestComputerCards::controlSet_data()
{
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<QStringList>("creationOrder");
    // The layout tables list the controls in creation order.
    QTest::newRow("computer 2 card") << "Form3" << controlNames(controlTable(QStringLiteral("Form3")));
    QTest::newRow("computer 1 card") << "Form4" << controlNames(controlTable(QStringLiteral("Form4")));
}

void TestComputerCards::controlSet()
{
    QFETCH(QString, cardName);
    QFETCH(QStringList, creationOrder);
    TForm *form = card(cardName);

    // Exactly these controls, back to front.
    QStringList names;
    // Direct children alone, so widgets nested inside a control stay out of the list. Qt keeps
    // siblings in stacking order, and a raise() or lower() would reorder them and fail the
    // comparison.
    for (const QWidget *child : clientOf(form)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        names.append(child->objectName());
    QCOMPARE(names, creationOrder);

    // "OK" is the one control of the card that can take the focus.
    QList<QWidget *> focusable;
    // Searches all levels this time, so the client widget and anything nested in a control count
    // too.
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        // TabFocus is one bit of the policy: StrongFocus (11) contains it and passes the mask,
        // ClickFocus (2) does not.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled())
            focusable.append(widget);
    }
    QCOMPARE(focusable, QList<QWidget *>{okOf(form)});
}

void TestComputerCards::window_data()
{
    QTest::addColumn<QString>("cardName");
    QTest::newRow("computer 2 card") << "Form3";
    QTest::newRow("computer 1 card") << "Form4";
}

void TestComputerCards::window()
{
    QFETCH(QString, cardName);
    TForm *form = card(cardName);
    // (Its caption and outer frame: tst_windowoperations, storedOuterFrames.)

    QVERIFY(!form->isVisible());
    QCOMPARE(form->font(), windowFont());
    // menuWidget() just reports what exists; menuBar() would create a menu bar by being asked.
    QVERIFY(!form->menuWidget());
    // A top-level window of its own, owned by no other window, modeless.
    QVERIFY(form->isWindow());
    QCOMPARE(form->parentWidget(), nullptr);
    QCOMPARE(form->windowType(), Qt::Window);
    QCOMPARE(form->windowModality(), Qt::NonModal);

    QVERIFY(GameFixture::showAndActivate(form));
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    QVERIFY(Zarn->isVisible());
}

void TestComputerCards::portrait_data()
{
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("pictureSize");
    // The whole portrait with 3 columns and 1 row of window colour around it.
    QTest::newRow("computer 2 card") << "Form3"
                                     << ":/pictures/portrait-marta.bmp" << QSize(78, 96);
    // The portrait less its 2 right-most columns and 2 bottom rows.
    QTest::newRow("computer 1 card") << "Form4"
                                     << ":/pictures/portrait-sandoru.bmp" << QSize(107, 115);
}

// Grabs the shown card and compares it pixel by pixel with the picture file, over the image's box
// from the layout table.
void TestComputerCards::portrait()
{
    QFETCH(QString, cardName);
    QFETCH(QString, picture);
    QFETCH(QSize, pictureSize);
    const QRect box = controlRow(cardName, QStringLiteral("Image1")).geometry;
    TForm *form = card(cardName);
    auto *image = form->findChild<TImage *>(QStringLiteral("Image1"));
    QVERIFY(image);
    QCOMPARE(image->picture(), picture);
    // The picture is decoded when its card is first shown.
    QVERIFY(GameFixture::showAndActivate(form));
    QCOMPARE(image->pixmap().size(), pictureSize);
    // Loading the picture must not have put an entry in the game's list of shown boxes.
    QVERIFY(m_game->boxes().shown.empty());

    const QImage source = QImage(picture).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(source.size(), pictureSize);

    // Both images are brought to RGB32 so their pixels compare directly. Indexing the shot with
    // window coordinates relies on a device pixel ratio of 1.
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The table's box is relative to the client widget but the shot covers the whole form, so the
    // corner is mapped before use.
    const QPoint origin = clientOf(form)->mapTo(form, box.topLeft());
    QCOMPARE(image->mapTo(form, QPoint(0, 0)), origin);
    const QRgb windowColour = clientOf(form)->palette().color(QPalette::Window).rgb();

    // The box and one more column and row: the picture from the box's
    // top-left pixel, the window colour wherever the picture does not reach
    // and nothing of it outside the box.
    int wrong = 0;
    QString first;
    // The bounds are inclusive on purpose: for a box of height h, y = h is the first row below it,
    // where a picture drawn too far would show.
    for (int y = 0; y <= box.height(); ++y) {
        for (int x = 0; x <= box.width(); ++x) {
            const bool inBox = x < box.width() && y < box.height();
            // Both limits matter. With Form3's picture, 78 wide, x = 77 is its last column and x =
            // 78 already expects the window colour; a picture larger than the box is cut at the
            // box.
            const bool onPicture = inBox && x < source.width() && y < source.height();
            const QRgb expected = onPicture ? source.pixel(x, y) : windowColour;
            const QRgb seen = shot.pixel(origin + QPoint(x, y));
            // Rebuilding both values with qRgb gives them the same alpha, so just the colour
            // decides.
            if (qRgb(qRed(seen), qGreen(seen), qBlue(seen)) !=
                qRgb(qRed(expected), qGreen(expected), qBlue(expected))) {
                // Counts all mismatches but describes the first, which keeps one failure message
                // instead of thousands.
                if (!wrong)
                    first = QStringLiteral("at %1,%2 of the box: %3, expected %4")
                                .arg(x)
                                .arg(y)
                                .arg(seen, 6, 16, QLatin1Char('0'))
                                .arg(expected, 6, 16, QLatin1Char('0'));
                ++wrong;
            }
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 wrong pixels, first %2").arg(wrong).arg(first)));
}

void TestComputerCards::showWhileShownKeepsOneCard_data()
{
    GameFixture::addWindowRows("cardName", GameFixture::Windows::Cards);
}

void TestComputerCards::showWhileShownKeepsOneCard()
{
    QFETCH(QString, cardName);
    TForm *form = card(cardName);
    TForm *other = card(otherCard(cardName));
    // Becomes null if the form is destroyed, which tells a surviving card from one deleted and
    // made anew.
    const QPointer<TForm> guard(form);

    QVERIFY(GameFixture::showAndActivate(form));
    const QRect frame = form->frameGeometry();
    // Activating the other card last takes activation away from this one, so the Show() below has
    // something to bring back.
    QVERIFY(GameFixture::showAndActivate(other));

    form->Show();
    QTRY_COMPARE(QApplication::activeWindow(), form);
    QVERIFY(guard);
    QCOMPARE(card(cardName), form);
    QVERIFY(form->isVisible());
    QVERIFY(other->isVisible());
    QCOMPARE(form->frameGeometry(), frame);
    int cardsOfThisClass = 0;
    // topLevelWidgets() includes hidden windows, so a second, unseen instance of the class would
    // be counted as well.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->metaObject() == form->metaObject())
            ++cardsOfThisClass;
    }
    QCOMPARE(cardsOfThisClass, 1);
}

void TestComputerCards::shownAgainWhereLeft_data()
{
    GameFixture::addWindowRows("cardName", GameFixture::Windows::Cards);
}

void TestComputerCards::shownAgainWhereLeft()
{
    QFETCH(QString, cardName);
    TForm *form = card(cardName);

    QVERIFY(GameFixture::showAndActivate(form));
    // The player moves the card and makes it larger.
    const QRect moved(60, 40, form->width() + 40, form->height() + 30);
    form->setGeometry(moved);
    // Polled because the window system may apply a new geometry later than the call.
    QTRY_COMPARE(form->geometry(), moved);
    // The title label has a different name on each card.
    const QLabel *titleLabel = clientOf(form)->findChild<QLabel *>(
        cardName == QLatin1String("Form3") ? QStringLiteral("Label5") : QStringLiteral("Label1"));
    const QString title = titleLabel->text();

    QTest::mouseClick(okOf(form), Qt::LeftButton);
    QVERIFY(!form->isVisible());

    QVERIFY(GameFixture::showAndActivate(form));
    QCOMPARE(form->geometry(), moved);
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    QCOMPARE(titleLabel->text(), title);
    QTRY_COMPARE(QApplication::focusWidget(), okOf(form));
}

void TestComputerCards::closeRoutes_data()
{
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("computer 2 card, OK") << "Form3" << false;
    QTest::newRow("computer 2 card, close box") << "Form3" << true;
    QTest::newRow("computer 1 card, OK") << "Form4" << false;
    QTest::newRow("computer 1 card, close box") << "Form4" << true;
}

// Whichever route closes the card, it must hide and not be destroyed, the application must keep
// running, and the next showing must use the same frame.
void TestComputerCards::closeRoutes()
{
    QFETCH(QString, cardName);
    QFETCH(bool, closeBox);
    TForm *form = card(cardName);
    const QPointer<TForm> guard(form);

    // Shown before the card, so that Form2 and not the main window is next in line when the card
    // closes.
    QVERIFY(GameFixture::showAndActivate(Form2));
    QVERIFY(GameFixture::showAndActivate(form));
    const QRect frame = form->frameGeometry();
    if (closeBox) {
        // The close box, Alt+F4 and the system menu reach the window as the
        // window system's close request.
        form->windowHandle()->close();
    } else {
        QTest::mouseClick(okOf(form), Qt::LeftButton);
    }

    QVERIFY(!form->isVisible());
    QVERIFY(guard);
    QCOMPARE(card(cardName), form);
    QVERIFY(!Application->Terminated());
    QVERIFY(Zarn->isVisible());
    QVERIFY(Form2->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), Form2);

    QVERIFY(GameFixture::showAndActivate(form));
    QCOMPARE(form->frameGeometry(), frame);
}

void TestComputerCards::closingAHiddenCardChangesNothing_data()
{
    GameFixture::addWindowRows("cardName", GameFixture::Windows::Cards);
}

void TestComputerCards::closingAHiddenCardChangesNothing()
{
    QFETCH(QString, cardName);
    TForm *form = card(cardName);

    // click() works on a button that is not visible, so the button's handler runs while the card
    // is hidden.
    okOf(form)->click();
    form->Close();
    // Delivers anything the two calls may have queued before the state is checked.
    QCoreApplication::processEvents();
    QVERIFY(!form->isVisible());
    QVERIFY(!Application->Terminated());
    QCOMPARE(QApplication::activeWindow(), Zarn);
}

void TestComputerCards::bothCardsEachOkHidesItsOwn_data()
{
    GameFixture::addWindowRows("cardName", GameFixture::Windows::Cards); // the card closed first
}

void TestComputerCards::bothCardsEachOkHidesItsOwn()
{
    QFETCH(QString, cardName);
    TForm *first = card(cardName);
    TForm *second = card(otherCard(cardName));

    // The second card goes up first, leaving the first one active and the second directly behind
    // it.
    QVERIFY(GameFixture::showAndActivate(second));
    QVERIFY(GameFixture::showAndActivate(first));

    QTest::mouseClick(okOf(first), Qt::LeftButton);
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    // The card that was active goes; the next window in z-order takes over.
    QTRY_COMPARE(QApplication::activeWindow(), second);

    QTest::mouseClick(okOf(second), Qt::LeftButton);
    QVERIFY(!second->isVisible());
    QVERIFY(!first->isVisible());
    QVERIFY(Zarn->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), Zarn);
}

void TestComputerCards::cardOutlivesHiddenLanWindow_data()
{
    GameFixture::addWindowRows("cardName", GameFixture::Windows::Cards);
}

void TestComputerCards::cardOutlivesHiddenLanWindow()
{
    QFETCH(QString, cardName);
    TForm *form = card(cardName);

    QVERIFY(GameFixture::showAndActivate(Form2));
    QVERIFY(GameFixture::showAndActivate(form));
    const QRect frame = form->frameGeometry();
    // Form2 is activated again over the card. Closing it then has to hand activation, and the
    // focus on OK, back to a card that was already open.
    QVERIFY(GameFixture::showAndActivate(Form2));

    Form2->Close();
    QVERIFY(!Form2->isVisible());
    QVERIFY(form->isVisible());
    QCOMPARE(form->frameGeometry(), frame);
    QTRY_COMPARE(QApplication::activeWindow(), form);
    QTRY_COMPARE(QApplication::focusWidget(), okOf(form));

    QTest::mouseClick(okOf(form), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(Zarn->isVisible());
}

void TestComputerCards::keys_data()
{
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hides");
    for (const QString &name : {QStringLiteral("Form3"), QStringLiteral("Form4")}) {
        const QByteArray prefix = name.toLatin1();
        // Return, keypad Enter and Space press the focused button and hide the card; Esc is
        // expected to leave it open.
        QTest::newRow(prefix + " Return") << name << int(Qt::Key_Return) << true;
        QTest::newRow(prefix + " keypad Enter") << name << int(Qt::Key_Enter) << true;
        QTest::newRow(prefix + " Space") << name << int(Qt::Key_Space) << true;
        QTest::newRow(prefix + " Esc") << name << int(Qt::Key_Escape) << false;
    }
}

void TestComputerCards::keys()
{
    QFETCH(QString, cardName);
    QFETCH(int, key);
    QFETCH(bool, hides);
    TForm *form = card(cardName);

    QVERIFY(GameFixture::showAndActivate(form));
    // The key goes to whichever widget has the focus, so wait until that is OK.
    QTRY_COMPARE(QApplication::focusWidget(), okOf(form));

    // A real keypad Enter arrives with the keypad modifier, so the simulated one carries it too.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // Sent to the native window and not to the button, so the key takes Qt's normal route to the
    // focus widget.
    QTest::keyClick(form->windowHandle(), Qt::Key(key), modifiers);
    if (hides) {
        QTRY_VERIFY(!form->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Zarn);
    } else {
        // Nothing is expected to change, so there is no condition to poll for; pending events are
        // run to let a wrong hide show up.
        QCoreApplication::processEvents();
        QVERIFY(form->isVisible());
        QCOMPARE(QApplication::activeWindow(), form);
        QCOMPARE(QApplication::focusWidget(), okOf(form));
    }
}

ZARN_TEST_MAIN(TestComputerCards)

#include "tst_computercards.moc"
