#pragma once

#include "campaign/campaign.h"
#include "campaign/statistics.h"

#include <QDateTime>
#include <QRectF>
#include <optional>

class QPainter;

namespace nivalis {

struct ReportOptions {
    double referenceLevel = DefaultReferenceLevel;
    // A part of the campaign looked at: its statistics beside those of the whole campaign, and
    // its time marked on the chart.
    std::optional<TimeRange> range;
    QDateTime madeAt = QDateTime::currentDateTime();
};

// The title of the report, in the program's language.
QString reportTitle();

// Draws the report's single page over page, in the painter's device units: the instrument's
// identity and settings, the statistics, the chart, the date it was made.
void paintReport(QPainter& painter, const QRectF& page, const Campaign& campaign,
                 const ReportOptions& options);

// Writes the report as an A4 PDF, whole or not at all: an empty text on success, else the
// system's reason. A file it was to replace is left untouched on failure.
QString writeReport(const QString& path, const Campaign& campaign, const ReportOptions& options);

} // namespace nivalis
