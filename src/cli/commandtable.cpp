/*
 * Gives the commands their shared parser, help, shell completion, refusals and JSON output. The
 * constructor turns a table entry's options into a parser and keeps the same options in a list,
 * from which help and completion are written. parse() comes before the methods that read options,
 * and its result tells the caller whether to stop. usage() and complain() remember the last
 * message and printObject() notes that an object went out; answered() uses both to decide on a
 * JSON error. The free functions turn the program's texts, times and numbers into JSON or terminal
 * text.
 */
#include "commandtable.h"

#include "app/wholefile.h"
#include "cli/unitoption.h"
#include "figures/units.h"
#include "formats/fieldnames.h"
#include "formats/numbertext.h"
#include "link/link.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace nivalis {

namespace {

QString translated(const char* text) {
    // The context must stay the one the table's texts are marked with, or the lookup falls back to
    // the French source.
    return QCoreApplication::translate("Cli", text);
}

} // namespace

QString overviewLine(const char* name, const char* summary, int width) {
    // A summary's further lines under its first, however they were indented.
    QStringList lines = translated(summary).split(u'\n');
    // The indent is the two spaces before the name, the name's column and the two spaces after it:
    // for a width of 10, 2 + 10 + 2 = 14.
    for (qsizetype i = 1; i < lines.size(); ++i)
        lines[i] = QString(width + 4, u' ') + lines.at(i).trimmed();
    return QStringLiteral("  ") + QString::fromLatin1(name).leftJustified(width) +
           QStringLiteral("  ") + lines.join(u'\n') + u'\n';
}

CommandBase::CommandBase(CliEnvironment& environment, const QString& path,
                         const QList<OptionEntry>& options, const char* description)
    : env_(environment), path_(path),
      description_(description ? translated(description) : QString()) {
    // A single dash before a word reads as a long option: -json means --json, not the bundle -j -s
    // -o -n.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    options_ << QCommandLineOption("help", CliText::tr("Affiche cette aide."));
    for (const OptionEntry& option : options) {
        options_ << QCommandLineOption(option.name, translated(option.description),
                                       option.valueName ? translated(option.valueName) : QString(),
                                       option.defaultValue);
    }
    parser_.addOptions(options_);
}

void CommandBase::addPositional(const QString& name, const QString& description,
                                const QString& syntax, bool file) {
    parser_.addPositionalArgument(name, description, syntax);
    positionals_.append({name, description, syntax.isEmpty() ? name : syntax, file});
}

std::optional<int> CommandBase::parse(const QStringList& arguments) {
    if (arguments.value(0) == completionCommand()) {
        complete(arguments.mid(1));
        return Done;
    }
    // The parser drops the first element as the program's name, so one is put in front; without it
    // the first real argument would be lost. parse() reports an error where process() would end
    // the program.
    if (!parser_.parse(QStringList{QStringLiteral("nivalis ") + path_} + arguments))
        return usage(parser_.errorText());
    return std::nullopt;
}

// After an option that takes a value, its values; else the options, or the file an argument
// names when one is being typed.
void CommandBase::complete(const QStringList& words) {
    // value() gives an empty string for an index out of range, so no words or a single one need no
    // case of their own. If the command has a --period that takes a value, the words --period and
    // "" print 5, 15, 30 and 60.
    const QString current = words.value(words.size() - 1);
    const QString previous = words.value(words.size() - 2);
    if (previous.startsWith(QStringLiteral("--"))) {
        for (const QCommandLineOption& option : options_) {
            if (option.names().first() != previous.mid(2) || option.valueName().isEmpty())
                continue;
            for (const QString& value : valueCompletions(option.names().first(), env_))
                env_.out << value << '\n';
            // Stops even when no value was printed: the word being typed is this option's value,
            // so neither options nor files fit.
            return;
        }
    }
    const bool file = std::any_of(positionals_.begin(), positionals_.end(),
                                  [](const Positional& positional) { return positional.file; });
    // An empty current word counts as the start of a file name; a dash has to be typed to get the
    // options.
    if (file && !current.startsWith(u'-')) {
        env_.out << "@file\n";
        return;
    }
    for (const QCommandLineOption& option : options_)
        env_.out << "--" << option.names().first() << '\n';
    for (const QString& option : otherOptions_)
        env_.out << option << '\n';
}

namespace {

// An option or argument of the help and what it does.
using HelpRow = std::pair<QString, QString>;

// Rows from..to of the help, their descriptions in one column.
QString listed(const QList<HelpRow>& rows, qsizetype from, qsizetype to) {
    // The width is taken over all the rows, not just from..to, so that options and arguments line
    // up though help() lists them in two calls.
    qsizetype width = 0;
    for (const HelpRow& row : rows)
        width = qMax(width, row.first.size());
    QString text;
    for (qsizetype i = from; i < to; ++i)
        text += QStringLiteral("  %1  %2\n")
                    .arg(rows.at(i).first.leftJustified(width), rows.at(i).second);
    return text;
}

} // namespace

QString CommandBase::help() const {
    QList<HelpRow> rows;
    for (const QCommandLineOption& option : options_) {
        QString names = QStringLiteral("--") + option.names().first();
        if (!option.valueName().isEmpty())
            names += QStringLiteral(" <%1>").arg(option.valueName());
        rows.append({names, option.description()});
    }
    QString syntax;
    // Arguments go after the options in rows, which makes options_.size() the index where the
    // second list starts.
    for (const Positional& positional : positionals_) {
        rows.append({positional.name, positional.description});
        syntax += u' ' + positional.syntax;
    }
    QString text = CliText::tr("Usage : nivalis %1 [options]%2").arg(path_, syntax) + u'\n';
    if (!description_.isEmpty())
        text += description_ + u'\n';
    text += u'\n' + CliText::tr("Options :") + u'\n' + listed(rows, 0, options_.size());
    if (!positionals_.isEmpty())
        text +=
            u'\n' + CliText::tr("Arguments :") + u'\n' + listed(rows, options_.size(), rows.size());
    for (const auto& [title, section] : sections_)
        text += u'\n' + title + u'\n' + listed(section, 0, section.size());
    return text;
}

// The options are only described here and are not given to the parser, which refuses them as
// unknown unless the command has them too. For completion to offer one, its name goes into
// otherOptions_.
void CommandBase::addHelpSection(const QString& title, const QList<OptionEntry>& options) {
    QList<HelpRow> rows;
    for (const OptionEntry& option : options) {
        QString names = QStringLiteral("--") + QString::fromLatin1(option.name);
        if (option.valueName)
            names += QStringLiteral(" <%1>").arg(translated(option.valueName));
        rows.append({names, translated(option.description)});
    }
    sections_.append({title, rows});
}

int CommandBase::printHelp() {
    env_.out << help();
    return Done;
}

std::optional<int> CommandBase::refuseExtra(qsizetype wanted) {
    const QStringList positionals = parser_.positionalArguments();
    if (positionals.size() <= wanted)
        return std::nullopt;
    // The first one too many sits at index wanted: with 1 wanted and 3 given, the second is named.
    return usage(CliText::tr("Argument inattendu : %1").arg(positionals.at(wanted)));
}

std::optional<int> CommandBase::parseAlone(const QStringList& arguments) {
    if (const auto refused = parse(arguments))
        return refused;
    if (parser_.isSet("help"))
        return printHelp();
    return refuseExtra(0);
}

int CommandBase::usage(const QString& message) {
    lastError_ = message;
    env_.err << message << '\n' << CliText::tr("Voir : nivalis %1 --help").arg(path_) << '\n';
    return BadUsage;
}

int CommandBase::checkMaintenancePassword() {
    if (!env_.installationProblem.isEmpty()) {
        complain(env_.installationProblem);
        return BadUsage;
    }
    bool allowed = false;
    // If either function is absent, the password counts as refused; calling an empty std::function
    // would throw.
    if (env_.readPassword && env_.passwordMatches) {
        // The prompt is for a person: a password piped in is read without one.
        if (env_.inIsTerminal) {
            env_.err << CliText::tr("Mot de passe de maintenance : ");
            // The stream is buffered, and without the flush the prompt could appear after the wait
            // for the password.
            env_.err.flush();
        }
        const std::optional<QString> password = env_.readPassword();
        allowed = password && env_.passwordMatches(*password);
    }
    return allowed ? int(Done) : usage(CliText::tr("Mot de passe incorrect"));
}

void CommandBase::complain(const QString& message) {
    lastError_ = message;
    env_.err << message << '\n';
}

void CommandBase::printObject(const QJsonObject& object) {
    // printJson() called directly leaves this unset, and a failure under --json would then add an
    // error object after the first one.
    printed_ = true;
    printJson(env_.out, object);
}

int CommandBase::answered(int status, bool json) {
    // A command with --json that ends with 1 before printing its object writes its last message
    // and exit_status 1; one that has printed it adds nothing.
    if (status != Done && json && !printed_)
        printJson(env_.out, QJsonObject{{"error", lastError_}, {"exit_status", status}});
    return status;
}

QString labelled(const QString& label, const QString& value) {
    return CliText::tr("%1 : %2").arg(label, value);
}

QString printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // Tab, line feed and carriage return are control characters too, so they come before the
        // category test, which would write a tab as \x09.
        if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\r')
            shown += QStringLiteral("\\r");
        else if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16);
        else
            shown += c;
    }
    return shown;
}

QString coefficientLabel() {
    return CliText::tr("%1 (Bq/m³/c/h)").arg(fieldName(EncodeError::Field::Coefficient));
}

QStringList valueCompletions(const QString& option, CliEnvironment& environment) {
    if (option == QLatin1String("port")) {
        QStringList names;
        for (const PortDetails& port : environment.port.describePorts())
            names << usablePortName(port.name);
        return names;
    }
    static const QHash<QString, QStringList> values{
        {QStringLiteral("output"), {QStringLiteral("@file")}},
        {QStringLiteral("output-dir"), {QStringLiteral("@folder")}},
        {QStringLiteral("period"), {"5", "15", "30", "60"}},
        {QStringLiteral("set"), {QStringLiteral("now")}},
        {QStringLiteral("set-clock"), {QStringLiteral("now")}},
        {QStringLiteral("type"), {"0", "1"}},
        {QStringLiteral("format"), {"xlsx", "csv"}},
        {QStringLiteral("unit"), {"Bq/m3", "pCi/L"}},
    };
    return values.value(option);
}

QJsonValue jsonTime(const QDateTime& value) {
    // The ISO form of a UTC time ends in Z, which would state a zone, so it is removed.
    return value.isValid() ? QJsonValue(value.toString(Qt::ISODate).remove(u'Z')) : QJsonValue();
}

QJsonValue jsonNumber(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue jsonNumberText(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const QChar separator : {u',', u'.'}) {
        if (const std::optional<double> value = parseDecimalText(trimmed, separator))
            return *value;
    }
    return QJsonValue();
}

QJsonValue jsonDateText(const QString& text) {
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue();
}

// The time is read as written, without a zone: an hour that a change to summer time skips is
// still the one the instrument wrote.
QJsonValue jsonDateTimeText(const QString& text) {
    const QStringList parts = text.trimmed().split(u' ');
    if (parts.size() != 2)
        return QJsonValue();
    // A colon in the first part tells a campaign's start from the clock: 08:30 05/03/2024 gives
    // 2024-03-05T08:30:00, and 05/03/2024 08:30:15 gives 2024-03-05T08:30:15.
    const bool timeFirst = parts.first().contains(u':');
    const QDate date = QDate::fromString(parts.at(timeFirst ? 1 : 0), QStringLiteral("dd/MM/yyyy"));
    const QTime time =
        QTime::fromString(parts.at(timeFirst ? 0 : 1),
                          timeFirst ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
    // UTC has no summer time, so 02:30 on a changeover day stays 02:30; jsonTime() then takes off
    // the Z.
    return jsonTime(QDateTime(date, time, Qt::UTC));
}

void printJson(QTextStream& out, const QJsonValue& given) {
    const QJsonValue value = withUnitFigures(given, displayUnit());
    // A value that is neither an array nor an object comes out as an empty object. The compact
    // form holds no line breaks, so a call writes one line.
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << document.toJson(QJsonDocument::Compact) << '\n';
}

std::optional<int> CommandBase::refuseOwnFile(const QString& path) {
    const std::optional<QString> own = ownFileAt(path, ownFilesOf(env_));
    if (!own)
        return std::nullopt;
    complain(notWrittenText(path, *own));
    return OwnFileRefused;
}

int CommandBase::archiveFailed(const QString& error) {
    complain(error);
    return ArchiveFailed;
}

OptionEntry jsonOption() {
    return {"json", QT_TRANSLATE_NOOP("Cli", "Écrit un objet JSON.")};
}

bool CommandBase::json() const {
    return parser_.isSet("json");
}

QString CommandBase::output() const {
    return parser_.value("output");
}

std::optional<QString> CommandBase::given(const char* name) const {
    // A default value does not count as given. An empty value does, so a caller that needs a real
    // name has to test for it.
    return parser_.isSet(name) ? std::optional(parser_.value(name)) : std::nullopt;
}

} // namespace nivalis
