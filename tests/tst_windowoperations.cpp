// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTable.h"
#include "GameFixture.h"

#include "ScreenPlacement.h"
#include "ShowCommand.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

#include <stdexcept>

// The window set and the window operations every window relies on.
class TestWindowOperations : public QObject {
    Q_OBJECT
private slots:
    // Runs after every data row, even one that failed, so the next test can build a fresh fixture.
    void cleanup();

    void windowSetAtStart();
    void storedOuterFrames_data();
    void storedOuterFrames();
    void showTwiceMakesNoSecondWindow();
    void showKeepsPositionSizeAndState();
    void closeHiddenWindowChangesNothing();
    void closeActiveSecondaryActivatesNext();
    void closeBoxHidesSecondaryWindow();
    void closeMainWindowEndsRun_data();
    void closeMainWindowEndsRun();
    void minimisingMainWindowMinimisesProgram();
    void minimisingSecondaryWindowAffectsItAlone();
    void showRestoresMinimisedWindow_data();
    void showRestoresMinimisedWindow();
    void startState_data();
    void startState();
    void errorInHandlerIsReported();
    void destroyedLastCreatedFirst();
    void smallerWindowScrolls_data();
    void smallerWindowScrolls();
    void unusedKeysDoNotScroll_data();
    void unusedKeysDoNotScroll();
    void placementOnAnotherScreen_data();
    void placementOnAnotherScreen();

private:
    // Each test builds its own fixture, because some need the program before any window is shown
    // (second argument false) and the rest start with the login window already visible and active.
    std::unique_ptr<GameFixture> m_game;
};

void TestWindowOperations::cleanup()
{
    m_game.reset();
}

void TestWindowOperations::windowSetAtStart()
{
    m_game = std::make_unique<GameFixture>(QStringLiteral("Riru"), false);
    // Creation order, which other tests build on: storedOuterFrames() indexes by it and
    // destroyedLastCreatedFirst() expects its reverse.
    const std::vector<TForm *> expected{Zarn, Form2, Form3, Form4};
    QCOMPARE(Application->Forms(), expected);
    QCOMPARE(Application->MainForm(), Zarn);
    for (TForm *form : expected) {
        QVERIFY(!form->isVisible());
        QVERIFY(form->isWindow());
        // Without a parent, no window is hidden, minimised or deleted by Qt along with another.
        // Such links between windows have to come from the program.
        QVERIFY(!form->parentWidget());
    }
    // Hidden windows cost no native window until they are first shown.
    for (TForm *form : expected)
        QVERIFY(!form->testAttribute(Qt::WA_WState_Created));
}

void TestWindowOperations::storedOuterFrames_data()
{
    // tests/layout/windows.tsv, in creation order.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("frame");
    // The row carries an index and not a form, since the data function runs before the test body
    // creates any window. The table must therefore list the windows in the order of
    // Application->Forms().
    for (int index = 0; index < int(windowTable().size()); ++index) {
        const WindowRow &row = windowTable()[index];
        QTest::newRow(qPrintable(row.instance)) << index << row.caption << row.frame;
    }
}

void TestWindowOperations::storedOuterFrames()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QRect, frame);
    m_game = std::make_unique<GameFixture>();
    // at() throws if the table has more rows than there are forms, where plain indexing would read
    // past the end.
    TForm *form = Application->Forms().at(std::size_t(index));
    QVERIFY(GameFixture::showAndActivate(form));
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->storedFrame(), frame);
    QCOMPARE(form->frameGeometry(), frame); // offscreen: no frame around the client
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!form->isModal());
}

void TestWindowOperations::showTwiceMakesNoSecondWindow()
{
    m_game = std::make_unique<GameFixture>();
    // topLevelWidgets() counts hidden windows too, so the first Show() of Form3 does not change
    // the number, while a second instance would.
    const int windowsBefore = QApplication::topLevelWidgets().size();
    Form3->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    // Activating the login window in between makes the next Form3->Show() bring forward a window
    // that is already visible but no longer active.
    Zarn->Show();
    QVERIFY(QTest::qWaitForWindowActive(Zarn));
    Form3->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    QVERIFY(Zarn->isVisible());
}

void TestWindowOperations::showKeepsPositionSizeAndState()
{
    m_game = std::make_unique<GameFixture>();
    QVERIFY(GameFixture::showAndActivate(Form4));
    Form4->move(40, 50);
    Form4->resize(200, 150);
    // Read back after the move and resize, so the later comparison is with what the window really
    // took on.
    const QRect moved = Form4->geometry();
    Form4->Close();
    QVERIFY(!Form4->isVisible());
    QVERIFY(GameFixture::showAndActivate(Form4));
    QCOMPARE(Form4->geometry(), moved);

    // The maximised state has to outlast Close() as well: Show() must not put the window back to
    // normal.
    Form4->showMaximized();
    Form4->Close();
    Form4->Show();
    QVERIFY(Form4->isMaximized());
}

void TestWindowOperations::closeHiddenWindowChangesNothing()
{
    m_game = std::make_unique<GameFixture>();
    // Form2 has not been shown in this test, so both calls meet a window that is already hidden.
    // Neither may move activation away from the login window or end the run.
    Form2->Close();
    Form2->Hide();
    QVERIFY(!Form2->isVisible());
    QVERIFY(Zarn->isVisible());
    QVERIFY(Zarn->isActiveWindow());
    QVERIFY(!Application->Terminated());
}

void TestWindowOperations::closeActiveSecondaryActivatesNext()
{
    m_game = std::make_unique<GameFixture>();
    // The windows are activated in the order 2, 4, 3, which is not their creation order. A
    // successor picked from the start of the creation order would be the login window or Form2,
    // not Form4.
    QVERIFY(GameFixture::showAndActivate(Form2));
    QVERIFY(GameFixture::showAndActivate(Form4));
    QVERIFY(GameFixture::showAndActivate(Form3));

    // Most recently active first: closing the computer 2 card gives the
    // computer 1 card, then the LAN window, then the login window.
    Form3->Close();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    Form4->Close();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form2->Close();
    QVERIFY(QTest::qWaitForWindowActive(Zarn));
    QVERIFY(!Form2->isVisible() && !Form3->isVisible() && !Form4->isVisible());
}

void TestWindowOperations::closeBoxHidesSecondaryWindow()
{
    m_game = std::make_unique<GameFixture>();
    QVERIFY(GameFixture::showAndActivate(Form2));
    // Form3 is activated last, so the close request below goes to a window that is open but not
    // active.
    QVERIFY(GameFixture::showAndActivate(Form3));
    // The close box and Alt+F4 arrive as a close request.
    QVERIFY(!Form2->close()); // refused as a Qt close: the window hides itself instead
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form3->isVisible());
    // Only the main window's closing ends the run.
    QVERIFY(!Application->Terminated());
}

void TestWindowOperations::closeMainWindowEndsRun_data()
{
    // True closes through the QWindow, the path a request from the window system takes; false
    // calls the widget's close() directly.
    QTest::addColumn<bool>("byWindowSystem");
    QTest::newRow("the close box (window system)") << true;
    QTest::newRow("the window's close()") << false;
}

// Closing the login window ends the run with exit code 0, whatever other
// windows are open.
void TestWindowOperations::closeMainWindowEndsRun()
{
    QFETCH(bool, byWindowSystem);
    // A run of the program: the loop starts with the login window alone.
    m_game = std::make_unique<GameFixture>(QStringLiteral("Riru"), false);
    // Noted inside the timer's function and checked after Run(), because a failing QVERIFY in the
    // lambda would return from the lambda alone and the run would go on.
    bool allShown = false;
    // A zero timer fires only once an event loop is running, so this code acts inside Run().
    // Capturing the local by reference is fine, as Run() does not return before the loop ends.
    QTimer::singleShot(0, [&allShown, byWindowSystem] {
        Form2->Show();
        Form3->Show();
        Form4->Show();
        allShown = Zarn->isVisible() && Form2->isVisible() && Form3->isVisible() && Form4->isVisible();
        if (byWindowSystem)
            Zarn->windowHandle()->close();
        else
            Zarn->close();
    });
    // Should closing the login window fail to end the loop, this ends it
    // with a code the check below rejects instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Code 99 differs from the expected 0, so a run that hangs for 60 seconds ends as a failed
    // comparison.
    connect(&watchdog, &QTimer::timeout, Application, [] { QCoreApplication::exit(99); });
    watchdog.start(60000);
    const int exitCode = Application->Run(NoShowCommand);
    watchdog.stop();
    QVERIFY(allShown);
    QCOMPARE(exitCode, 0);
    QVERIFY(Application->Terminated());
    // The loop ended with every window as it was, until the program
    // destroys them.
    QVERIFY(Zarn->isVisible());
    // The close request ends the loop without hiding anything, the login window included.
    QVERIFY(Form2->isVisible() && Form3->isVisible() && Form4->isVisible());
}

void TestWindowOperations::minimisingMainWindowMinimisesProgram()
{
    m_game = std::make_unique<GameFixture>();
    // Form2 and Form3 are opened and Form4 is left closed, so that the restore below can show
    // whether the program remembers which windows were open or simply shows them all.
    QVERIFY(GameFixture::showAndActivate(Form2));
    QVERIFY(GameFixture::showAndActivate(Form3));
    Zarn->showMinimized();
    // The state change can reach the application as a later event, so the check polls. Once it
    // holds, the secondary windows must already be hidden.
    QTRY_VERIFY(Application->programMinimized());
    QVERIFY(!Form2->isVisible());
    QVERIFY(!Form3->isVisible());
    QVERIFY(!Form4->isVisible());

    Zarn->showNormal();
    QTRY_VERIFY(!Application->programMinimized());
    QVERIFY(Form2->isVisible());
    QVERIFY(Form3->isVisible());
    // Form4 was closed before the minimising and must not appear with the others.
    QVERIFY(!Form4->isVisible());
}

void TestWindowOperations::minimisingSecondaryWindowAffectsItAlone()
{
    m_game = std::make_unique<GameFixture>();
    QVERIFY(GameFixture::showAndActivate(Form2));
    QVERIFY(GameFixture::showAndActivate(Form4));
    // The counterpart of the test above: here neither the program's state nor any other window may
    // follow.
    Form2->showMinimized();
    QVERIFY(Form2->isMinimized());
    QVERIFY(!Application->programMinimized());
    QVERIFY(Zarn->isVisible() && !Zarn->isMinimized());
    QVERIFY(Form4->isVisible() && !Form4->isMinimized());
}

void TestWindowOperations::startState_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("state");
    // No command and command 1 both end in the normal state, so each has its own row.
    QTest::newRow("none") << NoShowCommand << int(Qt::WindowNoState);
    QTest::newRow("normal") << 1 << int(Qt::WindowNoState);
    QTest::newRow("maximised") << 3 << int(Qt::WindowMaximized);
    QTest::newRow("minimised") << 7 << int(Qt::WindowMinimized);
}

void TestWindowOperations::startState()
{
    QFETCH(int, command);
    QFETCH(int, state);
    m_game = std::make_unique<GameFixture>(QStringLiteral("Riru"), false);
    // Window state and visibility are sampled while the loop runs, then checked after Run() has
    // returned.
    Qt::WindowStates seen;
    bool othersHidden = false;
    QTimer::singleShot(0, [&] {
        seen = Zarn->windowState();
        othersHidden = !Form2->isVisible() && !Form3->isVisible() && !Form4->isVisible();
        // Closing the main window is what makes Run() return, with the 0 expected below. Without
        // it the test would not end.
        Zarn->Close();
    });
    QCOMPARE(Application->Run(command), 0);
    // The whole set of state flags is compared, so an additional flag fails as well as a wrong
    // one.
    QCOMPARE(int(seen), state);
    QVERIFY(othersHidden);
    QVERIFY(Zarn->isVisible());
    if (state == Qt::WindowMinimized) {
        // Restoring the program gives the login window in the normal state.
        Zarn->setWindowState(Zarn->windowState() & ~Qt::WindowMinimized);
        QCOMPARE(Zarn->windowState(), Qt::WindowNoState);
        // A minimised start must not lose the stored frame: the first restore gives the position
        // and size from the table.
        QCOMPARE(Zarn->frameGeometry(), windowRow(QStringLiteral("Zarn")).frame);
    }
}

namespace {
// A handler that fails. The error reaches the application object straight
// from the receiver: Qt's widget code is built without exception support,
// so an error must not unwind through its frames.
class FailingHandler : public QObject {
public:
    bool event(QEvent *event) override
    {
        // Only the User event throws. Everything else goes to QObject, so the handler otherwise
        // behaves like an ordinary object.
        if (event->type() == QEvent::User)
            throw std::runtime_error("Przykładowy błąd");
        return QObject::event(event);
    }
};
} // namespace

void TestWindowOperations::errorInHandlerIsReported()
{
    m_game = std::make_unique<GameFixture>();
    m_game->boxes().script = [](QMessageBox &) {}; // shown, then closed
    FailingHandler handler;
    // postEvent() takes ownership of the event, so it must be on the heap and is not deleted here.
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    // Delivers the event at once, limited to this receiver and type. The error has been reported
    // by the time the call returns, and no wait is needed before the checks.
    QCoreApplication::sendPostedEvents(&handler, QEvent::User);
    // This check must come before front(): on an empty list it leaves the test, where front()
    // would be undefined.
    QCOMPARE(m_game->boxes().shown.size(), std::size_t(1));
    const auto &box = m_game->boxes().shown.front();
    QCOMPARE(box.caption, Application->Title());
    // The letters ł and ą lie outside ASCII, so a message decoded with the wrong encoding fails
    // here.
    QCOMPARE(box.text, QStringLiteral("Przykładowy błąd"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.modal);
    verifyStandardBoxPlacement(box);
    // The program goes on.
    QVERIFY(Zarn->isVisible());
    // Logging in after the error shows that the windows still react, not merely that they are
    // still on the screen.
    GameFixture::logIn(QStringLiteral("Riru"));
    QVERIFY(Zarn->findChild<QPushButton *>(QStringLiteral("OK"))->isVisible());
}

void TestWindowOperations::destroyedLastCreatedFirst()
{
    m_game = std::make_unique<GameFixture>();
    QStringList destroyed;
    for (TForm *form : Application->Forms()) {
        // The class name is taken now because destroyed() is sent from QObject's destructor, when
        // the derived parts are gone and metaObject() would name only QObject.
        const QString name = form->metaObject()->className();
        QObject::connect(form, &QObject::destroyed, [&destroyed, name] { destroyed.append(name); });
    }
    // Destroys the windows while the list captured by reference is still in scope.
    m_game.reset();
    QCOMPARE(destroyed, (QStringList{"TForm4", "TForm3", "TForm2", "TZarn"}));
    // The global window pointers are cleared too, so no later code can reach a deleted form
    // through them.
    QVERIFY(!Zarn && !Form2 && !Form3 && !Form4);
}

void TestWindowOperations::showRestoresMinimisedWindow_data()
{
    // The name given to windowByName(). The two flags choose the state before minimising and
    // whether the window is closed in between.
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("closedWhileMinimised");
    QTest::newRow("LAN window, normal") << "Form2" << false << false;
    QTest::newRow("card, normal") << "Form3" << false << false;
    QTest::newRow("card, maximised") << "Form4" << true << false;
    QTest::newRow("card, closed while minimised") << "Form3" << false << true;
    QTest::newRow("LAN window, maximised, closed while minimised") << "Form2" << true << true;
}

void TestWindowOperations::showRestoresMinimisedWindow()
{
    // A minimised secondary window has no taskbar entry of its own: "OK" or
    // "Więcej..." bring it back as it was before it was minimised.
    QFETCH(QString, window);
    QFETCH(bool, maximised);
    QFETCH(bool, closedWhileMinimised);
    m_game = std::make_unique<GameFixture>();
    TForm *form = GameFixture::windowByName(window);
    QVERIFY(GameFixture::showAndActivate(form));
    if (maximised) {
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
    }
    // Adding the flag to the present state keeps the maximised one, so a maximised window now
    // carries both and has something to return to.
    form->setWindowState(form->windowState() | Qt::WindowMinimized);
    QTRY_VERIFY(form->isMinimized());
    if (closedWhileMinimised) {
        form->Close();
        QVERIFY(!form->isVisible());
    }
    // The login window takes over activation, as when the user goes back to it, so Show() has to
    // activate the form and not only restore it.
    QVERIFY(GameFixture::showAndActivate(Zarn));

    form->Show();
    QTRY_VERIFY(form->isActiveWindow());
    QVERIFY(form->isVisible());
    QVERIFY(!form->isMinimized());
    // Only the minimised flag may go: a maximised window comes back maximised, a normal one
    // normal.
    QCOMPARE(form->isMaximized(), maximised);
    QVERIFY(Zarn->isVisible() && !Zarn->isMinimized());
}

// A key that the focused control ignores passes on to its parents, and a QScrollArea among them
// scrolls on arrow and page keys. These rows pair such keys with an edit field, buttons and a
// tree.
void TestWindowOperations::unusedKeysDoNotScroll_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("Down in the login field") << "Zarn"
                                             << "LabeledEdit1" << int(Qt::Key_Down);
    QTest::newRow("Up in the login field") << "Zarn"
                                           << "LabeledEdit1" << int(Qt::Key_Up);
    QTest::newRow("PageDown in the login field") << "Zarn"
                                                 << "LabeledEdit1" << int(Qt::Key_PageDown);
    QTest::newRow("PageDown on a card's button") << "Form3"
                                                 << "Button1" << int(Qt::Key_PageDown);
    QTest::newRow("End on a card's button") << "Form4"
                                            << "Button1" << int(Qt::Key_End);
    QTest::newRow("PageDown on the LAN window's tree") << "Form2"
                                                       << "TreeView1" << int(Qt::Key_PageDown);
}

void TestWindowOperations::unusedKeysDoNotScroll()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, key);
    m_game = std::make_unique<GameFixture>();
    TForm *form = GameFixture::windowByName(window);
    QVERIFY(GameFixture::showAndActivate(form));
    auto *area = form->findChild<QScrollArea *>();
    QVERIFY(area);
    // Small enough for both scroll bars, each part way down its range.
    form->resize(60, 60);
    QTRY_VERIFY(area->verticalScrollBar()->isVisible() && area->horizontalScrollBar()->isVisible());
    QScrollBar *vertical = area->verticalScrollBar();
    QScrollBar *horizontal = area->horizontalScrollBar();
    // Half way along, a bar can move in either direction. At 0 an unwanted scroll upwards would go
    // unnoticed, at the maximum one downwards.
    vertical->setValue(vertical->maximum() / 2);
    horizontal->setValue(horizontal->maximum() / 2);
    // Recorded before the focus is set, so a scroll caused by the focus change would fail the
    // comparison too.
    const int top = vertical->value();
    const int left = horizontal->value();

    auto *focused = form->findChild<QWidget *>(control);
    QVERIFY(focused);
    focused->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    // Repeating the key also covers a control that would use the first press itself and pass on
    // the next ones.
    for (int repeat = 0; repeat < 3; ++repeat)
        QTest::keyClick(focused, Qt::Key(key));
    QCOMPARE(vertical->value(), top);
    QCOMPARE(horizontal->value(), left);

    // The mouse wheel still scrolls.
    const QPoint inside = area->viewport()->rect().center();
    // An angle delta of -120 is one notch towards the user, which scrolls down. The bar stands at
    // half its range, so there is room left to move.
    QWheelEvent wheel(inside, area->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    QVERIFY(vertical->value() != top);
}

void TestWindowOperations::smallerWindowScrolls_data()
{
    // The column name must match the QFETCH in the test body.
    GameFixture::addWindowRows("windowName");
}

// Made smaller than its controls, a window shows scroll bars and nothing
// moves or shrinks; made larger, the bars go and nothing stretches.
void TestWindowOperations::smallerWindowScrolls()
{
    QFETCH(QString, windowName);
    m_game = std::make_unique<GameFixture>();
    TForm *form = GameFixture::windowByName(windowName);
    QVERIFY(GameFixture::showAndActivate(form));
    auto *area = form->findChild<QScrollArea *>();
    QVERIFY(area);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QWidget *client = form->findChild<QWidget *>(QStringLiteral("client"));
    // Keyed by object name, so the client's direct children need distinct names: with a duplicate,
    // the later rectangle would replace the earlier one.
    QHash<QString, QRect> before;
    // Only direct children are compared. Their geometry is relative to the client, so scrolling
    // the client does not count as a move.
    for (const QWidget *child : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        before.insert(child->objectName(), child->geometry());
    const auto unchanged = [&] {
        for (const QWidget *child : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // A child that was not there before yields an empty rectangle from value() and so
            // normally counts as a change.
            if (child->geometry() != before.value(child->objectName()))
                return false;
        }
        return true;
    };

    // The first resize brings the bars, the second takes them away. The same snapshot serves both,
    // so a shift made while small and kept when large is also caught.
    form->resize(150, 100);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(unchanged());

    form->resize(900, 700);
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QVERIFY(unchanged());
}

void TestWindowOperations::placementOnAnotherScreen_data()
{
    QTest::addColumn<QRect>("client");
    // The widths of the window frame around the client: client plus these margins is the outer
    // rectangle, which is what has to fit on the target screen.
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("own");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QPoint>("placed"); // the outer frame's top-left corner
    const QRect left(0, 0, 1280, 1024);
    const QRect right(1280, 0, 1024, 768);
    const QMargins none;
    // The window lies 100, 50 from its own screen's corner and keeps that distance: 1280 + 100 =
    // 1380 across and 0 + 50 = 50 down.
    QTest::newRow("same offset") << QRect(100, 50, 300, 200) << none << left << right << QPoint(1380, 50);
    // Keeping the offset would put the right edge at 1280 + 1000 + 400 = 2680, past the screen's
    // 2304, and the bottom at 1000, past 768. The window moves back to 1904, 468, where both edges
    // just fit.
    QTest::newRow("pulled left and up") << QRect(1000, 700, 400, 300) << none << left << right
                                        << QPoint(1280 + 1024 - 400, 768 - 300);
    // The offset counts from the window's own screen, not from the desktop's origin: 1300 - 1280 =
    // 20.
    QTest::newRow("back to the left") << QRect(1300, 10, 300, 200) << none << right << left << QPoint(20, 10);
    // A screen above the first has negative coordinates: -768 + 10 = -758. Limiting the result to
    // 0 or more would be wrong here.
    QTest::newRow("screen above") << QRect(10, 10, 300, 200) << none << left << QRect(0, -768, 1024, 768)
                                  << QPoint(10, -758);
    // The LAN window (its stored outer size, frame 1, 22, 1, 5) onto an
    // 800 x 600 screen beside a 1280 x 1024 one: its frame ends on the
    // screen's right and bottom edges, not the frame's width over them.
    const QMargins frame(1, 22, 1, 5);
    // The expected corner is worked out from the same table size, so the row follows a change
    // there as long as the window still overhangs at offset 300, 200 and fits 800 by 600.
    const QSize lan = windowRow(QStringLiteral("Form2")).frame.size();
    QTest::newRow("the outer frame is pulled onto the screen")
        << QRect(QPoint(300, 200), lan).marginsRemoved(frame) << frame << left << QRect(1280, 0, 800, 600)
        << QPoint(1280 + 800 - lan.width(), 600 - lan.height());
    // Taking the margins off (100, 50, 300, 200) gives the client (101, 72, 298, 173). The result
    // is still 1380, 50, because the offset is the outer corner's; measured from the client it
    // would be 1381, 72.
    QTest::newRow("the frame's offset is kept")
        << QRect(100, 50, 300, 200).marginsRemoved(frame) << frame << left << right << QPoint(1380, 50);
}

void TestWindowOperations::placementOnAnotherScreen()
{
    QFETCH(QRect, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, own);
    QFETCH(QRect, target);
    QFETCH(QPoint, placed);
    // The function gets the client rectangle but answers with the outer frame's corner, so the two
    // differ by the left and top margins even when the window stays at the same offset.
    QCOMPARE(placeOnScreen(client, frame, own, target), placed);
}

ZARN_TEST_MAIN(TestWindowOperations)
#include "tst_windowoperations.moc"
