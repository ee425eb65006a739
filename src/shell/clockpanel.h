#pragma once

#include "operations/operations.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class QAbstractButton;

namespace nivalis {

class PanelHost;

// The clock panel: the instrument's clock beside the PC's, which runs live until the user
// enters it, and the clock step ("Modifier" or "Conserver") that leads to the parameters.
class ClockPanel : public QObject {
    Q_OBJECT
public:
    explicit ClockPanel(PanelHost& host);

    // The clock panel follows the PC's clock.
    bool liveClock() const { return LiveClock; }
    // The instrument's clock as last read.
    const QString& clockText() const { return ClockText; }

    // The wake-up and the read of the instrument's clock: the wake-up's result. The port error
    // is the caller's to report.
    OperationResult wakeAndReadClock();
    // Both clocks on the panel, the PC's running live.
    void enter();
    void TimerHorlogeTimer();
    void ButtonHorlogeClick(QAbstractButton* Sender);
    // Where a campaign starting at start (the PC's time) starts on the instrument's clock, when
    // the two differ: a line for the initialisation's message, empty otherwise.
    QString startOnWhichClock(const QString& start) const;

signals:
    // The clock is set or kept and the block read again: the parameters are next.
    void stepDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rememberInstrumentClock(const QString& clockText);
    // The help under the buttons and "Modifier"'s tip name the time it will send.
    void sayWhatModifierSets();

    PanelHost& host_;
    QTimer TimerHorloge;
    bool LiveClock = false;
    QString ClockText;
    // How far the instrument's clock is ahead of the PC's, as last read or set.
    std::optional<qint64> instrumentClockAhead_;
};

} // namespace nivalis
