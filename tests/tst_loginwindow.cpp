// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTable.h"
#include "GameFixture.h"
#include "LayoutFonts.h"

#include "AdminSetting.h"
#include "ConsoleMemo.h"
#include "TApplication.h"
#include "TLabeledEdit.h"
#include "UndoHistoryLimit.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

// The login window: its layout as built, the login rule, the console memo
// and the keyboard.
class TestLoginWindow : public GameTest {
    Q_OBJECT
private slots:

    void window();
    void controls_data();
    void controls();
    void boundLabelFollowsBox();
    void labelsMeasureAsStored();

    void login_data();
    void login();
    void nameTypedIntoMemoDoesNotLogIn();
    void otherAdminLogin();
    void memoAppend_data();
    void memoAppend();
    void longNameIsNotCut();
    void textLimit_data();
    void textLimit();
    void undoHistoryIsBounded_data();
    void undoHistoryIsBounded();
    void memoKeepsItsTextWhenHistoryIsDropped_data();
    void memoKeepsItsTextWhenHistoryIsDropped();

    void initialFocusAndTabCycle();
    void keyboardSelectsAllClickDoesNot();
    void enterInLoginFieldDoesNotLogIn();
    void contextMenuIsPolish();
    void keysClickFocusedButton_data();
    void keysClickFocusedButton();
    void arrowKeysMoveAmongSiblings();

    void okShowsTheSameLanWindow();

private:
    template <class T = QWidget> T *control(const char *name) const
    {
        return Zarn->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *field() const { return control<QLineEdit>("LabeledEdit1"); }
    QPlainTextEdit *memo() const { return control<QPlainTextEdit>("Logowanie"); }
    QPushButton *loginButton() const { return control<QPushButton>("Button1"); }
    QPushButton *okButton() const { return control<QPushButton>("OK"); }
};

static const QString SuccessLine = QStringLiteral("Zalogowany jako Riru wcisnij OK aby przejsc do gry");

void TestLoginWindow::window()
{
    QCOMPARE(Application->MainForm(), Zarn);
    // (Its caption and outer frame: tst_windowoperations, storedOuterFrames.)
    QCOMPARE(Zarn->windowState(), Qt::WindowNoState);
    QCOMPARE(Zarn->font(), windowFont());
    QVERIFY(Zarn->menuWidget() == nullptr || !Zarn->menuWidget()->isVisible());
    QVERIFY(Zarn->isActiveWindow());
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != Zarn)
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
}

// The layout in creation order (tests/layout/Zarn.tsv). The bound label
// "Login" stands 3 pixels above its box whatever its height (see
// boundLabelFollowsBox).
static const ControlTable &layout()
{
    return controlTable(QStringLiteral("Zarn"));
}

void TestLoginWindow::controls_data()
{
    addControlRows(layout());
}

void TestLoginWindow::controls()
{
    QFETCH(int, row);
    verifyControl(Zarn, layout()[row]);
}

void TestLoginWindow::labelsMeasureAsStored()
{
    // The login window's share of the 16 px that the labels of the login and
    // LAN windows may be off in all; none more than 3 px either way.
    const int total = labelSizeErrors(Zarn, layout(), 3);
    QVERIFY2(total <= windowRow(QStringLiteral("Zarn")).labelSizeError, qPrintable(QString::number(total)));
}

void TestLoginWindow::boundLabelFollowsBox()
{
    auto *edit = qobject_cast<TLabeledEdit *>(field());
    QVERIFY(edit);
    QLabel *label = edit->EditLabel();
    QCOMPARE(label->text(), QStringLiteral("Login"));
    QCOMPARE(label->parentWidget(), edit->parentWidget());
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(label->x(), edit->x());
    QCOMPARE(label->geometry().bottom() + 1 + 3, edit->y());

    edit->move(20, 90);
    QCOMPARE(label->x(), 20);
    QCOMPARE(label->geometry().bottom() + 1 + 3, 90);
    edit->hide();
    QVERIFY(!label->isVisible());
    edit->show();
    QVERIFY(label->isVisible());
}

void TestLoginWindow::login_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exact") << "Riru" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("space after") << "Riru " << false;
    QTest::newRow("space before") << " Riru" << false;
    QTest::newRow("small letters") << "riru" << false;
    QTest::newRow("capitals") << "RIRU" << false;
    QTest::newRow("prefix") << "Rir" << false;
    QTest::newRow("longer") << "Riruu" << false;
    QTest::newRow("tab inside") << "Ri\tru" << false;
    QTest::newRow("composed look-alike") << QString::fromUtf8("Ri\xE2\x80\x8Bru") << false; // zero-width space
}

void TestLoginWindow::login()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    field()->setText(typed);
    QCOMPARE(field()->text(), typed);
    QTest::mouseClick(loginButton(), Qt::LeftButton);

    QCOMPARE(okButton()->isVisible(), accepted);
    QCOMPARE(memo()->toPlainText(),
             accepted ? QStringLiteral("Logowanie\n") + SuccessLine + u'\n' : QStringLiteral("Logowanie\n"));
}

void TestLoginWindow::nameTypedIntoMemoDoesNotLogIn()
{
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo(), QStringLiteral("Riru"));
    QTest::mouseClick(loginButton(), Qt::LeftButton);
    QVERIFY(!okButton()->isVisible());
    QCOMPARE(memo()->toPlainText(), QStringLiteral("Logowanie\nRiru"));
}

void TestLoginWindow::otherAdminLogin()
{
    restartGame(QStringLiteral("Łukasz"));
    GameFixture::logIn(QStringLiteral("Riru"));
    QVERIFY(!okButton()->isVisible());
    GameFixture::logIn(QStringLiteral("Łukasz"));
    QVERIFY(okButton()->isVisible());
    QVERIFY(memo()->toPlainText().endsWith(QStringLiteral("Zalogowany jako Łukasz wcisnij OK aby przejsc do gry\n")));
}

void TestLoginWindow::memoAppend_data()
{
    // Each step is a name to log in with, or "=text" to set the memo's text
    // as the player might have left it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("memoText");
    QTest::addColumn<bool>("okVisible");

    const QString ok = SuccessLine;
    QTest::newRow("one success") << QStringList{"Riru"} << "Logowanie\n" + ok + "\n" << true;
    QTest::newRow("three successes") << QStringList{"Riru", "Riru", "Riru"}
                                     << "Logowanie\n" + ok + "\n" + ok + "\n" + ok + "\n"
                                     << true;
    QTest::newRow("success then failure") << QStringList{"Riru", "riru"} << "Logowanie\n" + ok + "\n" << true;
    QTest::newRow("failure then success") << QStringList{"x", "Riru"} << "Logowanie\n" + ok + "\n" << true;
    QTest::newRow("emptied memo") << QStringList{"=", "Riru"} << ok + "\n" << true;
    QTest::newRow("no break at end") << QStringList{"=Logowanie", "Riru"} << "Logowanie\n" + ok << true;
    QTest::newRow("player typed after success")
        << QStringList{"Riru", "=Logowanie\n" + ok + "\nabc", "Riru"} << "Logowanie\n" + ok + "\nabc\n" + ok << true;
    QTest::newRow("several breaks") << QStringList{"=a\n\n\n", "Riru"} << "a\n\n\n" + ok + "\n" << true;
}

void TestLoginWindow::memoAppend()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, memoText);
    QFETCH(bool, okVisible);

    for (const QString &step : steps) {
        if (step.startsWith(u'='))
            memo()->setPlainText(step.mid(1));
        else
            GameFixture::logIn(step);
    }
    QCOMPARE(memo()->toPlainText(), memoText);
    QCOMPARE(okButton()->isVisible(), okVisible);
}

void TestLoginWindow::longNameIsNotCut()
{
    const QString longName(TLabeledEdit::TextLimit, u'a');
    field()->setText(longName);
    QCOMPARE(field()->text(), longName);
    QTest::mouseClick(loginButton(), Qt::LeftButton);
    QVERIFY(!okButton()->isVisible());
}

void TestLoginWindow::textLimit_data()
{
    // The box starts holding `held` characters (its limit less `free`),
    // caret at the end; then the steps: "type T", "paste T", "commit T" (an
    // input method), "key T" (one key event with that text), "select N"
    // (Shift+Left N times), "enter", "login".
    // What it holds after: its first `held` characters, then `added`.
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("free");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("added");

    const QString emoji = QStringLiteral("\U0001F4BB");
    for (const char *box : {"LabeledEdit1", "Logowanie"}) {
        const auto row = [box](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", box, name) << QString::fromLatin1(box);
        };
        row("a key at the limit is refused") << 0 << QStringList{"type x"} << 0 << QString();
        row("a key below it goes in") << 1 << QStringList{"type x", "type y"} << 0 << QStringLiteral("x");
        row("a paste goes in as far as it fits") << 3 << QStringList{"paste abcdef"} << 0 << QStringLiteral("abc");
        row("a paste in place of a selection")
            << 0 << QStringList{"select 2", "paste abcdef"} << 2 << QStringLiteral("ab");
        row("a key in place of a selection") << 0 << QStringList{"select 1", "type q"} << 1 << QStringLiteral("q");
        row("input method text is cut to fit") << 2 << QStringList{"commit abcd"} << 0 << QStringLiteral("ab");
    }
    // (The line edit cuts between the halves of a pair, as Qt's does.)
    QTest::addRow("Logowanie: a surrogate pair is never split")
        << QStringLiteral("Logowanie") << 1 << QStringList{QStringLiteral("paste ") + emoji} << 0 << QString();
    QTest::addRow("Logowanie: a whole pair fits")
        << QStringLiteral("Logowanie") << 2 << QStringList{QStringLiteral("paste ") + emoji} << 0 << emoji;
    QTest::addRow("Logowanie: an emoji key without room for both halves")
        << QStringLiteral("Logowanie") << 1 << QStringList{QStringLiteral("key ") + emoji} << 0 << QString();
    QTest::addRow("Logowanie: a format character key at the limit")
        << QStringLiteral("Logowanie") << 0 << QStringList{QStringLiteral("key \u200D")} << 0 << QString();
    QTest::addRow("Logowanie: Enter at the limit is refused")
        << QStringLiteral("Logowanie") << 0 << QStringList{"enter"} << 0 << QString();
    QTest::addRow("Logowanie: a console line is cut to fit")
        << QStringLiteral("Logowanie") << 9 << QStringList{"login"} << 0 << QStringLiteral("\nZalogowa");
}

void TestLoginWindow::textLimit()
{
    QFETCH(QString, box);
    QFETCH(int, free);
    QFETCH(QStringList, steps);
    QFETCH(int, kept);
    QFETCH(QString, added);

    const bool isMemo = box == QLatin1String("Logowanie");
    const qsizetype limit = isMemo ? ConsoleMemo::TextLimit : TLabeledEdit::TextLimit;
    const QString start(limit - free, u'm');
    const auto text = [&] { return isMemo ? memo()->toPlainText() : field()->text(); };
    QWidget *target = control(qPrintable(box));
    if (isMemo) {
        memo()->setPlainText(start);
        memo()->moveCursor(QTextCursor::End);
    } else {
        field()->setText(start);
        field()->end(false);
    }
    target->setFocus();
    for (const QString &step : steps) {
        const QString argument = step.section(u' ', 1);
        if (step.startsWith(QLatin1String("type "))) {
            QTest::keyClicks(target, argument);
        } else if (step.startsWith(QLatin1String("paste "))) {
            QGuiApplication::clipboard()->setText(argument);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else if (step.startsWith(QLatin1String("key "))) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, argument);
            QApplication::sendEvent(target, &press);
        } else if (step.startsWith(QLatin1String("commit "))) {
            QInputMethodEvent event;
            event.setCommitString(argument);
            QApplication::sendEvent(target, &event);
        } else if (step.startsWith(QLatin1String("select "))) {
            for (int i = 0; i < argument.toInt(); ++i)
                QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier);
        } else if (step == QLatin1String("enter")) {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (step == QLatin1String("login")) {
            GameFixture::logIn(AdminLogin);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    const QString now = text();
    QVERIFY(now.size() <= limit);
    QCOMPARE(now.size(), start.size() - kept + added.size());
    QVERIFY(now.startsWith(start.left(start.size() - kept)));
    QCOMPARE(now.mid(start.size() - kept), added);
}

// Lines of one letter: a memo lays a long line out again on every key.
static QString filler(int length, QChar letter = u'x')
{
    QString text(length, letter);
    for (int i = 63; i < length; i += 64)
        text[i] = u'\n';
    return text;
}

void TestLoginWindow::undoHistoryIsBounded_data()
{
    // Steps: "paste N" pastes N characters of filler(), "paste N y" of y's (or z's),
    // "all" selects all (Ctrl+A), "type T" types T, "undo" presses Ctrl+Z,
    // "ctrl" presses and releases Ctrl alone, "left" moves the caret left and
    // "shift+left" extends the selection leftwards. Pastes of `size` (as much
    // as both boxes hold), each over the one before, as many as edit more
    // than the budget in boxes that hold less, only the last one crossing it.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");

    const int size = int(std::min<qsizetype>(TLabeledEdit::TextLimit, ConsoleMemo::TextLimit));
    QVERIFY(size < UndoHistoryLimit::CharacterBudget);
    // Each paste over all of it removes `size` and inserts `size`: the
    // last one is z's, the one before y's.
    const int pastesOver = int((UndoHistoryLimit::CharacterBudget - size + 2 * size - 1) / (2 * size));
    QVERIFY(pastesOver >= 2);
    const QString second = filler(size, u'y');
    const QString third = filler(size, u'z');
    QStringList both{QStringLiteral("paste %1").arg(size)};
    // Each paste differs from the one before (an edit counts what changed).
    for (int i = 1; i <= pastesOver; ++i)
        both << QStringLiteral("all")
             << QStringLiteral("paste %1 %2").arg(size).arg(QChar((pastesOver - i) % 2 ? u'y' : u'z'));
    for (const char *box : {"LabeledEdit1", "Logowanie"}) {
        const auto row = [box](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", box, name) << QString::fromLatin1(box);
        };
        row("below the budget all is undone") << QStringList{"paste 10", "type ab", "undo", "undo"} << QString();
        row("over it the next edit is undone") << both + QStringList{"type a", "undo"} << third;
        row("but nothing before it") << both + QStringList{"type a", "undo", "undo"} << third;
        row("a lone Ctrl keeps the history") << both + QStringList{"ctrl", "undo"} << second;
        row("caret moves keep the history") << both + QStringList{"left", "undo"} << second;
        row("the selection survives") << both + QStringList{"shift+left", "shift+left", "shift+left", "type b"}
                                      << third.left(size - 3) + u'b';
        row("and is what gets undone") << both + QStringList{"shift+left", "shift+left", "shift+left", "type b", "undo"}
                                       << third;
    }
}

void TestLoginWindow::undoHistoryIsBounded()
{
    QFETCH(QString, box);
    QFETCH(QStringList, steps);
    QFETCH(QString, text);

    memo()->setPlainText(QString());
    QWidget *target = control(qPrintable(box));
    target->setFocus();
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("paste "))) {
            const QChar letter = step.section(u' ', 2).isEmpty() ? u'x' : step.section(u' ', 2).at(0);
            QGuiApplication::clipboard()->setText(filler(step.section(u' ', 1, 1).toInt(), letter));
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else if (step == QLatin1String("all")) {
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        } else if (step.startsWith(QLatin1String("type "))) {
            QTest::keyClicks(target, step.mid(5));
        } else if (step == QLatin1String("undo")) {
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        } else if (step == QLatin1String("ctrl")) {
            QTest::keyPress(target, Qt::Key_Control);
            QTest::keyRelease(target, Qt::Key_Control);
        } else if (step == QLatin1String("left")) {
            QTest::keyClick(target, Qt::Key_Left);
        } else if (step == QLatin1String("shift+left")) {
            QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    const QString now = box == QLatin1String("Logowanie") ? memo()->toPlainText() : field()->text();
    QCOMPARE(now.size(), text.size());
    QCOMPARE(now, text);
}

void TestLoginWindow::memoKeepsItsTextWhenHistoryIsDropped_data()
{
    // The memo filled again and again, each time over all of it, until more
    // than the budget is edited, before the key that drops the history: that
    // key clears the undo stacks. Filled so often that it has been given
    // MemoRebuildBudget characters since its document was built, and not a
    // fill sooner: the key builds it again.
    QTest::addColumn<bool>("builtAgain");
    QTest::newRow("stacks cleared") << false;
    QTest::newRow("document built again") << true;
}

void TestLoginWindow::memoKeepsItsTextWhenHistoryIsDropped()
{
    QFETCH(bool, builtAgain);

    // Characters a document's plain text would change or that easily get
    // lost: no-break space, line and paragraph separators, CR LF, NUL, a
    // lone surrogate half, an emoji, a tab.
    QString odd = QStringLiteral("a\u00A0b\u2028c\u2029d\r\ne\tf ") + QChar(u'\0') + QChar(char16_t(0xD800)) +
                  QStringLiteral("\U0001F4BB\n");
    QString pasted;
    while (pasted.size() < 2 * UndoHistoryLimit::CharacterBudget) // CR LF counts as one
        pasted += odd;

    QPlainTextEdit *box = memo();
    box->setPlainText(QString());
    box->setFocus();
    // Pasted again and again, each time over all of it: more than the
    // budget edited in a memo that holds less. The fills after the first
    // call the memo's paste slot, not a key, so that none of them drops the
    // history before the key below.
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    const int held = box->document()->characterCount() - 1; // CR LF kept as one
    // The first fill inserts `held`, each one over it removes and inserts it.
    const int overBudget = int((UndoHistoryLimit::CharacterBudget - held + 2 * held - 1) / (2 * held)) + 1;
    const int fills = builtAgain ? int((UndoHistoryLimit::MemoRebuildBudget + held - 1) / held) : overBudget;
    QVERIFY(fills >= overBudget);
    QVERIFY(builtAgain || qsizetype(fills) * held < UndoHistoryLimit::MemoRebuildBudget);
    for (int i = 1; i < fills; ++i) {
        box->selectAll();
        box->paste();
    }

    // A selection made backwards in the middle, in view.
    QTextCursor cursor(box->document());
    cursor.setPosition(1003);
    cursor.setPosition(1000, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    const QString before = box->document()->toRawText();
    const auto firstShown = [box] { return box->cursorForPosition(QPoint(0, 0)).position(); };
    const int shown = firstShown();
    QVERIFY(shown > 0);

    qsizetype touched = 0;
    const QMetaObject::Connection counting =
        connect(box->document(), &QTextDocument::contentsChange, this,
                [&touched](int, int removed, int added) { touched += qsizetype(removed) + added; });
    QTest::keyClick(box, 'Q');
    disconnect(counting);
    QCOMPARE(touched > 4, builtAgain);
    QCOMPARE(firstShown(), shown);
    QCOMPARE(box->document()->toRawText(), QString(before).replace(1000, 3, u'Q'));

    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->document()->toRawText(), before);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); // the paste is out of reach
    QCOMPARE(box->document()->toRawText(), before);
}

void TestLoginWindow::initialFocusAndTabCycle()
{
    QCOMPARE(QApplication::focusWidget(), field());

    const QList<QWidget *> before{loginButton(), memo(), field()};
    for (QWidget *expected : before) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }

    GameFixture::logIn(QStringLiteral("Riru"));
    field()->setFocus();
    const QList<QWidget *> after{loginButton(), memo(), okButton(), field()};
    for (QWidget *expected : after) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), okButton());
}

void TestLoginWindow::keyboardSelectsAllClickDoesNot()
{
    field()->setText(QStringLiteral("Riru"));
    loginButton()->setFocus();
    QTest::keyClick(loginButton(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), field());
    QCOMPARE(field()->selectedText(), QStringLiteral("Riru"));

    loginButton()->setFocus();
    QTest::mouseClick(field(), Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(QApplication::focusWidget(), field());
    QVERIFY(field()->selectedText().isEmpty());
}

void TestLoginWindow::contextMenuIsPolish()
{
    // Qt's standard menu of an edit box, whatever the locale the game runs in.
    std::unique_ptr<QMenu> menu(field()->createStandardContextMenu());
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    }
    QCOMPARE(entries, QStringList({"Cofnij", "Przywróć", "Wytnij", "Skopiuj", "Wklej", "Usuń", "Zaznacz wszystko"}));
}

void TestLoginWindow::enterInLoginFieldDoesNotLogIn()
{
    QTest::keyClicks(field(), QStringLiteral("Riru"));
    QTest::keyClick(field(), Qt::Key_Return);
    QTest::keyClick(field(), Qt::Key_Enter);
    QVERIFY(!okButton()->isVisible());
    QCOMPARE(memo()->toPlainText(), QStringLiteral("Logowanie\n"));
}

void TestLoginWindow::keysClickFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestLoginWindow::keysClickFocusedButton()
{
    QFETCH(int, key);
    QTest::keyClicks(field(), QStringLiteral("Riru"));
    QTest::keyClick(field(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), loginButton());
    QTest::keyClick(loginButton(), Qt::Key(key));
    QVERIFY(okButton()->isVisible());
    QCOMPARE(memo()->toPlainText(), "Logowanie\n" + SuccessLine + "\n");
}

void TestLoginWindow::arrowKeysMoveAmongSiblings()
{
    auto *panel = control("Panel1");
    loginButton()->setFocus();

    // Down on "Zaloguj" goes to the panel, which shows no sign of it; OK is
    // hidden, so the next step wraps to the login field.
    QTest::keyClick(loginButton(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), panel);
    QTest::keyClick(panel, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), field());

    loginButton()->setFocus();
    QTest::keyClick(loginButton(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), field());

    GameFixture::logIn(QStringLiteral("Riru"));
    panel->setFocus();
    QTest::keyClick(panel, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), okButton());
    QTest::keyClick(okButton(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), panel);

    // The field and the memo keep their arrows for the caret.
    field()->setText(QStringLiteral("abc"));
    field()->setFocus();
    field()->setCursorPosition(3);
    QTest::keyClick(field(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), field());
    QCOMPARE(field()->cursorPosition(), 2);
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), memo());
}

void TestLoginWindow::okShowsTheSameLanWindow()
{
    GameFixture::logIn(QStringLiteral("Riru"));
    QVERIFY(!Form2->isVisible());
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    TForm2 *first = Form2;

    Zarn->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Zarn));
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(Form2, first);
    QVERIFY(Zarn->isVisible());
    int lanWindows = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        lanWindows += qobject_cast<TForm2 *>(window) != nullptr;
    QCOMPARE(lanWindows, 1);
}

ZARN_TEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
