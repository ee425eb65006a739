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

    // What the archive lacks of the measurements held, as the window says it; it may read the
    // instrument's records back, so the caller shows its waiting display meanwhile.
    QStringList unarchivedLines(const HeldMeasurements& held);
    enum class BeforeErasing { Erase, Keep, DownloadFirst };
    BeforeErasing askBeforeErasing(const QStringList& unarchived);

private:
    bool confirmStop(const HeldMeasurements& held);
    // Until every download given to the archive is in it (or waiting for it).
    void waitForArchiving();

    PanelHost& host_;
};

} // namespace nivalis
