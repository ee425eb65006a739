/*
 * Runs the steps an archive sub-command shares, in a fixed order: parse, help, positionals, output
 * file, the command's own options, the campaign number, then the archive and handle(). A step that
 * refuses returns its exit status, and the later ones don't run. The free functions at the end
 * offer the same number reading, opening and messages to commands that don't derive from
 * ArchiveCommand.
 */
#include "cli/archivecommand.h"

#include "archive/archiving.h"

namespace nivalis {

// The positionals declared here only describe the command for its parser and help;
// refusePositionals() enforces them.
ArchiveCommand::ArchiveCommand(CliEnvironment& environment, const ArchiveEntry& entry)
    : CommandBase(environment, QStringLiteral("archive ") + QLatin1String(entry.name),
                  entry.options, entry.description),
      entry_(entry) {
    switch (entry.needs.input) {
    case Input::CampaignId:
        addPositional(tr("ID"), tr("Numéro de la campagne dans l'archive."));
        break;
    case Input::ResultFiles:
        addPositional(tr("FICHIER"), tr("Fichiers résultats à archiver."), tr("FICHIER..."), true);
        break;
    case Input::OptionalCampaignId:
        addPositional(tr("ID"), tr("Numéro de la campagne dans l'archive."), tr("[ID]"));
        break;
    default:
        break;
    }
}

int ArchiveCommand::run(const QStringList& arguments) {
    // --json is looked for in the raw arguments, not in the parser, so it is known even when
    // parsing itself was refused.
    return answered(runParsed(arguments), arguments.contains(QStringLiteral("--json")));
}

int ArchiveCommand::runParsed(const QStringList& arguments) {
    if (const auto refused = parse(arguments))
        return *refused;
    if (parser_.isSet("help"))
        return printHelp();
    if (const int status = refusePositionals(); status != Done)
        return status;
    if (entry_.needs.output == Output::File && !parser_.isSet("output"))
        return usage(tr("L'option --output est obligatoire."));
    if (entry_.needs.output == Output::File)
        if (const auto refused = refuseOwnFile(output()))
            return *refused;
    // Every option is checked before the archive is opened.
    if (const int status = readOptions(); status != Done)
        return status;
    // refusePositionals() has already made sure there is a first positional, so first() can't meet
    // an empty list.
    if (entry_.needs.input == Input::CampaignId) {
        const QString text = parser_.positionalArguments().first();
        const std::optional<qint64> id = campaignId(text);
        if (!id)
            return usage(badCampaignId(text));
        id_ = *id;
    }
    return openAndHandle();
}

// The result files to import, or the one campaign's number; nothing more.
int ArchiveCommand::refusePositionals() {
    const QStringList positionals = parser_.positionalArguments();
    switch (entry_.needs.input) {
    case Input::ResultFiles:
        return positionals.isEmpty() ? usage(tr("Indiquez les fichiers résultats.")) : Done;
    case Input::OptionalCampaignId:
        return Done; // read by the command itself
    case Input::CampaignId:
        if (positionals.isEmpty())
            return usage(tr("Indiquez le numéro de la campagne."));
        // A campaign number shares the check for extra arguments: one positional is allowed for
        // it, none for the commands that take no input.
        [[fallthrough]];
    default:
        if (const auto refused = refuseExtra(entry_.needs.input == Input::CampaignId ? 1 : 0))
            return *refused;
        return Done;
    }
}

int ArchiveCommand::openAndHandle() {
    // archive_ is null until here. archiveFailed() without arguments and missing() both
    // dereference it, so readOptions() must not call them.
    archive_ = std::make_unique<Archive>(env_.archive, env_.regional);
    archive_->setLaboratoryCalibrationUncertainty(env_.laboratoryCalibrationUncertainty);
    if (!openArchive(*archive_, env_))
        return archiveFailed();
    return handle();
}

// An empty result from a lookup has two causes, so the archive's error is tested first; only
// without one is the campaign reported as absent.
int ArchiveCommand::missing() {
    if (!archive_->error().isEmpty())
        return archiveFailed();
    complain(CliText::tr("Aucune campagne n° %1 dans l'archive").arg(id_));
    return InstrumentFailed;
}

void ArchiveCommand::print(const QJsonValue& value) {
    printJson(env_.out, value);
}

std::optional<qint64> campaignId(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // Numbers start at 1: "12" gives 12, while "0", "-3", "12a" and a number too large for 64 bits
    // give nothing.
    return ok && id > 0 ? std::optional(id) : std::nullopt;
}

QString badCampaignId(const QString& text) {
    return CliText::tr("Numéro de campagne impossible : %1").arg(text);
}

QString readTwoCampaignIds(const QStringList& ids, qint64& first, qint64& second) {
    if (ids.size() < 2)
        return CliText::tr("Indiquez les deux campagnes de l'archive : ID1 ID2.");
    // All the texts are checked before first and second are written, so a refusal leaves both
    // untouched. An empty return means success.
    for (const QString& text : ids)
        if (!campaignId(text))
            return badCampaignId(text);
    first = *campaignId(ids.at(0));
    second = *campaignId(ids.at(1));
    return {};
}

bool openArchive(Archive& archive, CliEnvironment& environment) {
    if (!archive.open())
        return false;
    // A start that reaches the archive brings in what earlier runs left waiting.
    if (const QString pending = archivePending(archive, environment.archive); !pending.isEmpty())
        environment.err << pending << '\n';
    return true;
}

int missingCampaign(const Archive& archive, qint64 id, CliEnvironment& environment) {
    if (!archive.error().isEmpty()) {
        environment.err << archive.error() << '\n';
        return ArchiveFailed;
    }
    environment.err << CliText::tr("Aucune campagne n° %1 dans l'archive").arg(id) << '\n';
    return InstrumentFailed;
}

QString shownTime(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString(u'-');
}

} // namespace nivalis
