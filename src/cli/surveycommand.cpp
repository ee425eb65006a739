/*
 * Turns a set of archived campaigns into one document about a building, a PDF report or an xlsx
 * workbook. Control runs one way through runParsed: parsing, then readOptions, which refuses bad
 * input and fills the id list, dates and settings, then opening the archive, gathering the
 * campaigns by id or by site, building the survey, printing a summary and writing the file. The
 * options are checked before the archive is opened, so a mistyped one costs no archive access. The
 * exit status tells a usage error, an archive failure and an unwritten file apart.
 */
#include "cli/surveycommand.h"

#include "app/wholefile.h"
#include "archive/detailsinput.h"
#include "archive/sitesurvey.h"
#include "cli/archivecommand.h"
#include "cli/campaigncommand.h"
#include "cli/commandtable.h"
#include "documents/export.h"
#include "documents/report.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

namespace nivalis {

namespace {

// One object serves one run: readOptions appends to ids_ without clearing it, so a second run with
// the same ids would be refused as duplicates.
class SurveyCommand : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    explicit SurveyCommand(CliEnvironment& environment)
        : CommandBase(environment, QStringLiteral("survey"), options(),
                      QT_TRANSLATE_NOOP("Cli", "Écrit le rapport de site (PDF) ou le classeur "
                                               "d'un bâtiment : les campagnes de l'archive "
                                               "nommées par --archive, ou celles du site "
                                               "nommé (entre --from et --to). Une pièce "
                                               "mesurée plusieurs fois compte une fois, avec "
                                               "sa dernière série.")) {}

    int run(const QStringList& arguments) { return answered(runParsed(arguments), false); }

private:
    // The defaults for format and skip-hours are declared here, so value() returns "pdf" or "0"
    // when the option is absent and the later checks need no isSet test. The parser does not
    // enforce --output, nor the choice between --site and --archive; readOptions does.
    static QList<OptionEntry> options() {
        return {
            {"site",
             QT_TRANSLATE_NOOP("Cli", "Nom du site, tel que les détails des campagnes "
                                      "le donnent (majuscules et accents indifférents)."),
             QT_TRANSLATE_NOOP("Cli", "TEXTE")},
            {"archive",
             QT_TRANSLATE_NOOP("Cli", "Les campagnes de l'archive du bâtiment, au lieu de "
                                      "--site (--archive ID [ID...])."),
             QT_TRANSLATE_NOOP("Cli", "ID")},
            {"from",
             QT_TRANSLATE_NOOP("Cli", "Campagnes du site commencées ce jour ou après "
                                      "(jj/mm/aaaa)."),
             QT_TRANSLATE_NOOP("Cli", "DATE")},
            {"to",
             QT_TRANSLATE_NOOP("Cli", "Campagnes du site commencées ce jour ou avant "
                                      "(jj/mm/aaaa)."),
             QT_TRANSLATE_NOOP("Cli", "DATE")},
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
        if (const auto refused = parse(arguments))
            return *refused;
        // Help is answered before the required options are checked, so --help works without --site
        // or --output.
        if (parser_.isSet("help"))
            return printHelp();
        // The campaigns named may follow --archive, as report --archive takes them.
        if (!parser_.isSet("archive"))
            if (const auto extra = refuseExtra(0))
                return *extra;
        // A status other than Done has already been explained to the user by usage() or by the
        // helper that refused, so it is passed on as it is.
        if (const int status = readOptions(); status != Done)
            return status;
        Archive archive(env_.archive, env_.regional);
        if (!openArchive(archive, env_))
            return archiveFailed(archive.error());
        QList<ArchivedCampaign> campaigns;
        // simplified() trims the ends and reduces inner runs of spaces to one, so "  Mairie
        // annexe " is searched as "Mairie annexe".
        const QString site = parser_.value("site").simplified();
        // ids_ is filled only when --archive is given, and readOptions refuses --archive together
        // with --site, so this test is enough to choose the mode.
        if (!ids_.isEmpty()) {
            for (const qint64 id : ids_) {
                // The first id absent from the archive ends the command before anything is
                // written: a survey is not made from part of the campaigns asked for.
                const std::optional<ArchivedCampaign> campaign = archive.campaign(id);
                if (!campaign)
                    return missingCampaign(archive, id, env_);
                campaigns << *campaign;
            }
        } else {
            // Two different failures come back here. No list at all means the archive could not be
            // read; an empty list means it was read and no campaign matched, which nothingFound
            // explains.
            const std::optional<QList<ArchivedCampaign>> found =
                campaignsOfSite(archive, site, from_, to_);
            if (!found)
                return archiveFailed(archive.error());
            if (found->isEmpty())
                return nothingFound(archive, site);
            campaigns = *found;
        }
        const std::optional<SiteSurvey> surveyed = surveyOfCampaigns(archive, campaigns, settings_);
        if (!surveyed)
            return archiveFailed(archive.error());
        const Survey& survey = surveyed->survey;
        // Two tr() calls are needed because %n takes a single count per call: one puts the
        // campaigns in the plural, the other the rooms. The rooms can be fewer than the campaigns,
        // since a room measured several times counts once.
        env_.out << tr("Site « %1 » : %n campagne(s)", nullptr, int(campaigns.size()))
                        .arg(printable(survey.site))
                 << tr(", %n pièce(s)", nullptr, int(survey.rooms.size())) << '\n';
        // Which campaign each room's figures come from, so that a round set aside is seen.
        for (const SurveyRoom& room : survey.rooms)
            env_.out << tr("  %1 : %2").arg(printable(room.room), surveyRoundText(room)) << '\n';
        // The summary above is printed first, so it is shown even when the file then cannot be
        // written.
        return write(*surveyed);
    }

    int nothingFound(Archive& archive, const QString& site) {
        QString message = tr("Aucune campagne du site « %1 » dans l'archive.").arg(site);
        // Names of sites resembling the one typed are added only when there are some, so the
        // message stays on one line otherwise. They are made printable one by one before being
        // joined.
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
        if (parser_.isSet("archive")) {
            if (parser_.isSet("site") || parser_.isSet("from") || parser_.isSet("to"))
                return usage(tr("--archive choisit les campagnes : sans --site, --from ni --to."));
            // The parser gives --archive a single value, so in "--archive 3 4 5" the option holds
            // 3, while 4 and 5 arrive as positional arguments. Joining the two lists gives 3, 4,
            // 5, which is why runParsed does not refuse extra arguments when --archive is set.
            const QStringList ids = parser_.values("archive") + parser_.positionalArguments();
            for (const QString& text : ids) {
                const std::optional<qint64> id = campaignId(text);
                if (!id)
                    return usage(badCampaignId(text));
                // A campaign given twice would be one room counted twice.
                if (ids_.contains(*id))
                    return usage(tr("La campagne %1 est donnée deux fois.").arg(*id));
                ids_ << *id;
            }
        } else if (!parser_.isSet("site") || parser_.value("site").simplified().isEmpty()) {
            return usage(tr("Indiquez le site (--site TEXTE) ou les campagnes "
                            "(--archive ID [ID...])."));
        }
        // Each pair ties an option name to the member it fills, so both dates go through the same
        // checks. An option not given leaves its member a null QDate, which campaignsOfSite then
        // receives.
        for (const auto& [option, date] : {std::pair{"from", &from_}, std::pair{"to", &to_}}) {
            if (!parser_.isSet(option))
                continue;
            *date = filterDate(parser_.value(option));
            if (!date->isValid())
                return usage(CliText::tr("Date impossible pour --%1 : %2 (jj/mm/aaaa)")
                                 .arg(QString::fromLatin1(option), parser_.value(option)));
        }
        if (!parser_.isSet("output") || parser_.value("output").trimmed().isEmpty())
            return usage(CliText::tr("L'option --output est obligatoire."));
        // After this check the format is exactly "pdf" or "xlsx"; write() relies on it and treats
        // whatever is not xlsx as PDF.
        const QString format = parser_.value("format");
        if (format != QStringLiteral("pdf") && format != QStringLiteral("xlsx"))
            return usage(tr("L'option --format doit valoir pdf ou xlsx."));
        if (const auto refused = refuseOwnFile(parser_.value("output")))
            return *refused;
        // A path that does not exist yet passes, and so does an ordinary file, which may be
        // replaced. A directory is refused here, before any work on the archive.
        const QFileInfo target(parser_.value("output"));
        if (target.exists() && !target.isFile())
            return usage(tr("Le rapport de site ne peut pas remplacer %1 : ce n'est pas un "
                            "fichier ordinaire.")
                             .arg(parser_.value("output")));
        // The three values are written straight into settings_; what comes back is the error
        // message, or nothing when they are all right.
        if (const auto wrong =
                readProtocolOptions(parser_, env_, settings_.referenceLevel, settings_.skipHours,
                                    settings_.calibrationPercent))
            return usage(*wrong);
        // Left unset when --occupancy is absent. The laboratory's own schedule travels separately
        // below, so the survey can tell an imposed schedule from a fallback.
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
        // A copy, because the survey is const: the details it gathered are kept, while the
        // laboratory's identity and approver come from the current environment.
        ReportDetails details = surveyed.details;
        details.laboratoryName = env_.laboratoryName;
        details.laboratoryAddress = env_.laboratoryAddress;
        details.laboratoryLogo = env_.laboratoryLogo;
        details.approver = env_.laboratoryApprover;
        const bool workbook = parser_.value("format") == QStringLiteral("xlsx");
        // Both writers receive the same survey and details, so the choice of format changes only
        // the document. A failure carries its reason, which is shown with the path.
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
    QList<qint64> ids_;
    QDate from_;
    QDate to_;
};

} // namespace

int runSurveyCli(const QStringList& arguments, CliEnvironment& environment) {
    SurveyCommand command(environment);
    return command.run(arguments);
}

} // namespace nivalis
