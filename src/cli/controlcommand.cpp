/*
 * Reads or sets the instrument's clock, stops the instrument, or starts a new campaign on it. In
 * each command readOptions() checks and stores the options, and handle() then works over link_
 * from those stored fields, so it has to run second. Stopping and initialising first compare what
 * the instrument holds with the archive and refuse to go on if measurements would be lost or cut
 * short, unless an option waives it. Writes share one pattern: no answer, done, or not
 * acknowledged, the last with what reading back told.
 */
#include "cli/controlcommand.h"

#include "archive/archiving.h"

#include <QDateTime>

namespace nivalis {

namespace {

// Compared as text, so "05" is refused where "5" passes. The list serves both for --period and for
// the period read from the instrument.
const QStringList Periods{"5", "15", "30", "60"};

// "now" is read when the clock is set, not when the option is.
QString clockTextOf(const QString& value) {
    return value == "now"
               ? QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
               : value;
}

// A time to set is refused before the instrument is woken.
void checkClockText(const std::optional<QString>& value) {
    if (value && *value != "now")
        checkClockInReach(*value, QDateTime::currentDateTime());
}

// What went wrong, and, for a write the instrument did not acknowledge, what reading it back
// told.
QString failure(const QString& message, const OperationResult& result, bool block) {
    // The read-back text goes on a line of its own under the message; when there is none, the
    // message stands alone.
    const QString readBack = unconfirmedWriteText(result, block);
    return readBack.isEmpty() ? message : message + u'\n' + readBack;
}

// The instrument's records, asked of it only when the archive has something to compare them with.
RecordsReader readBackFrom(Link& link, const Regional& regional) {
    // The link is captured by reference, so the reader must not outlive it; regional is copied.
    // Nothing is read until the reader is called.
    return [&link, regional] { return readRecordsBack(link, regional); };
}

// Prints one line for each missing item, then the advice in what, and gives the caller its exit
// status.
int refuseUnarchived(QTextStream& err, const QStringList& unarchived, const QString& what) {
    for (const QString& line : unarchived + QStringList{what})
        err << line << '\n';
    return MeasurementsNotArchived;
}

} // namespace

int ClockCommand::readOptions() {
    setTo_ = given("set");
    checkClockText(setTo_);
    return Done;
}

int ClockCommand::handle() {
    if (setTo_) {
        // Taken once, so that the time reported is the very text sent, even for "now".
        const QString text = clockTextOf(*setTo_);
        const OperationResult set = setClock(link_, text);
        switch (set.ending()) {
        case OperationResult::NoAnswer:
            return noAnswer();
        case OperationResult::Done:
            if (json())
                print({{"clock", jsonDateTimeText(text)}, {"set", true}});
            else
                env_.out << tr("Horloge réglée : %1").arg(text) << '\n';
            // A doubt left by the read-back does not change the status. It goes to err, which
            // keeps out to the single answer, JSON included.
            if (const QString readBack = unconfirmedWriteText(set, false); !readBack.isEmpty())
                env_.err << readBack << '\n';
            return Done;
        default: // not acknowledged
            return fail(failure(tr("Erreur de communication"), set, false));
        }
    }
    QString clockText;
    // Only a missing answer is told by the ending here. A failed reading after the instrument woke
    // shows as a clockText still empty, which the next test catches.
    if (withWokenInstrument(link_, [&] {
            return LireHorloge(link_, QDate::currentDate().year(), clockText);
        }).ending() == OperationResult::NoAnswer)
        return noAnswer();
    if (clockText.isEmpty())
        return fail(tr("Erreur de communication"));
    if (json())
        print({{"clock", jsonDateTimeText(clockText)}, {"set", false}});
    else
        env_.out << clockText << '\n';
    return Done;
}

int StopCommand::readOptions() {
    allowUnarchived_ = parser_.isSet("allow-unarchived");
    return Done;
}

int StopCommand::handle() {
    // With --allow-unarchived neither the instrument's measurements nor the archive are looked at:
    // the stop itself is the first exchange.
    if (!allowUnarchived_) {
        const HeldMeasurements held = measurementsHeld(link_, env_.regional);
        if (!held.woken())
            return noAnswer();
        // Has to precede ArretSonde(), since the stop ends the campaign. An empty list means
        // nothing is missing and the stop goes on.
        if (const QStringList unarchived = unarchivedMeasurements(
                env_.archive, held, readBackFrom(link_, env_.regional), env_.regional);
            !unarchived.isEmpty())
            return refuseUnarchived(
                env_.err, unarchived,
                tr("L'arrêt terminerait leur campagne : téléchargez-les d'abord "
                   "(nivalis download), ou indiquez --allow-unarchived pour "
                   "arrêter tout de même."));
    }
    switch (ArretSonde(link_)) {
    case -1:
        return noAnswer();
    case 0:
        env_.out << tr("L'instrument a été arrêté") << '\n';
        return Done;
    default:
        return fail(tr("Erreur de communication"));
    }
}

int InitCommand::readOptions() {
    // Giving one of these asks for the maintenance password. The period, the comment and the clock
    // do not. The password comes last in this method, so a badly written value is refused before
    // it is asked.
    const QStringList protectedOptions{
        "number", "type", "coefficient", "background", "background-time", "maintenance-date"};
    bool needsPassword = false;
    for (const QString& option : protectedOptions)
        needsPassword = needsPassword || parser_.isSet(option);
    if (parser_.isSet("keep-clock") && parser_.isSet("set-clock"))
        return usage(tr("--keep-clock et --set-clock s'excluent."));
    if (parser_.isSet("period") && !Periods.contains(parser_.value("period")))
        return usage(tr("La période doit valoir 5, 15, 30 ou 60."));
    auto take = [this](const char* name) { return given(name); };
    Overlay& overlay = overlay_;
    // Filled by position, in the order Overlay declares its members, which is not that of
    // TransferFields. The first seven share one type, so two swapped entries would still compile.
    // The type stays empty until it is parsed below.
    overlay = {take("number"),     take("maintenance-date"), take("period"),  take("coefficient"),
               take("background"), take("background-time"),  take("comment"), std::nullopt};
    if (parser_.isSet("type")) {
        bool ok = false;
        overlay.type = parser_.value("type").toInt(&ok);
        if (!ok || (*overlay.type != 0 && *overlay.type != 1))
            return usage(tr("Le type doit valoir 0 (Corvane MC) ou 1 (Nivalis P)."));
    }
    setClock_ = take("set-clock");
    discard_ = parser_.isSet("discard-measurements");
    // A throwaway block: the encoders run on it only for their checks, and it is dropped on
    // return. The block really written is built later from the complete fields.
    Block scratch = HeaderTemplate;
    if (overlay.comment) {
        checkNewComment(*overlay.comment);
        EncodeComment(scratch, *overlay.comment);
    }
    if (overlay.number)
        EncodeInstrumentNumber(scratch, *overlay.number);
    if (overlay.maintenanceDate)
        EncodeMaintenanceDate(scratch, *overlay.maintenanceDate);
    if (overlay.coefficient)
        EncodeCoefficient(scratch, *overlay.coefficient);
    if (overlay.background)
        EncodeBackground(scratch, *overlay.background, env_.regional);
    if (overlay.backgroundTime) {
        EncodeBackgroundTime(scratch, *overlay.backgroundTime);
        checkNewBackgroundTime(*overlay.backgroundTime);
    }
    checkClockText(setClock_);
    return needsPassword ? checkMaintenancePassword() : int(Done);
}

// An option not given leaves the field as it was. One given replaces it even with an empty text,
// since value_or() looks at presence, not content. The start time has no entry here and is left
// alone.
void InitCommand::apply(const Overlay& overlay, TransferFields& fields) {
    fields.number = overlay.number.value_or(fields.number);
    fields.typeIndex = overlay.type.value_or(fields.typeIndex);
    fields.maintenanceDate = overlay.maintenanceDate.value_or(fields.maintenanceDate);
    fields.period = overlay.period.value_or(fields.period);
    fields.coefficient = overlay.coefficient.value_or(fields.coefficient);
    fields.background = overlay.background.value_or(fields.background);
    fields.backgroundTime = overlay.backgroundTime.value_or(fields.backgroundTime);
    fields.comment = overlay.comment.value_or(fields.comment);
}

namespace {

// The option that gives a field of the block, empty for those the tool always sets.
QString optionOf(EncodeError::Field field) {
    // There is no default case, so a compiler that checks enumerations can point out a field added
    // later and not handled here.
    switch (field) {
    case EncodeError::Field::Number:
        return QStringLiteral("--number");
    case EncodeError::Field::Type:
        return QStringLiteral("--type");
    case EncodeError::Field::MaintenanceDate:
        return QStringLiteral("--maintenance-date");
    case EncodeError::Field::Period:
        return QStringLiteral("--period");
    case EncodeError::Field::Coefficient:
        return QStringLiteral("--coefficient");
    case EncodeError::Field::Background:
        return QStringLiteral("--background");
    case EncodeError::Field::BackgroundTime:
        return QStringLiteral("--background-time");
    case EncodeError::Field::Comment:
    case EncodeError::Field::StartDateTime:
    case EncodeError::Field::Clock:
        break;
    }
    return {};
}

} // namespace

// A field kept from the instrument that cannot be written back: the user has to give it.
int InitCommand::refuseKept(const EncodeError& error) {
    // The refusal is printed first, the hint under it. mid(2) drops the dashes,
    // "--background-time" becoming "background-time", the name the parser knows. When the user
    // gave the option, the value is not the instrument's and the hint is left out.
    const int status = refuse(error);
    const QString option = optionOf(error.field());
    if (!option.isEmpty() && !parser_.isSet(option.mid(2)))
        env_.err
            << tr("Cette valeur est celle de l'instrument : indiquez-en une avec %1.").arg(option)
            << '\n';
    return status;
}

// The new campaign starts now, with the block just read as the base, as in the window.
TransferFields InitCommand::newCampaign(const InstrumentHeader& header) const {
    // Also filled by position. A period outside the accepted list, such as "10", is left empty
    // rather than carried over; --period can still fill it, because the options are applied last.
    TransferFields fields{header.Number,
                          header.TypeIndex,
                          QDateTime::currentDateTime().toString(QStringLiteral("HH:mm dd/MM/yyyy")),
                          header.MaintenanceDate,
                          Periods.contains(header.Period) ? header.Period : QString(),
                          header.Coefficient,
                          header.Background,
                          header.BackgroundTime,
                          header.Comment};
    apply(overlay_, fields);
    return fields;
}

// The block is read first, which changes nothing; the clock is set and the block written only
// once every field, those kept from the instrument too, is known to encode.
int InitCommand::handle() {
    // Measurements never downloaded are not erased unless the user says so.
    HeldMeasurements held;
    // Both branches fill held.header, the base of the new campaign. When discarding, the
    // parameters alone are read, as no comparison with the archive follows.
    if (discard_)
        held.read = withWokenInstrument(
            link_, [&] { return LireParametres(link_, env_.regional, held.header); });
    else
        held = measurementsHeld(link_, env_.regional);
    if (!held.woken())
        return noAnswer();
    const TransferFields fields = newCampaign(held.header);
    try {
        // The payload is not kept: the call is there for the EncodeError it may throw while the
        // instrument is still unchanged.
        buildInitPayload(fields, env_.regional);
    } catch (const EncodeError& error) {
        return refuseKept(error);
    }
    if (!discard_) {
        if (const QStringList unarchived = unarchivedMeasurements(
                env_.archive, held, readBackFrom(link_, env_.regional), env_.regional);
            !unarchived.isEmpty())
            return refuseUnarchived(
                env_.err, unarchived,
                tr("L'initialisation les effacerait : téléchargez-les d'abord (nivalis "
                   "download), ou indiquez --discard-measurements pour les effacer."));
    }
    // A clock that cannot be set ends the command here, before the block is written. A mere
    // read-back note does not stop it.
    if (setClock_) {
        const OperationResult set = setClock(link_, clockTextOf(*setClock_));
        switch (set.ending()) {
        case OperationResult::NoAnswer:
            return noAnswer();
        case OperationResult::Done:
            if (const QString readBack = unconfirmedWriteText(set, false); !readBack.isEmpty())
                env_.err << readBack << '\n';
            break;
        default: // not acknowledged
            return fail(failure(tr("Erreur de communication"), set, false));
        }
    }
    // Writes the same fields that passed the trial encoding above. The true given to
    // unconfirmedWriteText() below stands for a block, where the clock passes false.
    const OperationResult written = initialiseInstrument(link_, fields, env_.regional);
    switch (written.ending()) {
    case OperationResult::NoAnswer:
        return noAnswer();
    case OperationResult::Done:
        env_.out << tr("Initialisation terminée") << '\n';
        if (const QString readBack = unconfirmedWriteText(written, true); !readBack.isEmpty())
            env_.err << readBack << '\n';
        return Done;
    default: // the block was not acknowledged
        return fail(failure(tr("Erreur d'écriture"), written, true));
    }
}

} // namespace nivalis
