#include "clockpanel.h"

#include "operations/operations.h"
#include "panelhost.h"
#include "ui_formmain.h"

#include <QDate>
#include <QDateTime>
#include <QFocusEvent>

namespace nivalis {

namespace {

constexpr int liveClockMs = 1000;

QString clockNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

ClockPanel::ClockPanel(PanelHost& host) : host_(host) {
    TimerHorloge.setInterval(liveClockMs);
    connect(&TimerHorloge, &QTimer::timeout, this, &ClockPanel::TimerHorlogeTimer);
    for (QAbstractButton* button : {host_.ui.ButtonModifier, host_.ui.ButtonConserver})
        connect(button, &QPushButton::clicked, this,
                [this, button] { ButtonHorlogeClick(button); });
    host_.ui.EditHorlogeInitTransfert->installEventFilter(this);
}

bool ClockPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_.ui.EditHorlogeInitTransfert && event->type() == QEvent::FocusIn) {
        // Only the user entering the field freezes the clock (EditHorlogeInitTransfertEnter).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            LiveClock = false;
    }
    return QObject::eventFilter(watched, event);
}

OperationResult ClockPanel::wakeAndReadClock() {
    return withWokenInstrument(host_.link, [this] {
        return LireHorloge(host_.link, QDate::currentDate().year(), ClockText);
    });
}

void ClockPanel::enter() {
    host_.ui.PanelInitialisation->show();
    rememberInstrumentClock(ClockText);
    host_.ui.EditHorlogeInitActuel->setText(ClockText);
    host_.ui.EditHorlogeInitTransfert->setText(clockNow());
    TimerHorloge.start();
    LiveClock = true;
}

void ClockPanel::TimerHorlogeTimer() {
    if (LiveClock)
        host_.ui.EditHorlogeInitTransfert->setText(clockNow());
}

void ClockPanel::ButtonHorlogeClick(QAbstractButton* Sender) {
    if (host_.busy())
        return;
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
        if (newClock)
            rememberInstrumentClock(*newClock);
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
    const QDateTime clock = QDateTime::fromString(clockText, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    instrumentClockAhead_ =
        clock.isValid() ? std::optional(QDateTime::currentDateTime().secsTo(clock)) : std::nullopt;
}

QString ClockPanel::startOnWhichClock(const QString& start) const {
    // The start is the PC's time; the records will carry the instrument's. When the two clocks
    // differ, the user learns where the campaign starts on each.
    constexpr qint64 SameClockSecs = 60;
    const QDateTime pcStart = QDateTime::fromString(start, QStringLiteral("HH:mm dd/MM/yyyy"));
    if (!instrumentClockAhead_ || std::abs(*instrumentClockAhead_) <= SameClockSecs ||
        !pcStart.isValid())
        return {};
    return QStringLiteral("\r\n") +
           tr("     Début de la campagne : %1 à l'horloge du PC, %2 à celle de la sonde.      ")
               .arg(start, pcStart.addSecs(*instrumentClockAhead_)
                               .toString(QStringLiteral("HH:mm dd/MM/yyyy")));
}

} // namespace nivalis
