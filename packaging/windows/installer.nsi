; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer for the current user, without administrator rights: the portable folder,
; a Start-menu entry and an uninstaller that removes exactly the files it installed, then the
; folder only if it is left empty. It installs only into an empty (or new) folder or into the
; folder of the earlier installation recorded in the registry, which its own recorded uninstaller
; removes first; it runs no other program. Its exit codes (docs/windows.md):
;   0 installed; 1 cancelled by the user; 2 stopped by an error while writing;
;   3 Windows older than 10 1809; 4 the program is running; 5 the folder is not empty and holds
;   no earlier installation; 6 a newer version is installed; 7 the earlier installation's
;   uninstaller failed.
; The uninstaller, run in place (Disinstalla.exe /S _?=FOLDER, as the registry's strings say),
; returns 0 when removed, 4 when the program is running, 1 when cancelled; its own file goes a
; moment after it ends.
; makensis -DVERSION=MAJOR.MINOR -DVERSION4=MAJOR.MINOR.0.0 -DCOMPANY=... -DCOPYRIGHT=... -DSIZE_KB=N -DLISTS=DIR
;          -DICON=FILE -DSIGN=SCRIPT -DOUTFILE=FILE installer.nsi
; LISTS holds install.nsh and uninstall.nsh, written from the portable folder by the package script.
Target amd64-unicode ; the program is 64-bit, and so is the installer
Unicode true
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "StrFunc.nsh"
; the oldest Windows and the refusal on an older one (makensis reads it from this folder)
!include "minimum-windows.nsh"
${StrStr}

!define PRODUCT "Area e Perimetro"
!define EXE "area-perimetro.exe"
!define UNINSTALLER "Disinstalla.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\AreaPerimetro"
!define SETTINGS_KEY "Software\${PRODUCT}"
!define EXIT_OLD_WINDOWS 3
!define EXIT_RUNNING 4
!define EXIT_FOLDER 5
!define EXIT_DOWNGRADE 6
!define EXIT_OLD_UNINSTALL 7

Var OldDir ; the folder of the earlier installation, as the registry records it
Var OldVersion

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
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"
; The language file's own spelling of it is wrong.
LangString ^UnCompletedSubCaption ${LANG_ITALIAN} "Disinstallazione completata"

!macro RequireWindows10_1809
  ${WinVerGetBuild} $0
  ${IfNot} ${AtLeastWin10}
  ${OrIf} $0 < ${MIN_WINDOWS_BUILD}
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} ${OLD_WINDOWS_REFUSAL}" /SD IDOK
    SetErrorLevel ${EXIT_OLD_WINDOWS}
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
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
  ${Loop}
!macroend

; $INSTDIR without quotes or a trailing backslash, so that it compares with the recorded one.
!macro NormalizeInstDir
  StrCpy $0 $INSTDIR 1
  ${If} $0 == '"'
    StrCpy $INSTDIR $INSTDIR "" 1
  ${EndIf}
  StrCpy $0 $INSTDIR "" -1
  ${If} $0 == '"'
    StrCpy $INSTDIR $INSTDIR -1
  ${EndIf}
  StrCpy $0 $INSTDIR "" -1
  StrLen $1 $INSTDIR
  ${If} $0 == "\"
  ${AndIf} $1 > 3
    StrCpy $INSTDIR $INSTDIR -1
  ${EndIf}
!macroend

Function .onInit
  !insertmacro RequireWindows10_1809
  ; NSIS reads /D= only unquoted; a path with blanks often comes quoted whole ("/D=C:\A B"),
  ; as Wine and many deployment tools pass it: read that form too.
  ${GetParameters} $0
  ${StrStr} $1 $0 '"/D='
  ${If} $1 != ""
    StrCpy $1 $1 "" 4
    StrCpy $2 0
    ${Do}
      StrCpy $3 $1 1 $2
      ${If} $3 == '"'
      ${OrIf} $3 == ""
        ${Break}
      ${EndIf}
      IntOp $2 $2 + 1
    ${Loop}
    StrCpy $INSTDIR $1 $2
  ${EndIf}
  !insertmacro NormalizeInstDir
  ReadRegStr $OldDir HKCU "${SETTINGS_KEY}" "InstallDir"
  ReadRegStr $OldVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $OldVersion != ""
    ${VersionCompare} $OldVersion "${VERSION}" $0
    ${If} $0 == 1
      MessageBox MB_OK|MB_ICONSTOP "È già installata una versione più recente di ${PRODUCT} ($OldVersion) \
in «$OldDir»: questa, la ${VERSION}, non la sostituisce. Per tornare alla ${VERSION}, disinstalla prima \
quella installata." /SD IDOK
      SetErrorLevel ${EXIT_DOWNGRADE}
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

; $0 empty when $INSTDIR may take the program: a new or empty folder, or the folder of the
; earlier installation; otherwise the reason, for the user.
Function CheckFolder
  StrCpy $0 ""
  ${If} $OldDir != ""
  ${AndIf} $INSTDIR == $OldDir ; NSIS compares without case, as Windows' paths
    Return
  ${EndIf}
  ${DirState} $INSTDIR $1
  ${If} $1 == 1
  ${OrIf} $1 == -1
  ${AndIf} ${FileExists} $INSTDIR
    StrCpy $0 "La cartella «$INSTDIR» contiene già dei file e non è un'installazione di ${PRODUCT}. \
Per non sovrascrivere né cancellare file di altri, ${PRODUCT} si installa solo in una cartella \
vuota o nuova, oppure in quella dove è già installato. Scegli un'altra cartella."
  ${EndIf}
FunctionEnd

Function DirectoryLeave
  !insertmacro NormalizeInstDir
  Call CheckFolder
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION $0
    Abort ; the page stays, for another folder
  ${EndIf}
FunctionEnd

Section "${PRODUCT}"
  SetShellVarContext current
  Call CheckFolder
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONSTOP "$0$\r$\n$\r$\nL'installazione non può continuare." /SD IDOK
    SetErrorLevel ${EXIT_FOLDER}
    Quit
  ${EndIf}
  !insertmacro WaitUntilClosed
  ; The earlier installation goes first, wherever it is, by its own uninstaller and its own list,
  ; run in place so that its outcome is known.
  ${If} $OldDir != ""
  ${AndIf} ${FileExists} "$OldDir\${UNINSTALLER}"
    ClearErrors
    ExecWait '"$OldDir\${UNINSTALLER}" /S /AGGIORNAMENTO _?=$OldDir' $1
    ${If} ${Errors}
      StrCpy $1 "-"
    ${EndIf}
    ${If} $1 == ${EXIT_RUNNING}
      MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} è aperto da «$OldDir». Chiudi il programma, poi \
ripeti l'installazione." /SD IDOK
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${ElseIf} $1 != 0
      MessageBox MB_OK|MB_ICONSTOP "Non è stato possibile disinstallare la versione installata in \
«$OldDir» (codice $1): l'installazione non può continuare." /SD IDOK
      SetErrorLevel ${EXIT_OLD_UNINSTALL}
      Quit
    ${EndIf}
    Delete "$OldDir\${UNINSTALLER}" ; an uninstaller of an earlier version may leave itself
    RMDir "$OldDir"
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
  ; In place (_?=, unquoted and last): the caller waits for the uninstaller and gets its exit code.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" _?=$INSTDIR'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro WaitUntilClosed
  ReadRegStr $0 HKCU "${SETTINGS_KEY}" "InstallDir"
  !include "${LISTS}/uninstall.nsh"
  ; Its own file: run from a copy (without _?=), it deletes it. Run in place, it cannot while it
  ; runs; a hidden helper deletes it, and the folder if left empty, 2 seconds after it ended.
  ; Run by the installer (/AGGIORNAMENTO), it leaves it to the installer, which writes its own.
  SetOutPath $TEMP ; a folder in use as the current one cannot be removed
  ${un.GetParameters} $1
  ClearErrors
  ${un.GetOptions} $1 "/AGGIORNAMENTO" $2
  ${If} ${Errors}
    Delete "$INSTDIR\${UNINSTALLER}"
    ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
      StrCpy $1 "$INSTDIR\${UNINSTALLER}"
      ExecShell "open" "$SYSDIR\cmd.exe" '/c ping -n 3 127.0.0.1 >nul & del /f /q "$1" & rmdir "$INSTDIR"' SW_HIDE
    ${EndIf}
  ${EndIf}
  RMDir "$INSTDIR" ; only when nothing of the user's is left in it
  ; The entry and the keys only when they are this installation's.
  ${If} $0 == ""
  ${OrIf} $0 == $INSTDIR
    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
  ${EndIf}
  ; The last line says that it was an uninstallation (the language file's "Completed" says
  ; "Installazione completata").
  SetDetailsPrint both
  DetailPrint "Disinstallazione completata"
  SetDetailsPrint none
SectionEnd
