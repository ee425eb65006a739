#pragma once

#include "archive/archive.h"
#include "archive/sitesurvey.h"
#include "windows/campaignwindow.h"

class QLabel;
class QWidget;

namespace nivalis {

class Dialogs;

// The campaign window's options for a campaign the archive holds: its details (its custody
// among them) and its schedule, the details kept with it as they are edited, its reports issued
// under the laboratory's numbers. Each keeping and each report opens the archive anew.
void useArchivedCampaign(CampaignWindowOptions& options, const ArchiveSettings& settings,
                         const Regional& regional, qint64 id, const CampaignDetails& details);

// What the archive window makes from the campaigns chosen: a result file written again, the
// report and workbook of each, the survey of a building, the comparison of two. Each asks where
// through the dialogs, says what went wrong in them, and what was written on the status line.
class ArchiveOutputs {
public:
    // options: how the campaigns are computed and whose laboratory the reports name.
    ArchiveOutputs(QWidget* window, Dialogs& dialogs, const CampaignWindowOptions& options,
                   QLabel* status);

    void exportResultFile(const ArchivedCampaign& campaign, const ArchivedDownload& download);
    void writeFiles(Archive& archive, const QList<ArchivedCampaign>& campaigns);
    // Several campaigns are the building; one alone stands for its site.
    void writeSurvey(Archive& archive, const QList<ArchivedCampaign>& chosen);
    // The same survey in a window of its own.
    void showSurvey(Archive& archive, const QList<ArchivedCampaign>& chosen);
    // Exactly two: the earlier before, the later after.
    void compare(Archive& archive, QList<ArchivedCampaign> chosen);
    // The name a site's report is proposed under, from the site's name.
    static QString surveyFileName(const QString& site);

private:
    ReportOptions reportOptions(const Campaign& campaign, const ArchivedCampaign& archived) const;
    CalibrationUncertainty calibrationOf(const Campaign& campaign) const;
    // The campaigns of the survey: those chosen, or every one of the site of the one chosen.
    std::optional<QList<ArchivedCampaign>> surveyed(Archive& archive,
                                                    const QList<ArchivedCampaign>& chosen);
    // The survey of the campaigns chosen, as the report and the window take them; nothing when
    // it cannot be made, which the error dialog said.
    std::optional<SiteSurvey> survey(Archive& archive, const QList<ArchivedCampaign>& chosen);
    // The survey's workbook beside its report, unless the user declines it.
    void offerWorkbook(const QString& pdf, const Survey& survey, const ReportDetails& details,
                       QString& said);

    QWidget* window_;
    Dialogs& dialogs_;
    const CampaignWindowOptions& options_;
    QLabel* status_;
};

} // namespace nivalis
