/*
 * Answers whether a PDF is a report the archive issued and whether it still holds. The file's
 * bytes are read once and go two ways: the archive judges them and returns a verdict, and
 * recompute() takes from them the parameters and figures written in the PDF and works the figures
 * out again from the campaign now archived. Sentences from both parts are gathered and printed as
 * text or as one JSON object. The exit status is Done only when the verdict is intact and no
 * figure differs; usage, reading and archive failures return earlier with statuses of their own.
 */
#include "cli/verifycommand.h"

#include "archive/archiving.h"
#include "cli/archivecommand.h"
#include "cli/commandtable.h"
#include "documents/report.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace nivalis {

namespace {

class VerifyCommand : public CommandBase {
    // The context must stay "Cli", the one given to QT_TRANSLATE_NOOP below, so that the command's
    // texts are all looked up under the same context.
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    explicit VerifyCommand(CliEnvironment& environment)
        : CommandBase(environment, QStringLiteral("verify"), {jsonOption()},
                      QT_TRANSLATE_NOOP("Cli", "Dit si un PDF est un rapport émis par cette "
                                               "archive, inchangé : ses octets contre l'empreinte "
                                               "gardée, les données et les renseignements de sa "
                                               "campagne depuis, et un rapport plus récent qui le "
                                               "remplace ; ses résultats sont recalculés à partir "
                                               "des mesures archivées et de ses paramètres. "
                                               "Statut 0 seulement quand il est intact, 13 "
                                               "sinon.")) {
        addPositional(tr("RAPPORT"), tr("Le rapport PDF à vérifier."));
    }

    // Looks for --json in the raw arguments rather than in the parser, because runParsed() may
    // return before parsing has succeeded.
    int run(const QStringList& arguments) {
        return answered(runParsed(arguments), arguments.contains(QStringLiteral("--json")));
    }

private:
    int runParsed(const QStringList& arguments) {
        if (const auto refused = parse(arguments))
            return *refused;
        if (const auto refused = refuseExtra(1))
            return *refused;
        // Tested before the missing positional is refused, so that --help alone, without a report,
        // prints the help.
        if (parser_.isSet("help"))
            return printHelp();
        const QStringList positionals = parser_.positionalArguments();
        if (positionals.isEmpty())
            return usage(tr("Indiquez le rapport PDF à vérifier."));
        QFile file(positionals.first());
        if (!file.open(QIODevice::ReadOnly)) {
            complain(tr("%1 ne peut pas être lu : %2").arg(file.fileName(), file.errorString()));
            return InstrumentFailed;
        }
        // The verdict and the recomputation both work on this one copy, so they speak of the same
        // content even if the file changes on disk meanwhile.
        const QByteArray bytes = file.readAll();
        Archive archive(env_.archive, env_.regional);
        if (!openArchive(archive, env_))
            return archiveFailed(archive.error());
        // No verdict means the archive failed to answer; a PDF it does not know is a verdict with
        // known false, and goes on to the findings.
        const std::optional<ReportVerdict> verdict = archive.verifyReport(bytes);
        if (!verdict)
            return archiveFailed(archive.error());
        // Has to come before findings(), which may say "Intact" only when no recomputed figure
        // differs.
        const Recomputed again = recompute(archive, *verdict, bytes);
        QStringList said = findings(*verdict, again.differences.isEmpty());
        // For an unknown PDF nothing was recomputed and why is empty, so the sentence would have
        // no reason to give.
        if (verdict->known)
            said << recomputedText(again);
        const bool intact = verdict->intact() && again.differences.isEmpty();
        if (parser_.isSet("json")) {
            // Read "figures_differ" together with "figures_recomputed": the list is also empty
            // when nothing could be recomputed.
            printObject(
                QJsonObject{{"intact", verdict->intact()},
                            {"known", verdict->known},
                            {"altered", verdict->altered},
                            {"number", verdict->number},
                            {"campaign", verdict->campaign},
                            {"version", verdict->version},
                            {"replaced_by", verdict->replacedBy},
                            {"changed_since", QJsonArray::fromStringList(verdict->changedSince)},
                            {"data_changed", verdict->dataChanged},
                            {"sha256", verdict->sha256},
                            {"figures_recomputed", again.done},
                            {"figures_differ", QJsonArray::fromStringList(again.differences)},
                            {"findings", QJsonArray::fromStringList(said)}});
        } else {
            for (const QString& line : said)
                env_.out << line << '\n';
        }
        return intact ? int(Done) : int(ReportNotIntact);
    }

    // The report's figures computed again from the campaign's measurements as the archive holds
    // them now (the instrument's bytes are checked against their fingerprint apart), with the
    // parameters the report says it was made with.
    struct Recomputed {
        // Stays false when the report is unknown, lacks readable parameters or figures, or its
        // campaign is gone; differences is then empty without meaning agreement.
        bool done = false;
        QString why;             // when not done
        QStringList differences; // "name: on the report → now"
    };

    // Reads the options and the stated figures from the PDF's metadata, rebuilds the campaign from
    // the archive, runs reportFigures() on it with those options and compares the two lists name
    // by name. It returns early with a reason in why, or with none for an unknown report.
    static Recomputed recompute(Archive& archive, const ReportVerdict& verdict,
                                const QByteArray& pdf) {
        Recomputed result;
        if (!verdict.known)
            return result;
        const std::optional<QString> parameters = reportMetadata(pdf, QStringLiteral("Parameters"));
        const std::optional<QString> figures = reportMetadata(pdf, QStringLiteral("Figures"));
        const std::optional<ReportOptions> options =
            parameters ? optionsOfParameters(*parameters) : std::nullopt;
        if (!figures || !options) {
            result.why = tr("le rapport ne porte pas les paramètres de ses résultats");
            return result;
        }
        const std::optional<ArchivedDownload> download = archive.download(verdict.campaign);
        if (!download) {
            result.why = tr("la campagne %1 n'est plus dans l'archive").arg(verdict.campaign);
            return result;
        }
        const Campaign campaign = campaignOfDownload(*download);
        result.done = true;
        // The parameters read back are those the fingerprint on the report was made of.
        if (reportMetadata(pdf, QStringLiteral("ParametersSHA256")) !=
            parametersFingerprint(campaign, *options))
            result.differences << tr("les paramètres (leur empreinte ne correspond plus)");
        // Cuts each line at its first "=", so "a=b=c" gives the name "a" and the value "b=c".
        // Lines without "=" or with nothing before it are dropped, and the order of the lines is
        // kept.
        const auto valuesOf = [](const QString& lines) {
            QList<std::pair<QString, QString>> values;
            for (const QString& line : lines.split(u'\n'))
                if (const qsizetype at = line.indexOf(u'='); at > 0)
                    values.append({line.left(at), line.mid(at + 1)});
            return values;
        };
        const auto stated = valuesOf(*figures);
        const auto now = valuesOf(reportFigures(campaign, *options));
        // Goes by the names on the report: a figure the recomputation no longer gives is compared
        // as an empty text.
        for (const auto& [name, value] : stated) {
            const auto found = std::find_if(now.begin(), now.end(),
                                            [&](const auto& pair) { return pair.first == name; });
            const QString current = found == now.end() ? QString() : found->second;
            bool a = false, b = false;
            const double x = value.toDouble(&a), y = current.toDouble(&b);
            // Numbers may differ by one part in 1e9, or by 1e-9 when the stated one is below 1 in
            // size: for 250 the margin is 2.5e-7. If either side is not a number, the texts must
            // be identical.
            const bool same =
                a && b ? std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(x)) : value == current;
            if (!same)
                result.differences << tr("%1 : %2 sur le rapport, %3 recalculé")
                                          .arg(name, value.isEmpty() ? QStringLiteral("—") : value,
                                               current.isEmpty() ? QStringLiteral("—") : current);
        }
        return result;
    }

    static QString recomputedText(const Recomputed& r) {
        if (!r.done)
            return tr("Résultats non recalculés : %1.").arg(r.why);
        if (r.differences.isEmpty())
            return tr("Résultats recalculés à partir des mesures archivées et des paramètres "
                      "du rapport : ce sont ceux du rapport.");
        return tr("Les résultats recalculés à partir des mesures archivées ne sont pas ceux "
                  "du rapport : %1.")
            .arg(printable(r.differences.join(QStringLiteral(" ; "))));
    }

    // Gives a single sentence for an unknown or an intact report, otherwise one for each reason
    // that applies. When only the recomputed figures differ the list comes back empty, and the
    // sentence runParsed() adds from recomputedText() carries the finding.
    static QStringList findings(const ReportVerdict& v, bool figuresAgree) {
        if (!v.known)
            return {tr("Ce PDF n'est pas un rapport émis par cette archive.")};
        if (v.intact() && figuresAgree)
            return {tr("Intact : rapport n° %1, version %2, campagne %3.")
                        .arg(v.number)
                        .arg(v.version)
                        .arg(v.campaign)};
        QStringList said;
        if (v.altered)
            said << tr("Le fichier a été modifié : ses octets ne sont pas ceux du rapport n° %1 "
                       "émis.")
                        .arg(v.number);
        if (!v.replacedBy.isEmpty())
            said << tr("Le rapport n° %1 est remplacé par le rapport n° %2.")
                        .arg(v.number, v.replacedBy);
        if (!v.changedSince.isEmpty())
            said << tr("Les renseignements de la campagne %1 ont changé depuis : %2.")
                        .arg(v.campaign)
                        .arg(printable(v.changedSince.join(QStringLiteral(", "))));
        if (v.dataChanged)
            said << tr("Les données brutes de la campagne %1 ne sont plus celles du rapport.")
                        .arg(v.campaign);
        return said;
    }
};

} // namespace

int runVerifyCommand(const QStringList& arguments, CliEnvironment& environment) {
    VerifyCommand command(environment);
    return command.run(arguments);
}

} // namespace nivalis
