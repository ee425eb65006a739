#include "cli.h"

#include "app/wholefile.h"
#include "archive/archiving.h"
#include "campaign/campaigntext.h"
#include "campaign/export.h"
#include "campaign/report.h"
#include "campaign/statistics.h"
#include "cli/allinstruments.h"
#include "cli/archivecli.h"
#include "formats/encodeerror.h"
#include "operations/fieldnames.h"
#include "operations/operations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace nivalis {

namespace {

const QStringList Periods{"5", "15", "30", "60"};

QString nowAsClockText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// One command of the tool: its options, its help, and what it does on the instrument.
class Command {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    Command(CliEnvironment& environment, const QString& name)
        : env_(environment), name_(name), link_(environment.port, environment.timings) {
        parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        addOption({"help", tr("Affiche cette aide.")});
        if (takesAPort())
            addOption({"port", tr("Utilise ce port sans recherche."), tr("NOM")});
        if (name_ == "ports" || name_ == "detect" || name_ == "info" || name_ == "clock" ||
            name_ == "stats")
            addOption({"json", tr("Écrit un objet JSON.")});
        if (name_ == "download")
            addOption({"output", tr("Fichier résultat à écrire."), tr("FICHIER")});
        if (name_ == "report")
            addOption({"output", tr("Rapport PDF à écrire."), tr("FICHIER")});
        if (name_ == "export") {
            addOption({"output", tr("Classeur ou fichier CSV à écrire."), tr("FICHIER")});
            addOption({"format", tr("Format : xlsx ou csv."), tr("FORMAT")});
        }
        if (readsAFile()) {
            positional_ = {tr("FICHIER_RESULTAT"),
                           tr("Fichier résultat enregistré par le programme.")};
            addOption({"reference", tr("Niveau de référence en Bq/m³ (300 par défaut)."), tr("BQ"),
                       QString::number(DefaultReferenceLevel)});
            addOption({"skip-hours",
                       tr("Écarte les H premières heures de la campagne (0 par défaut)."), tr("H"),
                       QStringLiteral("0")});
        }
        if (name_ == "report")
            addReportOptions();
        if (name_ == "clock")
            addOption(
                {"set", tr("Règle l'horloge : now ou \"jj/mm/aaaa hh:mm:ss\"."), tr("HEURE")});
        if (name_ == "init")
            addInitOptions();
    }

    int run(const QStringList& arguments) {
        if (!parser_.parse(QStringList{"nivalis " + name_} + arguments))
            return usage(parser_.errorText());
        const int positionals = readsAFile() ? 1 : 0;
        if (parser_.positionalArguments().size() > positionals)
            return usage(
                tr("Argument inattendu : %1").arg(parser_.positionalArguments().at(positionals)));
        if (parser_.isSet("help")) {
            env_.out << help();
            return Done;
        }
        if (parser_.positionalArguments().size() < positionals)
            return usage(tr("Indiquez le fichier résultat."));
        if (takesAPort() && parser_.isSet("port") && parser_.value("port").trimmed().isEmpty())
            return usage(tr("Aucun port indiqué : --port demande le nom d'un port."));
        try {
            return dispatch();
        } catch (const PortError& error) {
            env_.err << portErrorMessage(error) << '\n';
            return PortFailed;
        } catch (const EncodeError& error) {
            return refuse(error);
        }
    }

    static bool known(const QString& name) {
        return QStringList{"ports", "detect", "info",  "download", "clock",
                           "stop",  "init",   "stats", "report",   "export"}
            .contains(name);
    }

private:
    // The commands that work on a saved result file rather than on the instrument.
    bool readsAFile() const { return name_ == "stats" || name_ == "report" || name_ == "export"; }
    bool takesAPort() const { return name_ != "ports" && !readsAFile(); }

    QString description() const {
        if (name_ == "ports")
            return tr("Liste les ports série dans l'ordre de la recherche.");
        if (name_ == "detect")
            return tr("Recherche l'instrument et indique si sa pile est trop faible.");
        if (name_ == "info")
            return tr("Lit les paramètres de l'instrument.");
        if (name_ == "download")
            return tr("Lit toutes les mesures et les enregistre dans un fichier résultat.");
        if (name_ == "clock")
            return tr("Lit ou règle l'horloge de l'instrument.");
        if (name_ == "stop")
            return tr("Arrête l'instrument.");
        if (name_ == "stats")
            return tr("Calcule les statistiques d'une campagne enregistrée.");
        if (name_ == "report")
            return tr("Écrit le rapport PDF d'une campagne enregistrée.");
        if (name_ == "export")
            return tr("Écrit les périodes et les statistiques d'une campagne enregistrée pour un "
                      "tableur.");
        return tr("Lance une nouvelle campagne de mesure. Les options protégées demandent le mot "
                  "de passe de maintenance, lu sur le terminal ou l'entrée standard.");
    }

    void addOption(const QCommandLineOption& option) {
        parser_.addOption(option);
        options_ << option;
    }

    // An option or argument of the help and what it does.
    using HelpRow = std::pair<QString, QString>;

    // Written here rather than by the parser, whose words are Qt's English and whose usage line
    // names the program by its full path.
    QString help() const {
        QList<HelpRow> rows;
        for (const QCommandLineOption& option : options_) {
            QString names = QStringLiteral("--") + option.names().first();
            if (!option.valueName().isEmpty())
                names += QStringLiteral(" <%1>").arg(option.valueName());
            rows.append({names, option.description()});
        }
        const bool positional = !positional_.first.isEmpty();
        if (positional)
            rows.append(positional_);
        const QString file = positional ? u' ' + positional_.first : QString();
        QString text = tr("Usage : nivalis %1 [options]%2").arg(name_, file) + u'\n' +
                       description() + QStringLiteral("\n\n") + tr("Options :") + u'\n' +
                       listed(rows, 0, options_.size());
        if (positional)
            text += u'\n' + tr("Arguments :") + u'\n' + listed(rows, options_.size(), rows.size());
        return text;
    }

    // Rows from..to of the help, their descriptions in one column.
    static QString listed(const QList<HelpRow>& rows, qsizetype from, qsizetype to) {
        qsizetype width = 0;
        for (const HelpRow& row : rows)
            width = qMax(width, row.first.size());
        QString text;
        for (qsizetype i = from; i < to; ++i)
            text += QStringLiteral("  %1  %2\n")
                        .arg(rows.at(i).first.leftJustified(width), rows.at(i).second);
        return text;
    }

    // One line of a field and its value, with the typography of the program's language.
    QString labelled(const QString& label, const QString& value) const {
        return tr("%1 : %2").arg(label, value);
    }

    void addReportOptions() {
        for (const QCommandLineOption& option : std::initializer_list<QCommandLineOption>{
                 {"client", tr("Client de la mesure."), tr("TEXTE")},
                 {"site", tr("Nom du site mesuré."), tr("TEXTE")},
                 {"address", tr("Adresse du site."), tr("TEXTE")},
                 {"room", tr("Pièce ou étage."), tr("TEXTE")},
                 {"technician", tr("Technicien qui a fait la mesure."), tr("TEXTE")},
                 {"notes", tr("Remarques imprimées sur le rapport."), tr("TEXTE")},
                 {"no-annex", tr("Sans l'annexe des périodes de mesure.")},
             })
            addOption(option);
    }

    void addInitOptions() {
        for (const QCommandLineOption& option : std::initializer_list<QCommandLineOption>{
                 {"period", tr("Période de mesure : 5, 15, 30 ou 60 minutes."), tr("MN")},
                 {"comment", tr("Commentaire (16 caractères au plus)."), tr("TEXTE")},
                 {"keep-clock", tr("Conserve l'horloge de l'instrument (par défaut).")},
                 {"set-clock", tr("Règle l'horloge : now ou \"jj/mm/aaaa hh:mm:ss\"."),
                  tr("HEURE")},
                 {"number", tr("Numéro d'instrument (protégé)."), tr("N")},
                 {"type", tr("Type d'instrument : 0 Corvane MC, 1 Nivalis P (protégé)."), tr("T")},
                 {"coefficient", tr("Coefficient d'étalonnage (protégé)."), tr("C")},
                 {"background", tr("Bruit de fond en c/h (protégé)."), tr("B")},
                 {"background-time", tr("Temps de mesure du bruit de fond en h (protégé)."),
                  tr("H")},
                 {"maintenance-date", tr("Date de maintenance jj/mm/aaaa (protégé)."), tr("DATE")},
             })
            addOption(option);
    }

    int usage(const QString& message) {
        env_.err << message << '\n' << tr("Voir : nivalis %1 --help").arg(name_) << '\n';
        return BadUsage;
    }

    int refuse(const EncodeError& error) {
        env_.err << tr("Valeur impossible pour « %1 » : %2")
                        .arg(fieldName(error.field()), error.detail())
                 << '\n';
        return BadUsage;
    }

    // The ports the search could not open are named, with how to get them.
    QString noInstrument() const {
        return (QStringList{tr("Aucun instrument n'a été détecté")} +
                refusalNotes(link_.refusedPorts()))
            .join(u'\n');
    }

    int fail(const QString& message) {
        env_.err << message << '\n';
        return InstrumentFailed;
    }

    void print(const QJsonObject& object) {
        env_.out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    }

    int dispatch() {
        if (name_ == "ports")
            return ports();
        if (name_ == "detect")
            return detect();
        if (readsAFile())
            return campaignCommand();
        // Every entry is checked before the instrument is looked for: a refused entry sends
        // nothing.
        if (name_ == "download" && !parser_.isSet("output"))
            return usage(tr("L'option --output est obligatoire."));
        // Found out before the instrument is woken, not after the whole download.
        if (name_ == "download") {
            const QString output = parser_.value("output");
            if (const Outcome writable = checkWritable(output); !writable) {
                env_.err << tr("Impossible d'écrire %1 : %2").arg(output, writable.reason())
                         << '\n';
                return FileNotWritten;
            }
        }
        if (name_ == "clock" && parser_.isSet("set") && parser_.value("set") != "now")
            EncodeClock(parser_.value("set"));
        Overlay overlay;
        if (name_ == "init") {
            if (const auto refused = readOverlay(overlay))
                return *refused;
        }
        if (!choosePort())
            return InstrumentFailed;
        if (name_ == "info")
            return info();
        if (name_ == "download")
            return download();
        if (name_ == "clock")
            return clock();
        if (name_ == "stop")
            return stop();
        return initialise(overlay);
    }

    int ports() {
        const QList<PortDetails> ports = env_.port.describePorts();
        if (parser_.isSet("json")) {
            QJsonArray names;
            QJsonArray details;
            for (const PortDetails& port : ports) {
                names.append(usablePortName(port.name));
                details.append(portObject(port));
            }
            print({{"ports", names}, {"details", details}});
        } else {
            for (const PortDetails& port : ports)
                env_.out << portLine(port) << '\n';
        }
        return Done;
    }

    // The name, then a tab and what the system knows of the port, when it knows something.
    static QString portLine(const PortDetails& port) {
        QStringList known;
        for (const QString& text : {port.description, port.manufacturer}) {
            if (!text.isEmpty())
                known << text;
        }
        if (port.vendorId)
            known << QStringLiteral("USB ") + hex(*port.vendorId) +
                         (port.productId ? u':' + hex(*port.productId) : QString());
        const QString name = usablePortName(port.name);
        return known.isEmpty() ? name : name + u'\t' + known.join(QStringLiteral(", "));
    }

    static QJsonObject portObject(const PortDetails& port) {
        QJsonObject object{{"name", usablePortName(port.name)}};
        if (!port.description.isEmpty())
            object.insert("description", port.description);
        if (!port.manufacturer.isEmpty())
            object.insert("manufacturer", port.manufacturer);
        if (port.vendorId)
            object.insert("usb_vendor_id", hex(*port.vendorId));
        if (port.productId)
            object.insert("usb_product_id", hex(*port.productId));
        return object;
    }

    // USB identifiers are written as lsusb and the drivers' tables write them.
    static QString hex(quint16 identifier) {
        return QStringLiteral("%1").arg(identifier, 4, 16, QChar(u'0'));
    }

    int search() {
        if (parser_.isSet("port")) {
            env_.port.setPortName(parser_.value("port"));
            Operation operation(link_);
            operation.open();
            return link_.ConnectSonde();
        }
        return searchInstrument(link_);
    }

    int detect() {
        const int status = search();
        const bool found = status != -1;
        if (parser_.isSet("json")) {
            QJsonObject object{{"found", found}};
            if (found) {
                object.insert("port", env_.port.portName());
                object.insert("status", status);
                object.insert("battery_low", status != 0);
            }
            print(object);
        } else if (found) {
            env_.out << tr("Instrument détecté sur %1").arg(env_.port.portName()) << '\n';
            if (status != 0)
                env_.out << tr("Tension pile trop faible. Remplacer la pile.") << '\n';
        }
        return found ? Done : fail(noInstrument());
    }

    // Without --port the search chooses the port, and refuses an instrument with a low battery
    // as every operation does.
    bool choosePort() {
        if (parser_.isSet("port")) {
            env_.port.setPortName(parser_.value("port"));
            return true;
        }
        const int status = searchInstrument(link_);
        if (status == -1)
            fail(noInstrument());
        else if (status != 0)
            lowBattery();
        return status == 0;
    }

    int lowBattery() {
        return fail(tr("Instrument détecté sur %1 : tension pile trop faible. Remplacer la pile.")
                        .arg(env_.port.portName()));
    }

    // An instrument whose wake-up status says its battery is too low did answer: it is told as
    // the search tells it, with --port too.
    int noAnswer() {
        return link_.lastWakeUp() > 0 ? lowBattery() : fail(tr("La sonde ne répond pas"));
    }

    int info() {
        InstrumentHeader header;
        bool whole = false;
        if (readParameters(link_, env_.regional, header, &whole) != 0)
            return noAnswer();
        if (!whole) {
            env_.err << tr("Les paramètres de la sonde n'ont pas pu être lus") << '\n';
            return ParametersUnread;
        }
        if (parser_.isSet("json")) {
            print({{"number", header.Number},
                   {"type_index", header.TypeIndex},
                   {"type", instrumentTypeName(header.TypeIndex)},
                   {"start", header.StartDateTime},
                   {"maintenance_date", header.MaintenanceDate},
                   {"period_min", header.Period},
                   {"coefficient", header.Coefficient},
                   {"background_cph", header.Background},
                   {"background_time_h", header.BackgroundTime},
                   // The instrument pads the comment with blanks to its 16 characters.
                   {"comment", header.Comment.trimmed()},
                   {"version", header.Version}});
            return Done;
        }
        const QList<std::pair<QString, QString>> rows{
            {tr("Numéro d'instrument"), header.Number},
            {tr("Type d'instrument"), instrumentTypeName(header.TypeIndex)},
            {tr("Date/Heure de lancement"), header.StartDateTime},
            {tr("Date de maintenance"), header.MaintenanceDate},
            {tr("Période de mesure (mn)"), header.Period},
            {tr("Coef d'étalonnage (Bq/m³/c/h)"), header.Coefficient},
            {tr("Bruit de fond (c/h)"), header.Background},
            {tr("Temps de mesure du BDF (h)"), header.BackgroundTime},
            {tr("Commentaires"), header.Comment}};
        for (const auto& [label, value] : rows)
            env_.out << labelled(label, value) << '\n';
        return Done;
    }

    void drawProgress(int lines, const QString& count) {
        const int total = qMax(1, count.toInt());
        const int width = 30;
        const int filled = qMin(width, lines * width / total);
        env_.err << '\r' << '[' << QString(filled, '#') << QString(width - filled, '.') << "] "
                 << tr("%1/%2 mesures").arg(lines).arg(count);
        env_.err.flush();
    }

    int download() {
        const QString output = parser_.value("output");
        InstrumentHeader header;
        QStringList lines;
        bool unsaved = false;
        RecoveryFile recovery(env_.recoveryPath);
        bool recoveryFailed = false;
        auto keepCopy = [&](const Outcome& written) {
            if (written || recoveryFailed)
                return;
            recoveryFailed = true;
            env_.err << tr("Attention : la copie de secours %1 ne peut pas être écrite.")
                            .arg(QDir::toNativeSeparators(recovery.path()))
                     << '\n';
        };
        DownloadCallbacks callbacks;
        callbacks.countRead = [&](const QString&) { keepCopy(recovery.start(header)); };
        callbacks.linesAdded = [&](const QStringList& added) { keepCopy(recovery.append(added)); };
        if (env_.errIsTerminal)
            callbacks.progress = [this](int read, const QString& count) {
                drawProgress(read, count);
            };
        const DownloadResult result =
            downloadMeasurements(link_, env_.regional, {header, lines, unsaved}, callbacks);
        if (const QString note = archiveDownload(env_.archive, result, header, lines).message;
            !note.isEmpty())
            env_.err << note << '\n';
        switch (result.outcome) {
        case DownloadOutcome::NoAnswer:
            return noAnswer();
        case DownloadOutcome::NoParameters:
            env_.err << tr("Les paramètres de la sonde n'ont pas pu être lus") << '\n';
            return ParametersUnread;
        case DownloadOutcome::NoMeasurement:
            return fail(tr("Aucune mesure en mémoire"));
        default:
            break;
        }
        if (env_.errIsTerminal)
            env_.err << '\n';
        else
            env_.err << tr("%1/%2 mesures").arg(lines.size()).arg(header.MeasurementCount) << '\n';
        for (const QString& warning : downloadWarnings(result))
            env_.err << warning << '\n';
        if (lines.isEmpty()) {
            recovery.remove();
            return result.outcome == DownloadOutcome::Inconsistent
                       ? DownloadInconsistent
                       : fail(tr("Pas de données à sauver"));
        }
        if (const Outcome saved = saveResultFile(output, header, lines); !saved) {
            env_.err << tr("Impossible d'écrire %1 : %2").arg(output, saved.reason()) << '\n';
            if (!recoveryFailed)
                env_.err << tr("Les mesures reçues restent dans %1")
                                .arg(QDir::toNativeSeparators(recovery.path()))
                         << '\n';
            return FileNotWritten;
        }
        recovery.remove();
        env_.out << tr("%1 mesures enregistrées dans %2").arg(lines.size()).arg(output) << '\n';
        switch (result.outcome) {
        case DownloadOutcome::Incomplete:
            return DownloadIncomplete;
        case DownloadOutcome::Inconsistent:
            return DownloadInconsistent;
        default:
            return Done;
        }
    }

    int clock() {
        if (parser_.isSet("set")) {
            const QString value = parser_.value("set");
            const QString text = value == "now" ? nowAsClockText() : value;
            switch (setClock(link_, text)) {
            case SetClockOutcome::NoAnswer:
                return noAnswer();
            case SetClockOutcome::NotAcknowledged:
                return fail(tr("Erreur de communication"));
            case SetClockOutcome::Done:
                env_.out << tr("Horloge réglée : %1").arg(text) << '\n';
                return Done;
            }
        }
        QString clockText;
        if (readClock(link_, QDate::currentDate().year(), clockText) != 0)
            return noAnswer();
        if (clockText.isEmpty())
            return fail(tr("Erreur de communication"));
        if (parser_.isSet("json"))
            print({{"clock", clockText}});
        else
            env_.out << clockText << '\n';
        return Done;
    }

    int stop() {
        switch (ArretSonde(link_)) {
        case -1:
            return noAnswer();
        case 0:
            env_.out << tr("L'instrument a été arrêté") << '\n';
            return Done;
        default:
            return fail(tr("Erreur de communication"));
        }
    }

    int campaignCommand() {
        bool numeric = false;
        const double reference = parser_.value("reference").toDouble(&numeric);
        // toDouble takes "inf"; a level no home reaches only makes a meaningless count.
        if (!numeric || !std::isfinite(reference) || reference < 0 || reference > MaxReferenceLevel)
            return usage(tr("Niveau de référence impossible : %1 (de 0 à %2 Bq/m³)")
                             .arg(parser_.value("reference"))
                             .arg(qint64(MaxReferenceLevel)));
        bool whole = false;
        const int skipHours = parser_.value("skip-hours").toInt(&whole);
        if (!whole || skipHours < 0 || skipHours > MaxSkipHours)
            return usage(tr("Nombre d'heures à écarter impossible : %1 (de 0 à %2)")
                             .arg(parser_.value("skip-hours"))
                             .arg(MaxSkipHours));
        const QString path = parser_.positionalArguments().first();
        if (name_ == "export" && !sheetFormat())
            return usage(tr("L'option --format doit valoir xlsx ou csv."));
        if (name_ == "report" || name_ == "export") {
            if (!parser_.isSet("output"))
                return usage(tr("L'option --output est obligatoire."));
            if (const QString refusal = reportRefusal(path, parser_.value("output"));
                !refusal.isEmpty())
                return usage(refusal);
        }
        const ReadResult read = loadResultFile(path);
        if (!read.ok())
            return fail(read.error.line > 0 ? labelled(path, read.error.message)
                                            : read.error.message);
        if (name_ == "stats")
            return stats(*read.campaign, reference, skipHours);
        if (name_ == "export")
            return exportSheet(*read.campaign, reference, skipHours);
        return report(*read.campaign, reference, skipHours);
    }

    std::optional<SheetFormat> sheetFormat() const {
        const QString format = parser_.value("format");
        if (format == "xlsx")
            return SheetFormat::Xlsx;
        if (format == "csv")
            return SheetFormat::Csv;
        return std::nullopt;
    }

    // The campaign comes from the result file named; a campaign of the archive is to be named
    // by --archive ID in its place.
    int exportSheet(const Campaign& campaign, double reference, int skipHours) {
        const QString output = parser_.value("output");
        const CampaignStatistics s =
            computeStatistics(campaign, protocolRange(campaign, skipHours), reference);
        if (const Outcome written = writeSpreadsheet(output, *sheetFormat(), campaign, s, {skipHours});
            !written)
            return fail(tr("Impossible d'écrire %1 : %2").arg(output, written.reason()));
        env_.out << tr("Périodes écrites dans %1").arg(output) << '\n';
        return Done;
    }

    // The report and the export replace their output whole: a device or a folder is no place
    // for it, nor the result file it is made from, even through a link.
    static QString reportRefusal(const QString& input, const QString& output) {
        const QFileInfo target(output);
        if (!target.exists())
            return {};
        if (!target.isFile())
            return tr("Le rapport ne peut pas remplacer %1 : ce n'est pas un fichier ordinaire.")
                .arg(output);
        if (target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
            return tr("Le rapport ne peut pas remplacer %1, le fichier résultat qu'il lit.")
                .arg(output);
        return {};
    }

    int stats(const Campaign& campaign, double reference, int skipHours) {
        const CampaignStatistics s =
            computeStatistics(campaign, protocolRange(campaign, skipHours), reference);
        if (!parser_.isSet("json")) {
            for (const StatisticsRow& row : statisticsRows(s))
                env_.out << labelled(row.label, row.value) << '\n';
            env_.out << labelled(CampaignText::tr("Lignes sans date ignorées"),
                                 QString::number(campaign.skippedLines))
                     << '\n';
            if (s.tooShort())
                env_.out << tr("Attention : durée retenue inférieure à 48 heures.") << '\n';
            return Done;
        }
        auto number = [](const std::optional<double>& value) {
            return value ? QJsonValue(*value) : QJsonValue();
        };
        auto time = [](const QDateTime& value) {
            return value.isValid() ? QJsonValue(value.toString(Qt::ISODate).remove(u'Z'))
                                   : QJsonValue();
        };
        auto concentration = [](const std::optional<PeriodValue>& value) {
            return value ? QJsonValue(double(value->concentration)) : QJsonValue();
        };
        auto when = [&time](const std::optional<PeriodValue>& value) {
            return value ? time(value->time) : QJsonValue();
        };
        print({{"n", s.n},
               {"start", time(s.start)},
               {"end", time(s.end)},
               {"minutes", s.minutes},
               {"mean_bq_m3", number(s.mean)},
               {"uncertainty_bq_m3", number(s.uncertainty)},
               {"decision_threshold_bq_m3", number(s.decisionThreshold)},
               {"detection_limit_bq_m3", number(s.detectionLimit)},
               {"detected", s.detected()},
               {"skip_hours", skipHours},
               {"under_48_hours", s.tooShort()},
               {"max_bq_m3", concentration(s.highest)},
               {"max_at", when(s.highest)},
               {"min_bq_m3", concentration(s.lowest)},
               {"min_at", when(s.lowest)},
               {"reference_bq_m3", s.referenceLevel},
               {"above_reference", s.aboveReference},
               {"skipped_lines", campaign.skippedLines}});
        return Done;
    }

    int report(const Campaign& campaign, double reference, int skipHours) {
        const QString output = parser_.value("output");
        ReportOptions options;
        options.referenceLevel = reference;
        options.skipHours = skipHours;
        options.annex = !parser_.isSet("no-annex");
        options.details = {env_.laboratoryName,         env_.laboratoryAddress,
                           parser_.value("client"),     parser_.value("site"),
                           parser_.value("address"),    parser_.value("room"),
                           parser_.value("technician"), parser_.value("notes")};
        if (const Outcome written = writeReport(output, campaign, options); !written)
            return fail(tr("Impossible d'écrire %1 : %2").arg(output, written.reason()));
        env_.out << tr("Rapport écrit dans %1").arg(output) << '\n';
        return Done;
    }

    // The options of a new campaign, each checked by its own encoder before anything is sent.
    struct Overlay {
        std::optional<QString> number, maintenanceDate, period, coefficient, background,
            backgroundTime, comment;
        std::optional<int> type;
    };

    std::optional<int> readOverlay(Overlay& overlay) {
        const QStringList protectedOptions{
            "number", "type", "coefficient", "background", "background-time", "maintenance-date"};
        bool needsPassword = false;
        for (const QString& option : protectedOptions)
            needsPassword = needsPassword || parser_.isSet(option);
        if (parser_.isSet("keep-clock") && parser_.isSet("set-clock"))
            return usage(tr("--keep-clock et --set-clock s'excluent."));
        if (parser_.isSet("period") && !Periods.contains(parser_.value("period")))
            return usage(tr("La période doit valoir 5, 15, 30 ou 60."));
        auto take = [this](const char* name) -> std::optional<QString> {
            return parser_.isSet(name) ? std::optional(parser_.value(name)) : std::nullopt;
        };
        overlay = {
            take("number"),     take("maintenance-date"), take("period"),  take("coefficient"),
            take("background"), take("background-time"),  take("comment"), std::nullopt};
        if (parser_.isSet("type")) {
            bool ok = false;
            overlay.type = parser_.value("type").toInt(&ok);
            if (!ok || (*overlay.type != 0 && *overlay.type != 1))
                return usage(tr("Le type doit valoir 0 (Corvane MC) ou 1 (Nivalis P)."));
        }
        Block scratch = HeaderTemplate;
        if (overlay.comment)
            EncodeComment(scratch, *overlay.comment);
        if (overlay.number)
            EncodeInstrumentNumber(scratch, *overlay.number);
        if (overlay.maintenanceDate)
            EncodeMaintenanceDate(scratch, *overlay.maintenanceDate);
        if (overlay.coefficient)
            EncodeCoefficient(scratch, *overlay.coefficient);
        if (overlay.background)
            EncodeBackground(scratch, *overlay.background, env_.regional);
        if (overlay.backgroundTime)
            EncodeBackgroundTime(scratch, *overlay.backgroundTime);
        if (parser_.isSet("set-clock") && parser_.value("set-clock") != "now")
            EncodeClock(parser_.value("set-clock"));
        // No password can match: the user learns why rather than being asked for one.
        if (needsPassword && !env_.installationProblem.isEmpty()) {
            env_.err << env_.installationProblem << '\n';
            return BadUsage;
        }
        if (needsPassword && !maintenanceAllowed())
            return usage(tr("Mot de passe incorrect"));
        return std::nullopt;
    }

    bool maintenanceAllowed() {
        if (!env_.readPassword || !env_.passwordMatches)
            return false;
        if (env_.inIsTerminal) {
            env_.err << tr("Mot de passe de maintenance : ");
            env_.err.flush();
        }
        const std::optional<QString> password = env_.readPassword();
        return password && env_.passwordMatches(*password);
    }

    static void apply(const Overlay& overlay, TransferFields& fields) {
        fields.number = overlay.number.value_or(fields.number);
        fields.typeIndex = overlay.type.value_or(fields.typeIndex);
        fields.maintenanceDate = overlay.maintenanceDate.value_or(fields.maintenanceDate);
        fields.period = overlay.period.value_or(fields.period);
        fields.coefficient = overlay.coefficient.value_or(fields.coefficient);
        fields.background = overlay.background.value_or(fields.background);
        fields.backgroundTime = overlay.backgroundTime.value_or(fields.backgroundTime);
        fields.comment = overlay.comment.value_or(fields.comment);
    }

    // The option that gives a field of the block, empty for those the tool always sets.
    static QString optionOf(EncodeError::Field field) {
        switch (field) {
        case EncodeError::Field::Number:
            return QStringLiteral("--number");
        case EncodeError::Field::Type:
            return QStringLiteral("--type");
        case EncodeError::Field::MaintenanceDate:
            return QStringLiteral("--maintenance-date");
        case EncodeError::Field::Period:
            return QStringLiteral("--period");
        case EncodeError::Field::Coefficient:
            return QStringLiteral("--coefficient");
        case EncodeError::Field::Background:
            return QStringLiteral("--background");
        case EncodeError::Field::BackgroundTime:
            return QStringLiteral("--background-time");
        case EncodeError::Field::Comment:
        case EncodeError::Field::StartDateTime:
        case EncodeError::Field::Clock:
            break;
        }
        return {};
    }

    // A field kept from the instrument that cannot be written back: the user has to give it.
    int refuseKept(const EncodeError& error) {
        const int status = refuse(error);
        const QString option = optionOf(error.field());
        if (!option.isEmpty() && !parser_.isSet(option.mid(2)))
            env_.err << tr("Cette valeur est celle de l'instrument : indiquez-en une avec %1.")
                            .arg(option)
                     << '\n';
        return status;
    }

    // The new campaign starts now, with the block just read as the base, as in the window.
    TransferFields newCampaign(const InstrumentHeader& header, const Overlay& overlay) const {
        TransferFields fields{
            header.Number,
            header.TypeIndex,
            QDateTime::currentDateTime().toString(QStringLiteral("HH:mm dd/MM/yyyy")),
            header.MaintenanceDate,
            Periods.contains(header.Period) ? header.Period : QString(),
            header.Coefficient,
            header.Background,
            header.BackgroundTime,
            header.Comment};
        apply(overlay, fields);
        return fields;
    }

    // The block is read first, which changes nothing; the clock is set and the block written
    // only once every field, those kept from the instrument too, is known to encode.
    int initialise(const Overlay& overlay) {
        InstrumentHeader header;
        if (readParameters(link_, env_.regional, header) != 0)
            return noAnswer();
        const TransferFields fields = newCampaign(header, overlay);
        try {
            buildInitPayload(fields, env_.regional);
        } catch (const EncodeError& error) {
            return refuseKept(error);
        }
        if (parser_.isSet("set-clock")) {
            const QString value = parser_.value("set-clock");
            switch (setClock(link_, value == "now" ? nowAsClockText() : value)) {
            case SetClockOutcome::NoAnswer:
                return noAnswer();
            case SetClockOutcome::NotAcknowledged:
                return fail(tr("Erreur de communication"));
            case SetClockOutcome::Done:
                break;
            }
        }
        switch (initialiseInstrument(link_, fields, env_.regional)) {
        case InitOutcome::NoAnswer:
            return noAnswer();
        case InitOutcome::WriteError:
            return fail(tr("Erreur d'écriture"));
        case InitOutcome::Written:
            env_.out << tr("Initialisation terminée") << '\n';
            return Done;
        }
        return InstrumentFailed;
    }

    CliEnvironment& env_;
    QString name_;
    Link link_;
    QCommandLineParser parser_;
    QList<QCommandLineOption> options_;
    HelpRow positional_; // the result file of stats and report
};

QString overview() {
    return Command::tr(
               "Usage : nivalis COMMANDE [options]\n"
               "\n"
               "Commandes :\n"
               "  ports      les ports série dans l'ordre de la recherche\n"
               "  detect     recherche l'instrument\n"
               "  info       les paramètres de l'instrument\n"
               "  download   lit les mesures et écrit le fichier résultat (--output FICHIER)\n"
               "  clock      lit ou règle l'horloge (--set now|\"jj/mm/aaaa hh:mm:ss\")\n"
               "  stop       arrête l'instrument\n"
               "  init       lance une nouvelle campagne\n"
               "  stats      statistiques d'un fichier résultat (FICHIER [--json])\n"
               "  report     rapport PDF d'un fichier résultat (FICHIER --output RAPPORT.pdf)\n"
               "  export     périodes pour un tableur (FICHIER --format xlsx|csv --output SORTIE)\n"
               "\n"
               "nivalis COMMANDE --help décrit les options d'une commande.\n") +
           archiveOverviewLine();
}

} // namespace

int runCli(const QStringList& arguments, CliEnvironment& environment) {
    if (arguments.isEmpty() || arguments.first() == "--help" || arguments.first() == "help") {
        (arguments.isEmpty() ? environment.err : environment.out) << overview();
        return arguments.isEmpty() ? BadUsage : Done;
    }
    if (arguments.first() == "archive")
        return runArchiveCli(arguments.mid(1), environment);
    if ((arguments.first() == "detect" || arguments.first() == "download") &&
        arguments.contains("--all"))
        return runAllInstruments(arguments, environment);
    if (!Command::known(arguments.first())) {
        environment.err << Command::tr("Commande inconnue : %1").arg(arguments.first()) << "\n\n"
                        << overview();
        return BadUsage;
    }
    Command command(environment, arguments.first());
    return command.run(arguments.mid(1));
}

} // namespace nivalis
