#pragma once

#include "figures/campaign.h"
#include "figures/statistics.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace nivalis {

// A laboratory's table of seasonal variation: for each month, the ratio of that month's mean
// concentration to the year's (their mean is 1), and the geometric standard deviation of the
// correction its source gives.
struct SeasonalTable {
    QString name;
    QString version;
    QString source;
    double gsd = 1;
    std::array<double, 12> ratios{};
};

// The file of a table: "name,version,source,gsd", its values, then twelve lines "month,ratio"
// for the months 1 to 12. Empty, and problem saying why (naming the line), when it is not one.
// A name is what a laboratory types to choose it: letters, digits, blanks and . _ - (64 at
// most), so that it names a file of the tables' folder and nothing else.
std::optional<SeasonalTable> parseSeasonalTable(const QByteArray& bytes, QString& problem);
QByteArray seasonalTableFile(const SeasonalTable& table);
// The name of its file in the tables' folder.
QString seasonalFileName(const QString& name);

// Where the laboratory keeps its tables: a folder beside the installation file, which only
// those who may change the installation's settings write.
QString seasonalFolderOf(const QString& installationFile);

// The tables kept in a folder, by their names; those that cannot be read are said in problems.
QList<SeasonalTable> seasonalTables(const QString& folder, QStringList* problems = nullptr);
std::optional<SeasonalTable> findSeasonalTable(const QString& folder, const QString& name);

// The campaign's annual average: A = C / r, r the mean of r(m) over the periods the figures
// are of (each in its own month), u_rel^2(A) = (u(C)/C)^2 + ln^2(GSD), the interval
// A exp(+-k u_rel(A)) at k = 2. Empty when the figures give no mean above zero.
struct AnnualEstimate {
    double ratioMean = 1;
    double estimate = 0;            // Bq/m3
    double relativeUncertainty = 0; // k = 1
    double low = 0;                 // Bq/m3, k = 2
    double high = 0;
    QString table;
    QString version;
};
std::optional<AnnualEstimate> annualEstimate(const Campaign& campaign,
                                             const std::optional<TimeRange>& periods,
                                             const CampaignStatistics& figures,
                                             const SeasonalTable& table);

// What the estimate means against the reference level, for the report and the tool.
QString annualSentence(const AnnualEstimate& estimate, double referenceLevel,
                       ConcentrationUnit unit = displayUnit());
// The same, or why no estimate was made.
QString annualText(const std::optional<AnnualEstimate>& estimate, double referenceLevel,
                   ConcentrationUnit unit = displayUnit());

} // namespace nivalis
