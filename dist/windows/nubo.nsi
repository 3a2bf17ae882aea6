; The Windows installer: the game into Program Files, a Start-menu entry, a desktop shortcut
; when asked, and an uninstaller that keeps the saved game unless asked to remove it.
; makensis -DVERSION=x.y.z -DSTAGE=folder-of-the-zip -DOUTFILE=setup.exe nubo.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

Name "Nubo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Nubo"
InstallDirRegKey HKLM "Software\Nubo" "InstallDir"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Nubo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\nubo.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Italian"

Section "Nubo" SecGame
  SectionIn RO
  SetRegView 64
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Nubo"
  CreateShortcut "$SMPROGRAMS\Nubo\Nubo.lnk" "$INSTDIR\nubo.exe" "" "$INSTDIR\nubo.exe" 0
  CreateShortcut "$SMPROGRAMS\Nubo\Uninstall Nubo.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "Software\Nubo" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "Nubo"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "Nubo"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\nubo.exe"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
SectionEnd

; Off unless chosen (a silent install passes /DESKTOP to have it).
Section /o "Desktop shortcut" SecDesktop
  CreateShortcut "$DESKTOP\Nubo.lnk" "$INSTDIR\nubo.exe" "" "$INSTDIR\nubo.exe" 0
SectionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Nubo needs 64-bit Windows."
    Abort
  ${EndIf}
  SetRegView 64
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DESKTOP" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecDesktop} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "un.Nubo" UnSecGame
  SectionIn RO
  SetRegView 64
  Delete "$DESKTOP\Nubo.lnk"
  RMDir /r "$SMPROGRAMS\Nubo"
  RMDir /r "$INSTDIR\assets"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\nubo.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINST_KEY}"
  DeleteRegKey HKLM "Software\Nubo"
SectionEnd

; The saved game (options, high scores, coins) stays unless this is chosen (silently: /REMOVESAVE).
Section /o "un.Saved game and high scores" UnSecSave
  SetShellVarContext current
  RMDir /r "$APPDATA\Nubo\Nubo"
  RMDir "$APPDATA\Nubo"
SectionEnd

Function un.onInit
  ${un.GetParameters} $0
  ClearErrors
  ${un.GetOptions} $0 "/REMOVESAVE" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSecSave} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
