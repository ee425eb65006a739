/*
 * Shows the instrument's clock beside the PC's and carries out the choice to set or keep it.
 * wakeAndReadClock fills ClockText, which enter then turns into an offset from the PC's clock;
 * from there a one-second timer advances both fields without asking the instrument again. The same
 * offset later tells startOnWhichClock how far apart the two clocks are. A button press runs the
 * clock step, and stepDone is emitted only when that step ends as done.
 */
#include "clockpanel.h"

#include "operations/operations.h"
#include "panelhost.h"
#include "ui_formmain.h"

#include <QDate>
#include <QDateTime>
#include <QFocusEvent>
#include <QLineEdit>

namespace nivalis {

namespace {

constexpr int liveClockMs = 1000;

// Serves both to write clocks and to parse the instrument's text, so the two must keep the same
// layout.
const QString clockFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

QString clockNow() {
    return QDateTime::currentDateTime().toString(clockFormat);
}

} // namespace

ClockPanel::ClockPanel(PanelHost& host) : host_(host) {
    TimerHorloge.setInterval(liveClockMs);
    connect(&TimerHorloge, &QTimer::timeout, this, &ClockPanel::TimerHorlogeTimer);
    for (QAbstractButton* button : {host_.ui.ButtonModifier, host_.ui.ButtonConserver})
        connect(button, &QPushButton::clicked, this,
                [this, button] { ButtonHorlogeClick(button); });
    // The field's focus events pass through eventFilter, which is how the panel learns that the
    // user has entered it.
    host_.ui.EditHorlogeInitTransfert->installEventFilter(this);
    // Centred under its field as in the design, with room for when the clock was read.
    host_.ui.LabelSourceActuel->setGeometry(4, 122, 224, 16);
    // What "Modifier" will send, as the user types it too.
    connect(host_.ui.EditHorlogeInitTransfert, &QLineEdit::textChanged, this,
            &ClockPanel::sayWhatModifierSets);
}

bool ClockPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_.ui.EditHorlogeInitTransfert && event->type() == QEvent::FocusIn) {
        // Only the user entering the field freezes the clock (EditHorlogeInitTransfertEnter).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Coming back to the window or closing a popup also returns focus to the field; neither
        // means the user wants to edit, so the clock keeps running.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            LiveClock = false;
    }
    // The event is passed on, so the field still takes its focus normally.
    return QObject::eventFilter(watched, event);
}

OperationResult ClockPanel::wakeAndReadClock() {
    return withWokenInstrument(host_.link, [this] {
        return LireHorloge(host_.link, QDate::currentDate().year(), ClockText);
    });
}

void ClockPanel::enter() {
    host_.ui.PanelInitialisation->show();
    // Must come before the label is chosen below, which depends on whether an offset could be
    // worked out.
    rememberInstrumentClock(ClockText);
    host_.ui.EditHorlogeInitActuel->setText(ClockText);
    // The instrument's clock goes on beside the PC's, from what it said when it was read.
    const QString readAt = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    host_.ui.LabelSourceActuel->setText(instrumentClockAhead_
                                            ? tr("lue à %1, puis suivie").arg(readAt)
                                            : tr("lue dans la sonde à %1").arg(readAt));
    host_.ui.EditHorlogeInitTransfert->setText(clockNow());
    // Called outright because textChanged is not emitted when the field already holds this same
    // text.
    sayWhatModifierSets();
    TimerHorloge.start();
    // An earlier visit may have frozen the clock, so each entry sets it running again.
    LiveClock = true;
}

void ClockPanel::TimerHorlogeTimer() {
    // Without an offset the field keeps the text as read. With one, the time is recomputed from
    // the PC's clock at each tick, so late ticks add no drift.
    if (instrumentClockAhead_)
        host_.ui.EditHorlogeInitActuel->setText(
            QDateTime::currentDateTime().addSecs(*instrumentClockAhead_).toString(clockFormat));
    // Once frozen, the field is left alone, or the tick would overwrite what the user is typing.
    if (LiveClock)
        host_.ui.EditHorlogeInitTransfert->setText(clockNow());
}

void ClockPanel::sayWhatModifierSets() {
    const QString text =
        tr("« Modifier » met l'horloge de la sonde à %1 ; « Conserver » la garde telle qu'elle "
           "est. Les paramètres de la nouvelle campagne suivent.")
            .arg(host_.ui.EditHorlogeInitTransfert->displayText());
    host_.ui.LabelAideHorloge->setText(text);
    host_.ui.ButtonModifier->setToolTip(
        tr("Met l'horloge de la sonde à %1").arg(host_.ui.EditHorlogeInitTransfert->displayText()));
}

void ClockPanel::ButtonHorlogeClick(QAbstractButton* Sender) {
    if (host_.busy())
        return;
    // Stays empty for "Conserver", which is how the clock step knows to leave the instrument's
    // clock as it is.
    std::optional<QString> newClock;
    // The masked text with its blank positions: the encoder reads the digits by position.
    if (Sender == host_.ui.ButtonModifier)
        newClock = host_.ui.EditHorlogeInitTransfert->displayText();
    host_.hidePanels();
    OperationResult outcome = OperationResult::failed(OperationResult::NoAnswer);
    try {
        outcome = clockStep(host_.link, newClock, host_.regional, host_.header);
    } catch (const PortError& failure) {
        host_.endOnUnansweredWakeUp();
        host_.reportPortError(portErrorMessage(failure));
        return;
    } catch (const EncodeError& failure) {
        // The entry could not be encoded: the panel, hidden before the step, comes back with the
        // text still in its field to be corrected.
        host_.message(PanelHost::refusedEntry(failure));
        host_.ui.PanelInitialisation->show();
        return;
    }
    switch (outcome.ending()) {
    case OperationResult::NoAnswer:
        host_.endOnUnansweredWakeUp();
        host_.message(tr("     La sonde ne répond pas      "));
        break;
    case OperationResult::Done:
        // The offset follows the clock just set; when the clock is kept, the one from the last
        // reading still holds.
        if (newClock)
            rememberInstrumentClock(*newClock);
        // A step can end as done and still have a read back to report, so this is told before the
        // parameters come up.
        if (outcome.readBack() != OperationResult::NotReadBack)
            host_.message(PanelHost::withMargins(unconfirmedWriteText(outcome, false)));
        emit stepDone();
        break;
    default: // not acknowledged: the clock was not set, or is not known to be
        host_.message(tr("     Erreur de communication      ") +
                      (outcome.readBack() == OperationResult::NotReadBack
                           ? QString()
                           : QStringLiteral("\r\n") +
                                 PanelHost::withMargins(unconfirmedWriteText(outcome, false))));
        host_.ui.PanelInitialisation->show();
        break;
    }
}

void ClockPanel::rememberInstrumentClock(const QString& clockText) {
    const QDateTime clock = QDateTime::fromString(clockText, clockFormat);
    // Positive when the instrument is ahead: 10:05:00 read at 10:00:00 on the PC gives 300. Text
    // that does not parse clears the offset, so no stale one is used.
    instrumentClockAhead_ =
        clock.isValid() ? std::optional(QDateTime::currentDateTime().secsTo(clock)) : std::nullopt;
}

QString ClockPanel::startOnWhichClock(const QString& start) const {
    // The start is the PC's time; the records will carry the instrument's. When the two clocks
    // differ, the user learns where the campaign starts on each.
    constexpr qint64 SameClockSecs = 60;
    const QDateTime pcStart = QDateTime::fromString(start, QStringLiteral("HH:mm dd/MM/yyyy"));
    // A gap of exactly 60 seconds still counts as the same clock, in either direction; 61 does
    // not.
    if (!instrumentClockAhead_ || std::abs(*instrumentClockAhead_) <= SameClockSecs ||
        !pcStart.isValid())
        return {};
    // With an offset of 3600, a start at 10:00 on the PC is announced as 11:00 on the instrument.
    return QStringLiteral("\r\n") +
           tr("     Début de la campagne : %1 à l'horloge du PC, %2 à celle de la sonde.      ")
               .arg(start, pcStart.addSecs(*instrumentClockAhead_)
                               .toString(QStringLiteral("HH:mm dd/MM/yyyy")));
}

} // namespace nivalis
