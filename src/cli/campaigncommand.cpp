/*
 * Carries the shared steps of the commands that compute figures on one saved campaign. Options are
 * parsed into protocol_, then the campaign is loaded into campaign_ from a result file or the
 * archive, and the computing methods at the end read both. The order matters: loading from the
 * archive fills in only what the options left unset, and the figures need campaign_ to hold a
 * value. With --output-dir, the command instead checks the whole list of IDs, rebuilds its options
 * and runs a fresh command for each campaign. Done as a status lets the next step go on.
 */
#include "cli/campaigncommand.h"

#include "app/wholefile.h"
#include "archive/archiving.h"
#include "archive/qualitycontrol.h"
#include "cli/archivecommand.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace nivalis {

CampaignCommand::CampaignCommand(CliEnvironment& environment, const MainEntry& entry)
    : Command(environment, entry) {}

// An entry whose input is not a result file has only its own options checked, and protocol_ then
// keeps its defaults.
int CampaignCommand::readOptions() {
    if (entry_.needs.input == Input::ResultFile) {
        if (const int status = readCampaignOptions(); status != Done)
            return status;
    }
    return checkOwnOptions();
}

int CampaignCommand::loadInput() {
    if (entry_.needs.input != Input::ResultFile)
        return Done;
    if (const int status = loadCampaign(); status != Done)
        return status;
    // Comes last because it needs both the loaded campaign_ and protocol_.skipHours.
    return checkSomethingKept();
}

qsizetype CampaignCommand::positionalsWanted() const {
    // With --archive the ID replaces the file, so no positional is wanted. loadCampaign relies on
    // this rule when it takes the first positional.
    return entry_.needs.input == Input::ResultFile && !fromArchive() ? 1 : 0;
}

QString CampaignCommand::positionalsMissing() const {
    return CliText::tr("Indiquez le fichier résultat.");
}

std::optional<int> CampaignCommand::runSeveral() {
    // hasOption is tested first because QCommandLineParser warns when asked about an option that
    // was not declared. With --help the answer is nullopt, so no campaign is written.
    if (hasOption("output-dir") && parser_.isSet("output-dir") && !parser_.isSet("help"))
        return runEach();
    return std::nullopt;
}

// --output-dir: the report or workbook of each campaign of the archive named, each made as that
// campaign's own command would make it, into one folder under a name the tool chooses
// (campagne-ID.pdf, .xlsx or .csv): no text of the archive reaches a path. A progress line per
// campaign; the exit status is the worst of them.
int CampaignCommand::runEach() {
    // Only the first ID after --archive is the option's value; the others arrive as positionals.
    // "--archive 3 7 --archive 5" therefore gives 3, 5, 7: the option's values first, then the
    // rest.
    const QStringList ids = parser_.values("archive") + parser_.positionalArguments();
    if (ids.isEmpty())
        return usage(tr("Indiquez les campagnes de l'archive : --archive ID [ID...]."));
    // The whole list is checked before the folder is prepared or a file written, so a bad ID in
    // last place does not leave half of the work done.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const std::optional<qint64> id = campaignId(ids.at(i));
        if (!id)
            return usage(badCampaignId(ids.at(i)));
        // One file per campaign: a campaign given twice would be counted twice for one file.
        for (qsizetype j = 0; j < i; ++j)
            if (campaignId(ids.at(j)) == id)
                return usage(tr("La campagne %1 est donnée deux fois.").arg(*id));
    }
    if (parser_.isSet("output"))
        return usage(tr("--output et --output-dir s'excluent."));
    // A wrong option of the command itself is refused once here, before the folder is prepared,
    // instead of once per campaign. The protocol's options are not read here: each campaign's run
    // reads them from the shared list.
    if (const int status = checkOwnOptions(); status != Done)
        return status;
    const QString folder = parser_.value("output-dir");
    if (const auto refused = refuseOwnFile(folder))
        return *refused;
    if (const Outcome ready = prepareFolder(folder); !ready) {
        complain(notWrittenText(folder, ready.reason()));
        return FileNotWritten;
    }
    // What every campaign's run shares: the options given, but the campaigns and the folder.
    QStringList shared;
    for (const OptionEntry& option : entry_.options) {
        const QString name = QString::fromLatin1(option.name);
        // --archive and --output are given anew to each run. Leaving out --output-dir is what
        // keeps a run from entering runEach again.
        if (name == "archive" || name == "output-dir" || name == "output" || !parser_.isSet(name))
            continue;
        // An option without a value name is a flag and goes on alone. One with a value goes on as
        // a pair of arguments, and one given twice as two pairs.
        if (!option.valueName) {
            shared << "--" + name;
            continue;
        }
        for (const QString& value : parser_.values(name))
            shared << "--" + name << value;
    }
    const bool report = qstrcmp(entry_.name, "report") == 0;
    // The format is asked for only when the command is not report, which declares no --format.
    const QString suffix = report ? QStringLiteral("pdf") : parser_.value("format");
    int worst = Done;
    int written = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // The optional holds a value here: the first loop returned on any ID that does not parse.
        const qint64 id = *campaignId(ids.at(i));
        env_.out << tr("Campagne %1 (%2/%3)").arg(id).arg(i + 1).arg(ids.size()) << '\n';
        // Flushed so that the progress line is out before the run writes its own messages.
        env_.out.flush();
        const QString output =
            QDir(folder).filePath(QStringLiteral("campagne-%1.%2").arg(id).arg(suffix));
        // Must be asked before the run: afterwards the file exists whether or not it replaced
        // another.
        const bool existed = QFileInfo::exists(output);
        // A new command for each campaign, because loading stores the archive's custody times and
        // schedule in protocol_. A reused command would take the first campaign's times for
        // options given and apply them to the next.
        const std::unique_ptr<Command> one = entry_.handler.make(env_, entry_);
        const int status =
            one->run(QStringList{"--archive", QString::number(id), "--output", output} + shared);
        if (status == Done && existed)
            env_.out << tr("%1 remplace le fichier de ce nom qui s'y trouvait.").arg(output)
                     << '\n';
        env_.out.flush();
        // A failed campaign does not stop the loop. If the second of three fails, written ends at
        // 2, the last line says 2 out of 3, and the status returned is that of the second.
        worst = std::max(worst, status);
        written += status == Done ? 1 : 0;
    }
    // The folder is substituted last, so a percent sign followed by a digit in its name is not
    // taken for a place to fill.
    env_.out << (report             ? tr("%1 rapport(s) sur %2 écrit(s) dans %3")
                 : suffix == u"csv" ? tr("%1 fichier(s) CSV sur %2 écrit(s) dans %3")
                                    : tr("%1 classeur(s) sur %2 écrit(s) dans %3"))
                    .arg(written)
                    .arg(ids.size())
                    .arg(QDir::toNativeSeparators(folder))
             << '\n';
    return worst;
}

// Has no default value, since the level used without it comes from the environment;
// readProtocolOptions tells the two cases apart with isSet.
OptionEntry referenceOption() {
    return {"reference",
            QT_TRANSLATE_NOOP("Cli", "Niveau de référence en Bq/m³ (par défaut celui de "
                                     "l'installation, [Campaign] ReferenceLevel, ou 300)."),
            QT_TRANSLATE_NOOP("Cli", "BQ")};
}

// The default "0" is needed: readProtocolOptions converts the value without asking isSet, and an
// empty text would fail as a number and refuse the command.
OptionEntry skipHoursOption() {
    return {"skip-hours",
            QT_TRANSLATE_NOOP("Cli", "Écarte les H premières heures de la campagne (0 par "
                                     "défaut)."),
            QT_TRANSLATE_NOOP("Cli", "H"), QStringLiteral("0")};
}

OptionEntry calibrationOption() {
    return {"calibration-uncertainty",
            QT_TRANSLATE_NOOP("Cli", "Incertitude-type relative du coefficient d'étalonnage en % "
                                     "(k = 1), au lieu de celle du registre ou du laboratoire."),
            QT_TRANSLATE_NOOP("Cli", "POURCENT")};
}

OptionEntry closedSinceOption() {
    return {"closed-since",
            QT_TRANSLATE_NOOP("Cli", "Heure où le bâtiment a été fermé, quand c'est après le "
                                     "début : \"jj/mm/aaaa hh:mm\"."),
            QT_TRANSLATE_NOOP("Cli", "HEURE")};
}

OptionEntry fanStartedOption() {
    return {"fan-started",
            QT_TRANSLATE_NOOP("Cli", "Heure où un ventilateur de remédiation a été mis en "
                                     "marche : \"jj/mm/aaaa hh:mm\"."),
            QT_TRANSLATE_NOOP("Cli", "HEURE")};
}

// Returns the message to show, or nullopt when all is well. reference and skipHours are written
// before they are checked, so a caller must not use them after a message. The parser must have the
// three options declared.
std::optional<QString> readProtocolOptions(const QCommandLineParser& parser,
                                           const CliEnvironment& environment, double& reference,
                                           int& skipHours,
                                           std::optional<double>& calibrationPercent) {
    // Starts true because the installation's level is already a number and goes through no
    // conversion. The range check below applies to it as well.
    bool numeric = true;
    reference = parser.isSet("reference") ? parser.value("reference").toDouble(&numeric)
                                          : environment.referenceLevel;
    // toDouble takes "inf"; a level no home reaches only makes a meaningless count.
    if (!numeric || !std::isfinite(reference) || reference < 0 || reference > MaxReferenceLevel)
        return CliText::tr("Niveau de référence impossible : %1 (de 0 à %2 Bq/m³)")
            .arg(parser.value("reference"))
            .arg(qint64(MaxReferenceLevel));
    bool whole = false;
    // toInt accepts whole numbers only: "12.5" leaves whole false and is refused, as is "-1" by
    // the range.
    skipHours = parser.value("skip-hours").toInt(&whole);
    if (!whole || skipHours < 0 || skipHours > MaxSkipHours)
        return CliText::tr("Nombre d'heures à écarter impossible : %1 (de 0 à %2)")
            .arg(parser.value("skip-hours"))
            .arg(MaxSkipHours);
    if (parser.isSet("calibration-uncertainty")) {
        // A decimal comma as the window takes it, or a point.
        QString problem;
        calibrationPercent =
            parseCalibrationUncertainty(parser.value("calibration-uncertainty").trimmed(), problem);
        if (!calibrationPercent)
            return problem;
    }
    return std::nullopt;
}

// The protocol's options of the commands that read a saved campaign.
int CampaignCommand::readCampaignOptions() {
    if (const auto wrong = readProtocolOptions(parser_, env_, protocol_.reference,
                                               protocol_.skipHours, protocol_.calibrationPercent))
        return usage(*wrong);
    if (const int read = readCustody(); read != Done)
        return read;
    if (hasOption("annual") && parser_.isSet("annual")) {
        const QString name = parser_.value("annual");
        protocol_.annual = findSeasonalTable(env_.seasonalFolder, name);
        if (!protocol_.annual)
            return usage(tr("Aucune table saisonnière nommée « %1 » dans %2 (nivalis seasonal "
                            "list)")
                             .arg(name, QDir::toNativeSeparators(env_.seasonalFolder)));
    }
    if (hasOption("protocol") && parser_.isSet("protocol")) {
        const QString name = parser_.value("protocol").trimmed();
        QStringList problems;
        // The comparison ignores case, so "austria rnv" finds "Austria RnV". The loop does not
        // stop at a match: of two sets with the same name, the last one is kept.
        for (const ProtocolRules& rules : protocolRuleSets(env_.protocolFolder, &problems))
            if (rules.name.compare(name, Qt::CaseInsensitive) == 0)
                protocol_.rules = rules;
        // Problems met while reading the rule sets are shown even when the wanted set was found,
        // and do not stop the command.
        for (const QString& problem : problems)
            env_.err << problem << '\n';
        if (!protocol_.rules)
            return usage(tr("Règles inconnues : %1").arg(name));
    }
    return readOccupancy();
}

// The custody's times as a technician writes them, in the PC's local time as the periods are.
int CampaignCommand::readCustody() {
    // Each option is paired with the field it fills. A field left invalid means "not given", which
    // is how loadArchived knows it may use the recorded time.
    for (const auto& [name, time] : {std::pair{"closed-since", &protocol_.custody.closedSince},
                                     std::pair{"fan-started", &protocol_.custody.fanStarted}}) {
        if (!hasOption(name) || !parser_.isSet(name))
            continue;
        const QString text = parser_.value(name).simplified();
        QDateTime parsed = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm"));
        // The day comes first in the form tried before, so "03/04/2024 08:00" is 3 April. Only a
        // text that does not fit it is tried as ISO, such as "2024-04-03T08:00".
        if (!parsed.isValid())
            parsed = QDateTime::fromString(text, Qt::ISODate);
        if (!parsed.isValid())
            return usage(tr("Heure impossible pour --%1 : %2 (\"jj/mm/aaaa hh:mm\" attendu)")
                             .arg(QLatin1String(name), text));
        *time = parsed;
    }
    return Done;
}

// The schedule given, or else the laboratory's default: none when neither is set.
int CampaignCommand::readOccupancy() {
    if (!hasOption("occupancy"))
        return Done;
    const bool given = parser_.isSet("occupancy");
    const QString text = given ? parser_.value("occupancy") : env_.laboratoryOccupancy;
    // Only the laboratory's text may be blank, meaning no schedule. A blank --occupancy was given
    // on purpose and goes to the parser like any other.
    if (!given && text.trimmed().isEmpty())
        return Done;
    const ScheduleParse parsed = parseOccupancySchedule(text);
    if (!parsed.schedule)
        return usage(given ? tr("Horaire d'occupation impossible : %1").arg(parsed.error)
                           : tr("Horaire d'occupation du laboratoire impossible "
                                "(Laboratory/Occupancy) : %1")
                                 .arg(parsed.error));
    protocol_.occupancy = parsed.schedule;
    return Done;
}

int CampaignCommand::checkSomethingKept() {
    // A campaign without any period passes; only one emptied by the hours left out is refused. For
    // example, a campaign of 20 hours with --skip-hours 24 keeps nothing.
    if (campaign_->measurements.isEmpty() || statistics().n > 0)
        return Done;
    const auto span = campaignSpan(*campaign_);
    return usage(tr("Aucune période ne reste après les %1 premières heures écartées : la "
                    "campagne dure %2.")
                     .arg(protocol_.skipHours)
                     .arg(formatDuration(span ? span->from.secsTo(span->to) / 60.0 : 0)));
}

bool CampaignCommand::fromArchive() const {
    return hasOption("archive") && parser_.isSet("archive");
}

int CampaignCommand::loadCampaign() {
    if (fromArchive())
        return loadArchived(parser_.value("archive"));
    // first() needs a list that is not empty, which is why positionalsWanted asks for one file
    // when --archive is absent.
    const QString path = parser_.positionalArguments().first();
    ReadResult read = loadResultFile(path);
    if (!read.ok())
        return fail(read.error.line > 0 ? labelled(path, printable(read.error.message))
                                        : read.error.message);
    campaign_ = std::move(read.campaign);
    for (const QString& note : campaignNotes(*campaign_))
        env_.err << labelled(path, note) << '\n';
    return Done;
}

// The campaign as the archive holds it, and the details the archive has.
int CampaignCommand::loadArchived(const QString& text) {
    const std::optional<qint64> id = campaignId(text);
    if (!id)
        return usage(badCampaignId(text));
    Archive archive(env_.archive, env_.regional);
    if (!openArchive(archive, env_)) {
        env_.err << archive.error() << '\n';
        return ArchiveFailed;
    }
    const std::optional<ArchivedCampaign> campaign = archive.campaign(*id);
    // The download is looked up only for a campaign that was found, so the single test below
    // covers both a missing campaign and a missing download.
    const std::optional<ArchivedDownload> download =
        campaign ? archive.download(*id) : std::nullopt;
    if (!download)
        return missingCampaign(archive, *id, env_);
    // The archive's stored block and values, as the window makes the same campaign: a result
    // file written and read back would lose the type and the maintenance date.
    campaign_ = campaignOfDownload(*download);
    for (const QString& note : campaignNotes(*campaign_))
        env_.err << printable(note) << '\n';
    details_ = reportDetailsOf({}, campaign->details);
    // The custody's times where the command gives none: --closed-since and --fan-started
    // override what was recorded.
    const CustodyTimes recorded = custodyTimesOf(campaign->details.custody);
    // Each time is decided on its own: with --closed-since alone, the start of the fan still comes
    // from the archive. readCustody must have run before.
    if (!protocol_.custody.closedSince.isValid())
        protocol_.custody.closedSince = recorded.closedSince;
    if (!protocol_.custody.fanStarted.isValid())
        protocol_.custody.fanStarted = recorded.fanStarted;
    const std::optional<QList<QualityCheck>> checks = archive.qualityChecks(*id);
    // An empty optional is a failure of the archive and stops the command, unlike a list without
    // checks.
    if (!checks) {
        env_.err << archive.error() << '\n';
        return ArchiveFailed;
    }
    details_->qualityChecks = checkSentences(*checks, *id, env_.regional.decimalSeparator);
    details_->calibrationDue =
        calibrationDueOf(archive, campaign->instrumentNumber, QDate::currentDate());
    // Without a calibration in the register, or when it cannot be read, the record is not filled
    // in and the command goes on.
    if (const auto calibrations = archive.calibrations(campaign->instrumentNumber.trimmed());
        calibrations && !calibrations->isEmpty()) {
        const InstrumentCalibration c = latestCalibrations(*calibrations).first();
        details_->calibrationRecord = ReportDetails::Calibration{
            c.certificate, c.calibratedOn, c.facility, c.coefficientUncertainty, c.dueOn()};
    }
    if (!details_->calibrationDue.isEmpty())
        env_.err << printable(details_->calibrationDue) << '\n';
    // The campaign's own schedule, when none is given here, before the laboratory's.
    if (hasOption("occupancy") && !parser_.isSet("occupancy") &&
        !campaign->details.occupancy.trimmed().isEmpty()) {
        const ScheduleParse parsed = parseOccupancySchedule(campaign->details.occupancy);
        if (!parsed.schedule)
            return usage(tr("Horaire d'occupation de la campagne %1 impossible : %2")
                             .arg(*id)
                             .arg(parsed.error));
        protocol_.occupancy = parsed.schedule;
    }
    return Done;
}

// Computes afresh at each call, over what remains after the hours left out. campaign_ must hold a
// value.
CampaignStatistics CampaignCommand::statistics() const {
    return computeStatistics(*campaign_, protocolRange(*campaign_, protocol_.skipHours),
                             protocol_.reference, calibration());
}

Validity CampaignCommand::validity() const {
    return assessValidity(*campaign_, env_.validityRules, protocol_.skipHours, protocol_.custody);
}

std::optional<AnnualEstimate> CampaignCommand::annual() const {
    if (!protocol_.annual)
        return std::nullopt;
    // The range retained by the validity rules serves here, not the one statistics() uses. It is
    // taken from a single assessment so that the mean and the estimate cover the same periods.
    const Validity v = validity();
    return annualEstimate(
        *campaign_, v.retained,
        computeStatistics(*campaign_, v.retained, protocol_.reference, calibration()),
        *protocol_.annual);
}

// Hands over the three possible sources: the percentage of the option, the register and the
// laboratory's value. Each figure goes through here, so they share one uncertainty.
CalibrationUncertainty CampaignCommand::calibration() const {
    return calibrationUncertaintyOf(*campaign_, protocol_.calibrationPercent,
                                    env_.calibrationRegister,
                                    env_.laboratoryCalibrationUncertainty);
}

// protocol_.occupancy must hold a value: it stays empty when no schedule was given or recorded, so
// callers test it first. The range is that of statistics(), which keeps the two sets of figures
// comparable.
OccupancyStatistics CampaignCommand::occupancy() const {
    return computeOccupancy(*campaign_, *protocol_.occupancy,
                            protocolRange(*campaign_, protocol_.skipHours), protocol_.reference,
                            calibration());
}

} // namespace nivalis
