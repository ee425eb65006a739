#pragma once

#include "app/installation.h"
#include "archive/archive.h"
#include "windows/campaignwindow.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace nivalis {

class ArchiveFilters;
class ArchiveOutputs;
class CampaignDetailsForm;
class Dialogs;
class InstrumentRegisterPanel;
class QualityChartPanel;

// The archived campaigns, with no instrument needed: filtered by instrument, site, client,
// technician and dates; one opened in the campaign view, its result file written again, its
// details edited, or the campaign deleted once the user confirms.

class ArchiveWindow : public QWidget {
    Q_OBJECT
public:
    // campaignOptions: how its campaigns open (reference level, laboratory of the reports);
    // regional: the settings in which the archive's values become texts for this user.
    ArchiveWindow(const ArchiveSettings& settings, const Regional& regional, Dialogs& dialogs,
                  const CampaignWindowOptions& campaignOptions, QWidget* parent = nullptr);
    ~ArchiveWindow() override;

    // The list's columns: the campaign's number first, as the tool takes it (report --archive
    // 12), the room beside the site, which tells two rows of one site apart, and last a
    // calibration past due or due soon.
    enum Column {
        NumberColumn,
        InstrumentColumn,
        SiteColumn,
        RoomColumn,
        StartColumn,
        EndColumn,
        PeriodsColumn,
        MeanColumn,
        CompleteColumn,
        MaintenanceColumn,
        CalibrationColumn,
        Columns
    };

    // Reads the campaigns the filters let through; false (and the reason shown) when the
    // archive cannot be reached.
    bool refresh();
    QTableWidget* table() const { return table_; }
    void selectRow(int row);
    // What a deletion is checked against.
    void setMaintenancePassword(const PasswordHash& password) { password_ = password; }
    // How long a calibration entered holds unless the user says otherwise: the laboratory's.
    void setCalibrationInterval(int months);

    void openSelected();
    void exportSelected();
    void saveDetails();
    void deleteSelected();
    // The report and the workbook of each selected campaign into one folder the user chooses.
    void writeSelectedFiles();
    // The survey of a building, its PDF report and its workbook where the user chooses: the
    // campaigns selected, or with one alone, every campaign of its site.
    void writeSiteSurvey();
    // The same campaigns' survey on screen.
    void showSiteSurvey();
    // The two selected campaigns, the earlier before and the later after, in a window of their
    // own.
    void compareSelected();
    void checkSelected();
    // The calibration the register's form gives, kept behind the maintenance password.
    void enterCalibration();

private:
    QList<int> selectedRows() const;
    // The campaigns of the rows chosen, in the list's order.
    QList<ArchivedCampaign> selectedCampaigns() const;
    QWidget* buildButtons();
    void showSelected();
    std::optional<ArchivedCampaign> selected() const;
    // The selected campaign and its download; nothing (the reason shown) when either is missing.
    std::optional<ArchivedDownload> selectedDownload(std::optional<ArchivedCampaign>& campaign);
    bool reachable();

    ArchiveSettings settings_;
    Regional regional_;
    Dialogs& dialogs_;
    PasswordHash password_;
    CampaignWindowOptions campaignOptions_;
    std::unique_ptr<Archive> archive_;
    QList<ArchivedCampaign> campaigns_;
    ArchiveFilters* filters_ = nullptr;
    QTableWidget* table_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QualityChartPanel* charts_ = nullptr;
    InstrumentRegisterPanel* register_ = nullptr;
    CampaignDetailsForm* details_ = nullptr;
    QList<QPushButton*> selectionButtons_;
    QPushButton* beforeAfter_ = nullptr;  // two campaigns selected, no more, no fewer
    QPushButton* qualityCheck_ = nullptr; // the same
    QLabel* status_ = nullptr;
    std::unique_ptr<ArchiveOutputs> outputs_;
};

} // namespace nivalis
