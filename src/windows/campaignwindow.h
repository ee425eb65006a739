#pragma once

#include "app/outcome.h"
#include "documents/pdfsignature.h"
#include "documents/report.h"
#include "figures/campaign.h"
#include "figures/occupancy.h"
#include "figures/statistics.h"
#include "figures/validity.h"
#include "windows/campaigndialogs.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLabel;
class QPushButton;

namespace nivalis {

class ChartWidget;
class OccupancyPanel;

struct CampaignWindowOptions {
    double referenceLevel = DefaultReferenceLevel;
    // The dialogs to ask through; the real ones when null.
    CampaignDialogs* dialogs = nullptr;
    // What the report says of who measured; the laboratory from the installation's settings.
    ReportDetails details;
    // The laboratory's default u_rel(w) in percent, and the instrument register's lookup.
    std::optional<double> laboratoryCalibrationUncertainty{};
    CalibrationRegister calibrationRegister{};
    // Keeps the details the user entered with the campaign in the archive; empty when the
    // campaign is not known to be archived (a result file opened), where they serve the report
    // and the export alone.
    std::function<Outcome(const ReportDetails&)> keepDetails{};
    // The laboratory's default schedule of occupied hours, as the installation file writes it.
    QString occupancy{};
    // What the numbers of the laboratory's reports begin with ([Laboratory] ReportPrefix).
    QString reportPrefix{};
    // Issues the report of a campaign the archive holds, with the options given, under the
    // laboratory's next number, signed by the signer when one is given, and writes it to the
    // path: its number, or why it failed. Empty when the campaign is not known to be archived:
    // the report is then written unnumbered.
    std::function<Outcome(const QString& path, const ReportOptions& options,
                          const ReportSigner* signer, QString& number)>
        issueReport{};
    // The laboratory's rules of a valid measurement.
    ValidityRules validityRules{};
    // The PKCS#12 file the reports are signed with; empty: they are not signed.
    QString signingCertificate{};
    // The laboratory's tables of seasonal variation and the protocols' rule sets the user may
    // estimate the annual average with and check the campaign against.
    QList<SeasonalTable> seasonalTables{};
    QList<ProtocolRules> protocols{};
    // What is said of an instrument's calibration that falls due, by its number (empty when it
    // does not); asked only when the details do not say it already.
    std::function<QString(const QString& number)> calibrationDue{};
};

// The window of one campaign: its identity and settings, the chart, the statistics of the
// whole campaign and of the time shown, and the PDF report. Resizable, and separate from the
// main window.
class CampaignWindow : public QWidget {
    Q_OBJECT
public:
    CampaignWindow(Campaign campaign, const CampaignWindowOptions& options,
                   QWidget* parent = nullptr);

    ChartWidget* chart() const { return chart_; }
    OccupancyPanel* occupancy() const { return occupancy_; }
    double referenceLevel() const;
    // The protocol's first hours left out of the statistics and the report.
    int skipHours() const;

public slots:
    // Asks where to save the report and writes it: the whole campaign, and the time shown when
    // the chart is zoomed and the user asks for it; signed when the laboratory names a
    // certificate, its passphrase asked.
    void saveReport();
    // Asks where to write the periods and the statistics for a spreadsheet (.xlsx or .csv) and
    // writes them.
    void exportSpreadsheet();
    // Asks for the campaign's site, address, room, client, technician and notes, and keeps
    // them for the report, the export and, when it holds the campaign, the archive.
    void editDetails();

signals:
    // The user changed the reference level; the program keeps it as a setting.
    void referenceLevelChanged(double bqPerM3);

private:
    QWidget* buildHeader();
    QWidget* buildToolBar();
    QWidget* buildActions();
    QWidget* buildProtocol();
    QWidget* buildStatistics();
    QWidget* buildValidity();
    QWidget* buildAnnual();
    void showValidity();
    void showAnnual(const Validity& validity);
    // The table and the rule set the user chose; none when none is.
    std::optional<SeasonalTable> chosenTable() const;
    std::optional<ProtocolRules> chosenProtocol() const;
    void showStatistics();
    void showDetails();
    // The schedule typed in the occupied hours' tab, kept with the details when it is new.
    void keepTypedSchedule();
    QString proposedPath(const QString& name) const;
    // Where and for whom the campaign was measured, when it is known (an archived campaign).
    std::optional<ReportDetails> campaignDetails() const;

    CampaignStatistics statistics(const std::optional<TimeRange>& range) const;
    std::optional<OccupancyStatistics> occupancyStatistics() const;

    Campaign campaign_;
    CampaignDialogs* dialogs_;
    CalibrationUncertainty calibration_;
    ReportDetails details_;
    ChartWidget* chart_ = nullptr;
    QSpinBox* reference_ = nullptr;
    QSpinBox* skipHours_ = nullptr;
    QCheckBox* annex_ = nullptr;
    QLabel* protocolWarning_ = nullptr;
    QPushButton* whole_ = nullptr;
    QLabel* rangeTitle_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* detailsLine_ = nullptr;
    OccupancyPanel* occupancy_ = nullptr;
    QLabel* validityOutcome_ = nullptr;
    QLabel* validity_ = nullptr;
    QComboBox* seasonal_ = nullptr;
    QComboBox* protocol_ = nullptr;
    QLabel* annual_ = nullptr;
    QLabel* protocolChecks_ = nullptr;
    std::function<Outcome(const ReportDetails&)> keepDetails_;
    std::function<Outcome(const QString&, const ReportOptions&, const ReportSigner*, QString&)>
        issueReport_;
    QString shownSchedule_; // the schedule the tab was given or last kept
    ValidityRules validityRules_;
    QString signingCertificate_;
    QList<SeasonalTable> seasonalTables_;
    QList<ProtocolRules> protocols_;
    QList<QLabel*> rowLabels_;
    QList<QLabel*> wholeValues_;
    QList<QLabel*> rangeValues_;
};

// Opens a window on the campaign, owned by parent and deleted when closed; returns it shown.
CampaignWindow* openCampaignWindow(const Campaign& campaign, QWidget* parent,
                                   const CampaignWindowOptions& options = {});

// Asks for a result file (*.txt) and reads it. A file that cannot be read, is not a result file
// or is damaged gets the error dialog naming the line, and nothing is returned; so does a
// cancelled dialog, silently.
std::optional<Campaign> openResultFileInteractively(QWidget* parent,
                                                    CampaignDialogs* dialogs = nullptr);

} // namespace nivalis
