#pragma once

#include "operations/operations.h"

#include <QObject>
#include <QStringList>
#include <optional>

namespace nivalis {

class CampaignEnding;
class ClockPanel;
class MaintenanceAccess;
class PanelHost;
class ReadPanel;

// The parameters panel: the block read after the clock step beside the values to transfer
// (the protected ones open in maintenance mode only), and the initialisation ("Initialiser").
class ParametersPanel : public QObject {
    Q_OBJECT
public:
    ParametersPanel(PanelHost& host, const MaintenanceAccess& maintenance, const ClockPanel& clock,
                    CampaignEnding& campaignEnding, ReadPanel& read);

    // Both columns filled from the block last read, the start set to the PC's time.
    void fill();
    void ButtonInitClick();

private:
    TransferFields transferFields() const;
    // What the archive lacks of the measurements the instrument holds; nothing when it did not
    // answer.
    std::optional<QStringList> unarchivedHeld();
    static QString waitingText();

    PanelHost& host_;
    const MaintenanceAccess& maintenance_;
    const ClockPanel& clock_;
    CampaignEnding& campaignEnding_;
    // Where the measurements the initialisation would erase are downloaded first.
    ReadPanel& read_;
};

} // namespace nivalis
