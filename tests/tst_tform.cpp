// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameFixture.h"
#include "TApplication.h"
#include "TForm.h"
#include "ToolkitNotices.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

// The window base's rules on a small form of its own, so that a fault in
// TForm shows here and not only through the four windows:
//
//   client: Edit (tab order 0), Panel (1) holding A (1), B (0), C (2) in
//           creation order, and a label with a stored size too small for
//           its text.
namespace {

// The controls get their names, geometry and properties first, then setCentralWidget() takes the
// client, and applyLayout() runs last over the finished tree. A control added here belongs before
// that call.
class FixtureForm : public TForm {
public:
    FixtureForm()
    {
        setObjectName(QStringLiteral("TFixture"));
        resize(240, 160); // the outer frame's size, as a form's geometry gives it
        // With the size above, these two give the rectangle (50, 40, 240, 160) that outerFrame()
        // expects.
        setProperty("Left", 50);
        setProperty("Top", 40);
        auto *client = new QWidget;
        client->setObjectName(QStringLiteral("client"));
        auto *edit = new QLineEdit(client);
        place(edit, "Edit", {8, 8, 100, 21}, 0);
        auto *panel = new QFrame(client);
        panel->setFrameShape(QFrame::Panel);
        place(panel, "Panel", {8, 40, 220, 40}, 1);
        // Each tuple is name, x and tab order. Created as A, B, C, the buttons run B, A, C both by
        // tab order and from left to right (8, 80, 152), so a focus walk by creation order gives a
        // different result and fails.
        for (const auto &[name, x, order] : {std::tuple{"A", 80, 1}, std::tuple{"B", 8, 0}, std::tuple{"C", 152, 2}}) {
            auto *button = new QPushButton(QLatin1String(name), panel);
            place(button, name, {x, 8, 60, 25}, order);
            // The captured name is only a view of the characters. That holds after the loop
            // because they are string literals, which last as long as the program.
            connect(button, &QPushButton::clicked, this, [this, name = QLatin1String(name)] { clicks.append(name); });
        }
        auto *label = new QLabel(QStringLiteral("Etykieta dłuższa niż jej pudełko"), client);
        place(label, "Label", {8, 100, 10, 10}, -1);
        setCentralWidget(client);
        applyLayout();
    }

    // Button names in the order of their clicks: arrowKeys() needs the list empty,
    // keysPressTheFocusedButton() needs exactly one entry.
    QStringList clicks;

private:
    // A negative tabOrder leaves the TabOrder property unset, as for the label. The geometry is
    // relative to the parent, so the buttons' x counts from the panel's edge and not the client's.
    static void place(QWidget *widget, const char *name, QRect geometry, int tabOrder)
    {
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(geometry);
        if (tabOrder >= 0)
            widget->setProperty("TabOrder", tabOrder);
    }
};

} // namespace

// Qt Test calls init() and cleanup() around each data row, so focus, clicks and window size never
// carry over from one row to the next.
class TestTForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void outerFrame();
    void tabChain_data();
    void tabChain();
    void arrowKeys_data();
    void arrowKeys();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void labelSizesItselfWhenFirstShown();
    void smallerWindowScrolls();

private:
    // The search goes through all levels, so it also finds the buttons inside the panel. An
    // unknown name gives null, which focus() and the key tests would dereference.
    QWidget *control(const QString &name) const { return m_form->findChild<QWidget *>(name); }
    void focus(const QString &name) { control(name)->setFocus(Qt::OtherFocusReason); }
    // With no focused widget this is an empty string, so lost focus shows up as a failed
    // comparison and not as a crash.
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    std::unique_ptr<FixtureForm> m_form;
};

void TestTForm::init()
{
    failOnUnexpectedWarnings();
    m_form = std::make_unique<FixtureForm>();
    // The window has to be active before any key test: QApplication::focusWidget() reports a
    // widget only in the active window.
    QVERIFY(GameFixture::showAndActivate(m_form.get()));
}

void TestTForm::cleanup()
{
    m_form.reset();
}

void TestTForm::outerFrame()
{
    QCOMPARE(m_form->storedFrame(), QRect(50, 40, 240, 160));
    // Offscreen there is no frame: the outer frame is the window itself.
    QCOMPARE(m_form->frameGeometry(), QRect(50, 40, 240, 160));
}

void TestTForm::tabChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QString>("to");
    // The panel is passed over: its controls take its place.
    QTest::newRow("edit to the panel's first") << "Edit" << false << "B";
    // By creation order, the control after B would be C.
    QTest::newRow("by tab order, not creation order") << "B" << false << "A";
    QTest::newRow("to the panel's last") << "A" << false << "C";
    QTest::newRow("wraps to the first") << "C" << false << "Edit";
    QTest::newRow("back out of the panel") << "B" << true << "Edit";
    QTest::newRow("back wraps to the last") << "Edit" << true << "C";
}

void TestTForm::tabChain()
{
    QFETCH(QString, from);
    QFETCH(bool, backward);
    QFETCH(QString, to);
    focus(from);
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the backward rows send that
    // pair.
    QTest::keyClick(control(from), backward ? Qt::Key_Backtab : Qt::Key_Tab,
                    backward ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(focused(), to);
}

void TestTForm::arrowKeys_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // Arrows go round the panel's three buttons in tab order, B, A, C and back to B. Unlike Tab
    // they never leave for Edit.
    QTest::newRow("right") << "B" << int(Qt::Key_Right) << "A";
    QTest::newRow("down") << "A" << int(Qt::Key_Down) << "C";
    QTest::newRow("right wraps") << "C" << int(Qt::Key_Right) << "B";
    QTest::newRow("left") << "A" << int(Qt::Key_Left) << "B";
    QTest::newRow("up wraps") << "B" << int(Qt::Key_Up) << "C";
}

void TestTForm::arrowKeys()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    focus(from);
    QTest::keyClick(control(from), Qt::Key(key));
    QCOMPARE(focused(), to);
    // Moving the focus must not press the button it reaches.
    QVERIFY(m_form->clicks.isEmpty());
}

void TestTForm::keysPressTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    // A QPushButton answers Space by itself, but Return and Enter only when it is a default or
    // auto-default button.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void TestTForm::keysPressTheFocusedButton()
{
    QFETCH(int, key);
    focus(QStringLiteral("A"));
    QTest::keyClick(control(QStringLiteral("A")), Qt::Key(key));
    // Comparing the whole list also catches a second click from the same key, or a click on a
    // neighbour.
    QCOMPARE(m_form->clicks, QStringList{QStringLiteral("A")});
}

void TestTForm::labelSizesItselfWhenFirstShown()
{
    auto *label = qobject_cast<QLabel *>(control(QStringLiteral("Label")));
    QCOMPARE(label->pos(), QPoint(8, 100));
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));

    // A form never shown keeps the stored size: nothing is measured before.
    FixtureForm hidden;
    // The constructor has already run applyLayout() here, so the size changes at the first show
    // and not during layout.
    QCOMPARE(hidden.findChild<QLabel *>(QStringLiteral("Label"))->size(), QSize(10, 10));
}

void TestTForm::smallerWindowScrolls()
{
    auto *area = m_form->findChild<QScrollArea *>();
    QVERIFY(area);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    // The rectangle is relative to the client, so scrolling the client leaves it alone. The panel
    // ends at 228 across and 80 down: inside 240 by 160, but outside 120 by 60 both ways.
    const QRect panel = control(QStringLiteral("Panel"))->geometry();
    m_form->resize(120, 60);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    // Nothing moves or shrinks.
    QCOMPARE(control(QStringLiteral("Panel"))->geometry(), panel);
}

ZARN_TEST_MAIN(TestTForm)
#include "tst_tform.moc"
