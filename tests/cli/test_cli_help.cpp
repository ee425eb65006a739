#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

// The commands as the completion walks the tool's tables: "archive list" and the like for a
// command with commands of its own.
static QStringList commandPaths(Bench& bench) {
    QStringList paths;
    const QStringList names = bench.run({"__complete", ""}).out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (name.startsWith(u'-'))
            continue;
        const QStringList inner =
            bench.run({"__complete", name, ""}).out.split(u'\n', Qt::SkipEmptyParts);
        bool nested = false;
        for (const QString& word : inner) {
            if (!word.startsWith(u'-') && !word.startsWith(u'@')) {
                paths << name + u' ' + word;
                nested = true;
            }
        }
        if (!nested)
            paths << name;
    }
    return paths;
}

// Every command's help begins with its own usage line, "nivalis" and the command as typed, in
// both languages, whatever table the command comes from.
// The options that hand a command to every instrument at once are in its help, as in the
// completion.
void TestCli::everyInstrumentOptionsInTheHelp() {
    Bench bench;
    const QString download = bench.run({"download", "--help"}).out;
    QVERIFY2(download.contains("nivalis download --all [options]\n") &&
                 download.contains("  --all ") && download.contains("  --output-dir <DOSSIER>  "),
             qPrintable(download));
    const QString detect = bench.run({"detect", "--help"}).out;
    QVERIFY2(detect.contains("nivalis detect --all [options]\n") && detect.contains("  --all "),
             qPrintable(detect));
}

void TestCli::everyCommandsHelpNamesIt() {
    Bench bench;
    const QStringList paths = commandPaths(bench);
    for (const char* path : {"ports", "stats", "archive list", "archive show", "archive import"})
        QVERIFY2(paths.contains(path), qPrintable(paths.join(u',')));
    for (const bool inEnglish : {false, true}) {
        QTranslator module;
        if (inEnglish) {
            QVERIFY(module.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
            QCoreApplication::installTranslator(&module);
        }
        const QString usage =
            inEnglish ? QStringLiteral("Usage: nivalis ") : QStringLiteral("Usage : nivalis ");
        for (const QString& path : paths + QStringList{"detect --all", "download --all"}) {
            const Run run = bench.run(path.split(u' ') + QStringList{"--help"});
            const QString first = run.out.section(u'\n', 0, 0);
            const QString command = QString(path).remove(QStringLiteral(" --all"));
            QVERIFY2(run.status == 0 && first.startsWith(usage + command + " [options]"),
                     qPrintable(path + ": " + first));
            QVERIFY2(!run.out.contains(QStringLiteral("Utilisation")), qPrintable(run.out));
        }
        const QString show = bench.run({"archive", "show", "--help"}).out.section(u'\n', 0, 0);
        QCOMPARE(show, usage + "archive show [options] ID");
        QCoreApplication::removeTranslator(&module);
    }
}

// "nivalis --help" and "nivalis archive --help" list every command their table holds (archive
// among them), each summary and its further lines starting in one column, in both languages.
void TestCli::overviewsListEveryCommandInColumns() {
    Bench bench;
    for (const bool inEnglish : {false, true}) {
        QTranslator module;
        if (inEnglish) {
            QVERIFY(module.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
            QCoreApplication::installTranslator(&module);
        }
        for (const QStringList& prefix : {QStringList{}, QStringList{"archive"}}) {
            QStringList names = bench.run(QStringList{"__complete"} + prefix + QStringList{""})
                                    .out.split(u'\n', Qt::SkipEmptyParts);
            names.removeIf([](const QString& name) { return name.startsWith(u'-'); });
            const QString overview = bench.run(prefix + QStringList{"--help"}).out;
            const QStringList lines = overview.split(u'\n');
            const qsizetype start = lines.indexOf(inEnglish ? "Commands:" : "Commandes :");
            QVERIFY2(start >= 0, qPrintable(overview));
            int column = -1;
            QStringList listed;
            for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
                const QString& line = lines.at(i);
                const qsizetype text = line.indexOf(QRegularExpression("\\S"));
                if (text == 2) {
                    listed << line.mid(2).section(u' ', 0, 0);
                    const qsizetype summary =
                        line.indexOf(QRegularExpression("\\S"), 2 + listed.last().size());
                    QVERIFY2(column < 0 || summary == column, qPrintable(line));
                    column = int(summary);
                } else {
                    QVERIFY2(text == column, qPrintable(line));
                }
            }
            QCOMPARE(listed, names);
        }
        QCoreApplication::removeTranslator(&module);
    }
}

// A command's help names no option the command does not take (archive list's once spoke of a
// --reference it has not).
void TestCli::helpNamesOnlyItsOwnOptions() {
    Bench bench;
    for (const QString& path : commandPaths(bench)) {
        const QStringList words = path.split(u' ');
        QStringList own = bench.run(QStringList{"__complete"} + words + QStringList{"--"})
                              .out.split(u'\n', Qt::SkipEmptyParts);
        const QString help = bench.run(words + QStringList{"--help"}).out;
        // Those the help lists, in its sections for --all too.
        QRegularExpressionMatchIterator listed =
            QRegularExpression("(?m)^  (--[a-z][a-z-]*)").globalMatch(help);
        while (listed.hasNext())
            own << listed.next().captured(1);
        QRegularExpressionMatchIterator named =
            QRegularExpression("(?<![\\w-])--[a-z][a-z-]*").globalMatch(help);
        while (named.hasNext()) {
            const QString option = named.next().captured(0);
            QVERIFY2(own.contains(option), qPrintable(path + ": " + option + " in\n" + help));
        }
    }
}
