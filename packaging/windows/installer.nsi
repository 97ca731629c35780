; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer for the current user, without administrator rights: the portable folder,
; a Start-menu entry and an uninstaller that removes exactly the files it installed (the folder
; may already hold the user's own files), then the folder only if it is left empty.
; makensis -DVERSION=1.00 -DVERSION4=1.0.0.0 -DCOMPANY=... -DCOPYRIGHT=... -DSIZE_KB=N -DLISTS=DIR
;          -DICON=FILE -DSIGN=SCRIPT -DOUTFILE=FILE installer.nsi
; LISTS holds install.nsh and uninstall.nsh, written from the portable folder by the package script.
Target amd64-unicode ; the program is 64-bit, and so is the installer
Unicode true
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"

!define PRODUCT "Area e Perimetro"
!define EXE "area-perimetro.exe"
!define UNINSTALLER "Disinstalla.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\AreaPerimetro"
!define SETTINGS_KEY "Software\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "InstallDir"
SetCompressor /SOLID lzma
!uninstfinalize '"${SIGN}" "%1"' ; the uninstaller is signed as it is written into the installer
SetDateSave off ; installed files carry the install time, not the build machine's

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1040 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1040 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di ${PRODUCT}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"
; The language file's own spelling of it is wrong.
LangString ^UnCompletedSubCaption ${LANG_ITALIAN} "Disinstallazione completata"

; Qt 6.4 runs on Windows 10 1809 (build 17763) and later.
!macro RequireWindows10_1809
  ${WinVerGetBuild} $0
  ${IfNot} ${AtLeastWin10}
  ${OrIf} $0 < 17763
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} richiede Windows 10 versione 1809 o successiva, oppure Windows 11. \
Questo computer ha una versione di Windows più vecchia: l'installazione non può continuare." /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
!macroend

; A running copy keeps its executable open: Windows lets no one write it until it is closed.
!macro WaitUntilClosed
  ${Do}
    ${IfNot} ${FileExists} "$INSTDIR\${EXE}"
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $0 "$INSTDIR\${EXE}" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} è aperto. Chiudi il programma, poi premi Riprova." /SD IDCANCEL IDCANCEL`
      SetErrorLevel 4
      Quit
    ${EndIf}
  ${Loop}
!macroend

Function .onInit
  !insertmacro RequireWindows10_1809
FunctionEnd

Section "${PRODUCT}"
  SetShellVarContext current
  !insertmacro WaitUntilClosed
  ; A previous installation here goes first, by its own uninstaller and its own list.
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    ExecWait '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
    Delete "$INSTDIR\${UNINSTALLER}"
  ${EndIf}
  !include "${LISTS}/install.nsh"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro WaitUntilClosed
  Delete "${SHORTCUT}"
  !include "${LISTS}/uninstall.nsh"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR" ; only when nothing of the user's is left in it
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  ; The last line says that it was an uninstallation (the language file's "Completed" says
  ; "Installazione completata").
  SetDetailsPrint both
  DetailPrint "Disinstallazione completata"
  SetDetailsPrint none
SectionEnd
