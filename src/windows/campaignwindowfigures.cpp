// The campaign window's figures: the statistics, the validity, the annual average and the
// occupied hours, shown again as the user's choices change.
#include "windows/campaignwindow.h"

#include "app/recentfolders.h"
#include "app/wholefile.h"
#include "documents/export.h"
#include "documents/pdfsignature.h"
#include "documents/report.h"
#include "figures/campaigntext.h"
#include "windows/chartwidget.h"
#include "windows/look.h"
#include "windows/occupancypanel.h"
#include "windows/periodstable.h"
#include "windows/screenfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace nivalis {

// Entry 0 of the list stands for no choice, so table i sits at entry i + 1: entry 1 gives table 0.
// With nothing selected Qt reports -1, which becomes -2 and also yields none.
std::optional<SeasonalTable> CampaignWindow::chosenTable() const {
    const int index = seasonal_->currentIndex() - 1;
    if (index < 0 || index >= seasonalTables_.size())
        return std::nullopt;
    return seasonalTables_.at(index);
}

// Uses the same shift by one as chosenTable(), so the combo box must list the rule sets in the
// order of protocols_.
std::optional<ProtocolRules> CampaignWindow::chosenProtocol() const {
    const int index = protocol_->currentIndex() - 1;
    if (index < 0 || index >= protocols_.size())
        return std::nullopt;
    return protocols_.at(index);
}

// Of the periods the validity retains, as the report estimates it.
void CampaignWindow::showAnnual(const Validity& validity) {
    const std::optional<SeasonalTable> table = chosenTable();
    annual_->setVisible(table.has_value());
    // The statistics are computed anew over the retained periods, so that the estimate and its
    // mean rest on the same time, whatever the chart shows.
    if (table)
        annual_->setText(annualText(
            annualEstimate(campaign_, validity.retained, statistics(validity.retained), *table),
            referenceLevel()));
    const std::optional<ProtocolRules> rules = chosenProtocol();
    protocolChecks_->setVisible(rules.has_value());
    if (!rules)
        return;
    QStringList lines{CampaignText::tr("Protocole %1").arg(rules->name)};
    // The schedule comes from the panel, not from details_, so the checks follow what the occupied
    // hours' tab holds now.
    for (const ProtocolCheck& c :
         checkProtocol(campaign_, *rules, calibration_, occupancy_->schedule()))
        lines << protocolCheckLine(c);
    protocolChecks_->setText(lines.join(u'\n'));
}

// The whole campaign judged, with the hours the user leaves out: the part shown on the chart
// is only looked at.
void CampaignWindow::showValidity() {
    // The custody times are read from details_ at each call, so a change of details reaches the
    // verdict only when this runs again.
    const Validity v =
        assessValidity(campaign_, validityRules_, skipHours(), custodyTimesOf(details_.custody));
    const QList<StatisticsRow> rows = validityRows(v);
    const QString colour = v.outcome == ValidityOutcome::Valid         ? QStringLiteral("#1a7f37")
                           : v.outcome == ValidityOutcome::WithRemarks ? QStringLiteral("#9a6700")
                                                                       : QStringLiteral("#b42318");
    validityOutcome_->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    // The first row carries the outcome and makes the heading; the loop below therefore starts at
    // 1. validityRows() must return at least one row.
    validityOutcome_->setText(
        CampaignText::tr("%1 : %2").arg(validityHeading(), rows.first().value));
    QStringList lines;
    // A value of several lines is joined by commas to keep one line per row: "a\nb" becomes "a,
    // b". replace() works in place, hence the copy.
    for (qsizetype i = 1; i < rows.size(); ++i)
        lines << CampaignText::tr("%1 : %2").arg(
            rows.at(i).label, QString(rows.at(i).value).replace(u'\n', QStringLiteral(", ")));
    lines << validityLists(v);
    validity_->setText(lines.join(u'\n'));
    QList<QDateTime> unusual;
    for (const UnusualPeriod& u : v.unusualPeriods)
        unusual << u.time;
    // Called with an empty list too, so that the chart learns when no period is unusual any more.
    chart_->setUnusual(unusual);
    showAnnual(v);
}

CampaignStatistics CampaignWindow::statistics(const std::optional<TimeRange>& range) const {
    return computeStatistics(campaign_, range, referenceLevel(), calibration_);
}

// Refreshes every figure in one pass: whole campaign, time shown, occupied hours, then validity,
// which ends with the annual average.
void CampaignWindow::showStatistics() {
    const CampaignStatistics kept = statistics(protocolRange(campaign_, skipHours()));
    QStringList warnings;
    if (kept.tooShort())
        warnings << CampaignText::tr("Durée retenue inférieure à 48 heures");
    if (kept.backgroundUnknown)
        warnings << backgroundUnknownText();
    protocolWarning_->setText(warnings.join(u'\n'));
    const QList<StatisticsRow> whole = statisticsRows(kept);
    QStringList described;
    // Rows are matched to labels by position, so rowLabels_, wholeValues_ and rangeValues_ each
    // need at least as many labels as statisticsRows() returns rows.
    for (int row = 0; row < whole.size(); ++row) {
        rowLabels_.at(row)->setText(whole.at(row).label);
        wholeValues_.at(row)->setText(whole.at(row).value);
        described << whole.at(row).label + QStringLiteral(" : ") + whole.at(row).value;
    }
    // What a screen reader says of the chart: the figures it draws.
    chart_->setAccessibleName(CampaignText::tr("Concentration au cours du temps"));
    chart_->setAccessibleDescription(described.join(QStringLiteral("\n")));
    const std::optional<TimeRange> range = chart_->range();
    whole_->setEnabled(range.has_value());
    rangeTitle_->setVisible(range.has_value());
    // A zoomed range is taken as it stands, without removing the skipped hours; unzoomed, the
    // figures already computed without them serve again.
    const CampaignStatistics shown = range ? statistics(range) : kept;
    // The chart draws the mean of what it shows, as the figures beside it give it.
    chart_->setMeanBand(meanBandOf(shown));
    // Without a zoom the whole campaign's rows fill the second column, which is then hidden.
    const QList<StatisticsRow> part = range ? statisticsRows(shown) : whole;
    for (int row = 0; row < part.size(); ++row) {
        rangeValues_.at(row)->setText(part.at(row).value);
        rangeValues_.at(row)->setVisible(range.has_value());
    }
    occupancy_->showFigures(campaign_, protocolRange(campaign_, skipHours()), referenceLevel(),
                            calibration_);
    showValidity();
}

// Gives none when the panel holds no schedule; otherwise it uses the same range, level and
// calibration as the panel's figures.
std::optional<OccupancyStatistics> CampaignWindow::occupancyStatistics() const {
    const auto schedule = occupancy_->schedule();
    if (!schedule)
        return std::nullopt;
    return computeOccupancy(campaign_, *schedule, protocolRange(campaign_, skipHours()),
                            referenceLevel(), calibration_);
}

} // namespace nivalis
