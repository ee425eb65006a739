#pragma once

#include <QObject>
#include <QStringList>

namespace nivalis {

class PanelHost;
struct HeldMeasurements;

// What ends the instrument's campaign: the stop ("Arrêt"), and the initialisation, which erases
// its memory. Neither goes ahead before the user knows what it ends and which measurements are
// not in the archive yet.
class CampaignEnding : public QObject {
    Q_OBJECT
public:
    explicit CampaignEnding(PanelHost& host);

    // The menu entry "Arrêt": the question, the stop and its message, then the home panel.
    void stop();

    enum class BeforeErasing { Erase, Keep, DownloadFirst };
    BeforeErasing askBeforeErasing(const HeldMeasurements& held);

private:
    bool confirmStop(const HeldMeasurements& held);
    QStringList unarchivedLines(const HeldMeasurements& held);
    // Until every download given to the archive is in it (or waiting for it).
    void waitForArchiving();

    PanelHost& host_;
};

} // namespace nivalis
