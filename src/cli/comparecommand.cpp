/*
 * Compares two campaigns of the archive and answers with their results, the ratio of their means
 * and, on request, a PDF. run() passes the arguments to runParsed(), which checks the options,
 * opens the archive, loads each campaign into one side of a Comparison and hands it to answer().
 * Each step returns a status, and the first one other than Done ends the run. The protocol fields
 * are shared state: readProtocol() has to fill them before the Comparison is built and before
 * load() computes statistics with them.
 */
#include "comparecommand.h"

#include "app/wholefile.h"
#include "archive/archiving.h"
#include "cli/archivecommand.h"
#include "cli/campaigncommand.h"
#include "cli/commandtable.h"
#include "documents/comparereport.h"

#include <QFileInfo>
#include <QJsonObject>
#include <array>
#include <cmath>

namespace nivalis {

namespace {

class CompareCommand : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    // options() is evaluated as an argument of the base constructor, before this class's own
    // members exist, so it has to stay static and use none of them.
    explicit CompareCommand(CliEnvironment& environment)
        : CommandBase(environment, QStringLiteral("compare"), options(),
                      QT_TRANSLATE_NOOP("Cli", "Compare les moyennes de deux campagnes de "
                                               "l'archive, avant et après une remédiation : leur "
                                               "rapport et son incertitude ; avec --output, le "
                                               "PDF des deux campagnes et de leur graphique.")) {
        addPositional(tr("ID1"), tr("Campagne de l'archive d'avant."));
        addPositional(tr("ID2"), tr("Campagne de l'archive d'après."));
    }

    // --json is looked for in the raw arguments, so the form of the answer is known even when
    // parsing is what failed.
    int run(const QStringList& arguments) {
        return answered(runParsed(arguments), arguments.contains(QStringLiteral("--json")));
    }

private:
    static QList<OptionEntry> options() {
        return {
            jsonOption(),
            {"output",
             QT_TRANSLATE_NOOP("Cli", "PDF à écrire : les deux campagnes, le rapport de leurs "
                                      "moyennes et le graphique avant / après."),
             QT_TRANSLATE_NOOP("Cli", "FICHIER")},
            referenceOption(),
            skipHoursOption(),
            calibrationOption(),
        };
    }

    int runParsed(const QStringList& arguments) {
        if (const auto refused = parse(arguments))
            return *refused;
        if (const auto refused = refuseExtra(2))
            return *refused;
        // Tested before the ids are read, so --help works with no campaign given.
        if (parser_.isSet("help"))
            return printHelp();
        qint64 before = 0;
        qint64 after = 0;
        if (const QString wrong = readTwoCampaignIds(parser_.positionalArguments(), before, after);
            !wrong.isEmpty())
            return usage(wrong);
        if (before == after)
            return usage(tr("Indiquez deux campagnes différentes : la campagne %1 est donnée deux "
                            "fois.")
                             .arg(before));
        // Has to come before the Comparison below, which takes reference_ and skipHours_ as they
        // stand at that point.
        if (const int status = readProtocol(); status != Done)
            return status;
        if (const int status = checkOutput(); status != Done)
            return status;
        // Opened only once the arguments have passed their checks: a refused command line ends
        // without touching the archive.
        Archive archive(env_.archive, env_.regional);
        if (!openArchive(archive, env_))
            return archiveFailed(archive.error());
        Comparison comparison{{}, {}, reference_, skipHours_};
        // The sides are loaded in order, so when both ids are missing only the first one is
        // reported.
        if (const int status = load(archive, before, comparison.before); status != Done)
            return status;
        if (const int status = load(archive, after, comparison.after); status != Done)
            return status;
        return answer(comparison);
    }

    // The protocol applied to both campaigns, as stats and report take it.
    int readProtocol() {
        if (const auto wrong =
                readProtocolOptions(parser_, env_, reference_, skipHours_, calibrationPercent_))
            return usage(*wrong);
        return Done;
    }

    // The PDF replaces its file whole: a device or a folder is no place for it, nor one of the
    // program's own files (the archive it reads among them), even through a link.
    int checkOutput() {
        if (!parser_.isSet("output"))
            return Done;
        const QString output = parser_.value("output");
        if (const auto refused = refuseOwnFile(output))
            return *refused;
        // QFileInfo follows symbolic links, so a link to a folder is refused like the folder
        // itself. A path where nothing exists yet passes, and so does an ordinary file, which is
        // then replaced.
        const QFileInfo target(output);
        if (target.exists() && !target.isFile())
            return usage(
                tr("La comparaison ne peut pas remplacer %1 : ce n'est pas un fichier ordinaire.")
                    .arg(output));
        return Done;
    }

    // A campaign of the archive with its details, the laboratory's settings and its statistics.
    int load(Archive& archive, qint64 id, ComparedCampaign& side) {
        // The listing supplies the details, the download the campaign itself; an id lacking either
        // ends in the same refusal.
        const std::optional<ArchivedCampaign> listed = archive.campaign(id);
        const std::optional<ArchivedDownload> download =
            listed ? archive.download(id) : std::nullopt;
        if (!download)
            return missingCampaign(archive, id, env_);
        Campaign campaign = campaignOfDownload(*download);
        ReportDetails laboratory;
        laboratory.laboratoryName = env_.laboratoryName;
        laboratory.laboratoryAddress = env_.laboratoryAddress;
        laboratory.laboratoryLogo = env_.laboratoryLogo;
        laboratory.approver = env_.laboratoryApprover;
        // Worked out while campaign still holds its contents: the call below moves it away, and
        // nothing may rely on it afterwards.
        const CalibrationUncertainty calibration =
            calibrationUncertaintyOf(campaign, calibrationPercent_, env_.calibrationRegister,
                                     env_.laboratoryCalibrationUncertainty);
        side =
            comparedCampaign(id, std::move(campaign), reportDetailsOf(laboratory, listed->details),
                             reference_, skipHours_, calibration);
        // Periods there are, but the hours left out leave none: nothing to compute on.
        if (side.campaign.measurements.isEmpty() || side.statistics.n > 0)
            return Done;
        // Reached with measurements present but n at zero. The span gives seconds, divided into
        // minutes for formatDuration(): 36 hours are 129600 s, hence 2160. Without a span, 0 is
        // shown.
        const auto span = campaignSpan(side.campaign);
        return usage(tr("Aucune période ne reste après les %1 premières heures écartées : la "
                        "campagne dure %2.")
                         .arg(skipHours_)
                         .arg(formatDuration(span ? span->from.secsTo(span->to) / 60.0 : 0)));
    }

    // The PDF first: a failure to write it is the last word, in JSON too.
    int answer(const Comparison& c) {
        const QString output = parser_.value("output");
        if (parser_.isSet("output"))
            if (const Outcome written = writeComparison(output, c); !written) {
                complain(notWrittenText(output, written.reason()));
                return InstrumentFailed;
            }
        // Empty when the two results allow no ratio. Both forms of the answer still give each
        // campaign's own result then, but the status is InstrumentFailed instead of Done.
        const std::optional<MeanRatio> ratio = c.ratio();
        const std::array<const CampaignStatistics*, 2> sides{&c.before.statistics,
                                                             &c.after.statistics};
        if (parser_.isSet("json")) {
            // The keys are the same with or without a ratio: the four that depend on it become
            // null, so a reader can tell an absent ratio from a zero or a false.
            printObject(
                {{"before", c.before.id},
                 {"after", c.after.id},
                 {"before_mean_bq_m3", jsonNumber(sides[0]->mean)},
                 {"before_uncertainty_bq_m3", jsonNumber(sides[0]->uncertainty)},
                 {"before_detected", sides[0]->detected()},
                 {"after_mean_bq_m3", jsonNumber(sides[1]->mean)},
                 {"after_uncertainty_bq_m3", jsonNumber(sides[1]->uncertainty)},
                 {"after_detected", sides[1]->detected()},
                 {"ratio", ratio ? QJsonValue(ratio->ratio) : QJsonValue()},
                 {"ratio_uncertainty", ratio ? QJsonValue(ratio->uncertainty) : QJsonValue()},
                 {"calibration_correlated",
                  ratio ? QJsonValue(ratio->calibrationCorrelated) : QJsonValue()},
                 {"significant_change", ratio ? QJsonValue(ratio->significant()) : QJsonValue()},
                 {"before_later_than_after", c.beforeIsLater()}});
            return ratio ? Done : InstrumentFailed;
        }
        env_.out << labelled(tr("Avant, campagne %1").arg(c.before.id), formatResult(*sides[0]))
                 << '\n'
                 << labelled(tr("Après, campagne %1").arg(c.after.id), formatResult(*sides[1]))
                 << '\n';
        if (ratio)
            env_.out << ratioSentence(*ratio) << '\n';
        // A note is empty when it has nothing to say. Neither depends on the ratio being there.
        for (const QString& note : {c.calibrationNote(), c.orderWarning()})
            if (!note.isEmpty())
                env_.out << note << '\n';
        if (parser_.isSet("output"))
            env_.out << tr("Comparaison écrite dans %1").arg(output) << '\n';
        if (ratio)
            return Done;
        // Said last, once both results are out, so the user still sees the figures that gave no
        // ratio.
        complain(noRatioSentence());
        return InstrumentFailed;
    }

    // The protocol is held once for both sides, so that their means are computed alike. An empty
    // calibrationPercent_ is passed on as such, next to the register and the laboratory's own
    // uncertainty.
    double reference_ = DefaultReferenceLevel;
    int skipHours_ = 0;
    std::optional<double> calibrationPercent_;
};

} // namespace

int runCompareCommand(const QStringList& arguments, CliEnvironment& environment) {
    CompareCommand command(environment);
    return command.run(arguments);
}

} // namespace nivalis
