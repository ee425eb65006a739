#pragma once

#include "app/outcome.h"
#include "documents/report.h"
#include "figures/campaign.h"
#include "figures/occupancy.h"
#include "figures/protocol.h"
#include "figures/seasonal.h"
#include "figures/statistics.h"
#include "figures/validity.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace nivalis {

struct Survey;

enum class SheetFormat { Xlsx, Csv };

// The format a file name asks for by its suffix (.xlsx or .csv, any case); none for another.
std::optional<SheetFormat> sheetFormatOf(const QString& path);

// What the statistics sheet says beside the statistics themselves.
struct ExportOptions {
    int skipHours = 0;
    // Who measured, for whom and where, when known (an archived campaign): after the
    // statistics, so that the rows before keep their places.
    std::optional<ReportDetails> details = std::nullopt;
    // The occupied hours' figures, a sheet of their own (.xlsx) when a schedule is in force.
    std::optional<OccupancyStatistics> occupancy = std::nullopt;
    // The unit of the concentrations, named in their headings; the run's unless asked.
    ConcentrationUnit unit = displayUnit();
    // Whether the measurement counts (.xlsx): a sheet of its own, the last.
    std::optional<Validity> validity = std::nullopt;
    // On the same sheet, what the user chose to see of the campaign: the annual average (its
    // table named when no estimate could be made) and a protocol's rules checked.
    std::optional<SeasonalTable> annualTable = std::nullopt;
    std::optional<AnnualEstimate> annual = std::nullopt;
    double referenceLevel = DefaultReferenceLevel;
    QString protocol{};
    QList<ProtocolCheck> protocolChecks{};
};

// The periods as UTF-8 CSV, with a byte-order mark so that spreadsheets read the accents: one
// row a period, the time stamp as yyyy-mm-dd hh:mm, numbers with a decimal point; the
// concentration in the unit asked, unrounded.
QByteArray periodsCsv(const Campaign& campaign, ConcentrationUnit unit = displayUnit());

// Writes the campaign for a spreadsheet, whole or not at all: the periods, and for .xlsx a
// second sheet of the statistics with numbers and dates as such, not as texts.
Outcome writeSpreadsheet(const QString& path, SheetFormat format, const Campaign& campaign,
                         const CampaignStatistics& statistics, const ExportOptions& options);

// The survey of a building as a workbook, whole or not at all: the building and its conclusion,
// a row per room, and every room's periods.
Outcome writeSurveyWorkbook(const QString& path, const Survey& survey,
                            const ReportDetails& details);

} // namespace nivalis
