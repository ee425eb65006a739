#include "commandtable.h"

#include "operations/fieldnames.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nivalis {

namespace {

QString translated(const char* text) {
    return QCoreApplication::translate("Cli", text);
}

} // namespace

QString overviewLine(const char* name, const char* summary, int width) {
    return QStringLiteral("  ") + QString::fromLatin1(name).leftJustified(width) +
           QStringLiteral("  ") + translated(summary) + u'\n';
}

CommandBase::CommandBase(CliEnvironment& environment, const QString& path,
                         const QList<OptionEntry>& options)
    : env_(environment), path_(path) {
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    options_ << QCommandLineOption("help", CliText::tr("Affiche cette aide."));
    for (const OptionEntry& option : options) {
        options_ << QCommandLineOption(option.name, translated(option.description),
                                       option.valueName ? translated(option.valueName) : QString(),
                                       option.defaultValue);
    }
    parser_.addOptions(options_);
}

std::optional<int> CommandBase::parse(const QStringList& arguments) {
    if (!parser_.parse(QStringList{QStringLiteral("nivalis ") + path_} + arguments))
        return usage(parser_.errorText());
    return std::nullopt;
}

int CommandBase::parserHelp() {
    env_.out << parser_.helpText();
    return Done;
}

std::optional<int> CommandBase::refuseExtra(qsizetype wanted) {
    const QStringList positionals = parser_.positionalArguments();
    if (positionals.size() <= wanted)
        return std::nullopt;
    return usage(CliText::tr("Argument inattendu : %1").arg(positionals.at(wanted)));
}

int CommandBase::usage(const QString& message) {
    env_.err << message << '\n' << CliText::tr("Voir : nivalis %1 --help").arg(path_) << '\n';
    return BadUsage;
}

QString labelled(const QString& label, const QString& value) {
    return CliText::tr("%1 : %2").arg(label, value);
}

QString coefficientLabel() {
    return CliText::tr("%1 (Bq/m³/c/h)").arg(fieldName(EncodeError::Field::Coefficient));
}

QJsonValue jsonTime(const QDateTime& value) {
    return value.isValid() ? QJsonValue(value.toString(Qt::ISODate).remove(u'Z')) : QJsonValue();
}

QJsonValue jsonNumber(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

void printJson(QTextStream& out, const QJsonValue& value) {
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << document.toJson(QJsonDocument::Compact) << '\n';
}

} // namespace nivalis
