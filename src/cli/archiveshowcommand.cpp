/*
 * Reads one campaign from the archive in three lookups, the campaign, its download and the files
 * kept beside it, and prints them as one JSON object or as labelled lines of text. Nothing is
 * printed until the three lookups have succeeded, so a failed one leaves no partial output. Both
 * forms draw on the same three values; the JSON keeps its keys even where there is nothing to say,
 * while the text leaves out its optional lines.
 */
#include "cli/archiveviewcommand.h"

#include "cli/archivetexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nivalis {

int ArchiveShowCommand::handle() {
    const std::optional<ArchivedCampaign> campaign = archive_->campaign(id_);
    if (!campaign)
        return missing();
    const std::optional<ArchivedDownload> download = archive_->download(campaign->id);
    const std::optional<QList<ArchivedSource>> sources = archive_->sources(campaign->id);
    // An absent list of sources ends the command, but an empty one does not: it only means that no
    // file was kept beside the campaign.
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
    // Starts from the object jsonOf() makes and adds to it. An insert under a key already there
    // would replace its value, so the keys added below must differ from those of jsonOf() and of
    // DetailFields.
    QJsonObject object = jsonOf(campaign);
    QJsonArray files;
    for (const ArchivedSource& source : sources)
        files.append(QJsonObject{{"file", source.fileName},
                                 {"imported_at", jsonTime(source.importedAt.toLocalTime())},
                                 {"lines", source.lines},
                                 {"announced", source.announced}});
    // Inserted even when no file was kept, as an empty array, so a script can read the key without
    // testing for it.
    object.insert("files_kept_beside", files);
    // Two lower-case hex digits a byte with nothing between them: the bytes 01 and AF give "01af",
    // where the text form gives "01 af".
    object.insert("parameter_block", QString::fromLatin1(download.parameterBlock.toHex()));
    // Eight units of size make one record: 80 gives 10, and so does 83, the integer division
    // dropping an unfinished record.
    object.insert("records", int(download.records.size() / 8));
    object.insert("coefficient", jsonNumberText(download.header.Coefficient));
    object.insert("background_cph", jsonNumberText(download.header.Background));
    object.insert("background_time_h", jsonNumberText(download.header.BackgroundTime));
    object.insert("period_min", jsonNumberText(download.header.Period));
    object.insert("maintenance_date", jsonDateText(download.header.MaintenanceDate));
    object.insert("comment", download.header.Comment);
    // Each part by its trail's name, its times as every time of the JSON (the site's time);
    // null where nothing is said.
    QJsonObject custody;
    // The table drives the loop: each entry carries its JSON name, a pointer to its member and
    // whether it is a time, so a new entry appears here with no other change.
    for (const CustodyField& field : CustodyFields) {
        const QString& text = campaign.details.custody.*field.text;
        // A time goes through jsonTime() even when its text is empty. For the others the bare
        // QJsonValue() gives null, where an empty QString would give "".
        custody.insert(QLatin1StringView(field.name), field.time ? jsonTime(custodyTimeOf(text))
                                                      : text.isEmpty() ? QJsonValue()
                                                                       : QJsonValue(text));
    }
    object.insert("custody", custody);
    print(object);
}

void ArchiveShowCommand::showText(const ArchivedCampaign& c, const ArchivedDownload& download,
                                  const QList<ArchivedSource>& sources) {
    using enum EncodeError::Field;
    // These rows are written for every campaign, even with an empty value, so their order and
    // number stay the same. A campaign with no mean shows "-", and a download cut short shows
    // received over announced, such as "incomplète (40/96)".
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
    // The custody as the report says it, the parts said only.
    for (const auto& [label, value] : custodyRows(c.details.custody))
        env_.out << labelled(label, printable(value)) << '\n';
    // From here on, a line appears only when it has something to say.
    if (!c.sourceFile.isEmpty())
        env_.out << labelled(CliText::tr("Fichier importé"), printable(c.sourceFile)) << '\n';
    for (const ArchivedSource& source : sources)
        env_.out << labelled(CliText::tr("Fichier gardé à côté"),
                             CliText::tr("%1 (%2 lignes, importé le %3)")
                                 .arg(printable(source.fileName))
                                 .arg(source.lines)
                                 .arg(shownTime(source.importedAt.toLocalTime())))
                 << '\n';
    // The warning comes last and without a label; the JSON says the same as maintenance_overdue,
    // true or false.
    if (c.maintenanceOverdue())
        env_.out << maintenanceText(c) << '\n';
}

} // namespace nivalis
