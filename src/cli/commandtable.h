#pragma once

#include "cli/cli.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace nivalis {

// Every text of the tool, in one translation context: CliText::tr("...").
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

// An option as a table lists it: its texts are French sources marked for lupdate in the context
// "Cli" (QT_TRANSLATE_NOOP), translated when the parser is built.
struct OptionEntry {
    const char* name;
    const char* description;
    const char* valueName = nullptr; // none for a switch
    QString defaultValue = {};
};

// What a command needs before its handler runs; the checks are made once, from these.
enum class Instrument {
    None,
    Searched, // takes --port, and looks for the instrument itself
    Woken,    // takes --port; without it the search chooses the port before the handler runs
};
enum class Input { None, ResultFile, CampaignId, ResultFiles, OptionalCampaignId };
// The application the tool starts for the command: fonts need a graphical one (the report),
// every other command runs without.
enum class Application { Core, Gui };
enum class Output {
    None,
    File,     // --output, required; checked before the instrument is woken
    Replaced, // --output, required; never a device, a folder, nor the file read
    Folder,   // --output-dir, required, an existing folder this account may write in
};
struct Needs {
    Instrument instrument = Instrument::None;
    Input input = Input::None;
    Output output = Output::None;
    // --all hands the command to the one that works on every instrument of the PC.
    bool everyInstrument = false;
    Application application = Application::Core;
};

// One command of a table: its name, its line in the overview, its help, its options (--help
// comes first by itself), what it needs and its handler. A command with a table of its own is
// handed the arguments after its name instead.
template <typename Handler> struct CommandEntry {
    const char* name;
    const char* summary; // none for a command the overview does not list
    const char* description;
    QList<OptionEntry> options;
    Needs needs;
    Handler handler;
    int (*delegate)(const QStringList& arguments, CliEnvironment& environment) = nullptr;
};

// The one place where a command is found by its name.
template <typename Handler>
const CommandEntry<Handler>* findCommand(const QList<CommandEntry<Handler>>& table,
                                         const QString& name) {
    for (const CommandEntry<Handler>& entry : table) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

// A line of an overview: the name in a column of its own, then what the command does.
QString overviewLine(const char* name, const char* summary, int width);

// "Usage : nivalis archive COMMANDE [options]", the list of the table's commands, and the
// footer given.
template <typename Handler>
QString overviewOf(const QString& program, const QList<CommandEntry<Handler>>& table, int width,
                   const QString& footer = {}) {
    QString text = CliText::tr("Usage : %1 COMMANDE [options]\n\nCommandes :\n").arg(program);
    // Every summary starts in one column, that of the longest name's.
    for (const CommandEntry<Handler>& entry : table)
        if (entry.summary)
            width = std::max(width, int(qstrlen(entry.name)));
    for (const CommandEntry<Handler>& entry : table) {
        if (entry.summary)
            text += overviewLine(entry.name, entry.summary, width);
    }
    return text + footer;
}

// The hidden command that the shell's completion runs: "nivalis __complete WORD... CURRENT"
// prints, one a line, the words that may follow those typed (commands, options, values), or
// "@file" / "@folder" where a file or folder name goes. Nothing is asked of the instrument.
inline QString completionCommand() {
    return QStringLiteral("__complete");
}
// What may follow after an option that takes a value, from the option's name.
QStringList valueCompletions(const QString& option, CliEnvironment& environment);

// The overview for no command or help, a refusal for a name the table does not hold; else the
// command named, given the arguments after its name. The completion walks the same table: the
// names of its commands, or the command named, given the marker and the words after its name.
template <typename Handler, typename Run>
int runNamed(const QStringList& arguments, CliEnvironment& environment,
             const QList<CommandEntry<Handler>>& table, const QString& overviewText, Run run) {
    if (arguments.value(0) == completionCommand()) {
        const QStringList words = arguments.mid(1);
        if (words.size() <= 1) {
            for (const CommandEntry<Handler>& entry : table)
                environment.out << entry.name << '\n';
            environment.out << "--help\n";
            return Done;
        }
        const CommandEntry<Handler>* entry = findCommand(table, words.first());
        return entry ? run(*entry, QStringList{completionCommand()} + words.mid(1)) : Done;
    }
    if (arguments.isEmpty() || arguments.first() == "--help" || arguments.first() == "help") {
        (arguments.isEmpty() ? environment.err : environment.out) << overviewText;
        return arguments.isEmpty() ? BadUsage : Done;
    }
    const CommandEntry<Handler>* entry = findCommand(table, arguments.first());
    if (!entry) {
        environment.err << CliText::tr("Commande inconnue : %1").arg(arguments.first()) << "\n\n"
                        << overviewText;
        return BadUsage;
    }
    return run(*entry, arguments.mid(1));
}

// What every command shares: its parser, built from its entry, its help, its completion and
// its refusals.
class CommandBase {
public:
    // path: the command as typed after "nivalis", such as "archive list".
    CommandBase(CliEnvironment& environment, const QString& path, const QList<OptionEntry>& options,
                const char* description = nullptr);
    virtual ~CommandBase() = default;

protected:
    // An argument that is no option: its name in the help, what it is, how the usage line
    // writes it ("FICHIER..."), and whether the completion offers file names for it.
    void addPositional(const QString& name, const QString& description, const QString& syntax = {},
                       bool file = false);
    // A part of the help after the options and arguments: a title, then options that hand the
    // command to another (such as --all), each with what it does.
    void addHelpSection(const QString& title, const QList<OptionEntry>& options);
    // Parses the arguments; the exit status of a refusal, none to go on. The completion's
    // marker in front of them prints what may follow instead.
    std::optional<int> parse(const QStringList& arguments);
    // The help, written here rather than by the parser, whose words are Qt's (in French
    // "Utilisation", where the tool says "Usage") and whose usage line names the program by its
    // full path and drops the command.
    QString help() const;
    int printHelp();
    // Refuses a command given more positional arguments than wanted.
    std::optional<int> refuseExtra(qsizetype wanted);
    // The run of a command that takes no positional argument: the arguments parsed, its help
    // printed when asked, or any positional refused; the exit status, none to go on.
    std::optional<int> parseAlone(const QStringList& arguments);
    int usage(const QString& message);
    // The maintenance password, asked before a protected setting changes: Done when it is
    // given, else the exit status with the reason said. An installation file that can check
    // no password is named rather than a password asked.
    int checkMaintenancePassword();
    // An error said on standard error; a command asked for JSON also gives the last one as
    // {"error": text, "exit_status": status} when it ends without having printed its object.
    void complain(const QString& message);
    // The archive could not be reached or refused the request: its error said.
    int archiveFailed(const QString& error);
    // An output (a file or a folder) that names one of the program's own files: refused with its
    // exit status, the file and what it is said; none when it names none.
    std::optional<int> refuseOwnFile(const QString& path);
    void printObject(const QJsonObject& object);
    int answered(int status, bool json);

    // The options several commands share, read in one place.
    bool json() const;
    QString output() const;
    // The value of an option, when given.
    std::optional<QString> given(const char* name) const;

    CliEnvironment& env_;
    QString path_;
    QCommandLineParser parser_;
    QList<QCommandLineOption> options_;
    // Offered by the completion beside the options: those that hand the command to another.
    QStringList otherOptions_;

private:
    struct Positional {
        QString name;
        QString description;
        QString syntax;
        bool file = false;
    };
    void complete(const QStringList& words);

    QString description_;
    QList<Positional> positionals_;
    QList<std::pair<QString, QList<std::pair<QString, QString>>>> sections_;
    QString lastError_;
    bool printed_ = false;
};

// --json, as the commands that write one JSON object offer it.
OptionEntry jsonOption();

// A field of the parameter block and its value, with the typography of the program's language.
QString labelled(const QString& label, const QString& value);
// A text from outside (the archive, a file, the instrument) as the terminal is to show it: each
// control character and line separator written as its escape (\n, \t, \x1b, \u2028...), so
// that none acts on the terminal or starts a line of its own.
QString printable(const QString& text);
// The label of the calibration coefficient with its unit.
QString coefficientLabel();

// The JSON forms of every command: numbers as JSON numbers; dates "yyyy-mm-dd" and times
// "yyyy-mm-ddThh:mm:ss" (ISO 8601), in the instrument's or the PC's local time, without a zone;
// null for a value that is missing or that names no real number or date.
QJsonValue jsonTime(const QDateTime& value);
QJsonValue jsonNumber(const std::optional<double>& value);
// A number as the program's texts write it, with a decimal comma or point ("4,0", "50").
QJsonValue jsonNumberText(const QString& text);
// A date as the program's texts write it, "dd/mm/yyyy".
QJsonValue jsonDateText(const QString& text);
// A date and time as the program's texts write it: the start of a campaign "hh:mm dd/mm/yyyy"
// or the instrument's clock "dd/mm/yyyy hh:mm:ss".
QJsonValue jsonDateTimeText(const QString& text);
void printJson(QTextStream& out, const QJsonValue& value);

} // namespace nivalis
