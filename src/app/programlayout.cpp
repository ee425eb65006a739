#include "app/programlayout.h"

#include "app/installation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace nivalis {

namespace {

// The installed folders relative to the folder of the programs, given by the build.
#ifdef NIVALIS_MODULES_FROM_PROGRAMS
const QString modulesFromPrograms = QStringLiteral(NIVALIS_MODULES_FROM_PROGRAMS);
#else
const QString modulesFromPrograms;
#endif
#ifdef NIVALIS_CONFIGURATION_FROM_PROGRAMS
const QString configurationFromPrograms = QStringLiteral(NIVALIS_CONFIGURATION_FROM_PROGRAMS);
#else
const QString configurationFromPrograms;
#endif

QString withSeparator(const QString& folder) {
    QString path = QDir::toNativeSeparators(folder);
    if (!path.endsWith(QDir::separator()))
        path += QDir::separator();
    return path;
}

} // namespace

ProgramLayout::ProgramLayout(const QString& programFile) : programFile_(programFile) {}

QString ProgramLayout::programFileAmongModules() const {
    if (modulesFromPrograms.isEmpty())
        return {};
    const QFileInfo program(programFile_);
    return QDir::cleanPath(program.absoluteDir().filePath(modulesFromPrograms) + u'/' +
                           program.fileName());
}

QString ProgramLayout::besideFile() const {
    return QFileInfo(programFile_).absoluteDir().filePath(Installation::fileName());
}

QString ProgramLayout::systemFile() const {
    if (configurationFromPrograms.isEmpty())
        return {};
    return QDir::cleanPath(
        QFileInfo(programFile_)
            .absoluteDir()
            .filePath(configurationFromPrograms + u'/' + Installation::fileName()));
}

bool ProgramLayout::installed() const {
    // A relative path from any folder two levels deep reaches the system's configuration: only a
    // program whose installed data folder lies where the package puts it is the package's.
    const QString modules = programFileAmongModules();
    return !QFileInfo::exists(besideFile()) && !modules.isEmpty() &&
           QFileInfo(QFileInfo(modules).absolutePath()).isDir() && !systemFile().isEmpty() &&
           QFileInfo::exists(systemFile());
}

QString ProgramLayout::installationFile() const {
    return installed() ? systemFile() : besideFile();
}

bool ProgramLayout::installedByWindowsInstaller() const {
#ifdef Q_OS_WIN
    // The installer alone writes the uninstaller beside the programs.
    return QFileInfo(
               QFileInfo(programFile_).absoluteDir().filePath(QStringLiteral("uninstall.exe")))
        .isFile();
#else
    return false;
#endif
}

QString ProgramLayout::settingsDirectory(const QString& startDirectory) const {
    if (!installed() && !installedByWindowsInstaller())
        return startDirectory;
    // On Windows the user's local application data, where the archive and the recovery copy
    // are too: the working directory of a program started from the Start menu is its shortcut's,
    // and Program Files is no place a user can write.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return withSeparator(QDir(config).filePath(QStringLiteral("NivalisP2012")));
}

} // namespace nivalis
