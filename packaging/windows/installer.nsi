; The Windows setup of the wall calculator: both programs and the starter data in Program Files,
; a Start-menu entry, and an uninstaller listed in "Apps and features". It holds no path: the
; build passes everything (scripts/windows-installer.sh does):
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1 -DSTAGE=<folder laid out as installed>
;            -DOUTFILE=<setup.exe> -DFILES_INCLUDE=<files.nsh> -DUNFILES_INCLUDE=<unfiles.nsh>
;            installer.nsi
;
; FILES_INCLUDE installs every file of STAGE; UNFILES_INCLUDE deletes exactly those files and
; then their folders if empty. The uninstaller never removes anything it did not install, so a
; folder given with /D= that holds other things keeps them, and the user's data in
; %LOCALAPPDATA%\wallcalc (made by the program, not here) is never touched.
; Silent: setup.exe /S [/D=C:\folder], uninstall.exe /S.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef VERSION | STAGE | OUTFILE | FILES_INCLUDE | UNFILES_INCLUDE
    !error "Pass VERSION, STAGE, OUTFILE, FILES_INCLUDE and UNFILES_INCLUDE with -D"
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

; The program's title; never translated, as in the program itself.
!define kProgramName "Стеновой калькулятор"
!define kPublisher "The wallcalc developers"
!define kUninstallKey "Software\Microsoft\Windows\CurrentVersion\Uninstall\wallcalc"
!define kShortcut "${kProgramName}.lnk"

; The version resource wants four numbers: 0.1 becomes 0.1.0.0.
!searchparse /noerrors "${VERSION}" "" kVersionMajor "." kVersionMinor "." kVersionPatch
!define /ifndef kVersionMinor 0
!define /ifndef kVersionPatch 0

; In quotes, so that "Установка «Стеновой калькулятор»" reads right in either language.
Name "«${kProgramName}»"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\wallcalc"
; A new version goes where the last one is.
InstallDirRegKey HKLM "${kUninstallKey}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${kProgramName} ${VERSION}"

VIProductVersion "${kVersionMajor}.${kVersionMinor}.${kVersionPatch}.0"
VIFileVersion "${kVersionMajor}.${kVersionMinor}.${kVersionPatch}.0"
VIAddVersionKey /LANG=0 "ProductName" "${kProgramName}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${kPublisher}"
VIAddVersionKey /LANG=0 "FileDescription" "${kProgramName} ${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${kPublisher}"

!define MUI_ICON "${STAGE}/wallcalc.ico"
!define MUI_UNICON "${STAGE}/wallcalc.ico"
!define MUI_ABORTWARNING
; The name makes the welcome and finish titles three lines long in Ukrainian.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a user whose language is neither.
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Ukrainian"

LangString kSectionProgram ${LANG_RUSSIAN} "Программа и начальные данные"
LangString kSectionProgram ${LANG_UKRAINIAN} "Програма і початкові дані"
LangString kSectionDesktop ${LANG_RUSSIAN} "Ярлык на рабочем столе"
LangString kSectionDesktop ${LANG_UKRAINIAN} "Ярлик на робочому столі"
LangString kRemovingOlder ${LANG_RUSSIAN} "Удаление прежней версии..."
LangString kRemovingOlder ${LANG_UKRAINIAN} "Видалення попередньої версії..."

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; An earlier installation (this folder or another) is uninstalled first with its own list, so
; files the new version no longer has do not stay behind, and one entry in "Apps and features"
; stands for one copy. _?= makes its uninstaller run in place and wait; it cannot delete itself
; then, so that is done here.
Function RemoveEarlierInstallation
    ReadRegStr $0 HKLM "${kUninstallKey}" "InstallLocation"
    ${If} $0 == ""
    ${OrIfNot} ${FileExists} "$0\uninstall.exe"
        Return
    ${EndIf}
    DetailPrint "$(kRemovingOlder)"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
FunctionEnd

Section "!$(kSectionProgram)" SectionProgram
    SectionIn RO
    Call RemoveEarlierInstallation
    !include "${FILES_INCLUDE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; A shortcut starts in the folder last set as the output path.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${kShortcut}" "$INSTDIR\wallcalc.exe" "" "$INSTDIR\wallcalc.ico" 0

    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegStr HKLM "${kUninstallKey}" "DisplayName" "${kProgramName}"
    WriteRegStr HKLM "${kUninstallKey}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${kUninstallKey}" "Publisher" "${kPublisher}"
    WriteRegStr HKLM "${kUninstallKey}" "DisplayIcon" "$INSTDIR\wallcalc.ico"
    WriteRegStr HKLM "${kUninstallKey}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${kUninstallKey}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${kUninstallKey}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${kUninstallKey}" "NoModify" 1
    WriteRegDWORD HKLM "${kUninstallKey}" "NoRepair" 1
    WriteRegDWORD HKLM "${kUninstallKey}" "EstimatedSize" $0
SectionEnd

Section /o "$(kSectionDesktop)" SectionDesktop
    CreateShortcut "$DESKTOP\${kShortcut}" "$INSTDIR\wallcalc.exe" "" "$INSTDIR\wallcalc.ico" 0
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${kShortcut}"
    Delete "$DESKTOP\${kShortcut}"
    !include "${UNFILES_INCLUDE}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${kUninstallKey}"
SectionEnd
