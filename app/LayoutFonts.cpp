// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LayoutFonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString &storedFamily()
{
    static const QString family = QStringLiteral("MS Sans Serif");
    return family;
}

// Stand-ins in order of preference. Liberation Sans (and Arial, whose
// metrics it shares) comes closest; the others at least have the glyphs.
const char *const StandIns[] = {"Liberation Sans", "Arial", "Tahoma", "DejaVu Sans"};

bool isMetricTwin(const QString &family)
{
    return family == QLatin1String("Liberation Sans") || family == QLatin1String("Arial");
}

// How one point size of the stored font is shown in the stand-in. The
// pixel size gives the text the height that the layouts store for that
// size (13 px at 8 pt, 20 px at 12 pt, 24 px at 14 pt, 37 px at 24 pt);
// stretch and letter spacing, measured for Liberation Sans on the game's
// own labels, bring their widths close to the stored ones, without letting
// two letters run into one another (at 8 pt, narrower glyphs a little further
// apart: at 98 % and -0.1 px "rn" read as "m").
struct StandInSize {
    int pointSize;
    bool bold;
    int pixelSize;
    int stretch;         // percent
    qreal letterSpacing; // pixels added after every character
};

const StandInSize StandInSizes[] = {
    {8, false, 11, 96, 0.06},  {12, false, 17, 100, -0.3}, {12, true, 18, 98, 0.0},
    {14, false, 21, 100, 0.9}, {24, false, 33, 100, -0.2},
};

StandInSize standInSize(int pointSize, bool bold)
{
    for (const StandInSize &size : StandInSizes) {
        if (size.pointSize == pointSize && size.bold == bold)
            return size;
    }
    for (const StandInSize &size : StandInSizes) {
        if (size.pointSize == pointSize)
            return {pointSize, bold, size.pixelSize, 100, 0.0};
    }
    // A size no layout uses: the stand-in's own size at 96 pixels per inch.
    return {pointSize, bold, (pointSize * 96 + 36) / 72, 100, 0.0};
}

// Whether the installed "MS Sans Serif" can show the layouts: a scalable
// font (Wine's, and the one Windows keeps for old programs, are bitmaps in
// a few sizes, some of them without the Polish letters, which would come
// from another font) that has every letter of the game's texts.
bool storedFamilyUsable()
{
    if (!QFontDatabase::isSmoothlyScalable(storedFamily()))
        return false;
    const QRawFont font = QRawFont::fromFont(QFont(storedFamily(), 8));
    if (!font.isValid() || font.familyName().compare(storedFamily(), Qt::CaseInsensitive) != 0)
        return false;
    const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    return std::all_of(polish.begin(), polish.end(), [&font](QChar c) { return font.supportsCharacter(c); });
}

QString resolveFamily()
{
    // The family list, not hasFamily(): that would first ask fontconfig
    // what each name stands for.
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(storedFamily(), Qt::CaseInsensitive) && storedFamilyUsable())
        return storedFamily();
    for (const char *standIn : StandIns) {
        QString family = QString::fromLatin1(standIn);
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    // Nothing known is installed: the system's default font.
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

QString layoutFontFamily()
{
    static const QString family = resolveFamily();
    return family;
}

QFont layoutFont(const QFont &stored)
{
    if (stored.family().compare(storedFamily(), Qt::CaseInsensitive) != 0)
        return stored;
    const QString family = layoutFontFamily();
    if (family == storedFamily())
        return stored;

    const StandInSize size = standInSize(stored.pointSize() > 0 ? stored.pointSize() : 8, stored.bold());
    QFont shown = stored;
    // The one family, never the missing one: no search for "MS Sans Serif".
    shown.setFamilies({family});
    shown.setPixelSize(size.pixelSize);
    // Hinted only vertically, as fontconfig's default hints on Linux: glyph
    // advances are not rounded to whole pixels, so the widths measured there
    // hold everywhere, and no thin stem is fitted away (full hinting of the
    // narrowed Liberation Sans drew no capital "I" on Windows). On Windows
    // the same FreeType engine draws it (PlatformChoice.h).
    shown.setHintingPreference(QFont::PreferVerticalHinting);
    if (isMetricTwin(family)) {
        shown.setStretch(size.stretch);
        shown.setLetterSpacing(QFont::AbsoluteSpacing, size.letterSpacing);
    } else {
        shown.setStretch(100);
        shown.setLetterSpacing(QFont::AbsoluteSpacing, 0.0);
    }
    return shown;
}

QFont layoutFont(int pointSize, bool bold)
{
    QFont stored(storedFamily(), pointSize);
    stored.setBold(bold);
    return layoutFont(stored);
}

QFont windowFont()
{
    return layoutFont(8);
}

void applyLayoutFonts(QWidget *window)
{
    // Each control's stored font is read before the window's changes, which
    // they would inherit otherwise.
    std::vector<std::pair<QWidget *, QFont>> stored;
    if (window->testAttribute(Qt::WA_SetFont))
        stored.emplace_back(window, window->font());
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->testAttribute(Qt::WA_SetFont))
            stored.emplace_back(control, control->font());
    }
    for (const auto &[widget, font] : stored)
        widget->setFont(layoutFont(font));
}
