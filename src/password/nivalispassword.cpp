// nivalis-password: sets the maintenance password of an installation. The password is read from
// the terminal without echo (twice), or as one line of standard input when that is not a
// terminal; never from the command line, so it stays out of the shell's history.

#include "app/consoleinput.h"
#include "app/installation.h"
#include "app/programlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>
#include <iostream>

using namespace nivalis;

namespace {

// The password field of the maintenance window takes no more characters than this.
constexpr int longestPassword = 16;

int fail(const QString& text) {
    std::cerr << "nivalis-password: " << text.toLocal8Bit().constData() << std::endl;
    return 1;
}

std::optional<QString> askPassword() {
    if (!inputIsTerminal())
        return readInputLine(false);
    std::cerr << "New maintenance password: " << std::flush;
    const std::optional<QString> first = readInputLine(true);
    std::cerr << "Type it again: " << std::flush;
    const std::optional<QString> second = readInputLine(true);
    if (!first || !second)
        return std::nullopt;
    if (*first != *second) {
        fail(QStringLiteral("the two entries differ; nothing changed"));
        return std::nullopt;
    }
    return first;
}

const char* const usage =
    "Usage: nivalis-password [INSTALLATION-FILE]\n"
    "Sets the maintenance password of NivalisP2012.\n"
    "\n"
    "Reads the new password twice from the terminal without showing it, or once from\n"
    "standard input when that is not a terminal, and stores its salted hash in the\n"
    "installation file: by default the one beside this program or, where the program is\n"
    "installed, /etc/nivalisp2012/NivalisP2012-install.ini. The password has 1 to 16\n"
    "characters; it is never taken from the command line.\n"
    "\n"
    "Options:\n"
    "  --help  shows this help\n";

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // This tool speaks English: the texts it shares with the program come from the English
    // module beside it.
    // Beside it when run from a folder, among the installed modules otherwise.
    QTranslator english;
    const QString amongModules = ProgramLayout(app.applicationFilePath()).programFileAmongModules();
    for (const QString& folder : {app.applicationDirPath(), QFileInfo(amongModules).path()}) {
        if (english.load(QDir(folder).filePath(QStringLiteral("NivalisP2012.ENG")))) {
            QCoreApplication::installTranslator(&english);
            break;
        }
    }
    const QStringList arguments = app.arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--help")}) {
        std::cout << usage;
        return 0;
    }
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.first().startsWith('-'))) {
        std::cerr << usage;
        return 2;
    }
    const QString path = arguments.isEmpty()
                             ? ProgramLayout(app.applicationFilePath()).installationFile()
                             : arguments.first();
    // A damaged file is said once; the new password replaces what the password needs. A file
    // of something else is left as it is, before the password is asked.
    const Installation installation = Installation::read(path);
    const QString& problem = installation.problem;
    if (!QFileInfo(path).isFile())
        return fail(problem);
    if (installation.foreign)
        return fail(problem + QStringLiteral(" Nothing changed."));
    if (!problem.isEmpty())
        fail(problem);

    const std::optional<QString> password = askPassword();
    if (!password)
        return 1;
    if (password->isEmpty())
        return fail(QStringLiteral("the password is empty; nothing changed"));
    if (password->size() > longestPassword)
        return fail(QStringLiteral("the password is longer than %1 characters; nothing changed")
                        .arg(longestPassword));
    if (const Outcome written = Installation::writePassword(path, PasswordHash::of(*password));
        !written)
        return fail(QStringLiteral("cannot write %1: %2").arg(path, written.reason()));
    std::cerr << "Maintenance password changed in " << path.toLocal8Bit().constData() << std::endl;
    return 0;
}
