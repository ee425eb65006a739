#pragma once

#include "archive/archive.h"
#include "documents/report.h"
#include "figures/occupancy.h"
#include "figures/survey.h"

#include <QList>
#include <QString>
#include <optional>

namespace nivalis {

// The campaigns of one site: those the archive's filter finds for the name (any case, an
// accented capital as its small letter), kept when their site is that name itself rather than
// a longer one holding it, and begun between from and to (either invalid: no bound). Nothing
// when the archive cannot be asked (Archive::error()).
std::optional<QList<ArchivedCampaign>> campaignsOfSite(Archive& archive, const QString& site,
                                                       QDate from = {}, QDate to = {});

// The sites the filter found for a name but that are not it, for a user who typed part of one.
QStringList sitesLike(Archive& archive, const QString& site);

// What a survey is computed from, besides its campaigns: the protocol, the schedule given for
// this run (else each campaign's own, else the laboratory's) and the calibration's defaults.
struct SurveySettings {
    double referenceLevel = DefaultReferenceLevel;
    int skipHours = 0;
    std::optional<OccupancySchedule> occupancy;
    QString laboratoryOccupancy;
    std::optional<double> calibrationPercent;
    std::optional<double> laboratoryCalibrationUncertainty;
};

struct SiteSurvey {
    Survey survey;
    // The site's address and client, as the first campaign's details give them.
    ReportDetails details;
};

// The survey of the campaigns given, each read back from the archive; the site is the first
// campaign's when none is named. Nothing when a campaign cannot be read (Archive::error()).
std::optional<SiteSurvey> surveyOfCampaigns(Archive& archive,
                                            const QList<ArchivedCampaign>& campaigns,
                                            const SurveySettings& settings);

} // namespace nivalis
