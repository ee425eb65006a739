/*
 * Takes one tool command from its typed arguments to its exit status, leaving the parts that
 * differ to virtual methods of derived classes. The arguments are parsed first, then the options,
 * the output, the input and the port are settled in that order, and handle() runs last. A step
 * that fails ends the run with its own status. Port and encoding exceptions thrown on that path
 * become a message and a status here, and the result passes through answered(), which can still
 * add a JSON error.
 */
#include "cli/command.h"

#include "app/wholefile.h"
#include "cli/allinstruments.h"
#include "formats/fieldnames.h"
#include "operations/operations.h"

#include <QFileInfo>
#include <algorithm>

namespace nivalis {

// The entry is kept by reference, so the table that holds it must outlive the command.
Command::Command(CliEnvironment& environment, const MainEntry& entry)
    : CommandBase(environment, QString::fromLatin1(entry.name), entry.options, entry.description),
      entry_(entry), link_(environment.port, environment.timings) {
    if (entry.needs.input == Input::ResultFile)
        addPositional(tr("FICHIER_RESULTAT"), tr("Fichier résultat enregistré par le programme."),
                      {}, true);
    if (entry.needs.everyInstrument) {
        otherOptions_ << QStringLiteral("--all");
        QList<OptionEntry> others;
        // Options the command already has are left out, since the help lists them above this
        // section.
        for (const OptionEntry& option : everyInstrumentOptions(QString::fromLatin1(entry.name)))
            if (!hasOption(option.name))
                others << option;
        addHelpSection(tr("Tous les instruments branchés à la fois, sans --port : nivalis %1 "
                          "--all [options]")
                           .arg(QString::fromLatin1(entry.name)),
                       others);
    }
}

int Command::run(const QStringList& arguments) {
    // --json is looked for in the raw arguments because the parser may have refused them, and that
    // refusal must still reach the caller as JSON.
    return answered(runParsed(arguments), arguments.contains(QStringLiteral("--json")));
}

int Command::runParsed(const QStringList& arguments) {
    if (const auto refused = parse(arguments))
        return *refused;
    // A status here skips the checks below, so an override that answers has to make its own.
    if (const auto several = runSeveral())
        return *several;
    const qsizetype positionals = positionalsWanted();
    if (const auto refused = refuseExtra(positionals))
        return *refused;
    if (parser_.isSet("help"))
        return printHelp();
    // Missing arguments are looked for after --help, so that help can be asked without naming a
    // file.
    if (parser_.positionalArguments().size() < positionals)
        return usage(positionalsMissing());
    // A blank name would count as a given port and keep choosePort() from searching, so it ends
    // the run with BadUsage (2).
    if (entry_.needs.instrument != Instrument::None && givenPort() &&
        givenPort()->trimmed().isEmpty())
        return usage(CliText::tr("Aucun port indiqué : --port demande le nom d'un port."));
    try {
        return prepareAndRun();
    } catch (const PortError& error) {
        complain(portErrorMessage(error));
        return PortFailed;
    } catch (const EncodeError& error) {
        return refuse(error);
    }
}

// Every entry is checked before the instrument is looked for: a refused entry sends nothing.
int Command::prepareAndRun() {
    if (const int status = readOptions(); status != Done)
        return status;
    if (const int status = checkOutput(); status != Done)
        return status;
    if (const int status = loadInput(); status != Done)
        return status;
    if (entry_.needs.instrument == Instrument::Woken && !choosePort())
        return InstrumentFailed;
    return handle();
}

std::optional<QString> Command::givenPort() const {
    return given("port");
}

bool Command::hasOption(const char* name) const {
    return std::any_of(
        entry_.options.begin(), entry_.options.end(),
        [name](const OptionEntry& option) { return qstrcmp(option.name, name) == 0; });
}

// The output is found unusable before the instrument is woken, not after the whole download;
// the report and the export replace theirs whole.
int Command::checkOutput() {
    if (entry_.needs.output == Output::None)
        return Done;
    if (!parser_.isSet("output"))
        return usage(CliText::tr("L'option --output est obligatoire."));
    // Tested first, so that one of the program's own files gives OwnFileRefused (11) rather than a
    // usage or write error.
    if (const auto refused = refuseOwnFile(output()))
        return *refused;
    if (entry_.needs.output == Output::Replaced) {
        const Outcome replaceable =
            checkReplaceable(parser_.positionalArguments().value(0), output());
        if (!replaceable)
            return usage(replaceable.reason());
    }
    if (const Outcome writable = checkWritable(output()); !writable) {
        env_.err << notWrittenText(output(), writable.reason()) << '\n';
        return FileNotWritten;
    }
    return Done;
}

// The report and the export replace their output whole: a device or a folder is no place for
// it, nor the result file it is made from, even through a link. Each refusal names the command
// refused.
Outcome Command::checkReplaceable(const QString& input, const QString& output) const {
    const bool report = qstrcmp(entry_.name, "report") == 0;
    const QFileInfo target(output);
    if (!target.exists())
        return Outcome::done();
    if (!target.isFile())
        return Outcome::failed(
            (report ? tr("Le rapport ne peut pas remplacer %1 : ce n'est pas un fichier "
                         "ordinaire.")
                    : tr("L'export ne peut pas remplacer %1 : ce n'est pas un fichier "
                         "ordinaire."))
                .arg(output));
    // Canonical paths resolve symbolic links, so a link to the input is caught. A missing input
    // has an empty path, which cannot match a target known to exist.
    if (target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
        return Outcome::failed(
            (report ? tr("Le rapport ne peut pas remplacer %1, le fichier résultat qu'il lit.")
                    : tr("L'export ne peut pas remplacer %1, le fichier résultat qu'il lit."))
                .arg(output));
    return Outcome::done();
}

int Command::refuse(const EncodeError& error) {
    complain(CliText::tr("Valeur impossible pour « %1 » : %2")
                 .arg(fieldName(error.field()), error.detail()));
    return BadUsage;
}

QString Command::noInstrument() const {
    return (QStringList{noInstrumentText()} + refusalNotes(link_.refusedPorts())).join(u'\n');
}

int Command::fail(const QString& message) {
    complain(message);
    return InstrumentFailed;
}

// Without --port the search chooses the port, and refuses an instrument with a low battery as
// every operation does.
bool Command::choosePort() {
    // A given port is taken as it stands, with no search: an instrument that does not answer there
    // shows up in handle().
    if (const std::optional<QString> port = givenPort()) {
        env_.port.setPortName(*port);
        return true;
    }
    // -1 means that no instrument was found, 0 that one is ready, and another value that its
    // battery is too low.
    const int status = link_.ChercheSonde();
    if (status == -1)
        fail(noInstrument());
    else if (status != 0)
        lowBattery();
    return status == 0;
}

int Command::lowBattery() {
    return fail(tr("Instrument détecté sur %1 : tension pile trop faible. Remplacer la pile.")
                    .arg(env_.port.portName()));
}

int Command::noAnswer() {
    // A positive wake-up status comes from an instrument that answered with a low battery; 0 or
    // below counts as silence. Both end with InstrumentFailed (1).
    return link_.lastWakeUp() > 0 ? lowBattery() : fail(tr("La sonde ne répond pas"));
}

} // namespace nivalis
