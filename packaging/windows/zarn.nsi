; SPDX-FileCopyrightText: 2026 The Zarn developers
; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Zarn (makensis, from MakeDist.cmake). Shows the
; licence (with where the source is), installs the program folder into
; Program Files, one Start-menu entry with the program's icon, and an
; uninstaller that removes exactly what was installed; offers to start the
; game at the end. An older version found installed is uninstalled first, by
; its own uninstaller, so that no file of it stays behind.
;
; Defines given by MakeDist.cmake: VERSION (1.2.3), ICON (zarn.ico),
; FILES and REMOVE (the generated file lists), LICENCE_PAGE (the licence
; page's text), SIZE_KB (the installed size), OUTFILE.
; A 64-bit installer: the game is 64-bit, and it runs where only 64-bit
; Windows programs do (Wine without its 32-bit part).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define REGKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarn"

Name "Zarn"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zarn"
InstallDirRegKey HKLM "${REGKEY}" "InstallLocation"
BrandingText "Zarn ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1045 "ProductName" "Zarn"
VIAddVersionKey /LANG=1045 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "FileDescription" "Instalator gry Zarn"
VIAddVersionKey /LANG=1045 "LegalCopyright" "The Zarn developers, GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The GPL asks for no acceptance to install or play: the page informs.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Licencja GPL nie wymaga akceptacji: mówi, na jakich warunkach wolno grę rozpowszechniać i zmieniać."
!define MUI_LICENSEPAGE_BUTTON "&Dalej >"
!insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Project1.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Uruchom Zarn"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

Function .onInit
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Zarn"
    SetShellVarContext all
    ; An installed version goes first, by its own uninstaller (silently, and
    ; in place: _?= keeps it from copying itself away, so that ExecWait waits
    ; for it); then its uninstaller and the folder, if empty, go too.
    ReadRegStr $0 HKLM "${REGKEY}" "UninstallString"
    ReadRegStr $1 HKLM "${REGKEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} $1 != ""
        DetailPrint "Usuwanie poprzedniej wersji z $1"
        ExecWait '$0 /S _?=$1' $2
        Delete "$1\Uninstall.exe"
        RMDir "$1"
    ${EndIf}
    SetOutPath "$INSTDIR"
    ; The shipped setting keeps the rights of Program Files: administrators
    ; change it; a player's own file is %APPDATA%\Zarn\Project1.ini.
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Zarn.lnk" "$INSTDIR\Project1.exe" "" "$INSTDIR\Project1.exe" 0
    WriteRegStr HKLM "${REGKEY}" "DisplayName" "Zarn"
    WriteRegStr HKLM "${REGKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${REGKEY}" "Publisher" "The Zarn developers"
    WriteRegStr HKLM "${REGKEY}" "DisplayIcon" "$INSTDIR\Project1.exe,0"
    WriteRegStr HKLM "${REGKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${REGKEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${REGKEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${REGKEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKLM "${REGKEY}" "NoModify" 1
    WriteRegDWORD HKLM "${REGKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Zarn.lnk"
    !include "${REMOVE}"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${REGKEY}"
SectionEnd
