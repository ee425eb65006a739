#include "cli.h"

#include "app/consoleinput.h"
#include "app/installation.h"
#include "app/language.h"
#include "app/ownfiles.h"
#include "app/programlayout.h"
#include "app/startup.h"
#include "archive/archiving.h"
#include "figures/protocol.h"
#include "figures/seasonal.h"
#include "link/qtserialport.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

using namespace nivalis;

namespace {

// The table says which command draws text, for which fonts need a graphical application; every
// other command runs without one. None shows a window, so none needs a display: the platform is
// the one that draws off screen, unless the user chose one. A display named but out of reach
// (a forwarded X gone with its SSH session, a Wayland session without Qt's plugin) would
// otherwise abort the program.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!needsGuiApplication(arguments))
        return std::make_unique<QCoreApplication>(argc, argv);
#if !defined(_WIN32) && !defined(__APPLE__)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);

    // The language of the program: its settings file and its module, where the window finds
    // them (the tool shares the program's folder and modules).
#ifdef _WIN32
    const QString programName = QStringLiteral("NivalisP2012.exe");
#else
    const QString programName = QStringLiteral("NivalisP2012");
#endif
    const QString programFile = QDir(QCoreApplication::applicationDirPath()).filePath(programName);
    const ProgramLayout layout(programFile);
    const int languageId = SettingsFile(layout.settingsDirectory(startDirectory())).readLanguage();
    LanguageModule language;
    // Without a module the program speaks French, and so do Qt's own texts (the parser's).
    if (!language.load(programFile, languageId))
        language.loadQtFrench();

    QTextStream out(stdout);
    QTextStream err(stderr);
    QtSerialPort port;
    const Installation installation = Installation::read(layout.installationFile());
    CliEnvironment environment{port,
                               out,
                               err,
                               Timings{},
                               Regional::fromLocale(QLocale::system()),
                               {},
                               {},
                               {},
                               RecoveryFile::toolPath(),
                               installation.problem,
                               false,
                               installation.archive,
                               installation.laboratoryName,
                               installation.laboratoryAddress};
    environment.laboratoryCalibrationUncertainty = installation.calibrationUncertainty;
    environment.calibrationIntervalMonths = installation.calibrationIntervalMonths;
    environment.calibrationRegister = calibrationRegisterOf(environment.archive);
    environment.laboratoryLogo = installation.laboratoryLogo;
    environment.laboratoryApprover = installation.laboratoryApprover;
    environment.laboratoryReportPrefix = installation.laboratoryReportPrefix;
    environment.laboratorySigningCertificate = installation.laboratorySigningCertificate;
    environment.laboratoryOccupancy = installation.laboratoryOccupancy;
    environment.validityRules = installation.validity;
    environment.seasonalFolder = seasonalFolderOf(layout.installationFile());
    environment.protocolFolder = protocolFolderOf(layout.installationFile());
    environment.settingsFiles = settingsFilesOf(programFile, startDirectory());
    environment.installationUnreadable = installation.unreadable;
    environment.referenceLevel = installation.referenceLevel;
    environment.errIsTerminal = isatty(fileno(stderr)) != 0;
    environment.inIsTerminal = isatty(fileno(stdin)) != 0;
    environment.readPassword = [] { return readInputLine(true); };
    environment.passwordMatches = [&installation](const QString& password) {
        return installation.maintenancePassword.matches(password);
    };
    return runCli(QCoreApplication::arguments().mid(1), environment);
}
