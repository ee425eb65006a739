#pragma once

#include <QString>

namespace nivalis {

// Where a program finds what ships with it. Run from a folder (a build, ./run, the Windows
// installation) everything lies beside the program file and the settings file is in the
// working directory. Installed on Linux the files follow the file-system hierarchy: the
// language modules in <prefix>/share/nivalisp2012, the installation file in
// /etc/nivalisp2012, and the settings file in the user's configuration folder, since the
// working directory of a program started from the menu is no place the user can write. Both
// are found relative to the program file, so an unpacked package works where it lies. Installed
// on Windows everything ships beside the programs, and the settings file is in the user's local
// application data, beside the archive.
class ProgramLayout {
public:
    explicit ProgramLayout(const QString& programFile);

    // The program file as it would be named in the folder of the installed language modules;
    // empty where the program is never installed that way.
    QString programFileAmongModules() const;
    // The installation file beside the program; else the system's one; else the one beside,
    // which does not exist.
    QString installationFile() const;
    // True when the program runs installed: no installation file beside it, its data folder
    // where the package puts it, and an installation file in the system's configuration folder.
    bool installed() const;
    // True on Windows for the programs the installer put in place (its uninstaller beside them).
    bool installedByWindowsInstaller() const;
    // The folder of the settings file, with a trailing separator: the working directory given,
    // or the user's configuration folder (on Windows %LOCALAPPDATA%\NivalisP2012) when
    // installed, by the package or by the Windows installer.
    QString settingsDirectory(const QString& startDirectory) const;

private:
    QString besideFile() const;
    QString systemFile() const;

    QString programFile_;
};

} // namespace nivalis
