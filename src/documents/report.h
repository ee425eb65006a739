#pragma once

#include "app/outcome.h"
#include "figures/campaign.h"
#include "figures/custody.h"
#include "figures/occupancy.h"
#include "figures/protocol.h"
#include "figures/reportdetails.h"
#include "figures/seasonal.h"
#include "figures/statistics.h"
#include "figures/validity.h"
#include "figures/verdict.h"

#include <QDateTime>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <optional>

class QPainter;

namespace nivalis {

struct Survey;

// The identity of a report issued from the archive: its number, on every page, its version, and
// the report it replaces with what changed since.
struct ReportIdentity {
    QString number;
    int version = 1;
    QString replaces;
    QStringList changes; // the details changed since the report replaced, by their names
    QString rawData;     // the SHA-256 of the instrument's bytes the figures come from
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
    // The laboratory's rules of a valid measurement, and when the custody record says the
    // building was closed and a fan started.
    ValidityRules validityRules{};
    CustodyTimes custody{};
    // The laboratory's table of seasonal variation the annual average is estimated with.
    std::optional<SeasonalTable> annual{};
    // A protocol's rule set the campaign is checked against.
    std::optional<ProtocolRules> rules{};
    // The number the archive issued the report under, its version and the report it replaces.
    std::optional<ReportIdentity> identity{};
    // Whom the certificate the PDF will be signed with names; empty: signed by hand, if at all.
    QString signedBy{};
};

// What the laboratory's rules make of the campaign the report is of.
Validity validityOf(const Campaign& campaign, const ReportOptions& options);

// The SHA-256 of the parameters a report's figures are computed with: the instrument's
// coefficient and background, the hours left out, the range, the calibration's uncertainty,
// the reference level, the schedule and the unit.
QString parametersFingerprint(const Campaign& campaign, const ReportOptions& options);
// Those parameters as the fingerprint reads them, one "name=value" a line; and back, as far as
// they are the report's options (nothing when a line is missing or unreadable).
QString reportParameters(const Campaign& campaign, const ReportOptions& options);
std::optional<ReportOptions> optionsOfParameters(const QString& parameters);
// The report's result computed with its options, one "name=value" a line: the periods, the
// mean, its uncertainty, the characteristic limits and the verdict against the reference level.
QString reportFigures(const Campaign& campaign, const ReportOptions& options);
// A text of the report's own metadata (ReportNumber, Parameters, Figures...), as the report
// wrote it; nothing when the PDF holds none.
std::optional<QString> reportMetadata(const QByteArray& pdf, const QString& name);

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
// The same report's bytes, made in memory.
QByteArray reportPdf(const Campaign& campaign, const ReportOptions& options);

// What a building's survey report says beside its rooms: the laboratory, the client and the
// site's address (the site is the survey's own), and when it was made.
struct SurveyReportOptions {
    ReportDetails details;
    QDateTime madeAt = QDateTime::currentDateTime();
};

QString surveyReportTitle();
// A survey's rooms, a row of texts each, as its report's table and its window show them.
QList<QStringList> roomRows(const Survey& survey);

// The survey's pages, drawn as paintReport draws a campaign's: the people, the building's
// conclusion, the table of rooms, the chart of every room, the method. Returns the count of
// pages.
int paintSurveyReport(QPainter& painter, const QRectF& page, const Survey& survey,
                      const SurveyReportOptions& options,
                      const std::function<void()>& newPage = {});

// The survey as a PDF of A4 pages, whole or not at all.
Outcome writeSurveyReport(const QString& path, const Survey& survey,
                          const SurveyReportOptions& options);
// What the report warns of a campaign: a protocol's duration not reached, a maintenance more than
// a year old, a download that fell short.
QStringList campaignWarnings(const Campaign& campaign, const CampaignStatistics& kept);

class ReportPage;

// The report's pages for another document of the laboratory (the comparison of two campaigns):
// the same title, headings, tables, paragraphs, drawings and footer, each going on over the next
// page where this one is full. Lengths in millimetres.
class DocumentPages {
public:
    explicit DocumentPages(ReportPage& page);

    double mm() const;     // a millimetre in the device's units
    double leftMm() const; // what is left of the page
    // logo: a picture file drawn in the corner; none when empty or unreadable.
    void title(const QString& title, const QString& subtitle, const QString& logo);
    // followingMm: what must stay under the heading on its page.
    void heading(const QString& title, double followingMm);
    void pairs(const QString& title, const QList<StatisticsRow>& rows);
    // The first row, the mean, in large type; one column per table.
    void statistics(const QStringList& columns, const QList<QList<StatisticsRow>>& tables);
    enum class Tone { Text, Muted, Warning, Conclusion };
    void paragraph(const QString& text, double points, Tone tone = Tone::Text);
    void drawing(double heightMm, const std::function<void(QPainter&, const QRectF&)>& paint);
    void breakPage();

private:
    ReportPage& page_;
};

// Lays a document out on the report's pages, with footer and "page x / y" at the foot of each.
// Returns the count of pages.
int paintDocument(QPainter& painter, const QRectF& page, const QString& footer,
                  const std::function<void(DocumentPages&)>& layOut,
                  const std::function<void()>& newPage = {});

// Writes what paint draws (on A4 pages, newPage starting the next) as a PDF, whole or not at
// all, as writeReport does.
Outcome writePdf(const QString& path, const QString& title,
                 const std::function<void(QPainter& painter, const QRectF& page,
                                          const std::function<void()>& newPage)>& paint);

} // namespace nivalis
