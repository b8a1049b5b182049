; The Windows installer of Trakvel QX7215 (Debian's NSIS: makensis, with the x86-64 stubs that
; Debian's nsis-common ships), a 64-bit program like the plug-in. scripts/package.sh passes the
; identity and the built files as defines:
;   VERSION, PRODUCT (display name), COMPANY, WEBSITE, OUTFILE,
;   VST3_BUNDLE (the built .vst3 folder), STANDALONE (the .exe), RENDERER (trakvel-render.exe),
;   ICON (.ico).
; It installs, for every user of the machine:
;   the VST3 bundle into %CommonProgramFiles%\VST3\,
;   the Standalone app and trakvel-render.exe into %ProgramFiles%\<COMPANY>\<PRODUCT>\,
;   a Start-menu entry for the app, and the uninstaller with its entry in the system's list of
;   programs. /S installs and uninstalls silently.

Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${COMPANY} ${PRODUCT}"
!define VST3_NAME "TrakvelQx7215.vst3"
!define APP_NAME "${PRODUCT}.exe"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\${COMPANY}\${PRODUCT}"
BrandingText "${COMPANY} ${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${COMPANY}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${COMPANY}"

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; As a 64-bit program the installer gets the 64-bit Program Files and registry without WOW64's
; redirection; the Start-menu entry is every user's.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Install"
  SetOutPath "$COMMONFILES64\VST3\${VST3_NAME}"
  File /r "${VST3_BUNDLE}\*.*"

  SetOutPath "$INSTDIR"
  File "/oname=${APP_NAME}" "${STANDALONE}"
  File "${RENDERER}"
  File "/oname=${PRODUCT}.ico" "${ICON}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${COMPANY}"
  CreateShortcut "$SMPROGRAMS\${COMPANY}\${PRODUCT}.lnk" "$INSTDIR\${APP_NAME}" "" "$INSTDIR\${PRODUCT}.ico"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PRODUCT}.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${COMPANY}\${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${COMPANY}"

  RMDir /r "$COMMONFILES64\VST3\${VST3_NAME}"

  Delete "$INSTDIR\${APP_NAME}"
  Delete "$INSTDIR\trakvel-render.exe"
  Delete "$INSTDIR\${PRODUCT}.ico"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  RMDir "$PROGRAMFILES64\${COMPANY}"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
