; The Windows installer of NivalisP2012, made by NSIS (makensis; Debian has it in its nsis package).
;   makensis -INPUTCHARSET UTF8 "-XTarget amd64-unicode" -DSTAGE=C:\path\to\stage -DVERSION=1.7 nivalisp2012.nsi
; (amd64-unicode: a 64-bit installer, which alone writes to the 64-bit Program Files and registry)
; STAGE is the folder made by cmake --install and windeployqt (README.md beside this file).
Unicode true
!ifndef STAGE
  !error "Give -DSTAGE=folder: the programs, their module and Qt, as windeployqt left them"
!endif
!ifndef VERSION
  !define VERSION 1.7
!endif
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\NivalisP2012"

Name "Nivalis P2012"
!ifndef OUTFILE
  !define OUTFILE "NivalisP2012-${VERSION}-setup.exe"
!endif
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\NivalisP2012"
RequestExecutionLevel admin

!include "MUI2.nsh"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; Uninstalling removes the programs only: each user's files are theirs.
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(KeptFiles)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "English"
LangString KeptFiles ${LANG_FRENCH} "Les mesures, l'archive des campagnes et les réglages de chaque utilisateur (%LOCALAPPDATA%\NivalisP2012) sont conservés."
LangString KeptFiles ${LANG_ENGLISH} "Each user's measurements, campaign archive and settings (%LOCALAPPDATA%\NivalisP2012) are kept."

Section "NivalisP2012"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r /x NivalisP2012-install.ini "${STAGE}\*.*"
  ; The installation settings hold the administrator's password hash: an upgrade keeps them.
  SetOverwrite off
  File "${STAGE}\NivalisP2012-install.ini"
  SetOverwrite on
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The uninstaller beside the programs tells them they are installed: they keep their settings
  ; with the archive in %LOCALAPPDATA%\NivalisP2012. The shortcut starts the window in the
  ; user's local application data, a folder the user can write (Program Files is not).
  StrCpy $OUTDIR "%LOCALAPPDATA%"
  CreateShortcut "$SMPROGRAMS\Nivalis P2012.lnk" "$INSTDIR\NivalisP2012.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Nivalis P2012"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\NivalisP2012.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Nivalis P2012.lnk"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DetailPrint "$(KeptFiles)"
SectionEnd
