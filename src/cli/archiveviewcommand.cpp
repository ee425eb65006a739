#include "cli/archiveviewcommand.h"

#include "archive/detailsinput.h"
#include "archive/qualitycontrol.h"
#include "campaign/labels.h"
#include "campaign/statistics.h"
#include "cli/unitoption.h"
#include "formats/fieldnames.h"
#include "operations/operations.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace nivalis {

namespace {

// In the run's unit, to the whole Bq/m3 or the tenth of a pCi/L; U with the calibration's
// uncertainty in force, as the campaign's stats give it.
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

QString maintenanceText(const ArchivedCampaign& c) {
    return CliText::tr(
               "Attention : campagne commencée plus de douze mois après la maintenance du %1")
        .arg(c.maintenanceDate);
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
    QJsonObject object{
        {"id", c.id},
        {"instrument", jsonNumberText(c.instrumentNumber)},
        {"type_index", c.instrumentType},
        {"type", instrumentTypeName(c.instrumentType)},
        {"start", jsonDateTimeText(c.campaignStart)},
        {"first_period", jsonTime(c.firstPeriod)},
        {"last_period", jsonTime(c.lastPeriod)},
        {"periods", c.periods},
        {"mean_bq_m3", jsonNumber(c.mean)},
        {"uncertainty_bq_m3", jsonNumber(c.uncertainty)},
        {"counting_uncertainty_bq_m3", jsonNumber(c.countingUncertainty)},
        {"calibration_uncertainty_percent", c.calibration.percent},
        {"calibration_uncertainty_source", calibrationSourceKey(c.calibration.source)},
        {"announced", c.announced},
        {"received", c.received},
        {"complete", c.complete},
        {"outcome", outcomeName(c.outcome)},
        {"doubtful_line",
         c.outcome == DownloadOutcome::Inconsistent ? QJsonValue(c.doubtfulLine) : QJsonValue()},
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

} // namespace

// The dates are checked before the archive is opened.
int ArchiveListCommand::readOptions() {
    filter_.instrument = parser_.value("instrument");
    filter_.site = parser_.value("site");
    filter_.client = parser_.value("client");
    filter_.technician = parser_.value("technician");
    return readDate("from", filter_.from) && readDate("to", filter_.to) ? Done : BadUsage;
}

bool ArchiveListCommand::readDate(const char* option, QDate& date) {
    if (!parser_.isSet(option))
        return true;
    const QString text = parser_.value(option);
    date = filterDate(text);
    if (!date.isValid())
        usage(CliText::tr("Date impossible pour --%1 : %2 (jj/mm/aaaa)").arg(option, text));
    return date.isValid();
}

int ArchiveListCommand::handle() {
    const std::optional<QList<ArchivedCampaign>> campaigns = archive_->list(filter_);
    const std::optional<QList<InstrumentCalibration>> entered =
        campaigns ? archive_->calibrations() : std::nullopt;
    if (!entered)
        return archiveFailed();
    // Each campaign's instrument as it stands today: a calibration past due or due soon.
    QHash<QString, InstrumentCalibration> latest;
    for (const InstrumentCalibration& c : latestCalibrations(*entered))
        latest.insert(c.instrument, c);
    const QDate today = QDate::currentDate();
    const auto dueOf = [&](const ArchivedCampaign& c) -> std::optional<InstrumentCalibration> {
        const auto found = latest.constFind(c.instrumentNumber.trimmed());
        if (found == latest.constEnd() || calibrationDue(*found, today) == CalibrationDue::InTime)
            return std::nullopt;
        return *found;
    };
    if (json()) {
        QJsonArray array;
        for (const ArchivedCampaign& c : *campaigns) {
            QJsonObject object = jsonOf(c);
            const auto due = dueOf(c);
            object.insert("calibration_due",
                          due ? QJsonValue(calibrationDueKey(calibrationDue(*due, today)))
                              : QJsonValue());
            array.append(object);
        }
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
        if (const auto due = dueOf(c))
            cells << (calibrationDue(*due, today) == CalibrationDue::Past
                          ? CliText::tr("étalonnage échu le %1")
                          : CliText::tr("étalonnage à faire avant le %1"))
                         .arg(due->dueOn().toString(QStringLiteral("dd/MM/yyyy")));
        for (QString& text : cells)
            text = printable(cell(text));
        env_.out << cells.join(u'\t') << '\n';
    }
    return Done;
}

int ArchiveShowCommand::handle() {
    const std::optional<ArchivedCampaign> campaign = archive_->campaign(id_);
    if (!campaign)
        return missing();
    const std::optional<ArchivedDownload> download = archive_->download(campaign->id);
    const std::optional<QList<ArchivedSource>> sources = archive_->sources(campaign->id);
    if (!download || !sources)
        return missing();
    if (json())
        showJson(*campaign, *download, *sources);
    else
        showText(*campaign, *download, *sources);
    return Done;
}

void ArchiveShowCommand::showJson(const ArchivedCampaign& campaign,
                                  const ArchivedDownload& download,
                                  const QList<ArchivedSource>& sources) {
    QJsonObject object = jsonOf(campaign);
    QJsonArray files;
    for (const ArchivedSource& source : sources)
        files.append(QJsonObject{{"file", source.fileName},
                                 {"imported_at", jsonTime(source.importedAt.toLocalTime())},
                                 {"lines", source.lines},
                                 {"announced", source.announced}});
    object.insert("files_kept_beside", files);
    object.insert("parameter_block", QString::fromLatin1(download.parameterBlock.toHex()));
    object.insert("records", int(download.records.size() / 8));
    object.insert("coefficient", jsonNumberText(download.header.Coefficient));
    object.insert("background_cph", jsonNumberText(download.header.Background));
    object.insert("background_time_h", jsonNumberText(download.header.BackgroundTime));
    object.insert("period_min", jsonNumberText(download.header.Period));
    object.insert("maintenance_date", jsonDateText(download.header.MaintenanceDate));
    object.insert("comment", download.header.Comment);
    print(object);
}

void ArchiveShowCommand::showText(const ArchivedCampaign& c, const ArchivedDownload& download,
                                  const QList<ArchivedSource>& sources) {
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
        {CliText::tr("Incertitude d'étalonnage"), calibrationText(c.calibration)},
        {CliText::tr("Téléchargement"), completeText(c)},
        {CliText::tr("Téléchargée le"),
         c.downloadedAt.toLocalTime().toString("dd/MM/yyyy HH:mm:ss")},
        {CliText::tr("Poste"), c.host},
        {CliText::tr("Compte"), c.account},
        {coefficientLabel(), download.header.Coefficient},
        {fieldName(Background), download.header.Background},
        {fieldName(BackgroundTime), download.header.BackgroundTime},
        {fieldName(MaintenanceDate), download.header.MaintenanceDate},
        {CliText::tr("Bloc de paramètres"),
         QString::fromLatin1(download.parameterBlock.toHex(' '))},
        {labels::site(), c.details.site},
        {CliText::tr("Adresse"), c.details.address},
        {labels::room(), c.details.room},
        {labels::client(), c.details.client},
        {labels::technician(), c.details.technician},
        {CliText::tr("Notes"), c.details.notes}};
    for (const auto& [label, value] : rows)
        env_.out << labelled(label, printable(value)) << '\n';
    if (!c.sourceFile.isEmpty())
        env_.out << labelled(CliText::tr("Fichier importé"), printable(c.sourceFile)) << '\n';
    for (const ArchivedSource& source : sources)
        env_.out << labelled(CliText::tr("Fichier gardé à côté"),
                             CliText::tr("%1 (%2 lignes, importé le %3)")
                                 .arg(printable(source.fileName))
                                 .arg(source.lines)
                                 .arg(shownTime(source.importedAt.toLocalTime())))
                 << '\n';
    if (c.maintenanceOverdue())
        env_.out << maintenanceText(c) << '\n';
}

} // namespace nivalis
