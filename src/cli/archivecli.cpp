#include "archivecli.h"

#include "archive/archiving.h"
#include "operations/operations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nivalis {

namespace {

struct ArchiveCliText {
    Q_DECLARE_TR_FUNCTIONS(ArchiveCli)
};

const QStringList Subcommands{"list", "show", "export", "details", "import", "instruments"};

QJsonValue time(const QDateTime& value) {
    return value.isValid() ? QJsonValue(value.toString(Qt::ISODate).remove(u'Z')) : QJsonValue();
}

QJsonValue number(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

QString shownTime(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString(u'-');
}

QString meanText(const ArchivedCampaign& c) {
    if (!c.mean)
        return QStringLiteral("-");
    return QStringLiteral("%1 ± %2 Bq/m³")
        .arg(qRound64(*c.mean))
        .arg(c.uncertainty ? QString::number(qRound64(*c.uncertainty)) : QStringLiteral("?"));
}

QString completeText(const ArchivedCampaign& c) {
    return c.complete ? ArchiveCliText::tr("complète")
                      : ArchiveCliText::tr("incomplète (%1/%2)").arg(c.received).arg(c.announced);
}

QJsonObject jsonOf(const ArchivedCampaign& c) {
    QJsonObject object{{"id", c.id},
                       {"instrument", c.instrumentNumber},
                       {"type_index", c.instrumentType},
                       {"type", instrumentTypeName(c.instrumentType)},
                       {"start", c.campaignStart},
                       {"first_period", time(c.firstPeriod)},
                       {"last_period", time(c.lastPeriod)},
                       {"periods", c.periods},
                       {"mean_bq_m3", number(c.mean)},
                       {"uncertainty_bq_m3", number(c.uncertainty)},
                       {"announced", c.announced},
                       {"received", c.received},
                       {"complete", c.complete},
                       {"downloaded_at", c.downloadedAt.toString(Qt::ISODate)},
                       {"host", c.host},
                       {"account", c.account},
                       {"maintenance_date", c.maintenanceDate},
                       {"maintenance_overdue", c.maintenanceOverdue()}};
    for (const DetailField& option : DetailFields)
        object.insert(option.name, c.details.*option.text);
    return object;
}

class ArchiveCommand {
public:
    ArchiveCommand(CliEnvironment& environment, const QString& name)
        : env_(environment), name_(name) {
        parser_.setApplicationDescription(description());
        parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser_.addOption({"help", ArchiveCliText::tr("Affiche cette aide.")});
        if (name_ == "list" || name_ == "show" || name_ == "instruments")
            parser_.addOption({"json", ArchiveCliText::tr("Écrit du JSON.")});
        if (name_ == "instruments")
            parser_.addOption({"instrument", ArchiveCliText::tr("Numéro d'instrument."),
                               ArchiveCliText::tr("N")});
        if (name_ == "list")
            parser_.addOptions({
                {"instrument", ArchiveCliText::tr("Numéro d'instrument."), ArchiveCliText::tr("N")},
                {"site", ArchiveCliText::tr("Une partie du nom du site."),
                 ArchiveCliText::tr("TEXTE")},
                {"client", ArchiveCliText::tr("Une partie du nom du client."),
                 ArchiveCliText::tr("TEXTE")},
                {"technician", ArchiveCliText::tr("Une partie du nom du technicien."),
                 ArchiveCliText::tr("TEXTE")},
                {"from", ArchiveCliText::tr("Campagnes commencées ce jour ou après (jj/mm/aaaa)."),
                 ArchiveCliText::tr("DATE")},
                {"to", ArchiveCliText::tr("Campagnes commencées ce jour ou avant (jj/mm/aaaa)."),
                 ArchiveCliText::tr("DATE")},
            });
        if (name_ == "show" || name_ == "export" || name_ == "details")
            parser_.addPositionalArgument(
                ArchiveCliText::tr("ID"),
                ArchiveCliText::tr("Numéro de la campagne dans l'archive."));
        if (name_ == "export")
            parser_.addOption({"output", ArchiveCliText::tr("Fichier résultat à écrire."),
                               ArchiveCliText::tr("FICHIER")});
        if (name_ == "details") {
            for (const DetailField& option : DetailFields)
                parser_.addOption(
                    {option.name, detailHelp(option.name), ArchiveCliText::tr("TEXTE")});
        }
        if (name_ == "import")
            parser_.addPositionalArgument(ArchiveCliText::tr("FICHIER"),
                                          ArchiveCliText::tr("Fichiers résultats à archiver."),
                                          ArchiveCliText::tr("FICHIER..."));
    }

    int run(const QStringList& arguments) {
        if (!parser_.parse(QStringList{"nivalis archive " + name_} + arguments))
            return usage(parser_.errorText());
        if (parser_.isSet("help")) {
            env_.out << parser_.helpText();
            return Done;
        }
        const QStringList positionals = parser_.positionalArguments();
        if (name_ == "import" && positionals.isEmpty())
            return usage(ArchiveCliText::tr("Indiquez les fichiers résultats."));
        const int wanted = name_ == "list" || name_ == "instruments" ? 0 : 1;
        if (name_ != "import" && positionals.size() != wanted)
            return usage(
                positionals.size() < wanted
                    ? ArchiveCliText::tr("Indiquez le numéro de la campagne.")
                    : ArchiveCliText::tr("Argument inattendu : %1").arg(positionals.at(wanted)));
        if (name_ == "export" && !parser_.isSet("output"))
            return usage(ArchiveCliText::tr("L'option --output est obligatoire."));
        return dispatch();
    }

private:
    QString description() const {
        if (name_ == "list")
            return ArchiveCliText::tr("Liste les campagnes archivées.");
        if (name_ == "show")
            return ArchiveCliText::tr("Montre une campagne archivée.");
        if (name_ == "export")
            return ArchiveCliText::tr("Écrit le fichier résultat d'une campagne archivée.");
        if (name_ == "details")
            return ArchiveCliText::tr("Modifie les renseignements d'une campagne archivée.");
        if (name_ == "instruments")
            return ArchiveCliText::tr(
                "Le registre des instruments : étalonnage, bruit de fond et date de "
                "maintenance vus dans leurs téléchargements.");
        return ArchiveCliText::tr("Archive des fichiers résultats enregistrés par le programme.");
    }

    static QString detailHelp(const QString& name) {
        if (name == "site")
            return ArchiveCliText::tr("Nom du site.");
        if (name == "address")
            return ArchiveCliText::tr("Adresse.");
        if (name == "room")
            return ArchiveCliText::tr("Pièce ou étage.");
        if (name == "client")
            return ArchiveCliText::tr("Client.");
        if (name == "technician")
            return ArchiveCliText::tr("Technicien.");
        return ArchiveCliText::tr("Notes.");
    }

    int usage(const QString& message) {
        env_.err << message << '\n'
                 << ArchiveCliText::tr("Voir : nivalis archive %1 --help").arg(name_) << '\n';
        return BadUsage;
    }

    int archiveFailed() {
        env_.err << archive_->error() << '\n';
        return ArchiveFailed;
    }

    int dispatch() {
        std::optional<QDate> from, to;
        if (name_ == "list" && (!readDate("from", from) || !readDate("to", to)))
            return BadUsage;
        qint64 id = 0;
        if (name_ == "show" || name_ == "export" || name_ == "details") {
            bool ok = false;
            id = parser_.positionalArguments().first().toLongLong(&ok);
            if (!ok || id <= 0)
                return usage(ArchiveCliText::tr("Numéro de campagne impossible : %1")
                                 .arg(parser_.positionalArguments().first()));
        }
        archive_ = std::make_unique<Archive>(env_.archive);
        if (!archive_->open())
            return archiveFailed();
        // A start that reaches the archive brings in what earlier runs left waiting.
        if (const QString pending = archivePending(*archive_, env_.archive); !pending.isEmpty())
            env_.err << pending << '\n';
        if (name_ == "list")
            return list(from.value_or(QDate()), to.value_or(QDate()));
        if (name_ == "import")
            return import();
        if (name_ == "instruments")
            return instruments();
        if (name_ == "details")
            return details(id);
        const std::optional<ArchivedCampaign> campaign = archive_->campaign(id);
        if (!campaign)
            return missing(id);
        if (name_ == "show")
            return show(*campaign);
        return exportFile(id);
    }

    bool readDate(const char* option, std::optional<QDate>& date) {
        if (!parser_.isSet(option))
            return true;
        const QString text = parser_.value(option);
        for (const QString& format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
            if (const QDate parsed = QDate::fromString(text, format); parsed.isValid()) {
                date = parsed;
                return true;
            }
        }
        usage(ArchiveCliText::tr("Date impossible pour --%1 : %2 (jj/mm/aaaa)").arg(option, text));
        return false;
    }

    int missing(qint64 id) {
        if (!archive_->error().isEmpty())
            return archiveFailed();
        env_.err << ArchiveCliText::tr("Aucune campagne n° %1 dans l'archive").arg(id) << '\n';
        return InstrumentFailed;
    }

    void print(const QJsonValue& value) {
        const QJsonDocument document =
            value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
        env_.out << document.toJson(QJsonDocument::Compact) << '\n';
    }

    int list(const QDate& from, const QDate& to) {
        const ArchiveFilter filter{parser_.value("instrument"),
                                   parser_.value("site"),
                                   parser_.value("client"),
                                   parser_.value("technician"),
                                   from,
                                   to};
        const std::optional<QList<ArchivedCampaign>> campaigns = archive_->list(filter);
        if (!campaigns)
            return archiveFailed();
        if (parser_.isSet("json")) {
            QJsonArray array;
            for (const ArchivedCampaign& c : *campaigns)
                array.append(jsonOf(c));
            print(QJsonObject{{"campaigns", array}});
            return Done;
        }
        for (const ArchivedCampaign& c : *campaigns)
            env_.out << QStringList{QString::number(c.id),
                                    c.instrumentNumber,
                                    shownTime(c.firstPeriod),
                                    shownTime(c.lastPeriod),
                                    ArchiveCliText::tr("%1 périodes").arg(c.periods),
                                    meanText(c),
                                    completeText(c),
                                    c.details.site}
                            .join(u'\t')
                     << '\n';
        return Done;
    }

    int show(const ArchivedCampaign& c) {
        const std::optional<ArchivedDownload> download = archive_->download(c.id);
        if (!download)
            return missing(c.id);
        if (parser_.isSet("json")) {
            QJsonObject object = jsonOf(c);
            object.insert("parameter_block", QString::fromLatin1(download->parameterBlock.toHex()));
            object.insert("records", int(download->records.size() / 8));
            object.insert("coefficient", download->header.Coefficient);
            object.insert("background_cph", download->header.Background);
            object.insert("background_time_h", download->header.BackgroundTime);
            object.insert("period_min", download->header.Period);
            object.insert("maintenance_date", download->header.MaintenanceDate);
            object.insert("comment", download->header.Comment);
            print(object);
            return Done;
        }
        const QList<std::pair<QString, QString>> rows{
            {ArchiveCliText::tr("Campagne"), QString::number(c.id)},
            {ArchiveCliText::tr("Numéro d'instrument"), c.instrumentNumber},
            {ArchiveCliText::tr("Type d'instrument"), instrumentTypeName(c.instrumentType)},
            {ArchiveCliText::tr("Date/Heure de lancement"), c.campaignStart},
            {ArchiveCliText::tr("Première période"), shownTime(c.firstPeriod)},
            {ArchiveCliText::tr("Dernière période"), shownTime(c.lastPeriod)},
            {ArchiveCliText::tr("Périodes"), QString::number(c.periods)},
            {ArchiveCliText::tr("Moyenne"), meanText(c)},
            {ArchiveCliText::tr("Téléchargement"), completeText(c)},
            {ArchiveCliText::tr("Téléchargée le"),
             c.downloadedAt.toLocalTime().toString("dd/MM/yyyy HH:mm:ss")},
            {ArchiveCliText::tr("Poste"), c.host},
            {ArchiveCliText::tr("Compte"), c.account},
            {ArchiveCliText::tr("Coef d'étalonnage (Bq/m³/c/h)"), download->header.Coefficient},
            {ArchiveCliText::tr("Bruit de fond (c/h)"), download->header.Background},
            {ArchiveCliText::tr("Temps de mesure du BDF (h)"), download->header.BackgroundTime},
            {ArchiveCliText::tr("Date de maintenance"), download->header.MaintenanceDate},
            {ArchiveCliText::tr("Bloc de paramètres"),
             QString::fromLatin1(download->parameterBlock.toHex(' '))},
            {ArchiveCliText::tr("Site"), c.details.site},
            {ArchiveCliText::tr("Adresse"), c.details.address},
            {ArchiveCliText::tr("Pièce ou étage"), c.details.room},
            {ArchiveCliText::tr("Client"), c.details.client},
            {ArchiveCliText::tr("Technicien"), c.details.technician},
            {ArchiveCliText::tr("Notes"), c.details.notes}};
        for (const auto& [label, value] : rows)
            env_.out << label << " : " << value << '\n';
        if (c.maintenanceOverdue())
            env_.out << maintenanceText(c) << '\n';
        return Done;
    }

    static QString maintenanceText(const ArchivedCampaign& c) {
        if (!c.maintenanceOverdue())
            return {};
        return ArchiveCliText::tr(
                   "Attention : campagne commencée plus de douze mois après la maintenance du %1")
            .arg(c.maintenanceDate);
    }

    int instruments() {
        const std::optional<QList<InstrumentSettingsSeen>> seen =
            archive_->instruments(parser_.value("instrument"));
        if (!seen)
            return archiveFailed();
        QJsonArray array;
        for (const InstrumentSettingsSeen& s : *seen) {
            if (parser_.isSet("json")) {
                array.append(QJsonObject{{"instrument", s.instrumentNumber},
                                         {"coefficient", s.coefficient},
                                         {"background_cph", s.background},
                                         {"background_time_h", s.backgroundTime},
                                         {"maintenance_date", s.maintenanceDate},
                                         {"first_campaign", time(s.firstCampaign)},
                                         {"last_campaign", time(s.lastCampaign)},
                                         {"campaigns", s.campaigns}});
                continue;
            }
            env_.out << QStringList{s.instrumentNumber,
                                    s.coefficient,
                                    s.background,
                                    s.backgroundTime,
                                    s.maintenanceDate,
                                    shownTime(s.firstCampaign),
                                    shownTime(s.lastCampaign),
                                    ArchiveCliText::tr("%1 campagnes").arg(s.campaigns)}
                            .join(u'\t')
                     << '\n';
        }
        if (parser_.isSet("json"))
            print(QJsonObject{{"instruments", array}});
        return Done;
    }

    int exportFile(qint64 id) {
        const std::optional<ArchivedDownload> download = archive_->download(id);
        if (!download)
            return missing(id);
        const QString output = parser_.value("output");
        if (const Outcome saved = saveResultFile(output, download->header, download->lines);
            !saved) {
            env_.err << ArchiveCliText::tr("Impossible d'écrire %1 : %2")
                            .arg(output, saved.reason())
                     << '\n';
            return FileNotWritten;
        }
        env_.out << ArchiveCliText::tr("%1 mesures enregistrées dans %2")
                        .arg(download->lines.size())
                        .arg(output)
                 << '\n';
        return Done;
    }

    int details(qint64 id) {
        const std::optional<ArchivedCampaign> campaign = archive_->campaign(id);
        if (!campaign)
            return missing(id);
        CampaignDetails details = campaign->details;
        for (const DetailField& option : DetailFields) {
            if (parser_.isSet(option.name))
                details.*option.text = parser_.value(option.name);
        }
        if (!archive_->setDetails(id, details))
            return archiveFailed();
        env_.out << ArchiveCliText::tr("Renseignements de la campagne %1 enregistrés").arg(id)
                 << '\n';
        return Done;
    }

    int import() {
        int refused = 0;
        for (const QString& path : parser_.positionalArguments()) {
            const ImportResult result = importResultFile(*archive_, path);
            if (!result.outcome) {
                env_.err << result.outcome.reason() << '\n';
                ++refused;
                continue;
            }
            env_.out << importedText(path, result.stored) << '\n';
        }
        return refused == 0 ? Done : SomeFilesRefused;
    }

    static QString importedText(const QString& path, const Archive::StoreResult& stored) {
        switch (stored.outcome) {
        case Archive::Stored::Added:
            return ArchiveCliText::tr("%1 : archivé, campagne %2").arg(path).arg(stored.id);
        case Archive::Stored::Extended:
            return ArchiveCliText::tr("%1 : campagne %2 complétée").arg(path).arg(stored.id);
        default:
            return ArchiveCliText::tr("%1 : déjà dans la campagne %2").arg(path).arg(stored.id);
        }
    }

    CliEnvironment& env_;
    QString name_;
    QCommandLineParser parser_;
    std::unique_ptr<Archive> archive_;
};

QString overview() {
    return ArchiveCliText::tr(
        "Usage : nivalis archive COMMANDE [options]\n"
        "\n"
        "Commandes :\n"
        "  list      les campagnes archivées ([--instrument N] [--site TEXTE] [--from DATE]\n"
        "            [--to DATE] [--json])\n"
        "  show      une campagne (ID [--json])\n"
        "  export    son fichier résultat (ID --output FICHIER.txt)\n"
        "  details   ses renseignements (ID --site … --client … --technician … --address …\n"
        "            --room … --notes …)\n"
        "  import    archive des fichiers résultats (FICHIER.txt…)\n"
        "  instruments  le registre des instruments ([--instrument N] [--json])\n");
}

} // namespace

QString archiveOverviewLine() {
    return ArchiveCliText::tr(
        "nivalis archive --help décrit les commandes de l'archive des campagnes.\n");
}

int runArchiveCli(const QStringList& arguments, CliEnvironment& environment) {
    if (arguments.isEmpty() || arguments.first() == "--help" || arguments.first() == "help") {
        (arguments.isEmpty() ? environment.err : environment.out) << overview();
        return arguments.isEmpty() ? BadUsage : Done;
    }
    if (!Subcommands.contains(arguments.first())) {
        environment.err << ArchiveCliText::tr("Commande inconnue : %1").arg(arguments.first())
                        << "\n\n"
                        << overview();
        return BadUsage;
    }
    ArchiveCommand command(environment, arguments.first());
    return command.run(arguments.mid(1));
}

} // namespace nivalis
