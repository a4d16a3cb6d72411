; The Windows installer of the Tarnveil editors, made with Debian's NSIS
; (makensis) by make-dist.sh, which defines VERSION, ICON, OUTFILE and LISTS
; (a folder with files.nsh and unfiles.nsh: each file of the portable folder,
; put in place and removed).
; A user installs for themselves, without administrator rights: the programs
; go to %LOCALAPPDATA%\Programs, the Start-menu entries, the "Open with"
; entries and the uninstaller's entry to the user's own part of the registry.
; The uninstaller removes exactly what this put there, and a folder only
; when it is then empty.
; A 64-bit installer, as the programs are: it runs where they run (Wine
; without its 32-bit part too), and $PROGRAMFILES and the registry are the
; 64-bit ones.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "Tarnveil editors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TarnveilEditors"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
Icon "${ICON}"
UninstallIcon "${ICON}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileDescription" "Installs Vessivar, Ombrith and tarnveil-cli"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 Tarnveil Tools. MIT License."

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The saved states each editor opens: the macro ForEachStateType, written
; from the format table by open_with_types when make-dist.sh packs the build.
!include "${LISTS}/open-with-types.nsh"

; Each editor is offered in Explorer's "Open with" for every state type,
; without taking any type over from the emulator that made it.
!macro AddOpenWith EXT
    WriteRegStr HKCU "Software\Classes\${EXT}\OpenWithProgids" "Tarnveil.Vessivar.State" ""
    WriteRegStr HKCU "Software\Classes\${EXT}\OpenWithProgids" "Tarnveil.Ombrith.State" ""
    WriteRegStr HKCU "Software\Classes\Applications\Vessivar.exe\SupportedTypes" "${EXT}" ""
    WriteRegStr HKCU "Software\Classes\Applications\Ombrith.exe\SupportedTypes" "${EXT}" ""
!macroend
!macro RemoveOpenWith EXT
    DeleteRegValue HKCU "Software\Classes\${EXT}\OpenWithProgids" "Tarnveil.Vessivar.State"
    DeleteRegValue HKCU "Software\Classes\${EXT}\OpenWithProgids" "Tarnveil.Ombrith.State"
    DeleteRegKey /ifempty HKCU "Software\Classes\${EXT}\OpenWithProgids"
    DeleteRegKey /ifempty HKCU "Software\Classes\${EXT}"
!macroend

!macro AddProgram NAME DESCRIPTION
    WriteRegStr HKCU "Software\Classes\Tarnveil.${NAME}.State" "" "${DESCRIPTION}"
    WriteRegStr HKCU "Software\Classes\Tarnveil.${NAME}.State\DefaultIcon" "" '"$INSTDIR\${NAME}.exe",0'
    WriteRegStr HKCU "Software\Classes\Tarnveil.${NAME}.State\shell\open\command" "" '"$INSTDIR\${NAME}.exe" "%1"'
    WriteRegStr HKCU "Software\Classes\Applications\${NAME}.exe" "FriendlyAppName" "${NAME}"
    WriteRegStr HKCU "Software\Classes\Applications\${NAME}.exe\shell\open\command" "" '"$INSTDIR\${NAME}.exe" "%1"'
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${NAME}.lnk" "$INSTDIR\${NAME}.exe" "" "$INSTDIR\${NAME}.exe" 0 SW_SHOWNORMAL "" "${DESCRIPTION}"
!macroend
!macro RemoveProgram NAME
    DeleteRegKey HKCU "Software\Classes\Tarnveil.${NAME}.State"
    DeleteRegKey HKCU "Software\Classes\Applications\${NAME}.exe"
    Delete "$SMPROGRAMS\${PRODUCT}\${NAME}.lnk"
!macroend

Section "Install"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    !include "${LISTS}/files.nsh"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    !insertmacro AddProgram "Vessivar" "Tarnveil saved state: the party"
    !insertmacro AddProgram "Ombrith" "Tarnveil saved state: the inventory"
    !insertmacro ForEachStateType AddOpenWith

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tarnveil Tools"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://tarnveil-tools.example.org/"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Vessivar.exe",0'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; Explorer learns of the new "Open with" entries.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    !insertmacro ForEachStateType RemoveOpenWith
    !insertmacro RemoveProgram "Vessivar"
    !insertmacro RemoveProgram "Ombrith"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    !include "${LISTS}/unfiles.nsh"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
