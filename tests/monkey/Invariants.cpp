// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What must hold after every action of the monkey: the checks, one a
// concern, that Monkey::check makes.
#include "Monkey.h"

#include "ConsoleMemo.h"
#include "TApplication.h"
#include "TForm.h"
#include "TLabeledEdit.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtWidgets>

namespace monkey {

void Monkey::check(bool full)
{
    if (!checkWindowSet())
        return;
    checkTextLimits();
    checkVisibility();
    checkComputers();
    checkLoginAndMemo();
    checkBoxes();
    if (!full)
        return;
    checkCaptionsAndLayout();
    checkTreeAndDate();
}

// The same four windows, and only they; false when one was destroyed, as
// nothing else can be checked then.
bool Monkey::checkWindowSet()
{
    for (int w = 0; w < 4; ++w) {
        if (!m_formPointers[size_t(w)])
            fail(QStringLiteral("windows"), QStringLiteral("%1 was destroyed").arg(QLatin1String(WindowNames[w])));
    }
    if (!m_failure.isEmpty())
        return false;
    if (Application->Forms() != m_forms || Zarn != m_forms[0] || Form2 != m_forms[1] || Form3 != m_forms[2] ||
        Form4 != m_forms[3])
        fail(QStringLiteral("windows"), QStringLiteral("the window set changed"));
    int forms = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        forms += qobject_cast<TForm *>(widget) != nullptr;
    if (forms != 4)
        fail(QStringLiteral("windows"), QStringLiteral("%1 windows exist").arg(forms));
    return true;
}

// Neither edit box ever holds more than its limit.
void Monkey::checkTextLimits()
{
    if (m_field && m_field->text().size() > TLabeledEdit::TextLimit)
        fail(QStringLiteral("login field"), QStringLiteral("holds %1 characters").arg(m_field->text().size()));
    if (m_memo && m_memo->document()->characterCount() - 1 > ConsoleMemo::TextLimit)
        fail(QStringLiteral("memo"),
             QStringLiteral("holds %1 characters").arg(m_memo->document()->characterCount() - 1));
}

// The login window is shown, or the program minimised with it; the other
// windows as the player left them.
void Monkey::checkVisibility()
{
    if (!Zarn->isVisible())
        fail(QStringLiteral("main window"), QStringLiteral("the login window is hidden"));
    if (Application->programMinimized() != m_minimized || Zarn->isMinimized() != m_minimized)
        fail(QStringLiteral("main window"), QStringLiteral("minimised %1, program minimised %2, expected %3")
                                                .arg(Zarn->isMinimized())
                                                .arg(Application->programMinimized())
                                                .arg(m_minimized));
    for (int w = 1; w < 4; ++w) {
        const bool expected = m_shown[w] && !m_minimized;
        if (form(w)->isVisible() != expected)
            fail(QStringLiteral("visibility"), QStringLiteral("%1 is %2")
                                                   .arg(QLatin1String(WindowNames[w]),
                                                        expected ? QStringLiteral("hidden") : QStringLiteral("shown")));
    }
}

// Each computer's two flags; the administrator's computer always shown.
void Monkey::checkComputers()
{
    for (auto flag = m_flags.cbegin(); flag != m_flags.cend(); ++flag) {
        if (control(1, flag.key())->isHidden() == flag.value())
            fail(QStringLiteral("computer"),
                 QStringLiteral("%1 is %2")
                     .arg(flag.key(), flag.value() ? QStringLiteral("hidden") : QStringLiteral("shown")));
    }
    if (!control(1, QStringLiteral("Image3"))->isVisibleTo(Form2))
        fail(QStringLiteral("computer"), QStringLiteral("the administrator's computer is hidden"));
}

// Logged in once, logged in for good; the memo changes only by logins and
// by the player's own editing.
void Monkey::checkLoginAndMemo()
{
    if (m_ok->isHidden() == m_loggedIn)
        fail(QStringLiteral("login"),
             m_loggedIn ? QStringLiteral("OK hid again after a login") : QStringLiteral("OK is shown without a login"));

    if (m_memoChanges != m_memoChangesExplained && !m_memoTouched)
        fail(QStringLiteral("memo"), QStringLiteral("the memo changed though the player did not edit it"));
    m_memoChangesExplained = m_memoChanges;
}

// Every box was closed again; the About box came once per "O Zarn".
void Monkey::checkBoxes()
{
    if (QApplication::activeModalWidget())
        fail(QStringLiteral("modality"), QStringLiteral("a modal window is left open"));
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget) && widget->isVisible())
            fail(QStringLiteral("modality"), QStringLiteral("a message box is left open"));
    }
    if (m_aboutBoxes != m_aboutTriggers)
        fail(QStringLiteral("about box"),
             QStringLiteral("%1 boxes for %2 clicks on \"O Zarn\"").arg(m_aboutBoxes).arg(m_aboutTriggers));
}

// The captions, and the controls' places and texts, never change.
void Monkey::checkCaptionsAndLayout()
{
    for (int w = 0; w < 4; ++w) {
        if (form(w)->windowTitle() != m_captions.at(w))
            fail(QStringLiteral("layout"), QStringLiteral("%1 changed its caption").arg(QLatin1String(WindowNames[w])));
    }
    for (Fixed &fixed : m_fixed) {
        if (!fixed.widget) {
            fail(QStringLiteral("layout"), QStringLiteral("a control was destroyed"));
            continue;
        }
        QString text;
        if (auto *label = qobject_cast<QLabel *>(fixed.widget.data()))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(fixed.widget.data()))
            text = button->text();
        if (!fixed.sized && fixed.widget->window()->isVisible()) {
            fixed.sized = true;
            fixed.geometry.setSize(fixed.widget->size());
        }
        const QRect now = fixed.widget->geometry();
        if (text != fixed.text || now.topLeft() != fixed.geometry.topLeft() ||
            (fixed.sized && now.size() != fixed.geometry.size()))
            fail(QStringLiteral("layout"),
                 QStringLiteral("%1 moved or changed its text").arg(fixed.widget->objectName()));
    }
}

// The tree keeps its three items without children; the date stays valid.
void Monkey::checkTreeAndDate()
{
    auto *tree = Form2->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    if (tree->topLevelItemCount() != 3)
        fail(QStringLiteral("tree"), QStringLiteral("the tree holds %1 items").arg(tree->topLevelItemCount()));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->childCount() != 0)
            fail(QStringLiteral("tree"), QStringLiteral("a tree item gained children"));
    }
    if (!Form2->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->date().isValid())
        fail(QStringLiteral("date"), QStringLiteral("the date picker holds no valid date"));
}

} // namespace monkey
