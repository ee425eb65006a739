// nivalis-password: sets the maintenance password of an installation. The password is read from
// the terminal without echo (twice), or as one line of standard input when that is not a
// terminal; never from the command line, so it stays out of the shell's history.

#include "consoleinput.h"
#include "installation.h"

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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // This tool speaks English: the texts it shares with the program come from the English
    // module beside it.
    QTranslator english;
    if (english.load(QDir(app.applicationDirPath()).filePath(QStringLiteral("NivalisP2012.ENG"))))
        QCoreApplication::installTranslator(&english);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.first().startsWith('-'))) {
        std::cerr << "usage: nivalis-password [installation-file]\n"
                     "Reads the new maintenance password from the terminal (or standard input)\n"
                     "and stores its salted hash in the installation file, by default the one\n"
                     "beside this program."
                  << std::endl;
        return 2;
    }
    const QString path = arguments.isEmpty()
                             ? QDir(app.applicationDirPath()).filePath(Installation::fileName())
                             : arguments.first();
    // A damaged file is said once; the new password replaces what the password needs.
    const QString problem = Installation::read(path).problem;
    if (!QFileInfo(path).isFile())
        return fail(problem);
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
    if (!Installation::writePassword(path, PasswordHash::of(*password)))
        return fail(QStringLiteral("cannot write %1").arg(path));
    std::cerr << "Maintenance password changed in " << path.toLocal8Bit().constData() << std::endl;
    return 0;
}
