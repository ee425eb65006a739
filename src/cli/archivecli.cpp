#include "archivecli.h"

#include "app/wholefile.h"
#include "archive/archiving.h"
#include "campaign/labels.h"
#include "campaign/occupancy.h"
#include "campaign/statistics.h"
#include "cli/commandtable.h"
#include "cli/unitoption.h"
#include "formats/fieldnames.h"
#include "operations/operations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace nivalis {

namespace {

QString shownTime(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString(u'-');
}

// In the run's unit, to the whole Bq/m3 or the tenth of a pCi/L.
QString meanText(const ArchivedCampaign& c) {
    if (!c.mean)
        return QStringLiteral("-");
    const ConcentrationUnit unit = displayUnit();
    return withUnit(QStringLiteral("%1 ± %2").arg(formatLevelNumber(*c.mean, unit),
                                                  c.uncertainty
                                                      ? formatLevelNumber(*c.uncertainty, unit)
                                                      : QStringLiteral("?")),
                    unit);
}

QString completeText(const ArchivedCampaign& c) {
    switch (c.outcome) {
    case DownloadOutcome::Complete:
        return CliText::tr("complète");
    case DownloadOutcome::Inconsistent:
        return CliText::tr("incohérente à partir de la ligne %1 (%2/%3)")
            .arg(c.doubtfulLine)
            .arg(c.received)
            .arg(c.announced);
    default:
        return CliText::tr("incomplète (%1/%2)").arg(c.received).arg(c.announced);
    }
}

QString outcomeName(DownloadOutcome outcome) {
    switch (outcome) {
    case DownloadOutcome::Complete:
        return QStringLiteral("complete");
    case DownloadOutcome::Inconsistent:
        return QStringLiteral("inconsistent");
    default:
        return QStringLiteral("incomplete");
    }
}

// A value in one cell of a tab-separated row: a tab or a line break typed in a detail must not
// make a column or a row of its own.
QString cell(QString text) {
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x0B) || c == QChar(0x0C) ||
            c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    }
    return text;
}

QJsonObject jsonOf(const ArchivedCampaign& c) {
    QJsonObject object{{"id", c.id},
                       {"instrument", jsonNumberText(c.instrumentNumber)},
                       {"type_index", c.instrumentType},
                       {"type", instrumentTypeName(c.instrumentType)},
                       {"start", jsonDateTimeText(c.campaignStart)},
                       {"first_period", jsonTime(c.firstPeriod)},
                       {"last_period", jsonTime(c.lastPeriod)},
                       {"periods", c.periods},
                       {"mean_bq_m3", jsonNumber(c.mean)},
                       {"uncertainty_bq_m3", jsonNumber(c.uncertainty)},
                       {"announced", c.announced},
                       {"received", c.received},
                       {"complete", c.complete},
                       {"outcome", outcomeName(c.outcome)},
                       {"doubtful_line", c.outcome == DownloadOutcome::Inconsistent
                                             ? QJsonValue(c.doubtfulLine)
                                             : QJsonValue()},
                       {"source_file", c.sourceFile},
                       {"downloaded_at", jsonTime(c.downloadedAt.toLocalTime())},
                       {"host", c.host},
                       {"account", c.account},
                       {"maintenance_date", jsonDateText(c.maintenanceDate)},
                       {"maintenance_overdue", c.maintenanceOverdue()}};
    for (const DetailField& option : DetailFields)
        object.insert(option.name, c.details.*option.text);
    return object;
}

class ArchiveCommand : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Handler = int (ArchiveCommand::*)();
    using Entry = CommandEntry<Handler>;
    static const QList<Entry>& table();

    ArchiveCommand(CliEnvironment& environment, const Entry& entry)
        : CommandBase(environment, QStringLiteral("archive ") + QLatin1String(entry.name),
                      entry.options, entry.description),
          entry_(entry) {
        switch (entry.needs.input) {
        case Input::CampaignId:
            addPositional(tr("ID"), tr("Numéro de la campagne dans l'archive."));
            break;
        case Input::ResultFiles:
            addPositional(tr("FICHIER"), tr("Fichiers résultats à archiver."), tr("FICHIER..."),
                          true);
            break;
        default:
            break;
        }
    }

    int run(const QStringList& arguments) {
        return answered(runParsed(arguments), arguments.contains(QStringLiteral("--json")));
    }

private:
    int runParsed(const QStringList& arguments) {
        if (const auto refused = parse(arguments))
            return *refused;
        if (parser_.isSet("help"))
            return printHelp();
        const QStringList positionals = parser_.positionalArguments();
        switch (entry_.needs.input) {
        case Input::ResultFiles:
            if (positionals.isEmpty())
                return usage(tr("Indiquez les fichiers résultats."));
            break;
        case Input::CampaignId:
            if (positionals.isEmpty())
                return usage(tr("Indiquez le numéro de la campagne."));
            [[fallthrough]];
        default:
            if (const auto refused = refuseExtra(entry_.needs.input == Input::CampaignId ? 1 : 0))
                return *refused;
        }
        if (entry_.needs.output == Output::File && !parser_.isSet("output"))
            return usage(tr("L'option --output est obligatoire."));
        return dispatch();
    }

    static QList<OptionEntry> detailOptions();

    int archiveFailed() {
        complain(archive_->error());
        return ArchiveFailed;
    }

    int dispatch() {
        if (entry_.check) {
            if (const int status = (this->*entry_.check)(); status != Done)
                return status;
        }
        if (entry_.needs.input == Input::CampaignId) {
            const std::optional<qint64> id = campaignId(parser_.positionalArguments().first());
            if (!id)
                return usage(badCampaignId(parser_.positionalArguments().first()));
            id_ = *id;
        }
        archive_ = std::make_unique<Archive>(env_.archive, env_.regional);
        if (!openArchive(*archive_, env_))
            return archiveFailed();
        return (this->*entry_.handler)();
    }

    // The dates of the list, both checked before the archive is opened.
    int readDates() { return readDate("from", from_) && readDate("to", to_) ? Done : BadUsage; }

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
        usage(CliText::tr("Date impossible pour --%1 : %2 (jj/mm/aaaa)").arg(option, text));
        return false;
    }

    int missing() {
        if (!archive_->error().isEmpty())
            return archiveFailed();
        complain(CliText::tr("Aucune campagne n° %1 dans l'archive").arg(id_));
        return InstrumentFailed;
    }

    void print(const QJsonValue& value) { printJson(env_.out, value); }

    int list() {
        const ArchiveFilter filter{parser_.value("instrument"), parser_.value("site"),
                                   parser_.value("client"),     parser_.value("technician"),
                                   from_.value_or(QDate()),     to_.value_or(QDate())};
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
        for (const ArchivedCampaign& c : *campaigns) {
            QStringList cells{QString::number(c.id),
                              c.instrumentNumber,
                              shownTime(c.firstPeriod),
                              shownTime(c.lastPeriod),
                              CliText::tr("%n période(s)", nullptr, c.periods),
                              meanText(c),
                              completeText(c),
                              c.details.site};
            if (c.maintenanceOverdue())
                cells << maintenanceText(c);
            for (QString& text : cells)
                text = cell(text);
            env_.out << cells.join(u'\t') << '\n';
        }
        return Done;
    }

    int show() {
        const std::optional<ArchivedCampaign> campaign = archive_->campaign(id_);
        if (!campaign)
            return missing();
        const ArchivedCampaign& c = *campaign;
        const std::optional<ArchivedDownload> download = archive_->download(c.id);
        const std::optional<QList<ArchivedSource>> sources = archive_->sources(c.id);
        if (!download || !sources)
            return missing();
        if (parser_.isSet("json")) {
            QJsonObject object = jsonOf(c);
            QJsonArray files;
            for (const ArchivedSource& source : *sources)
                files.append(QJsonObject{{"file", source.fileName},
                                         {"imported_at", jsonTime(source.importedAt.toLocalTime())},
                                         {"lines", source.lines},
                                         {"announced", source.announced}});
            object.insert("files_kept_beside", files);
            object.insert("parameter_block", QString::fromLatin1(download->parameterBlock.toHex()));
            object.insert("records", int(download->records.size() / 8));
            object.insert("coefficient", jsonNumberText(download->header.Coefficient));
            object.insert("background_cph", jsonNumberText(download->header.Background));
            object.insert("background_time_h", jsonNumberText(download->header.BackgroundTime));
            object.insert("period_min", jsonNumberText(download->header.Period));
            object.insert("maintenance_date", jsonDateText(download->header.MaintenanceDate));
            object.insert("comment", download->header.Comment);
            print(object);
            return Done;
        }
        using enum EncodeError::Field;
        const QList<std::pair<QString, QString>> rows{
            {tr("Campagne"), QString::number(c.id)},
            {fieldName(Number), c.instrumentNumber},
            {fieldName(Type), instrumentTypeName(c.instrumentType)},
            {fieldName(StartDateTime), c.campaignStart},
            {CliText::tr("Première période"), shownTime(c.firstPeriod)},
            {CliText::tr("Dernière période"), shownTime(c.lastPeriod)},
            {labels::periods(), QString::number(c.periods)},
            {CliText::tr("Moyenne"), meanText(c)},
            {CliText::tr("Téléchargement"), completeText(c)},
            {CliText::tr("Téléchargée le"),
             c.downloadedAt.toLocalTime().toString("dd/MM/yyyy HH:mm:ss")},
            {CliText::tr("Poste"), c.host},
            {CliText::tr("Compte"), c.account},
            {coefficientLabel(), download->header.Coefficient},
            {fieldName(Background), download->header.Background},
            {fieldName(BackgroundTime), download->header.BackgroundTime},
            {fieldName(MaintenanceDate), download->header.MaintenanceDate},
            {CliText::tr("Bloc de paramètres"),
             QString::fromLatin1(download->parameterBlock.toHex(' '))},
            {labels::site(), c.details.site},
            {CliText::tr("Adresse"), c.details.address},
            {labels::room(), c.details.room},
            {labels::client(), c.details.client},
            {labels::technician(), c.details.technician},
            {CliText::tr("Notes"), c.details.notes}};
        for (const auto& [label, value] : rows)
            env_.out << labelled(label, value) << '\n';
        if (!c.sourceFile.isEmpty())
            env_.out << labelled(CliText::tr("Fichier importé"), c.sourceFile) << '\n';
        for (const ArchivedSource& source : *sources)
            env_.out << labelled(CliText::tr("Fichier gardé à côté"),
                                 CliText::tr("%1 (%2 lignes, importé le %3)")
                                     .arg(source.fileName)
                                     .arg(source.lines)
                                     .arg(shownTime(source.importedAt.toLocalTime())))
                     << '\n';
        if (c.maintenanceOverdue())
            env_.out << maintenanceText(c) << '\n';
        return Done;
    }

    static QString maintenanceText(const ArchivedCampaign& c) {
        if (!c.maintenanceOverdue())
            return {};
        return CliText::tr(
                   "Attention : campagne commencée plus de douze mois après la maintenance du %1")
            .arg(c.maintenanceDate);
    }

    // The uncertainty of the coefficient the instrument has now (its latest campaign's), or of
    // the one named.
    int setUncertainty() {
        const QString number = parser_.value("instrument");
        bool ok = false;
        const double percent = QLocale::c().toDouble(
            parser_.value("calibration-uncertainty").trimmed().replace(u',', u'.'), &ok);
        if (number.isEmpty() || !ok || percent < 0 || percent >= 100)
            return usage(CliText::tr("--calibration-uncertainty demande --instrument N et un "
                                     "pourcentage de 0 à 100 : %1")
                             .arg(parser_.value("calibration-uncertainty")));
        std::optional<int> coefficient;
        if (parser_.isSet("coefficient")) {
            const int value = parser_.value("coefficient").toInt(&ok);
            if (!ok || value < 0)
                return usage(
                    CliText::tr("Coefficient impossible : %1").arg(parser_.value("coefficient")));
            coefficient = value;
        } else if (const auto campaigns = archive_->list(ArchiveFilter{number, {}, {}, {}, {}, {}});
                   campaigns) {
            for (const ArchivedCampaign& c : *campaigns) {
                if (const auto download = archive_->download(c.id); download)
                    coefficient = download->header.Coefficient.toInt(&ok);
            }
        }
        if (!coefficient) {
            env_.err << CliText::tr("L'archive ne connaît pas le coefficient de l'instrument %1 : "
                                    "indiquez --coefficient")
                            .arg(number)
                     << '\n';
            return BadUsage;
        }
        if (!archive_->setCalibrationUncertainty(number, *coefficient, percent))
            return archiveFailed();
        env_.out << CliText::tr("Instrument %1, coefficient %2 : incertitude d'étalonnage %3 %")
                        .arg(number)
                        .arg(*coefficient)
                        .arg(env_.regional.decimalSeparator == u','
                                 ? QString::number(percent).replace(u'.', u',')
                                 : QString::number(percent))
                 << '\n';
        return Done;
    }

    QString percentText(const std::optional<double>& percent) const {
        if (!percent)
            return QStringLiteral("-");
        QString text = QString::number(*percent);
        text.replace(u'.', env_.regional.decimalSeparator);
        return text + QStringLiteral(" %");
    }

    int instruments() {
        if (parser_.isSet("calibration-uncertainty"))
            return setUncertainty();
        const std::optional<QList<InstrumentSettingsSeen>> seen =
            archive_->instruments(parser_.value("instrument"));
        if (!seen)
            return archiveFailed();
        QJsonArray array;
        for (const InstrumentSettingsSeen& s : *seen) {
            if (parser_.isSet("json")) {
                array.append(QJsonObject{{"instrument", jsonNumberText(s.instrumentNumber)},
                                         {"coefficient", jsonNumberText(s.coefficient)},
                                         {"background_cph", jsonNumberText(s.background)},
                                         {"background_time_h", jsonNumberText(s.backgroundTime)},
                                         {"maintenance_date", jsonDateText(s.maintenanceDate)},
                                         {"first_campaign", jsonTime(s.firstCampaign)},
                                         {"last_campaign", jsonTime(s.lastCampaign)},
                                         {"campaigns", s.campaigns},
                                         {"calibration_uncertainty_percent",
                                          jsonNumber(s.calibrationUncertainty)}});
                continue;
            }
            env_.out << QStringList{s.instrumentNumber,
                                    s.coefficient,
                                    s.background,
                                    s.backgroundTime,
                                    s.maintenanceDate,
                                    shownTime(s.firstCampaign),
                                    shownTime(s.lastCampaign),
                                    CliText::tr("%n campagne(s)", nullptr, s.campaigns),
                                    CliText::tr("incertitude %1")
                                        .arg(percentText(s.calibrationUncertainty))}
                            .join(u'\t')
                     << '\n';
        }
        if (parser_.isSet("json"))
            print(QJsonObject{{"instruments", array}});
        return Done;
    }

    int exportFile() {
        const std::optional<ArchivedDownload> download = archive_->download(id_);
        if (!download)
            return missing();
        const QString output = parser_.value("output");
        if (const Outcome saved = saveResultFile(output, download->header, download->lines);
            !saved) {
            env_.err << notWrittenText(output, saved.reason()) << '\n';
            return FileNotWritten;
        }
        env_.out << CliText::tr("%1 mesures enregistrées dans %2")
                        .arg(download->lines.size())
                        .arg(output)
                 << '\n';
        return Done;
    }

    int details() {
        const std::optional<ArchivedCampaign> campaign = archive_->campaign(id_);
        if (!campaign)
            return missing();
        CampaignDetails details = campaign->details;
        for (const DetailField& option : DetailFields) {
            if (parser_.isSet(option.name))
                details.*option.text = parser_.value(option.name);
        }
        details.occupancy = details.occupancy.simplified();
        if (!details.occupancy.isEmpty()) {
            if (const ScheduleParse parsed = parseOccupancySchedule(details.occupancy);
                !parsed.schedule)
                return usage(
                    CliText::tr("Horaire d'occupation impossible : %1").arg(parsed.error));
        }
        if (!archive_->setDetails(id_, details))
            return archiveFailed();
        env_.out << tr("Renseignements de la campagne %1 enregistrés").arg(id_) << '\n';
        return Done;
    }

    int import() {
        int refused = 0;
        for (const QString& path : parser_.positionalArguments()) {
            const ImportResult result = importResultFile(*archive_, path);
            if (!result.outcome) {
                env_.err << result.outcome.reason() << '\n';
                // The archive itself refused (read-only, full): the next files would fare no
                // better.
                if (result.stored.outcome == Archive::Stored::Failed && result.readable)
                    return ArchiveFailed;
                ++refused;
                continue;
            }
            if (result.stored.outcome == Archive::Stored::Beside)
                env_.err << disagreeingText(path, result.stored) << '\n';
            else
                env_.out << importedText(path, result.stored) << '\n';
        }
        return refused == 0 ? Done : SomeFilesRefused;
    }

    static QString importedText(const QString& path, const Archive::StoreResult& stored) {
        switch (stored.outcome) {
        case Archive::Stored::Added:
            return CliText::tr("%1 : archivé, campagne %2").arg(path).arg(stored.id);
        case Archive::Stored::Extended:
            return CliText::tr("%1 : campagne %2 complétée").arg(path).arg(stored.id);
        default:
            return CliText::tr("%1 : déjà dans la campagne %2").arg(path).arg(stored.id);
        }
    }

    static QString disagreeingText(const QString& path, const Archive::StoreResult& stored) {
        if (stored.differingLine == 0)
            return CliText::tr("%1 : ses réglages (version, coefficient, bruit de fond, période) "
                               "diffèrent de ceux de la campagne %2 ; la campagne est gardée "
                               "telle quelle, le fichier est gardé à côté")
                .arg(path)
                .arg(stored.id);
        return CliText::tr("%1 : diffère de la campagne %2 à partir de la ligne de mesure %3 ; "
                           "la campagne est gardée telle quelle, le fichier est gardé à côté")
            .arg(path)
            .arg(stored.id)
            .arg(stored.differingLine);
    }

    const Entry& entry_;
    std::unique_ptr<Archive> archive_;
    qint64 id_ = 0;
    std::optional<QDate> from_, to_;
};

const QList<ArchiveCommand::Entry>& ArchiveCommand::table() {
    static const OptionEntry json{"json", QT_TRANSLATE_NOOP("Cli", "Écrit du JSON.")};
    static const OptionEntry instrument{"instrument",
                                        QT_TRANSLATE_NOOP("Cli", "Numéro d'instrument."),
                                        QT_TRANSLATE_NOOP("Cli", "N")};
    static const OptionEntry unit = unitOption();
    static const QList<Entry> commands{
        {"list",
         QT_TRANSLATE_NOOP(
             "Cli", "les campagnes archivées ([--instrument N] [--site TEXTE] [--from DATE]\n"
                    "            [--to DATE] [--json])"),
         QT_TRANSLATE_NOOP("Cli", "Liste les campagnes archivées."),
         {json,
          instrument,
          {"site", QT_TRANSLATE_NOOP("Cli", "Une partie du nom du site."),
           QT_TRANSLATE_NOOP("Cli", "TEXTE")},
          {"client", QT_TRANSLATE_NOOP("Cli", "Une partie du nom du client."),
           QT_TRANSLATE_NOOP("Cli", "TEXTE")},
          {"technician", QT_TRANSLATE_NOOP("Cli", "Une partie du nom du technicien."),
           QT_TRANSLATE_NOOP("Cli", "TEXTE")},
          {"from", QT_TRANSLATE_NOOP("Cli", "Campagnes commencées ce jour ou après (jj/mm/aaaa)."),
           QT_TRANSLATE_NOOP("Cli", "DATE")},
          {"to", QT_TRANSLATE_NOOP("Cli", "Campagnes commencées ce jour ou avant (jj/mm/aaaa)."),
           QT_TRANSLATE_NOOP("Cli", "DATE")},
          unit},
         {},
         &ArchiveCommand::list,
         &ArchiveCommand::readDates},
        {"show",
         QT_TRANSLATE_NOOP("Cli", "une campagne (ID [--json])"),
         QT_TRANSLATE_NOOP("Cli", "Montre une campagne archivée."),
         {json, unit},
         {Instrument::None, Input::CampaignId},
         &ArchiveCommand::show},
        {"export",
         QT_TRANSLATE_NOOP("Cli", "son fichier résultat (ID --output FICHIER.txt)"),
         QT_TRANSLATE_NOOP("Cli", "Écrit le fichier résultat d'une campagne archivée."),
         {{"output", QT_TRANSLATE_NOOP("Cli", "Fichier résultat à écrire."),
           QT_TRANSLATE_NOOP("Cli", "FICHIER")}},
         {Instrument::None, Input::CampaignId, Output::File},
         &ArchiveCommand::exportFile},
        {"details",
         QT_TRANSLATE_NOOP("Cli",
                           "ses renseignements (ID --site … --client … --technician … --address …\n"
                           "            --room … --notes …)"),
         QT_TRANSLATE_NOOP("Cli", "Modifie les renseignements d'une campagne archivée."),
         detailOptions(),
         {Instrument::None, Input::CampaignId},
         &ArchiveCommand::details},
        {"import",
         QT_TRANSLATE_NOOP("Cli", "archive des fichiers résultats (FICHIER.txt…)"),
         QT_TRANSLATE_NOOP("Cli", "Archive des fichiers résultats enregistrés par le programme."),
         {},
         {Instrument::None, Input::ResultFiles},
         &ArchiveCommand::import},
        {"instruments",
         QT_TRANSLATE_NOOP("Cli", "le registre des instruments ([--instrument N] [--json]\n"
                                  "            [--calibration-uncertainty POURCENT])"),
         QT_TRANSLATE_NOOP("Cli",
                           "Le registre des instruments : étalonnage, bruit de fond et date de "
                           "maintenance vus dans leurs téléchargements, et l'incertitude-type "
                           "relative du coefficient d'étalonnage (%, k = 1)."),
         {json,
          instrument,
          {"calibration-uncertainty",
           QT_TRANSLATE_NOOP("Cli", "Enregistre l'incertitude-type relative (%, k = 1) du "
                                    "coefficient d'étalonnage de l'instrument --instrument."),
           QT_TRANSLATE_NOOP("Cli", "POURCENT")},
          {"coefficient",
           QT_TRANSLATE_NOOP("Cli", "Le coefficient dont c'est l'incertitude (par défaut celui "
                                    "de la dernière campagne de l'instrument)."),
           QT_TRANSLATE_NOOP("Cli", "C")}},
         {},
         &ArchiveCommand::instruments},
    };
    return commands;
}

// In the order of the archive's details.
QList<OptionEntry> ArchiveCommand::detailOptions() {
    return {
        {"site", QT_TRANSLATE_NOOP("Cli", "Nom du site."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"address", QT_TRANSLATE_NOOP("Cli", "Adresse."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"room", QT_TRANSLATE_NOOP("Cli", "Pièce ou étage."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"client", QT_TRANSLATE_NOOP("Cli", "Client."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"technician", QT_TRANSLATE_NOOP("Cli", "Technicien."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"notes", QT_TRANSLATE_NOOP("Cli", "Notes."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"occupancy",
         QT_TRANSLATE_NOOP("Cli", "Heures d'occupation de la campagne, par exemple "
                                  "\"lun.-ven. 08:00-18:00\" ; vide, celles du laboratoire."),
         QT_TRANSLATE_NOOP("Cli", "HORAIRE")},
    };
}

} // namespace

QString archiveOverviewLine() {
    return CliText::tr("nivalis archive --help décrit les commandes de l'archive des campagnes.\n");
}

std::optional<qint64> campaignId(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? std::optional(id) : std::nullopt;
}

QString badCampaignId(const QString& text) {
    return CliText::tr("Numéro de campagne impossible : %1").arg(text);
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

int runArchiveCli(const QStringList& arguments, CliEnvironment& environment) {
    return runNamed(arguments, environment, ArchiveCommand::table(),
                    overviewOf(QStringLiteral("nivalis archive"), ArchiveCommand::table(), 8),
                    [&](const ArchiveCommand::Entry& entry, const QStringList& rest) {
                        ArchiveCommand command(environment, entry);
                        return command.run(rest);
                    });
}

} // namespace nivalis
