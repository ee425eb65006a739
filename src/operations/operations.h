#pragma once

// The user-level operations on the instrument, written once for the window and the command-line
// tool. None of them touches a widget: each takes the link, reports progress through callbacks,
// opens the port itself, closes it on every path and returns its outcome.
//
// How this room reports failure: an operation returns an OperationResult, what happened and,
// where the system gave one, the reason the user is told. A download returns its DownloadResult,
// which carries its counts and faults beside its outcome, and keeping it (keeping.h) its
// KeptDownload, the same with the copy, the archive and the result file. Results the
// instrument's protocol fixes are kept: ArretSonde's -1/0/1, and the search's -1/0/status byte
// (Link::ChercheSonde), which the tool reports as they are. Two failures are no outcome of the
// instrument and are thrown, before or outside any answer: a port error (PortError, after the
// port has been closed; the caller shows portErrorMessage) and a text that cannot be encoded
// (EncodeError, nothing sent).

#include "app/outcome.h"
#include "formats/clock.h"
#include "formats/header.h"
#include "formats/measurement.h"
#include "formats/parameters.h"
#include "formats/regional.h"
#include "link/link.h"

#include <QStringList>
#include <functional>

namespace nivalis {

class OperationResult {
public:
    enum Ending {
        Done,
        NoAnswer,        // the wake-up went unanswered (or told a low battery): nothing was sent
        NotAcknowledged, // the command went out and the instrument did not accept it
        NotRead,         // a read's reply did not come whole
        NotWritten,      // a file could not be written; the reason says why
    };

    static OperationResult done() { return OperationResult(Done); }
    static OperationResult failed(Ending ending, const QString& reason = {}) {
        return OperationResult(ending, reason);
    }

    // A write the instrument did not acknowledge (its reply lost, or another byte) is read back:
    // what that showed.
    enum ReadBack {
        NotReadBack, // acknowledged, or nothing was written
        Took,        // it holds what was written: only the acknowledgement went astray (Done)
        NotTaken,    // it holds something else (NotAcknowledged)
        Unreadable,  // it could not be read back: the write is not confirmed (NotAcknowledged)
    };

    Ending ending() const { return ending_; }
    ReadBack readBack() const { return readBack_; }
    OperationResult withReadBack(ReadBack readBack) const {
        OperationResult result = *this;
        result.readBack_ = readBack;
        return result;
    }
    bool ok() const { return ending_ == Done; }
    explicit operator bool() const { return ok(); }
    // Empty when done, and when the failure needs no words beyond its ending.
    const QString& reason() const { return reason_; }
    // For a caller that only tells done from failed, as for the program's other steps.
    operator Outcome() const { return ok() ? Outcome::done() : Outcome::failed(reason_); }

private:
    explicit OperationResult(Ending ending, const QString& reason = {})
        : ending_(ending), reason_(reason) {}

    Ending ending_;
    QString reason_;
    ReadBack readBack_ = NotReadBack;
};

// Reads of the instrument, on an open port with the instrument woken: Done or NotRead.
// A reply cut short still gives every field whose bytes arrived.
// block, when given, receives the block's bytes as they came.
OperationResult LireParametres(Link& link, const Regional& regional, InstrumentHeader& header,
                               QByteArray* block = nullptr);
// Replaces ClockText only when the reply came complete and holds a clock.
OperationResult LireHorloge(Link& link, int pcYear, QString& ClockText);

// What an operation adds to exchanges on a woken instrument (LireParametres, LireHorloge, the
// clock's setting): opens the port, wakes the instrument and runs read once it answered ready;
// NoAnswer when it did not wake, else what read gave. The port is closed on every path.
OperationResult withWokenInstrument(Link& link, const std::function<OperationResult()>& read);

// The stop, opening and closing the port itself: -1 no answer to the wake-up (nothing sent),
// 1 "A" not acknowledged, 0 stopped.
int ArretSonde(Link& link);

// What the instrument holds, asked before an initialisation erases it or a stop ends its
// campaign: its block (the campaign's number and start) and the count of the reply to "L",
// which is not acknowledged, so that no record is sent. Reads only.
struct HeldMeasurements {
    // The read of the block: nothing else is asked after NoAnswer.
    OperationResult read = OperationResult::failed(OperationResult::NoAnswer);
    InstrumentHeader header;
    bool woken() const { return read.ending() != OperationResult::NoAnswer; }
    std::optional<int> count; // nothing when "L" went unanswered
};
HeldMeasurements measurementsHeld(Link& link, const Regional& regional);

// The download of the stored measurements.
enum class DownloadOutcome {
    NoAnswer,      // the wake-up or "L" went unanswered: the earlier lines stay
    NoParameters,  // the parameter block did not arrive: the earlier lines and block stay
    NoMeasurement, // the instrument holds none
    Complete,      // every measurement announced arrived
    Incomplete,    // fewer than announced arrived, or the link was lost: those are kept
    Inconsistent,  // the replies went out of step: the lines are kept, in doubt from one on
};
// How the replies went out of step.
enum class StreamFault {
    None,
    StrayBytes,       // bytes beyond a reply, or late: a reply may hold the end of another
    ImpossibleRecord, // a record no instrument writes (digits that are not decimal, month 13)
    TimeGoesBack,     // a record older than the one before it
    BeyondCount,      // records past the count announced: the count and the stream disagree
};
struct DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::NoAnswer;
    int announced = 0; // the count of the reply to "L"
    int received = 0;  // the lines kept
    // The memory's slots that arrived: the lines, the erased slots and the records past the
    // count. The download is whole once the slots reach the count, erased ones included.
    int slotsReceived = 0;
    int erased = 0;              // erased slots within the count: no line
    int beyondCount = 0;         // records past the count, kept as lines all the same
    bool stoppedAtLimit = false; // MaxDownloadLines reached: what followed stayed in the instrument
    QString linkLost;            // the system's reason, when the link was lost in the middle
    bool cancelled = false;      // the user ended it before its end
    StreamFault fault = StreamFault::None;
    int doubtfulLine = 0; // the first line (from 1) the fault may have spoiled
    // What the instrument sent, kept as it came so that no conversion can lose anything: the
    // parameter block read by this download, and the 8 bytes of the record of each line, in
    // the order of the lines.
    QByteArray parameterBlock;
    QByteArray records;
    // The values of that block (the count announced with them) and of each line, in the order
    // of the lines: what the campaign's figures and the archive are computed from.
    ParameterBlock parameters;
    QList<Measurement> measurements;
};
struct DownloadCallbacks {
    // The block arrived: the earlier lines are dropped, and the new ones belong to it.
    std::function<void()> linesCleared;
    // The block decoded, and its bytes as they came.
    std::function<void(const InstrumentHeader&, const QByteArray& block)> headerRead;
    std::function<void(const QString& count)> countRead; // MeasurementCount of the "L" reply
    // The new lines, and the 8 bytes of the record of each, in the same order.
    std::function<void(const QStringList& newLines, QByteArrayView records)> linesAdded;
    // Once per acknowledgement: lines so far and the count announced; dataUnsaved is now set.
    std::function<void(int lines, const QString& count)> progress;
    // Asked between replies: true ends the download there, as an interrupted one, with the
    // lines received so far.
    std::function<bool()> cancelled;
};
struct DownloadState {
    // The block of the lines: replaced, with the lines, once the new block has arrived.
    InstrumentHeader& header;
    QStringList& lines; // every line converted, kept on every path
    bool& dataUnsaved;
};
DownloadResult downloadMeasurements(Link& link, const Regional& regional, DownloadState state,
                                    const DownloadCallbacks& callbacks = {});

// The instrument's records read back as a download reads them, kept nowhere: two instruments
// left with the same number and start (a copied block) differ only there, so only they tell
// whether the archive holds this instrument's measurements or another's.
struct RecordsHeld {
    bool read = false;  // the block and the count arrived
    bool whole = false; // every slot announced arrived, in step
    QByteArray records; // 8 bytes a line, in order
    QStringList lines;  // in the regional settings given
};
RecordsHeld readRecordsBack(Link& link, const Regional& regional);
// A port error as the user is told it, in the program's language: what happened, then the
// system's own text.
QString portErrorMessage(const PortError& error);

// What the user must be told of a download that did not go as it should, one sentence each, in
// the program's language, and the erased slots that gave no line; nothing for a complete one
// without them.
QStringList downloadWarnings(const DownloadResult& result);

// The clock step before an initialisation. newClock empty = "Conserver", else the masked text of
// the clock to set ("Modifier"), encoded before anything is sent (EncodeError when it cannot be).
// NoAnswer, NotAcknowledged (the clock was not set) or Done, when the header holds the block
// just read.
OperationResult clockStep(Link& link, const std::optional<QString>& newClock,
                          const Regional& regional, InstrumentHeader& header);
// A clock text whose date the instrument cannot give back throws EncodeError before anything is
// sent (checkClockInReach). A clock or block the instrument did not acknowledge is read back
// ("h", "e") to tell whether it took (OperationResult::readBack).
//
// Sets the instrument's clock alone (command-line tool): NoAnswer, NotAcknowledged or Done.
OperationResult setClock(Link& link, const QString& clockText);

// The initialisation: the payload is built first (EncodeError names the field, nothing is sent
// and the port is not even opened), then "A", the write of the block, its acknowledgement:
// NoAnswer, NotAcknowledged (the write error) or Done (written).
OperationResult initialiseInstrument(Link& link, const TransferFields& fields,
                                     const Regional& regional);

// What the user is told of a write the instrument did not acknowledge, once read back; empty
// when it was acknowledged. block: the parameter block, else the clock.
QString unconfirmedWriteText(const OperationResult& result, bool block);

// The result file, written whole or not at all: NotWritten with the system's reason when it
// could not be. A file it was to replace is left untouched on failure.
OperationResult saveResultFile(const QString& path, const InstrumentHeader& header,
                               const QStringList& lines);
// "NivP" + yymmddhhnn + ".txt" for the given local time.
QString proposedResultFileName(const QDateTime& now);

} // namespace nivalis
