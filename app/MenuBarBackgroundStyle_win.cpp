// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MenuBarBackgroundStyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace {

// The name of the style under any number of proxies ("windowsvista").
QString platformStyleName(const QStyle *style)
{
    while (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style->name();
}

} // namespace

MenuBarBackgroundStyle::MenuBarBackgroundStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void MenuBarBackgroundStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const
{
    const auto *entry = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuBarItem || !entry || !widget || entry->menuItemType == QStyleOptionMenuItem::DefaultItem ||
        (entry->state & (State_Selected | State_Sunken)) ||
        platformStyleName(baseStyle()).compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The empty part's background, as the menu bar asks for it, over the
    // whole bar, drawn aside and then copied in the entry's place. (The
    // theme's background ends in a line of its own, which the system fits
    // to the part that may be painted when it draws on the window: for an
    // entry that is repainted alone, its place, a pixel shorter than the
    // bar.)
    QImage background(widget->size(), QImage::Format_ARGB32_Premultiplied);
    background.fill(Qt::transparent);
    {
        QPainter aside(&background);
        QStyleOptionMenuItem bar;
        bar.palette = entry->palette;
        bar.state = State_None;
        bar.menuItemType = QStyleOptionMenuItem::EmptyArea;
        bar.checkType = QStyleOptionMenuItem::NotCheckable;
        bar.rect = widget->rect();
        bar.menuRect = widget->rect();
        QProxyStyle::drawControl(CE_MenuBarEmptyArea, &bar, &aside, widget);
    }
    painter->drawImage(entry->rect, background, entry->rect);
    // On it the entry's text (or icon) where the base style puts it.
    int alignment = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    if (!proxy()->styleHint(SH_UnderlineShortcut, entry, widget))
        alignment |= Qt::TextHideMnemonic;
    const bool enabled = entry->state & State_Enabled;
    const QPixmap icon = entry->icon.pixmap(proxy()->pixelMetric(PM_SmallIconSize, option, widget), QIcon::Normal);
    if (!icon.isNull())
        proxy()->drawItemPixmap(painter, entry->rect, alignment, icon);
    else
        proxy()->drawItemText(painter, entry->rect, alignment, entry->palette, enabled, entry->text,
                              enabled ? QPalette::ButtonText : QPalette::Text);
}
