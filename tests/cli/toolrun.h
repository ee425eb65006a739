#pragma once

// The tool run inside the test's process, as the tests of the tool and of the archive run it.

#include "cli/cli.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace nivalis::test {

// What a run of the tool gave: its exit status and what it wrote on each stream.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The tool run with the environment `make` gives for the run's two streams.
inline Run runTool(const QStringList& arguments,
                   const std::function<CliEnvironment(QTextStream& out, QTextStream& err)>& make) {
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    CliEnvironment environment = make(out, err);
    result.status = runCli(arguments, environment);
    out.flush();
    err.flush();
    return result;
}

// The answers a user gives to the maintenance password's prompt, taken in order; none left is
// a prompt given up.
inline std::function<std::optional<QString>()> answersFrom(QStringList& answers) {
    return [&answers]() -> std::optional<QString> {
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    };
}

// The shipped installation's maintenance password.
inline bool isShippedPassword(const QString& password) {
    return password == QStringLiteral("mirtol42");
}

} // namespace nivalis::test
