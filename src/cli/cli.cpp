#include "cli.h"

#include "app/wholefile.h"
#include "archive/archiving.h"
#include "campaign/campaigntext.h"
#include "campaign/compare.h"
#include "campaign/export.h"
#include "campaign/occupancy.h"
#include "campaign/report.h"
#include "campaign/statistics.h"
#include "cli/allinstruments.h"
#include "cli/archivecli.h"
#include "cli/commandtable.h"
#include "cli/unitoption.h"
#include "formats/encodeerror.h"
#include "formats/resultfile.h"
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
#include <algorithm>
#include <array>
#include <cmath>

namespace nivalis {

namespace {

const QStringList Periods{"5", "15", "30", "60"};

QString nowAsClockText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// One command of the tool as its entry in the table describes it.
class Command : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Handler = int (Command::*)();
    using Entry = CommandEntry<Handler>;
    static const QList<Entry>& table();

    Command(CliEnvironment& environment, const Entry& entry)
        : CommandBase(environment, QString::fromLatin1(entry.name), entry.options,
                      entry.description),
          entry_(entry), link_(environment.port, environment.timings) {
        if (entry.needs.input == Input::ResultFile)
            addPositional(tr("FICHIER_RESULTAT"),
                          tr("Fichier résultat enregistré par le programme."), {}, true);
        if (entry.needs.everyInstrument)
            otherOptions_ << QStringLiteral("--all");
        if (comparing()) {
            addPositional(tr("ID1"), tr("Campagne de l'archive d'avant."), {}, true);
            addPositional(tr("ID2"), tr("Campagne de l'archive d'après."), {}, true);
        }
    }

    bool comparing() const { return qstrcmp(entry_.name, "compare") == 0; }

    int run(const QStringList& arguments) {
        return answered(runParsed(arguments), arguments.contains(QStringLiteral("--json")));
    }

private:
    int runParsed(const QStringList& arguments) {
        if (const auto refused = parse(arguments))
            return *refused;
        if (hasOption("output-dir") && parser_.isSet("output-dir") && !parser_.isSet("help"))
            return runEach();
        const int positionals = comparing()                                                 ? 2
                                : entry_.needs.input == Input::ResultFile && !fromArchive() ? 1
                                                                                            : 0;
        if (const auto refused = refuseExtra(positionals))
            return *refused;
        if (parser_.isSet("help"))
            return printHelp();
        if (parser_.positionalArguments().size() < positionals)
            return usage(comparing() ? tr("Indiquez les deux campagnes de l'archive : ID1 ID2.")
                                     : CliText::tr("Indiquez le fichier résultat."));
        if (entry_.needs.instrument != Instrument::None && parser_.isSet("port") &&
            parser_.value("port").trimmed().isEmpty())
            return usage(CliText::tr("Aucun port indiqué : --port demande le nom d'un port."));
        try {
            return prepareAndRun();
        } catch (const PortError& error) {
            complain(portErrorMessage(error));
            return PortFailed;
        } catch (const EncodeError& error) {
            return refuse(error);
        }
    }

    // --output-dir: the report or workbook of each campaign of the archive named, each made as
    // that campaign's own command would make it, into one folder under a name the tool chooses
    // (campagne-ID.pdf, .xlsx or .csv): no text of the archive reaches a path. A progress line
    // per campaign; the exit status is the worst of them.
    int runEach() {
        const QStringList ids = parser_.values("archive") + parser_.positionalArguments();
        if (ids.isEmpty())
            return usage(tr("Indiquez les campagnes de l'archive : --archive ID [ID...]."));
        for (const QString& text : ids)
            if (!campaignId(text))
                return usage(badCampaignId(text));
        if (parser_.isSet("output"))
            return usage(tr("--output et --output-dir s'excluent."));
        if (entry_.check)
            if (const int status = (this->*entry_.check)(); status != Done)
                return status;
        const QString folder = parser_.value("output-dir");
        if (folder.trimmed().isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            complain(tr("Impossible d'écrire dans le dossier %1.").arg(folder));
            return FileNotWritten;
        }
        // What every campaign's run shares: the options given, but the campaigns and the folder.
        QStringList shared;
        for (const OptionEntry& option : entry_.options) {
            const QString name = QString::fromLatin1(option.name);
            if (name == "archive" || name == "output-dir" || name == "output" ||
                !parser_.isSet(name))
                continue;
            if (!option.valueName) {
                shared << "--" + name;
                continue;
            }
            for (const QString& value : parser_.values(name))
                shared << "--" + name << value;
        }
        const bool report = qstrcmp(entry_.name, "report") == 0;
        const QString suffix = report ? QStringLiteral("pdf") : parser_.value("format");
        int worst = Done;
        int written = 0;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const qint64 id = *campaignId(ids.at(i));
            env_.out << tr("Campagne %1 (%2/%3)").arg(id).arg(i + 1).arg(ids.size()) << '\n';
            env_.out.flush();
            const QString output =
                QDir(folder).filePath(QStringLiteral("campagne-%1.%2").arg(id).arg(suffix));
            Command one(env_, entry_);
            const int status =
                one.run(QStringList{"--archive", QString::number(id), "--output", output} + shared);
            worst = std::max(worst, status);
            written += status == Done ? 1 : 0;
        }
        env_.out << (report ? tr("%1 rapport(s) sur %2 écrit(s) dans %3")
                            : tr("%1 classeur(s) sur %2 écrit(s) dans %3"))
                        .arg(written)
                        .arg(ids.size())
                        .arg(QDir::toNativeSeparators(folder))
                 << '\n';
        return worst;
    }

    static QList<OptionEntry> reportOptions();
    static QList<OptionEntry> initOptions();

    // Every entry is checked before the instrument is looked for: a refused entry sends
    // nothing.
    int prepareAndRun() {
        if (entry_.needs.input == Input::ResultFile) {
            if (const int status = readCampaignOptions(); status != Done)
                return status;
        }
        if (entry_.check) {
            if (const int status = (this->*entry_.check)(); status != Done)
                return status;
        }
        if (const int status = checkOutput(); status != Done)
            return status;
        if (entry_.needs.input == Input::ResultFile) {
            if (const int status = loadCampaign(); status != Done)
                return status;
            if (const int status = checkSomethingKept(); status != Done)
                return status;
        }
        if (entry_.needs.instrument == Instrument::Woken && !choosePort())
            return InstrumentFailed;
        return (this->*entry_.handler)();
    }

    // The output is found unusable before the instrument is woken, not after the whole
    // download; the report and the export replace theirs whole.
    int checkOutput() {
        if (entry_.needs.output == Output::None)
            return Done;
        if (!parser_.isSet("output"))
            return usage(CliText::tr("L'option --output est obligatoire."));
        const QString output = parser_.value("output");
        if (entry_.needs.output == Output::Replaced) {
            const Outcome replaceable =
                checkReplaceable(parser_.positionalArguments().value(0), output);
            return replaceable ? Done : usage(replaceable.reason());
        }
        if (const Outcome writable = checkWritable(output); !writable) {
            env_.err << CliText::tr("Impossible d'écrire %1 : %2").arg(output, writable.reason())
                     << '\n';
            return FileNotWritten;
        }
        return Done;
    }

    int refuse(const EncodeError& error) {
        complain(CliText::tr("Valeur impossible pour « %1 » : %2")
                     .arg(fieldName(error.field()), error.detail()));
        return BadUsage;
    }

    // The ports the search could not open are named, with how to get them.
    QString noInstrument() const {
        return (QStringList{CliText::tr("Aucun instrument n'a été détecté")} +
                refusalNotes(link_.refusedPorts()))
            .join(u'\n');
    }

    int fail(const QString& message) {
        complain(message);
        return InstrumentFailed;
    }

    void print(const QJsonObject& object) { printObject(object); }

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
            complain(tr("Les paramètres de la sonde n'ont pas pu être lus"));
            return ParametersUnread;
        }
        if (parser_.isSet("json")) {
            print({{"number", jsonNumberText(header.Number)},
                   {"type_index", header.TypeIndex},
                   {"type", instrumentTypeName(header.TypeIndex)},
                   {"start", jsonDateTimeText(header.StartDateTime)},
                   {"maintenance_date", jsonDateText(header.MaintenanceDate)},
                   {"period_min", jsonNumberText(header.Period)},
                   {"coefficient", jsonNumberText(header.Coefficient)},
                   {"background_cph", jsonNumberText(header.Background)},
                   {"background_time_h", jsonNumberText(header.BackgroundTime)},
                   // The instrument pads the comment with blanks to its 16 characters.
                   {"comment", header.Comment.trimmed()},
                   {"version", jsonNumberText(header.Version)}});
            return Done;
        }
        using enum EncodeError::Field;
        const QList<std::pair<QString, QString>> rows{
            {fieldName(Number), header.Number},
            {fieldName(Type), instrumentTypeName(header.TypeIndex)},
            {fieldName(StartDateTime), header.StartDateTime},
            {fieldName(MaintenanceDate), header.MaintenanceDate},
            {fieldName(Period), header.Period},
            {coefficientLabel(), header.Coefficient},
            {fieldName(Background), header.Background},
            {fieldName(BackgroundTime), header.BackgroundTime},
            {fieldName(Comment), header.Comment}};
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
        // What an earlier run left unfinished goes to the archive before this download touches
        // anything.
        for (const QString& line : bringBackLeftOverCopies(env_))
            env_.err << line << '\n';
        const QString output = parser_.value("output");
        InstrumentHeader header;
        QStringList lines;
        bool unsaved = false;
        const std::unique_ptr<RecoveryFile> copy = RecoveryFile::claim(env_.recoveryPath);
        KeepingSteps steps;
        steps.copyFailed = [&] {
            env_.err << tr("Attention : la copie de secours %1 ne peut pas être écrite.")
                            .arg(QDir::toNativeSeparators(copy->path()))
                     << '\n';
        };
        if (env_.errIsTerminal)
            steps.display.progress = [this](int read, const QString& count) {
                drawProgress(read, count);
            };
        steps.archive = [this](const DownloadResult& result, const InstrumentHeader& block,
                               const QStringList& kept) {
            return archiveNow(env_.archive, result, block, kept);
        };
        steps.resultPath = [&output](const InstrumentHeader&) { return output; };
        const KeptDownload kept =
            keepDownload(link_, env_.regional, {header, lines, unsaved}, *copy, steps);
        if (kept.portError)
            throw *kept.portError;
        if (!kept.archiveNote.isEmpty())
            env_.err << kept.archiveNote << '\n';
        switch (kept.outcome) {
        case KeptOutcome::NoAnswer:
            return noAnswer();
        case KeptOutcome::NoParameters:
            env_.err << tr("Les paramètres de la sonde n'ont pas pu être lus") << '\n';
            return ParametersUnread;
        case KeptOutcome::NoMeasurement:
            return fail(tr("Aucune mesure en mémoire"));
        default:
            break;
        }
        if (env_.errIsTerminal)
            env_.err << '\n';
        else
            env_.err << tr("%1/%2 mesures").arg(lines.size()).arg(header.MeasurementCount) << '\n';
        for (const QString& warning : downloadWarnings(kept.result))
            env_.err << warning << '\n';
        if (kept.outcome == KeptOutcome::NothingToSave)
            return fail(tr("Pas de données à sauver"));
        if (lines.isEmpty())
            return exitStatusOf(kept.outcome);
        if (kept.outcome == KeptOutcome::NotWritten) {
            env_.err << tr("Impossible d'écrire %1 : %2").arg(output, kept.notWritten) << '\n';
            if (!kept.copyFailed)
                env_.err << tr("Les mesures reçues restent dans %1")
                                .arg(QDir::toNativeSeparators(copy->path()))
                         << '\n';
            return FileNotWritten;
        }
        env_.out << tr("%1 mesures enregistrées dans %2").arg(lines.size()).arg(output) << '\n';
        return exitStatusOf(kept.outcome);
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
                if (parser_.isSet("json"))
                    print({{"clock", jsonDateTimeText(text)}, {"set", true}});
                else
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
            print({{"clock", jsonDateTimeText(clockText)}, {"set", false}});
        else
            env_.out << clockText << '\n';
        return Done;
    }

    int stop() {
        if (!parser_.isSet("allow-unarchived")) {
            const HeldMeasurements held = measurementsHeld(link_, env_.regional);
            if (held.wake != 0)
                return noAnswer();
            if (const QStringList unarchived = unarchivedLines(held); !unarchived.isEmpty())
                return refuseUnarchived(
                    unarchived, tr("L'arrêt terminerait leur campagne : téléchargez-les d'abord "
                                   "(nivalis download), ou indiquez --allow-unarchived pour "
                                   "arrêter tout de même."));
        }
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

    // What the archive lacks of the measurements the instrument holds; nothing when it holds
    // them all or the memory is empty.
    QStringList unarchivedLines(const HeldMeasurements& held) const {
        if (!held.count)
            return {tr("Le nombre de mesures de la sonde n'a pas pu être lu.")};
        if (*held.count == 0)
            return {};
        const std::optional<int> missing = measurementsNotArchived(
            env_.archive, held.header.Number, held.header.StartDateTime, *held.count);
        if (!missing)
            return {tr("La sonde contient %1 mesures ; l'archive n'a pas pu être consultée.")
                        .arg(*held.count)};
        if (*missing == 0)
            return {};
        return {tr("%1 des %2 mesures de la sonde ne sont pas dans l'archive.")
                    .arg(*missing)
                    .arg(*held.count)};
    }

    int refuseUnarchived(const QStringList& unarchived, const QString& what) {
        for (const QString& line : unarchived + QStringList{what})
            env_.err << line << '\n';
        return MeasurementsNotArchived;
    }

    // The protocol's options of the commands that read a saved campaign.
    int readCampaignOptions() {
        bool numeric = false;
        reference_ = parser_.value("reference").toDouble(&numeric);
        // toDouble takes "inf"; a level no home reaches only makes a meaningless count.
        if (!numeric || !std::isfinite(reference_) || reference_ < 0 ||
            reference_ > MaxReferenceLevel)
            return usage(tr("Niveau de référence impossible : %1 (de 0 à %2 Bq/m³)")
                             .arg(parser_.value("reference"))
                             .arg(qint64(MaxReferenceLevel)));
        bool whole = false;
        skipHours_ = parser_.value("skip-hours").toInt(&whole);
        if (!whole || skipHours_ < 0 || skipHours_ > MaxSkipHours)
            return usage(tr("Nombre d'heures à écarter impossible : %1 (de 0 à %2)")
                             .arg(parser_.value("skip-hours"))
                             .arg(MaxSkipHours));
        if (parser_.isSet("calibration-uncertainty")) {
            // A decimal comma as the window takes it, or a point.
            const QString text = parser_.value("calibration-uncertainty").trimmed();
            const double percent = QString(text).replace(u',', u'.').toDouble(&numeric);
            if (!numeric || !std::isfinite(percent) || percent < 0 ||
                percent > MaxCalibrationUncertainty)
                return usage(tr("Incertitude d'étalonnage impossible : %1 (de 0 à %2 %)")
                                 .arg(text)
                                 .arg(MaxCalibrationUncertainty));
            calibrationPercent_ = percent;
        }
        return readOccupancy();
    }

    bool hasOption(const char* name) const {
        return std::any_of(
            entry_.options.begin(), entry_.options.end(),
            [name](const OptionEntry& option) { return qstrcmp(option.name, name) == 0; });
    }

    // The schedule given, or else the laboratory's default: none when neither is set.
    int readOccupancy() {
        if (!hasOption("occupancy"))
            return Done;
        const bool given = parser_.isSet("occupancy");
        const QString text = given ? parser_.value("occupancy") : env_.laboratoryOccupancy;
        if (!given && text.trimmed().isEmpty())
            return Done;
        const ScheduleParse parsed = parseOccupancySchedule(text);
        if (!parsed.schedule)
            return usage(given ? tr("Horaire d'occupation impossible : %1").arg(parsed.error)
                               : tr("Horaire d'occupation du laboratoire impossible "
                                    "(Laboratory/Occupancy) : %1")
                                     .arg(parsed.error));
        occupancy_ = parsed.schedule;
        return Done;
    }

    // Periods there are, but the hours left out leave none: nothing to compute on.
    int checkSomethingKept() {
        if (campaign_->measurements.isEmpty() || statistics().n > 0)
            return Done;
        const auto span = campaignSpan(*campaign_);
        return usage(tr("Aucune période ne reste après les %1 premières heures écartées : la "
                        "campagne dure %2.")
                         .arg(skipHours_)
                         .arg(formatDuration(span ? span->from.secsTo(span->to) / 60.0 : 0)));
    }

    // A campaign of the archive in place of the result file (export).
    bool fromArchive() const { return hasOption("archive") && parser_.isSet("archive"); }

    int loadCampaign() {
        if (fromArchive())
            return loadArchived(parser_.value("archive"));
        const QString path = parser_.positionalArguments().first();
        ReadResult read = loadResultFile(path);
        if (!read.ok())
            return fail(read.error.line > 0 ? labelled(path, read.error.message)
                                            : read.error.message);
        campaign_ = std::move(read.campaign);
        return Done;
    }

    // The campaign as its result file would be read back, and the details the archive has.
    int loadArchived(const QString& text) {
        const std::optional<qint64> id = campaignId(text);
        if (!id)
            return usage(badCampaignId(text));
        Archive archive(env_.archive, env_.regional);
        if (!openArchive(archive, env_)) {
            env_.err << archive.error() << '\n';
            return ArchiveFailed;
        }
        const std::optional<ArchivedCampaign> campaign = archive.campaign(*id);
        const std::optional<ArchivedDownload> download =
            campaign ? archive.download(*id) : std::nullopt;
        if (!download)
            return missingCampaign(archive, *id, env_);
        ReadResult read = readResultFile(buildResultFile(download->header, download->lines));
        if (!read.ok())
            return fail(read.error.message);
        campaign_ = std::move(read.campaign);
        describeDownload(*campaign_, download->outcome, download->doubtfulLine);
        details_ = reportDetailsOf({}, campaign->details);
        return Done;
    }

    CampaignStatistics statistics() const {
        return computeStatistics(*campaign_, protocolRange(*campaign_, skipHours_), reference_,
                                 calibration());
    }

    CalibrationUncertainty calibration() const {
        return calibrationUncertaintyOf(*campaign_, calibrationPercent_, env_.calibrationRegister,
                                        env_.laboratoryCalibrationUncertainty);
    }

    int checkSheetFormat() {
        return sheetFormat() ? Done : usage(tr("L'option --format doit valoir xlsx ou csv."));
    }

    std::optional<SheetFormat> sheetFormat() const {
        const QString format = parser_.value("format");
        if (format == "xlsx")
            return SheetFormat::Xlsx;
        if (format == "csv")
            return SheetFormat::Csv;
        return std::nullopt;
    }

    int exportSheet() {
        const QString output = parser_.value("output");
        if (const Outcome written = writeSpreadsheet(
                output, *sheetFormat(), *campaign_, statistics(),
                {skipHours_, details_, occupancy_ ? std::optional(occupancy()) : std::nullopt});
            !written)
            return fail(tr("Impossible d'écrire %1 : %2").arg(output, written.reason()));
        env_.out << tr("Périodes écrites dans %1").arg(output) << '\n';
        return Done;
    }

    // The report and the export replace their output whole: a device or a folder is no place
    // for it, nor the result file it is made from, even through a link. Each refusal names the
    // command refused.
    Outcome checkReplaceable(const QString& input, const QString& output) const {
        const bool report = qstrcmp(entry_.name, "report") == 0;
        const QFileInfo target(output);
        if (!target.exists())
            return Outcome::done();
        if (!target.isFile())
            return Outcome::failed(
                (report ? tr("Le rapport ne peut pas remplacer %1 : ce n'est pas un fichier "
                             "ordinaire.")
                        : tr("L'export ne peut pas remplacer %1 : ce n'est pas un fichier "
                             "ordinaire."))
                    .arg(output));
        if (target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
            return Outcome::failed(
                (report ? tr("Le rapport ne peut pas remplacer %1, le fichier résultat qu'il lit.")
                        : tr("L'export ne peut pas remplacer %1, le fichier résultat qu'il lit."))
                    .arg(output));
        return Outcome::done();
    }

    int stats() {
        const Campaign& campaign = *campaign_;
        const CampaignStatistics s = statistics();
        if (!parser_.isSet("json")) {
            for (const StatisticsRow& row : statisticsRows(s))
                env_.out << labelled(row.label, row.value) << '\n';
            env_.out << labelled(CampaignText::tr("Lignes sans date ignorées"),
                                 QString::number(campaign.skippedLines))
                     << '\n';
            env_.out << labelled(CampaignText::tr("Incertitude d'étalonnage u_rel(w) (k = 1)"),
                                 calibrationText(s.calibration))
                     << '\n';
            if (s.noDetectionLimit())
                env_.out << noDetectionLimitText() << '\n';
            if (s.tooShort())
                env_.out << tr("Attention : durée retenue inférieure à 48 heures.") << '\n';
            if (occupancy_)
                for (const StatisticsRow& row : occupancyRows(occupancy()))
                    env_.out << labelled(row.label, row.value) << '\n';
            return Done;
        }
        auto concentration = [](const std::optional<PeriodValue>& value) {
            return value ? QJsonValue(double(value->concentration)) : QJsonValue();
        };
        auto when = [](const std::optional<PeriodValue>& value) {
            return value ? jsonTime(value->time) : QJsonValue();
        };
        QJsonObject json{
            {"n", s.n},
            {"start", jsonTime(s.start)},
            {"end", jsonTime(s.end)},
            {"minutes", s.minutes},
            {"mean_bq_m3", jsonNumber(s.mean)},
            {"uncertainty_bq_m3", jsonNumber(s.uncertainty)},
            {"decision_threshold_bq_m3", jsonNumber(s.decisionThreshold)},
            {"detection_limit_bq_m3", jsonNumber(s.detectionLimit)},
            {"detected", s.detected()},
            {"calibration_uncertainty_percent", s.calibration.percent},
            {"calibration_uncertainty_source", calibrationSourceKey(s.calibration.source)},
            {"counting_uncertainty_bq_m3", jsonNumber(s.countingUncertainty)},
            {"primary_result_bq_m3", jsonNumber(s.primary)},
            {"best_estimate_bq_m3", jsonNumber(s.bestEstimate)},
            {"best_estimate_uncertainty_bq_m3", jsonNumber(s.bestEstimateUncertainty)},
            {"skip_hours", skipHours_},
            {"under_48_hours", s.tooShort()},
            {"max_bq_m3", concentration(s.highest)},
            {"max_at", when(s.highest)},
            {"min_bq_m3", concentration(s.lowest)},
            {"min_at", when(s.lowest)},
            {"reference_bq_m3", s.referenceLevel},
            {"above_reference", s.aboveReference},
            {"skipped_lines", campaign.skippedLines}};
        const QJsonObject occupied = occupancyJson();
        for (auto it = occupied.begin(); it != occupied.end(); ++it)
            json.insert(it.key(), it.value());
        print(json);
        return Done;
    }

    OccupancyStatistics occupancy() const {
        return computeOccupancy(*campaign_, *occupancy_, protocolRange(*campaign_, skipHours_),
                                reference_, calibration());
    }

    // The occupied hours' figures of stats --json, when a schedule is in force.
    QJsonObject occupancyJson() const {
        if (!occupancy_)
            return {};
        const OccupancyStatistics o = occupancy();
        QJsonObject json{{"occupancy", o.schedule.text()}};
        for (const auto& [side, s] :
             {std::pair{"occupied", &o.occupied}, std::pair{"unoccupied", &o.unoccupied}}) {
            const QString prefix = QString::fromLatin1(side) + u'_';
            json[prefix + "mean_bq_m3"] = jsonNumber(s->mean);
            json[prefix + "uncertainty_bq_m3"] = jsonNumber(s->uncertainty);
            json[prefix + "periods"] = s->n;
            json[prefix + "decision_threshold_bq_m3"] = jsonNumber(s->decisionThreshold);
            json[prefix + "detection_limit_bq_m3"] = jsonNumber(s->detectionLimit);
            json[prefix + "detected"] = s->detected();
        }
        auto bins = [](const auto& profile, const char* key, int first) {
            QJsonArray array;
            for (std::size_t i = 0; i < profile.size(); ++i) {
                const ProfileBin& bin = profile[i];
                array.append(QJsonObject{
                    {key, int(i) + first},
                    {"periods", bin.n},
                    {"mean_bq_m3", bin.n > 0 ? QJsonValue(bin.mean) : QJsonValue()},
                    {"spread_bq_m3", bin.n > 0 ? QJsonValue(bin.spread) : QJsonValue()}});
            }
            return array;
        };
        json["profile_by_hour"] = bins(o.byHour, "hour", 0);
        json["profile_by_weekday"] = bins(o.byWeekday, "weekday", 1);
        return json;
    }

    int report() {
        const QString output = parser_.value("output");
        ReportOptions options;
        options.referenceLevel = reference_;
        options.skipHours = skipHours_;
        options.calibration = calibration();
        options.annex = !parser_.isSet("no-annex");
        options.occupancy = occupancy_;
        // A campaign of the archive is named by its details there, unless given here.
        const ReportDetails archived = details_.value_or(ReportDetails{});
        auto detail = [this](const char* name, const QString& fromArchive) {
            return parser_.isSet(name) ? parser_.value(name) : fromArchive;
        };
        options.details = {env_.laboratoryName,
                           env_.laboratoryAddress,
                           detail("client", archived.client),
                           detail("site", archived.site),
                           detail("address", archived.siteAddress),
                           detail("room", archived.room),
                           detail("technician", archived.technician),
                           detail("notes", archived.notes),
                           env_.laboratoryLogo,
                           env_.laboratoryApprover};
        if (const Outcome written = writeReport(output, *campaign_, options); !written)
            return fail(tr("Impossible d'écrire %1 : %2").arg(output, written.reason()));
        env_.out << tr("Rapport écrit dans %1").arg(output) << '\n';
        return Done;
    }

    // The ratio of two archived campaigns' means, before and after a mitigation.
    int compare() {
        if (const int status = readCampaignOptions(); status != Done)
            return status;
        const QStringList ids = parser_.positionalArguments();
        for (const QString& text : ids)
            if (!campaignId(text))
                return usage(badCampaignId(text));
        std::array<CampaignStatistics, 2> sides;
        for (int i = 0; i < 2; ++i) {
            if (const int status = loadArchived(ids.at(i)); status != Done)
                return status;
            if (const int status = checkSomethingKept(); status != Done)
                return status;
            sides[std::size_t(i)] = statistics();
        }
        const std::optional<MeanRatio> ratio = meanRatio(sides[0], sides[1]);
        if (parser_.isSet("json")) {
            print({{"before", *campaignId(ids.at(0))},
                   {"after", *campaignId(ids.at(1))},
                   {"before_mean_bq_m3", jsonNumber(sides[0].mean)},
                   {"before_uncertainty_bq_m3", jsonNumber(sides[0].uncertainty)},
                   {"before_detected", sides[0].detected()},
                   {"after_mean_bq_m3", jsonNumber(sides[1].mean)},
                   {"after_uncertainty_bq_m3", jsonNumber(sides[1].uncertainty)},
                   {"after_detected", sides[1].detected()},
                   {"ratio", ratio ? QJsonValue(ratio->ratio) : QJsonValue()},
                   {"ratio_uncertainty", ratio ? QJsonValue(ratio->uncertainty) : QJsonValue()}});
            return ratio ? Done : InstrumentFailed;
        }
        env_.out << labelled(tr("Avant, campagne %1").arg(ids.at(0)), formatResult(sides[0]))
                 << '\n'
                 << labelled(tr("Après, campagne %1").arg(ids.at(1)), formatResult(sides[1]))
                 << '\n';
        if (!ratio)
            return fail(tr("Aucun rapport : une des deux concentrations n'est pas au-dessus de son "
                           "seuil de décision."));
        env_.out << ratioSentence(*ratio) << '\n';
        return Done;
    }

    // The options of a new campaign, each checked by its own encoder before anything is sent.
    struct Overlay {
        std::optional<QString> number, maintenanceDate, period, coefficient, background,
            backgroundTime, comment;
        std::optional<int> type;
    };

    int readOverlay() {
        const QStringList protectedOptions{
            "number", "type", "coefficient", "background", "background-time", "maintenance-date"};
        bool needsPassword = false;
        for (const QString& option : protectedOptions)
            needsPassword = needsPassword || parser_.isSet(option);
        Overlay& overlay = overlay_;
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
        checkClockText("set-clock");
        // No password can match: the user learns why rather than being asked for one.
        if (needsPassword && !env_.installationProblem.isEmpty()) {
            env_.err << env_.installationProblem << '\n';
            return BadUsage;
        }
        if (needsPassword && !maintenanceAllowed())
            return usage(tr("Mot de passe incorrect"));
        return Done;
    }

    // A time to set is refused before the instrument is woken; "now" is read when it is set.
    void checkClockText(const char* option) {
        if (parser_.isSet(option) && parser_.value(option) != "now")
            EncodeClock(parser_.value(option));
    }

    int checkClockEntry() {
        checkClockText("set");
        return Done;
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
    int initialise() {
        // Measurements never downloaded are not erased unless the user says so.
        const bool discard = parser_.isSet("discard-measurements");
        HeldMeasurements held;
        if (discard)
            held.wake = readParameters(link_, env_.regional, held.header);
        else
            held = measurementsHeld(link_, env_.regional);
        if (held.wake != 0)
            return noAnswer();
        const TransferFields fields = newCampaign(held.header, overlay_);
        try {
            buildInitPayload(fields, env_.regional);
        } catch (const EncodeError& error) {
            return refuseKept(error);
        }
        if (!discard) {
            if (const QStringList unarchived = unarchivedLines(held); !unarchived.isEmpty())
                return refuseUnarchived(
                    unarchived,
                    tr("L'initialisation les effacerait : téléchargez-les d'abord (nivalis "
                       "download), ou indiquez --discard-measurements pour les effacer."));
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

    const Entry& entry_;
    Link link_;
    Overlay overlay_;                      // the new campaign's options (init)
    std::optional<Campaign> campaign_;     // the saved campaign read (stats, report, export)
    std::optional<ReportDetails> details_; // the archive's details of an archived campaign
    double reference_ = DefaultReferenceLevel;
    int skipHours_ = 0;
    std::optional<double> calibrationPercent_;   // --calibration-uncertainty
    std::optional<OccupancySchedule> occupancy_; // --occupancy, or the laboratory's
};

const QList<Command::Entry>& Command::table() {
    static const OptionEntry port{"port",
                                  QT_TRANSLATE_NOOP("Cli", "Utilise ce port sans recherche."),
                                  QT_TRANSLATE_NOOP("Cli", "NOM")};
    static const OptionEntry json{"json", QT_TRANSLATE_NOOP("Cli", "Écrit un objet JSON.")};
    static const OptionEntry unit = unitOption();
    static const OptionEntry reference{
        "reference", QT_TRANSLATE_NOOP("Cli", "Niveau de référence en Bq/m³ (300 par défaut)."),
        QT_TRANSLATE_NOOP("Cli", "BQ"), QString::number(DefaultReferenceLevel)};
    static const OptionEntry skipHours{
        "skip-hours",
        QT_TRANSLATE_NOOP("Cli", "Écarte les H premières heures de la campagne (0 par "
                                 "défaut)."),
        QT_TRANSLATE_NOOP("Cli", "H"), QStringLiteral("0")};
    static const OptionEntry calibration{
        "calibration-uncertainty",
        QT_TRANSLATE_NOOP("Cli", "Incertitude-type relative du coefficient d'étalonnage en % "
                                 "(k = 1), au lieu de celle du registre ou du laboratoire."),
        QT_TRANSLATE_NOOP("Cli", "POURCENT")};
    static const OptionEntry archived{
        "archive",
        QT_TRANSLATE_NOOP("Cli", "Campagne de l'archive à écrire, au lieu d'un fichier "
                                 "résultat ; avec --output-dir, une ou plusieurs."),
        QT_TRANSLATE_NOOP("Cli", "ID")};
    static const OptionEntry outputDir{
        "output-dir",
        QT_TRANSLATE_NOOP("Cli", "Dossier où écrire un fichier par campagne de l'archive "
                                 "(campagne-ID), au lieu de --output."),
        QT_TRANSLATE_NOOP("Cli", "DOSSIER")};
    static const OptionEntry occupancy{
        "occupancy",
        QT_TRANSLATE_NOOP("Cli", "Heures d'occupation, par exemple \"lun.-ven. 08:00-18:00\", "
                                 "au lieu de celles du laboratoire."),
        QT_TRANSLATE_NOOP("Cli", "HORAIRE")};
    static const OptionEntry setClock{
        "set", QT_TRANSLATE_NOOP("Cli", "Règle l'horloge : now ou \"jj/mm/aaaa hh:mm:ss\"."),
        QT_TRANSLATE_NOOP("Cli", "HEURE")};
    static const Needs woken{Instrument::Woken};
    static const QList<Entry> commands{
        {"ports",
         QT_TRANSLATE_NOOP("Cli", "les ports série dans l'ordre de la recherche"),
         QT_TRANSLATE_NOOP("Cli", "Liste les ports série dans l'ordre de la recherche."),
         {json},
         {},
         &Command::ports},
        {"detect",
         QT_TRANSLATE_NOOP("Cli", "recherche l'instrument"),
         QT_TRANSLATE_NOOP("Cli", "Recherche l'instrument et indique si sa pile est trop faible."),
         {port, json},
         {Instrument::Searched, Input::None, Output::None, true},
         &Command::detect},
        {"info",
         QT_TRANSLATE_NOOP("Cli", "les paramètres de l'instrument"),
         QT_TRANSLATE_NOOP("Cli", "Lit les paramètres de l'instrument."),
         {port, json},
         woken,
         &Command::info},
        {"download",
         QT_TRANSLATE_NOOP("Cli",
                           "lit les mesures et écrit le fichier résultat (--output FICHIER)"),
         QT_TRANSLATE_NOOP("Cli",
                           "Lit toutes les mesures et les enregistre dans un fichier résultat."),
         {port,
          {"output", QT_TRANSLATE_NOOP("Cli", "Fichier résultat à écrire."),
           QT_TRANSLATE_NOOP("Cli", "FICHIER")}},
         {Instrument::Woken, Input::None, Output::File, true},
         &Command::download},
        {"clock",
         QT_TRANSLATE_NOOP("Cli", "lit ou règle l'horloge (--set now|\"jj/mm/aaaa hh:mm:ss\")"),
         QT_TRANSLATE_NOOP("Cli", "Lit ou règle l'horloge de l'instrument."),
         {port, json, setClock},
         woken,
         &Command::clock,
         &Command::checkClockEntry},
        {"stop",
         QT_TRANSLATE_NOOP("Cli", "arrête l'instrument"),
         QT_TRANSLATE_NOOP("Cli", "Arrête l'instrument, qui ne mesure plus jusqu'à la prochaine "
                                  "initialisation. Refusé quand ses mesures ne sont pas toutes "
                                  "dans l'archive, sauf avec --allow-unarchived."),
         {port,
          {"allow-unarchived",
           QT_TRANSLATE_NOOP("Cli", "Arrête même si des mesures de la sonde ne sont pas dans "
                                    "l'archive (elles restent dans la sonde).")}},
         woken,
         &Command::stop},
        {"init", QT_TRANSLATE_NOOP("Cli", "lance une nouvelle campagne"),
         QT_TRANSLATE_NOOP(
             "Cli", "Lance une nouvelle campagne de mesure. Les options protégées demandent le mot "
                    "de passe de maintenance, lu sur le terminal ou l'entrée standard."),
         QList<OptionEntry>{port} + initOptions(), woken, &Command::initialise,
         &Command::readOverlay},
        {"stats",
         QT_TRANSLATE_NOOP("Cli", "statistiques d'un fichier résultat (FICHIER [--json])"),
         QT_TRANSLATE_NOOP("Cli", "Calcule les statistiques d'une campagne enregistrée."),
         {json, reference, skipHours, calibration, occupancy, unit},
         {Instrument::None, Input::ResultFile},
         &Command::stats},
        {"report",
         QT_TRANSLATE_NOOP("Cli",
                           "rapport PDF d'un fichier résultat (FICHIER --output RAPPORT.pdf)"),
         QT_TRANSLATE_NOOP("Cli", "Écrit le rapport PDF d'une campagne enregistrée."),
         QList<OptionEntry>{{"output", QT_TRANSLATE_NOOP("Cli", "Rapport PDF à écrire."),
                             QT_TRANSLATE_NOOP("Cli", "FICHIER")},
                            reference,
                            skipHours,
                            calibration,
                            occupancy,
                            archived,
                            outputDir,
                            unit} +
             reportOptions(),
         {Instrument::None, Input::ResultFile, Output::Replaced},
         &Command::report},
        {"export",
         QT_TRANSLATE_NOOP("Cli", "périodes pour un tableur (FICHIER|--archive ID --format "
                                  "xlsx|csv --output SORTIE)"),
         QT_TRANSLATE_NOOP(
             "Cli", "Écrit les périodes et les statistiques d'une campagne enregistrée pour un "
                    "tableur."),
         {{"output", QT_TRANSLATE_NOOP("Cli", "Classeur ou fichier CSV à écrire."),
           QT_TRANSLATE_NOOP("Cli", "FICHIER")},
          {"format", QT_TRANSLATE_NOOP("Cli", "Format : xlsx ou csv."),
           QT_TRANSLATE_NOOP("Cli", "FORMAT")},
          archived,
          outputDir,
          reference,
          skipHours,
          calibration,
          occupancy,
          unit},
         {Instrument::None, Input::ResultFile, Output::Replaced},
         &Command::exportSheet,
         &Command::checkSheetFormat},
        {"compare",
         QT_TRANSLATE_NOOP("Cli", "avant et après : rapport des moyennes de deux campagnes de "
                                  "l'archive (ID1 ID2)"),
         QT_TRANSLATE_NOOP("Cli", "Compare les moyennes de deux campagnes de l'archive, avant et "
                                  "après une remédiation : leur rapport et son incertitude."),
         {json, reference, skipHours, calibration, unit},
         {Instrument::None, Input::None},
         &Command::compare},
        // Its commands have a table of their own.
        {"archive", nullptr, nullptr, {}, {}, nullptr, nullptr, runArchiveCli},
    };
    return commands;
}

QList<OptionEntry> Command::reportOptions() {
    return {
        {"client", QT_TRANSLATE_NOOP("Cli", "Client de la mesure."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"site", QT_TRANSLATE_NOOP("Cli", "Nom du site mesuré."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"address", QT_TRANSLATE_NOOP("Cli", "Adresse du site."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"room", QT_TRANSLATE_NOOP("Cli", "Pièce ou étage."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"technician", QT_TRANSLATE_NOOP("Cli", "Technicien qui a fait la mesure."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"notes", QT_TRANSLATE_NOOP("Cli", "Remarques imprimées sur le rapport."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"no-annex", QT_TRANSLATE_NOOP("Cli", "Sans l'annexe des périodes de mesure.")},
    };
}

QList<OptionEntry> Command::initOptions() {
    return {
        {"period", QT_TRANSLATE_NOOP("Cli", "Période de mesure : 5, 15, 30 ou 60 minutes."),
         QT_TRANSLATE_NOOP("Cli", "MN")},
        {"comment", QT_TRANSLATE_NOOP("Cli", "Commentaire (16 caractères au plus)."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"keep-clock",
         QT_TRANSLATE_NOOP("Cli", "Conserve l'horloge de l'instrument (par défaut).")},
        {"discard-measurements",
         QT_TRANSLATE_NOOP("Cli", "Efface les mesures de la sonde même si elles ne sont pas "
                                  "dans l'archive.")},
        {"set-clock", QT_TRANSLATE_NOOP("Cli", "Règle l'horloge : now ou \"jj/mm/aaaa hh:mm:ss\"."),
         QT_TRANSLATE_NOOP("Cli", "HEURE")},
        {"number", QT_TRANSLATE_NOOP("Cli", "Numéro d'instrument (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "N")},
        {"type",
         QT_TRANSLATE_NOOP("Cli", "Type d'instrument : 0 Corvane MC, 1 Nivalis P (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "T")},
        {"coefficient", QT_TRANSLATE_NOOP("Cli", "Coefficient d'étalonnage (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "C")},
        {"background", QT_TRANSLATE_NOOP("Cli", "Bruit de fond en c/h (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "B")},
        {"background-time",
         QT_TRANSLATE_NOOP("Cli", "Temps de mesure du bruit de fond en h (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "H")},
        {"maintenance-date", QT_TRANSLATE_NOOP("Cli", "Date de maintenance jj/mm/aaaa (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "DATE")},
    };
}

QString overview() {
    return overviewOf(QStringLiteral("nivalis"), Command::table(), 9,
                      u'\n' +
                          CliText::tr("nivalis COMMANDE --help décrit les options d'une "
                                      "commande.\n") +
                          archiveOverviewLine());
}

} // namespace

int runCli(const QStringList& given, CliEnvironment& environment) {
    QStringList arguments = given;
    if (const auto refused = takeUnitOption(arguments, environment))
        return *refused;
    return runNamed(arguments, environment, Command::table(), overview(),
                    [&](const Command::Entry& entry, const QStringList& rest) {
                        if (entry.delegate)
                            return entry.delegate(rest, environment);
                        if (entry.needs.everyInstrument && rest.contains("--all"))
                            return runAllInstruments(entry.name, rest, environment);
                        Command command(environment, entry);
                        return command.run(rest);
                    });
}

} // namespace nivalis
