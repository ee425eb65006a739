#pragma once

#include "operations/operations.h"

#include <QObject>

namespace nivalis {

class CampaignEnding;
class ClockPanel;
class MaintenanceAccess;
class PanelHost;

// The parameters panel: the block read after the clock step beside the values to transfer
// (the protected ones open in maintenance mode only), and the initialisation ("Initialiser").
class ParametersPanel : public QObject {
    Q_OBJECT
public:
    ParametersPanel(PanelHost& host, const MaintenanceAccess& maintenance, const ClockPanel& clock,
                    CampaignEnding& campaignEnding);

    // Both columns filled from the block last read, the start set to the PC's time.
    void fill();
    void ButtonInitClick();

signals:
    // The user chose to download the measurements the initialisation would erase.
    void downloadFirst();

private:
    TransferFields transferFields() const;

    PanelHost& host_;
    const MaintenanceAccess& maintenance_;
    const ClockPanel& clock_;
    CampaignEnding& campaignEnding_;
};

} // namespace nivalis
