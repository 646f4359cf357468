// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTable.h"
#include "GameFixture.h"

#include "TApplication.h"
#include "TImage.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QAccessible>
#include <QtTest>
#include <QtWidgets>

#include <vector>

#include <memory>

// What assistive technology (a screen reader) learns about the four
// windows through QAccessible: the name, role and description of every
// control and picture, which label names which field, and the ban marks and
// pictures as they appear and disappear.
class TestAccessibility : public GameTest {
    Q_OBJECT
private slots:

    // QTest runs a _data slot first and then calls the slot of the same name once for every row it
    // added, so the two names of a pair have to change together.
    void namesAndRoles_data();
    void namesAndRoles();
    void everyControlAndPictureIsNamed_data();
    void everyControlAndPictureIsNamed();
    void labelledBy_data();
    void labelledBy();
    void changesReachTheTree_data();
    void changesReachTheTree();
};

namespace {

QWidget *window(const QString &name)
{
    return GameFixture::windowByName(name);
}

// The window itself when the name is empty, otherwise its control or menu entry.
QObject *object(const QString &windowName, const QString &name)
{
    QWidget *form = window(windowName);
    if (!form || name.isEmpty())
        return form;
    // Asks for a QObject rather than a QWidget, so that an entry that is no widget can be found as
    // well. The search goes through all descendants and gives null when none has the name, which
    // callers have to check.
    return form->findChild<QObject *>(name);
}

// Everything a screen reader reaches from a window, going down child by child.
void collect(QAccessibleInterface *iface, QList<QAccessibleInterface *> &reached, int depth = 0)
{
    // An interface may hand out a null child, which is passed over. The depth limit ends the walk
    // even if the tree should lead back into itself: the window is at depth 0, and what lies below
    // depth 32 is left out.
    if (!iface || depth > 32)
        return;
    // A parent goes in before its children, so the list starts with the window itself.
    reached.append(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), reached, depth + 1);
}

// Gives an empty list for a null window. The interfaces belong to QAccessible, so callers only
// look at them and must not delete them.
QList<QAccessibleInterface *> reachedFrom(QWidget *form)
{
    QList<QAccessibleInterface *> reached;
    collect(QAccessible::queryAccessibleInterface(form), reached);
    return reached;
}

// Walks down from the window instead of asking QAccessible for the target directly: a control that
// exists but is not linked into its window's tree then gives null, as it would be out of a screen
// reader's reach. The target must not be null, because items without an object of their own report
// a null object and would match it.
QAccessibleInterface *reachedInterfaceOf(QWidget *form, const QObject *target)
{
    for (QAccessibleInterface *iface : reachedFrom(form)) {
        if (iface->object() == target)
            return iface;
    }
    return nullptr;
}

// Used in failure messages. An item that has no object behind it is shown by its accessible name
// instead of an object name. The role is printed as its number, so a QPushButton called Button1
// reads: QPushButton "Button1" (role 43).
QString describe(QAccessibleInterface *iface)
{
    const QObject *object = iface->object();
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("item"),
             object ? object->objectName() : iface->text(QAccessible::Name))
        .arg(int(iface->role()));
}

} // namespace

namespace {

// Every control's accessible role, name and description.
struct AccessibleRow {
    // The name the window is looked up by, not the title it shows.
    const char *window;
    // The object name, or an empty string for the window itself, which is also how object() reads
    // it.
    const char *control;
    QAccessible::Role role;
    QString name;
    QString description;
};

// The rows are built on the first call and live until the program ends, so the reference stays
// valid and both the data functions and accessibleName() can loop over it freely.
const std::vector<AccessibleRow> &accessibleRows()
{
    const QString monitor = QStringLiteral("Monitor z niebieskim ekranem");
    const QString portrait = QStringLiteral("Portret z czarnym paskiem na oczach");
    static const std::vector<AccessibleRow> rows = {
        {"Zarn", "", QAccessible::Window, "Zarn - Logowanie", ""},
        {"Zarn", "Label1", QAccessible::StaticText, "Zarn", ""},
        {"Zarn", "LabeledEdit1", QAccessible::EditableText, "Login", ""},
        {"Zarn", "EditLabel", QAccessible::StaticText, "Login", ""},
        {"Zarn", "Button1", QAccessible::Button, "Zaloguj", ""},
        {"Zarn", "Panel1", QAccessible::Grouping, "Panel konsoli", ""},
        {"Zarn", "Label2", QAccessible::StaticText, "Konsola", ""},
        {"Zarn", "Logowanie", QAccessible::EditableText, "Konsola", ""},
        {"Zarn", "OK", QAccessible::Button, "OK", ""},

        {"Form2", "", QAccessible::Window, "Zarn", ""},
        {"Form2", "MainMenu1", QAccessible::MenuBar, "Menu", ""},
        {"Form2", "Gra1", QAccessible::PopupMenu, "Gra", ""},
        {"Form2", "Wyjscie1", QAccessible::MenuItem, "Wyjscie", ""},
        {"Form2", "Informacje1", QAccessible::PopupMenu, "Informacje", ""},
        {"Form2", "OZa1", QAccessible::MenuItem, "O Zarn", ""},
        {"Form2", "Panel1", QAccessible::Grouping, "Panel administratora", ""},
        {"Form2", "Label1", QAccessible::StaticText, "Riru", ""},
        {"Form2", "Label6", QAccessible::StaticText, "ADMINISTRATOR", ""},
        {"Form2", "Label9", QAccessible::StaticText, "Data", ""},
        {"Form2", "TreeView1", QAccessible::Tree, "Drzewo sieci", ""},
        {"Form2", "DateTimePicker1", QAccessible::SpinBox, "Data", ""},
        {"Form2", "Panel2", QAccessible::Grouping, "Sieć LAN", ""},
        {"Form2", "Image1", QAccessible::Graphic, "Komputer 1", monitor},
        {"Form2", "Image2", QAccessible::Graphic, "Komputer 2", monitor},
        {"Form2", "Image3", QAccessible::Graphic, "Komputer administratora", monitor},
        {"Form2", "Label2", QAccessible::StaticText, "  Riru", ""},
        {"Form2", "Label3", QAccessible::StaticText, "Siec LAN", ""},
        {"Form2", "ADMINISTRATOR", QAccessible::StaticText, "ADMINISTRATOR", ""},
        {"Form2", "Label7", QAccessible::StaticText, "Komputer 2: ZBANOWANY", ""},
        {"Form2", "Label8", QAccessible::StaticText, "Komputer 1: ZBANOWANY", ""},
        {"Form2", "Label4", QAccessible::StaticText, "Komputer 1", ""},
        {"Form2", "Label5", QAccessible::StaticText, "Komputer", "Komputer 2"},
        // The buttons read as they are written; which computer they act on,
        // and how, is their description.
        {"Form2", "Button1", QAccessible::Button, "Więcej...", "Komputer 1: pokazuje kartę komputera"},
        {"Form2", "Button2", QAccessible::Button, "Więcej...", "Komputer 2: pokazuje kartę komputera"},
        {"Form2", "Button3", QAccessible::Button, "Usuń z sieci", "Komputer 2: usuwa go z sieci"},
        {"Form2", "Button4", QAccessible::Button, "Usuń z sieci", "Komputer 1: usuwa go z sieci"},
        {"Form2", "Button5", QAccessible::Button, "Dodaj do sieci", "Komputer 2: dodaje go do sieci"},
        {"Form2", "Button6", QAccessible::Button, "Dodaj do sieci", "Komputer 1: dodaje go do sieci"},
        {"Form2", "Zbanuj", QAccessible::Button, "Zbanuj", "Komputer 2: banuje go"},
        {"Form2", "Button7", QAccessible::Button, "Zdejmij Bana", "Komputer 2: zdejmuje z niego bana"},
        {"Form2", "Button8", QAccessible::Button, "Zbanuj", "Komputer 1: banuje go"},
        {"Form2", "Button9", QAccessible::Button, "Zdejmij Bana", "Komputer 1: zdejmuje z niego bana"},

        {"Form3", "", QAccessible::Window, "Komputer 2", ""},
        {"Form3", "Image1", QAccessible::Graphic, "Zdjęcie: Marta Fenoli", portrait},
        {"Form3", "Label1", QAccessible::StaticText, "Zdobyte zdjęcie", ""},
        {"Form3", "Label6", QAccessible::StaticText, "Imię - Marta Fenoli", ""},
        {"Form3", "Button1", QAccessible::Button, "OK", ""},

        {"Form4", "", QAccessible::Window, "Komputer - 1", ""},
        {"Form4", "Image1", QAccessible::Graphic, "Zdjęcie: Sandoru Ata Vel", portrait},
        {"Form4", "Label1", QAccessible::StaticText, "Komputer 1", ""},
        {"Form4", "Label9", QAccessible::StaticText, "Imię - Sandoru Ata Vel", ""},
        {"Form4", "Button1", QAccessible::Button, "OK", ""},
    };
    return rows;
}

// A control without a row gives an empty string. changesReachTheTree() takes the result as the
// name to expect, so a control that buttons show or hide needs a row in the table above.
QString accessibleName(const QString &window, const QString &control)
{
    for (const AccessibleRow &row : accessibleRows()) {
        if (window == QLatin1String(row.window) && control == QLatin1String(row.control))
            return row.name;
    }
    return QString();
}

} // namespace

void TestAccessibility::namesAndRoles_data()
{
    // The column names and types here have to match the QFETCH lines of the test, which look them
    // up by name while it runs.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    for (const AccessibleRow &row : accessibleRows()) {
        // An empty control name would leave the row's tag unfinished, so the word "window" stands
        // in for it: the tags read "Zarn window" or "Form2 Image1".
        QTest::addRow("%s %s", row.window, *row.control ? row.control : "window")
            << QString::fromLatin1(row.window) << QString::fromLatin1(row.control) << row.role << row.name
            << row.description;
    }
}

void TestAccessibility::namesAndRoles()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    // Checked for null before the walk, since reachedInterfaceOf() needs a real object to compare
    // with.
    const QObject *target = object(window, control);
    QVERIFY2(target, qPrintable(control));
    // Reached from its window, as a screen reader walks it.
    QAccessibleInterface *iface = reachedInterfaceOf(::window(window), target);
    QVERIFY2(iface, "not reachable from its window");
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Rows with an empty description are compared too, so a control that starts to report one
    // fails until its row says so.
    QCOMPARE(iface->text(QAccessible::Description), description);
}

void TestAccessibility::everyControlAndPictureIsNamed_data()
{
    GameFixture::addWindowRows("window");
}

// Not only the controls listed above: whatever a window holds that takes
// the focus or shows a picture, and whatever a screen reader reaches in it.
void TestAccessibility::everyControlAndPictureIsNamed()
{
    QFETCH(QString, window);
    // The fetched string hides the function of the same name, hence the leading colons.
    QWidget *form = ::window(window);
    QVERIFY(form);
    const QList<QAccessibleInterface *> reached = reachedFrom(form);
    // The list includes the window itself. The lower bound makes the test fail if the walk stops
    // near the top, where the loop at the end would have next to nothing to check.
    QVERIFY(reached.size() > 5);

    // The roles a control that takes the focus may have. A new kind of control with another role
    // fails below until that role is added here.
    const QSet<QAccessible::Role> controlRoles = {QAccessible::Button, QAccessible::EditableText, QAccessible::Tree,
                                                  QAccessible::SpinBox};
    // Counted so that the test cannot pass merely because the loop found nothing to look at.
    int controls = 0;
    int pictures = 0;
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        // An inner part that hands its focus to its control speaks through it.
        const bool focusable = (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
        auto *label = qobject_cast<QLabel *>(widget);
        // A label counts as a picture only while it holds a pixmap; a plain text label that takes
        // no focus is skipped here and is met again in the last loop.
        const bool picture = qobject_cast<TImage *>(widget) || (label && !label->pixmap().isNull());
        if (!focusable && !picture)
            continue;
        const QString what = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        QAccessibleInterface *iface = nullptr;
        for (QAccessibleInterface *candidate : reached) {
            if (candidate->object() == widget)
                iface = candidate;
        }
        QVERIFY2(iface, qPrintable(what + QStringLiteral(" is not reachable from its window")));
        QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(what + QStringLiteral(" has no name")));
        // The picture test comes first, so a picture that can also take the focus is counted once,
        // as a picture, and must have the graphic role and a description.
        if (picture) {
            ++pictures;
            QVERIFY2(iface->role() == QAccessible::Graphic, qPrintable(describe(iface)));
            QVERIFY2(!iface->text(QAccessible::Description).trimmed().isEmpty(),
                     qPrintable(what + QStringLiteral(" has no description")));
        } else {
            ++controls;
            QVERIFY2(controlRoles.contains(iface->role()), qPrintable(describe(iface)));
        }
    }
    QVERIFY(controls > 0);
    // Three pictures in Form2, none in Zarn and one in each remaining window. Adding or removing a
    // picture means changing these numbers.
    QCOMPARE(pictures, window == QLatin1String("Form2") ? 3 : window == QLatin1String("Zarn") ? 0 : 1);

    // Everything else a screen reader meets says what it is, except the
    // bare containers between the window and its controls and scroll bars.
    for (QAccessibleInterface *iface : reached) {
        // This loop also covers items that are no widgets, which the search through child widgets
        // above cannot find.
        if (iface->role() == QAccessible::Client || iface->role() == QAccessible::ScrollBar)
            continue;
        QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(describe(iface) + " has no name"));
    }
}

void TestAccessibility::labelledBy_data()
{
    // Each row names a field and the label beside it. Both are looked up inside the same window,
    // so a label in another window cannot be used.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::newRow("login field") << "Zarn"
                                 << "LabeledEdit1"
                                 << "EditLabel";
    QTest::newRow("console memo") << "Zarn"
                                  << "Logowanie"
                                  << "Label2";
    QTest::newRow("date picker") << "Form2"
                                 << "DateTimePicker1"
                                 << "Label9";
}

// The field is named by the label the player sees beside it, and the
// screen reader is told which label that is.
void TestAccessibility::labelledBy()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, label);

    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(object(window, control));
    auto *labelWidget = qobject_cast<QLabel *>(object(window, label));
    QVERIFY(field);
    QVERIFY(labelWidget);
    // Compared with the label's current text rather than a fixed string, so rewording the label
    // does not break this test as long as the field's name follows it.
    QCOMPARE(field->text(QAccessible::Name), labelWidget->text());
    const auto relations = field->relations(QAccessible::Label);
    // A failed comparison leaves the test at once, so first() below is not reached with an empty
    // list.
    QCOMPARE(relations.size(), 1);
    QCOMPARE(relations.first().first->object(), labelWidget);
}

void TestAccessibility::changesReachTheTree_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("name");

    // The LAN window's buttons that show or hide a control
    // (tests/layout/handlers.tsv), each from the other state.
    for (const HandlerRow &row : handlerTable()) {
        // Left out are other windows' rows, rows that close something, and rows whose target is a
        // whole window rather than a control inside Form2.
        if (row.window != QLatin1String("Form2") || row.action == HandlerRow::Close || isWindowInstance(row.target))
            continue;
        const bool shown = row.action == HandlerRow::Show;
        QStringList clicks;
        // The control already starts in the state this button leads to, so a click would change
        // nothing. The buttons with the opposite effect go first: for a control visible at the
        // start, a button that shows it gets the list "hiding button, showing button", while a
        // button that hides it gets only itself.
        if (controlRow(row.window, row.target).visible == shown) {
            for (const HandlerRow &other : handlerTable()) {
                if (other.window == row.window && other.target == row.target && other.action != row.action)
                    clicks.append(other.control);
            }
        }
        // The button under test has to be last, because the test takes the last entry off the list
        // and treats the others as preparation.
        clicks.append(row.control);
        QTest::addRow("%s %s %s", qPrintable(row.control), shown ? "shows" : "hides", qPrintable(row.target))
            << clicks << row.target << shown << accessibleName(row.window, row.target);
    }
}

// A ban mark is there only while its computer is banned: its being in the
// tree, visible and with its name, is how the ban reaches a screen reader
// (which passes over what is invisible). A removed computer's picture goes
// the same way.
void TestAccessibility::changesReachTheTree()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, control);
    QFETCH(bool, shown);
    QFETCH(QString, name);

    QVERIFY(GameFixture::showAndActivate(Form2));
    auto *target = Form2->findChild<QWidget *>(control);
    QVERIFY(target);
    // Taken off the list before the loop, so that the loop clicks only the preparing buttons and
    // the state can be checked ahead of the deciding click.
    const QString last = clicks.takeLast();
    for (const QString &button : std::as_const(clicks))
        QTest::mouseClick(Form2->findChild<QPushButton *>(button), Qt::LeftButton);
    QAccessibleInterface *before = reachedInterfaceOf(Form2, target);
    QVERIFY(before);
    // Before the click the control must be in the opposite state: a button that shows it has to
    // find it invisible. Without this check a button that does nothing could pass.
    QCOMPARE(before->state().invisible, shown);

    QTest::mouseClick(Form2->findChild<QPushButton *>(last), Qt::LeftButton);
    // The tree is walked again after the click, so that the checks apply to what a screen reader
    // would find at that moment. The control must be reachable both when hidden and when shown;
    // only its state differs.
    QAccessibleInterface *after = reachedInterfaceOf(Form2, target);
    QVERIFY(after);
    QCOMPARE(after->state().invisible, !shown);
    QCOMPARE(after->text(QAccessible::Name), name);
    // A hidden control must also report an empty rectangle and a shown one a real area, so that
    // the position given to a screen reader agrees with the invisible flag.
    QCOMPARE(after->rect().isEmpty(), !shown);
}

ZARN_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
