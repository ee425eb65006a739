#include "cli.h"

#include "link/qtserialport.h"
#include "shell/consoleinput.h"
#include "shell/installation.h"
#include "shell/language.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

using namespace nivalis;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);

    // The language of the program: its settings file in the working directory, its module
    // beside the program file (the tool shares the program's folder and modules).
    const int languageId = SettingsFile(startDirectory()).readLanguage();
#ifdef _WIN32
    const QString programName = QStringLiteral("NivalisP2012.exe");
#else
    const QString programName = QStringLiteral("NivalisP2012");
#endif
    const QString programFile = QDir(QCoreApplication::applicationDirPath()).filePath(programName);
    LanguageModule language;
    language.load(programFile, languageId);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QtSerialPort port;
    const Installation installation =
        Installation::read(Installation::pathBeside(QCoreApplication::applicationFilePath()));
    CliEnvironment environment{port, out, err, Timings{}, Regional::fromLocale(QLocale::system()),
                               {},   {},  {}};
    environment.errIsTerminal = isatty(fileno(stderr)) != 0;
    environment.readPassword = [] { return readInputLine(true); };
    environment.passwordMatches = [&installation](const QString& password) {
        return installation.maintenancePassword.matches(password);
    };
    return runCli(application.arguments().mid(1), environment);
}
