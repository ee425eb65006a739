#include "cli/verifycommand.h"

#include "cli/archivecommand.h"
#include "cli/commandtable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace nivalis {

namespace {

class VerifyCommand : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    explicit VerifyCommand(CliEnvironment& environment)
        : CommandBase(environment, QStringLiteral("verify"), {jsonOption()},
                      QT_TRANSLATE_NOOP("Cli", "Dit si un PDF est un rapport émis par cette "
                                               "archive, inchangé : ses octets contre l'empreinte "
                                               "gardée, les données et les renseignements de sa "
                                               "campagne depuis, et un rapport plus récent qui le "
                                               "remplace. Statut 0 seulement quand il est "
                                               "intact, 13 sinon.")) {
        addPositional(tr("RAPPORT"), tr("Le rapport PDF à vérifier."));
    }

    int run(const QStringList& arguments) {
        return answered(runParsed(arguments), arguments.contains(QStringLiteral("--json")));
    }

private:
    int runParsed(const QStringList& arguments) {
        if (const auto refused = parse(arguments))
            return *refused;
        if (const auto refused = refuseExtra(1))
            return *refused;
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
        const QByteArray bytes = file.readAll();
        Archive archive(env_.archive, env_.regional);
        if (!openArchive(archive, env_))
            return archiveFailed(archive.error());
        const std::optional<ReportVerdict> verdict = archive.verifyReport(bytes);
        if (!verdict)
            return archiveFailed(archive.error());
        const QStringList said = findings(*verdict);
        if (parser_.isSet("json")) {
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
                            {"findings", QJsonArray::fromStringList(said)}});
        } else {
            for (const QString& line : said)
                env_.out << line << '\n';
        }
        return verdict->intact() ? int(Done) : int(ReportNotIntact);
    }

    static QStringList findings(const ReportVerdict& v) {
        if (!v.known)
            return {tr("Ce PDF n'est pas un rapport émis par cette archive.")};
        if (v.intact())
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
