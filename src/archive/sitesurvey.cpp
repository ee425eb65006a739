#include "archive/sitesurvey.h"

#include "archive/archiving.h"

namespace nivalis {

namespace {

// As the archive's filter folds a detail, blanks aside.
QString foldedSite(const QString& site) {
    return site.simplified().toCaseFolded();
}

// The archive finds a part of a site's name as typed, blanks included: asked for the longest
// word alone, it also finds a name typed with two blanks where one was meant.
ArchiveFilter filterOf(const QString& site) {
    ArchiveFilter filter;
    for (const QString& word : site.simplified().split(u' '))
        if (word.size() > filter.site.size())
            filter.site = word;
    return filter;
}

} // namespace

std::optional<QList<ArchivedCampaign>> campaignsOfSite(Archive& archive, const QString& site,
                                                       QDate from, QDate to) {
    ArchiveFilter filter = filterOf(site);
    filter.from = from;
    filter.to = to;
    std::optional<QList<ArchivedCampaign>> found = archive.list(filter);
    if (!found)
        return std::nullopt;
    const QString wanted = foldedSite(site);
    found->removeIf(
        [&wanted](const ArchivedCampaign& c) { return foldedSite(c.details.site) != wanted; });
    return found;
}

QStringList sitesLike(Archive& archive, const QString& site) {
    ArchiveFilter filter;
    filter.site = site.simplified();
    QStringList sites;
    for (const ArchivedCampaign& c : archive.list(filter).value_or(QList<ArchivedCampaign>{}))
        if (!sites.contains(c.details.site.simplified()))
            sites << c.details.site.simplified();
    sites.sort(Qt::CaseInsensitive);
    return sites;
}

std::optional<SiteSurvey> surveyOfCampaigns(Archive& archive,
                                            const QList<ArchivedCampaign>& campaigns,
                                            const SurveySettings& settings) {
    SiteSurvey result;
    QList<SurveyCampaign> read;
    read.reserve(campaigns.size());
    const CalibrationRegister lookUp = [&archive](const QString& number, double coefficient) {
        return archive.calibrationUncertainty(number, int(coefficient));
    };
    for (const ArchivedCampaign& archived : campaigns) {
        const std::optional<ArchivedDownload> download = archive.download(archived.id);
        if (!download)
            return std::nullopt;
        SurveyCampaign c;
        c.id = archived.id;
        c.room = archived.details.room;
        c.campaign = campaignOfDownload(*download);
        c.calibration = calibrationUncertaintyOf(c.campaign, settings.calibrationPercent, lookUp,
                                                 settings.laboratoryCalibrationUncertainty);
        c.occupancy = settings.occupancy;
        if (!c.occupancy) {
            // One that cannot be read (a laboratory's default mistyped) gives no figures of
            // occupied hours rather than no survey.
            const QString text = occupancyTextOf(archived.details, settings.laboratoryOccupancy);
            if (!text.trimmed().isEmpty())
                c.occupancy = parseOccupancySchedule(text).schedule;
        }
        read << std::move(c);
    }
    const CampaignDetails first =
        campaigns.isEmpty() ? CampaignDetails{} : campaigns.first().details;
    result.details = reportDetailsOf({}, first);
    result.survey =
        computeSurvey(first.site, std::move(read), settings.referenceLevel, settings.skipHours);
    return result;
}

} // namespace nivalis
