/*
 * Writes a campaign's report first and its workbook second, stopping at the first failure; nothing
 * here removes a report already written when the workbook then fails.
 */
#include "documents/campaignfiles.h"

#include "app/wholefile.h"
#include "documents/export.h"
#include "figures/campaigntext.h"

#include <QDir>

namespace nivalis {

QString campaignReportName(qint64 id) {
    // A translation must keep %1, or all campaigns would share one name in the folder: 12 gives
    // campagne-12.pdf untranslated.
    return CampaignText::tr("campagne-%1.pdf").arg(id);
}

QString campaignWorkbookName(qint64 id) {
    return CampaignText::tr("campagne-%1.xlsx").arg(id);
}

Outcome writeCampaignFiles(const QString& folder, qint64 id, const Campaign& campaign,
                           const ReportOptions& options,
                           const std::function<Outcome(const QString&)>& issue) {
    const QString report = QDir(folder).filePath(campaignReportName(id));
    // An empty issue falls back to writeReport. A given one receives the path alone, so options
    // then shape only the workbook.
    if (const Outcome written = issue ? issue(report) : writeReport(report, campaign, options);
        !written)
        return Outcome::failed(notWrittenText(QDir::toNativeSeparators(report), written.reason()));
    // Computed once for both the occupancy and the statistics, so that the workbook's figures rest
    // on the same periods.
    const std::optional<TimeRange> kept = protocolRange(campaign, options.skipHours);
    ExportOptions sheet{options.skipHours, options.details, std::nullopt};
    if (options.occupancy)
        sheet.occupancy = computeOccupancy(campaign, *options.occupancy, kept,
                                           options.referenceLevel, options.calibration);
    const QString workbook = QDir(folder).filePath(campaignWorkbookName(id));
    const CampaignStatistics statistics =
        computeStatistics(campaign, kept, options.referenceLevel, options.calibration);
    if (const Outcome written =
            writeSpreadsheet(workbook, SheetFormat::Xlsx, campaign, statistics, sheet);
        !written)
        return Outcome::failed(
            notWrittenText(QDir::toNativeSeparators(workbook), written.reason()));
    return Outcome::done();
}

} // namespace nivalis
