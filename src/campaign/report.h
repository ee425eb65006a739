#pragma once

#include "app/outcome.h"
#include "campaign/campaign.h"
#include "campaign/occupancy.h"
#include "campaign/statistics.h"

#include <QDateTime>
#include <QRectF>
#include <functional>
#include <optional>

class QPainter;

namespace nivalis {

// Who measured, for whom and where: what the result file does not hold. The laboratory comes
// from the installation's settings, the rest from the caller; an empty text shows as a dash, so
// that a reader sees it was not given.
struct ReportDetails {
    QString laboratoryName;
    QString laboratoryAddress;
    QString client;
    QString site;
    QString siteAddress;
    QString room; // room or floor
    QString technician;
    QString notes;
    QString laboratoryLogo{}; // a picture file; none drawn when empty or unreadable
    QString approver{};       // who approves the report, named where it is signed
};

struct ReportOptions {
    double referenceLevel = DefaultReferenceLevel;
    // The protocol's first hours left out of the statistics.
    int skipHours = 0;
    // The calibration coefficient's relative standard uncertainty and where it came from.
    CalibrationUncertainty calibration;
    // The table of every period after the report proper.
    bool annex = true;
    ReportDetails details;
    // A part of the campaign looked at: its statistics beside those of the whole campaign, and
    // its time marked on the chart.
    std::optional<TimeRange> range;
    // The occupied hours: a page of their own, after the summary.
    std::optional<OccupancySchedule> occupancy;
    QDateTime madeAt = QDateTime::currentDateTime();
    // The unit of every concentration of the report, the run's unless asked otherwise.
    ConcentrationUnit unit = displayUnit();
};

// The title of the report, in the program's language.
QString reportTitle();

// The warning of a campaign begun more than twelve months after the instrument's maintenance
// date, as the report and the campaign window give it; empty when it began in time or the date
// is unknown (a result file does not hold it).
QString maintenanceWarning(const Campaign& campaign);

// Draws the report's pages, each over page in the painter's device units: the summary a client
// reads (who, where, the result and what it means), then the instrument, the measurement, the
// chart and the quality notes, then the annex. newPage starts the next page of the device;
// without it the pages are drawn over one another. Returns the count of pages.
int paintReport(QPainter& painter, const QRectF& page, const Campaign& campaign,
                const ReportOptions& options, const std::function<void()>& newPage = {});

// Writes the report as a PDF of A4 pages, whole or not at all, with the system's reason when it
// could not be. A file it was to replace is left untouched on failure.
Outcome writeReport(const QString& path, const Campaign& campaign, const ReportOptions& options);

} // namespace nivalis
