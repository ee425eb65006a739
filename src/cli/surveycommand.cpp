#include "cli/surveycommand.h"

#include "app/wholefile.h"
#include "archive/sitesurvey.h"
#include "campaign/export.h"
#include "campaign/report.h"
#include "cli/archivecommand.h"
#include "cli/campaigncommand.h"
#include "cli/commandtable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

namespace nivalis {

namespace {

class SurveyCommand : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    explicit SurveyCommand(CliEnvironment& environment)
        : CommandBase(environment, QStringLiteral("survey"), options(),
                      QT_TRANSLATE_NOOP("Cli", "Écrit le rapport de site (PDF) ou le classeur "
                                               "d'un bâtiment : toutes les campagnes de "
                                               "l'archive dont le site est celui nommé, une "
                                               "pièce chacune.")) {}

    int run(const QStringList& arguments) { return answered(runParsed(arguments), false); }

private:
    static QList<OptionEntry> options() {
        return {
            {"site",
             QT_TRANSLATE_NOOP("Cli", "Nom du site, tel que les détails des campagnes "
                                      "le donnent (majuscules et accents indifférents)."),
             QT_TRANSLATE_NOOP("Cli", "TEXTE")},
            {"output", QT_TRANSLATE_NOOP("Cli", "Rapport PDF ou classeur à écrire."),
             QT_TRANSLATE_NOOP("Cli", "FICHIER")},
            {"format", QT_TRANSLATE_NOOP("Cli", "Format : pdf (par défaut) ou xlsx."),
             QT_TRANSLATE_NOOP("Cli", "FORMAT"), QStringLiteral("pdf")},
            referenceOption(),
            {"skip-hours",
             QT_TRANSLATE_NOOP("Cli", "Écarte les H premières heures de chaque campagne (0 par "
                                      "défaut)."),
             QT_TRANSLATE_NOOP("Cli", "H"), QStringLiteral("0")},
            calibrationOption(),
            {"occupancy",
             QT_TRANSLATE_NOOP("Cli", "Heures d'occupation de toutes les pièces, au lieu de "
                                      "celles de chaque campagne ou du laboratoire."),
             QT_TRANSLATE_NOOP("Cli", "HORAIRE")},
        };
    }

    int runParsed(const QStringList& arguments) {
        if (const auto ended = parseAlone(arguments))
            return *ended;
        if (const int status = readOptions(); status != Done)
            return status;
        Archive archive(env_.archive, env_.regional);
        if (!openArchive(archive, env_))
            return archiveFailed(archive.error());
        const QString site = parser_.value("site").simplified();
        const std::optional<QList<ArchivedCampaign>> campaigns = campaignsOfSite(archive, site);
        if (!campaigns)
            return archiveFailed(archive.error());
        if (campaigns->isEmpty())
            return nothingFound(archive, site);
        const std::optional<SiteSurvey> surveyed =
            surveyOfCampaigns(archive, *campaigns, settings_);
        if (!surveyed)
            return archiveFailed(archive.error());
        env_.out << tr("Site « %1 » : %n campagne(s)", nullptr, int(campaigns->size())).arg(site)
                 << '\n';
        return write(*surveyed);
    }

    int nothingFound(Archive& archive, const QString& site) {
        QString message = tr("Aucune campagne du site « %1 » dans l'archive.").arg(site);
        if (QStringList like = sitesLike(archive, site); !like.isEmpty()) {
            for (QString& name : like)
                name = printable(name);
            message +=
                u'\n' +
                tr("Sites dont le nom le contient : %1").arg(like.join(QStringLiteral(" ; ")));
        }
        complain(message);
        return InstrumentFailed;
    }

    // Every option checked before the archive is opened.
    int readOptions() {
        if (!parser_.isSet("site") || parser_.value("site").simplified().isEmpty())
            return usage(tr("Indiquez le site : --site TEXTE."));
        if (!parser_.isSet("output") || parser_.value("output").trimmed().isEmpty())
            return usage(CliText::tr("L'option --output est obligatoire."));
        const QString format = parser_.value("format");
        if (format != QStringLiteral("pdf") && format != QStringLiteral("xlsx"))
            return usage(tr("L'option --format doit valoir pdf ou xlsx."));
        if (const auto refused = refuseOwnFile(parser_.value("output")))
            return *refused;
        const QFileInfo target(parser_.value("output"));
        if (target.exists() && !target.isFile())
            return usage(tr("Le rapport de site ne peut pas remplacer %1 : ce n'est pas un "
                            "fichier ordinaire.")
                             .arg(parser_.value("output")));
        if (const auto wrong =
                readProtocolOptions(parser_, env_, settings_.referenceLevel, settings_.skipHours,
                                    settings_.calibrationPercent))
            return usage(*wrong);
        if (parser_.isSet("occupancy")) {
            const ScheduleParse parsed = parseOccupancySchedule(parser_.value("occupancy"));
            if (!parsed.schedule)
                return usage(tr("Horaire d'occupation impossible : %1").arg(parsed.error));
            settings_.occupancy = parsed.schedule;
        }
        settings_.laboratoryOccupancy = env_.laboratoryOccupancy;
        settings_.laboratoryCalibrationUncertainty = env_.laboratoryCalibrationUncertainty;
        return Done;
    }

    int write(const SiteSurvey& surveyed) {
        const QString output = parser_.value("output");
        ReportDetails details = surveyed.details;
        details.laboratoryName = env_.laboratoryName;
        details.laboratoryAddress = env_.laboratoryAddress;
        details.laboratoryLogo = env_.laboratoryLogo;
        details.approver = env_.laboratoryApprover;
        const bool workbook = parser_.value("format") == QStringLiteral("xlsx");
        const Outcome written = workbook ? writeSurveyWorkbook(output, surveyed.survey, details)
                                         : writeSurveyReport(output, surveyed.survey, {details});
        if (!written) {
            complain(notWrittenText(output, written.reason()));
            return FileNotWritten;
        }
        env_.out << (workbook ? tr("Classeur du site écrit dans %1")
                              : tr("Rapport de site écrit dans %1"))
                        .arg(output)
                 << '\n';
        return Done;
    }

    SurveySettings settings_;
};

} // namespace

int runSurveyCli(const QStringList& arguments, CliEnvironment& environment) {
    SurveyCommand command(environment);
    return command.run(arguments);
}

} // namespace nivalis
