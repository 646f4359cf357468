<?xml version="1.0" encoding="utf-8"?>
<!--
SPDX-FileCopyrightText: 2026 The Zarn developers
SPDX-License-Identifier: GPL-3.0-or-later
-->
<!--
The Polish texts of Qt that the game shows, and no others: the buttons of
its message boxes, the context menus of its edit boxes (the login field, the
date picker's field), of its console memo, of the date picker and of scroll
bars. The Windows build compiles this file with lrelease into
translations/qtbase_pl.qm, the name under which the program loads Qt's
translation (the Linux build uses Debian's). Contexts and sources are Qt's
own (qlineedit.cpp, qwidgettextcontrol.cpp, qabstractspinbox.cpp,
qscrollbar.cpp, qplatformtheme.cpp).
-->
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>QPlatformTheme</name>
    <message><source>OK</source><translation>OK</translation></message>
</context>
<context>
    <name>QLineEdit</name>
    <message><source>&amp;Undo</source><translation>&amp;Cofnij</translation></message>
    <message><source>&amp;Redo</source><translation>&amp;Przywróć</translation></message>
    <message><source>Cu&amp;t</source><translation>&amp;Wytnij</translation></message>
    <message><source>&amp;Copy</source><translation>&amp;Skopiuj</translation></message>
    <message><source>&amp;Paste</source><translation>Wk&amp;lej</translation></message>
    <message><source>Delete</source><translation>Usuń</translation></message>
    <message><source>Select All</source><translation>Zaznacz wszystko</translation></message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message><source>&amp;Undo</source><translation>&amp;Cofnij</translation></message>
    <message><source>&amp;Redo</source><translation>&amp;Przywróć</translation></message>
    <message><source>Cu&amp;t</source><translation>&amp;Wytnij</translation></message>
    <message><source>&amp;Copy</source><translation>&amp;Skopiuj</translation></message>
    <message><source>Copy &amp;Link Location</source><translation>Skopiuj &amp;adres odnośnika</translation></message>
    <message><source>&amp;Paste</source><translation>Wk&amp;lej</translation></message>
    <message><source>Delete</source><translation>Usuń</translation></message>
    <message><source>Select All</source><translation>Zaznacz wszystko</translation></message>
</context>
<context>
    <name>QAbstractSpinBox</name>
    <message><source>&amp;Select All</source><translation>&amp;Zaznacz wszystko</translation></message>
    <message><source>&amp;Step up</source><translation>W &amp;górę</translation></message>
    <message><source>Step &amp;down</source><translation>W &amp;dół</translation></message>
</context>
<context>
    <name>QScrollBar</name>
    <message><source>Scroll here</source><translation>Przewiń tutaj</translation></message>
    <message><source>Top</source><translation>Początek</translation></message>
    <message><source>Bottom</source><translation>Koniec</translation></message>
    <message><source>Left edge</source><translation>Lewa krawędź</translation></message>
    <message><source>Right edge</source><translation>Prawa krawędź</translation></message>
    <message><source>Page up</source><translation>Strona w górę</translation></message>
    <message><source>Page down</source><translation>Strona w dół</translation></message>
    <message><source>Page left</source><translation>Strona w lewo</translation></message>
    <message><source>Page right</source><translation>Strona w prawo</translation></message>
    <message><source>Scroll up</source><translation>Przewiń w górę</translation></message>
    <message><source>Scroll down</source><translation>Przewiń w dół</translation></message>
    <message><source>Scroll left</source><translation>Przewiń w lewo</translation></message>
    <message><source>Scroll right</source><translation>Przewiń w prawo</translation></message>
</context>
</TS>
