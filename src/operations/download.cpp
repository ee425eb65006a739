#include "operations.h"

#include "formats/download.h"
#include "formats/record.h"

#include <QDate>
#include <algorithm>

namespace nivalis {

namespace {

const QByteArray Acknowledge(1, protocol::Acknowledge);

// Converts records in stored order, keeping PreviousCounter across replies.
class Converter {
public:
    Converter(const ParameterBlock& block, const Regional& regional)
        : convert_(block, QDateTime::currentDateTime(), regional) {}

    ConvertedRecord operator()(const MeasurementRecord& record) {
        return convert_.convert(record, PreviousCounter);
    }

private:
    RecordConverter convert_;
    int PreviousCounter = 0;
};

// One download from the reply to "L" on: the replies' records turned into lines, and the
// watch over the stream, which has no framing of its own.
class Download {
public:
    Download(Link& link, const Regional& regional, DownloadState& state,
             const DownloadCallbacks& callbacks, DownloadResult& result)
        : link_(link), state_(state), callbacks_(callbacks), result_(result),
          convert_(result.parameters, regional) {}

    void firstReply(const QByteArray& reply) {
        if (strayed())
            return;
        // The first reply may carry slots beyond the count announced: those are not stored
        // ones.
        QList<MeasurementRecord> stored = stream_.firstReply(reply);
        stored.resize(std::clamp(result_.announced, 0, int(stored.size())));
        takeAll(stored, false);
    }

    // Each acknowledgement asks for the next block; the first one left unanswered ends the
    // download, which is its normal end. A reply's records are converted while the next reply
    // travels: its acknowledgement goes first, unless one of them stops the download.
    void continuations() {
        QList<MeasurementRecord> received;
        bool answered = true;
        while (answered && !outOfStep() && !full()) {
            // Set before the acknowledgement is sent: a port lost in its exchange must not
            // leave the lines received so far looking saved.
            state_.dataUnsaved = true;
            if (std::any_of(received.cbegin(), received.cend(), [](const auto& record) {
                    return !isErased(record) && !isPlausibleRecord(record);
                }))
                break;
            if (callbacks_.cancelled && callbacks_.cancelled()) {
                result_.cancelled = true;
                break;
            }
            try {
                link_.startExchange(Acknowledge, DownloadReplyLength,
                                    link_.timings().commandTimeoutMs);
            } catch (const PortError& failure) {
                result_.linkLost = failure.text();
                break;
            }
            takeAll(received);
            received.clear();
            try {
                const Reply reply = link_.finishExchange();
                answered = reply.answered;
                if (answered && !strayed())
                    received = stream_.continuation(reply.bytes);
            } catch (const PortError& failure) {
                result_.linkLost = failure.text();
                return;
            }
        }
        takeAll(received);
    }

private:
    bool full() const { return state_.lines.size() >= MaxDownloadLines; }

    // Stray bytes put every reply after them in doubt: the download stops before this one.
    bool strayed() {
        if (link_.strayBytes() == 0)
            return false;
        spoiled(StreamFault::StrayBytes, int(state_.lines.size()) + 1);
        return true;
    }

    // The download stops once a reply cannot be trusted; a clock set back in the middle of a
    // campaign gives valid records that go back in time, so that alone lets it go on.
    bool outOfStep() const {
        return result_.fault == StreamFault::StrayBytes ||
               result_.fault == StreamFault::ImpossibleRecord;
    }

    // One slot of the memory: an erased one gives no line; a record past the count is kept, and
    // said; none is kept past what a result file can hold.
    void take(const MeasurementRecord& record, QStringList& batch) {
        const int line = int(state_.lines.size() + batch.size()) + 1;
        ++result_.slotsReceived;
        const bool beyond = result_.slotsReceived > result_.announced;
        if (isErased(record)) {
            if (!beyond)
                ++result_.erased;
            return;
        }
        if (line > MaxDownloadLines) {
            result_.stoppedAtLimit = true;
            return;
        }
        if (beyond) {
            ++result_.beyondCount;
            spoiled(StreamFault::BeyondCount, line);
        }
        if (!isPlausibleRecord(record))
            spoiled(StreamFault::ImpossibleRecord, line);
        else if (previous_ && !comesAfter(*previous_, record))
            spoiled(StreamFault::TimeGoesBack, line);
        previous_ = record;
        ConvertedRecord converted = convert_(record);
        batch << std::move(converted.line);
        result_.measurements.append(converted.measurement);
        result_.records.append(reinterpret_cast<const char*>(record.data()),
                               qsizetype(record.size()));
    }

    // The records of one reply, as lines, and the progress told.
    void takeAll(const QList<MeasurementRecord>& records, bool progress = true) {
        QStringList batch;
        for (const MeasurementRecord& record : records)
            take(record, batch);
        append(batch);
        if (progress && callbacks_.progress)
            callbacks_.progress(int(state_.lines.size()), state_.header.MeasurementCount);
    }

    void spoiled(StreamFault fault, int line) {
        // The gravest fault is the one to report: stray bytes or an impossible record, then a
        // step back in time, then records past the count. The line is the first fault's, but
        // records past the count are told with their own line.
        auto weight = [](StreamFault f) {
            return f == StreamFault::None           ? 0
                   : f == StreamFault::BeyondCount  ? 1
                   : f == StreamFault::TimeGoesBack ? 2
                                                    : 3;
        };
        if (weight(fault) <= weight(result_.fault))
            return;
        if (result_.doubtfulLine == 0 || result_.fault == StreamFault::BeyondCount)
            result_.doubtfulLine = line;
        result_.fault = fault;
    }

    void append(const QStringList& batch) {
        if (batch.isEmpty())
            return;
        state_.lines += batch;
        if (callbacks_.linesAdded)
            callbacks_.linesAdded(batch,
                                  QByteArrayView(result_.records)
                                      .last(batch.size() * qsizetype(sizeof(MeasurementRecord))));
    }

    Link& link_;
    DownloadState& state_;
    const DownloadCallbacks& callbacks_;
    DownloadResult& result_;
    Converter convert_;
    RecordStream stream_;
    std::optional<MeasurementRecord> previous_;
};

DownloadOutcome judged(const DownloadResult& result) {
    if (result.fault != StreamFault::None)
        return DownloadOutcome::Inconsistent;
    if (!result.linkLost.isEmpty() || result.cancelled || result.slotsReceived < result.announced)
        return DownloadOutcome::Incomplete;
    return DownloadOutcome::Complete;
}

} // namespace

DownloadResult downloadMeasurements(Link& link, const Regional& regional, DownloadState state,
                                    const DownloadCallbacks& callbacks) {
    const Timings& timings = link.timings();
    DownloadResult result;
    Operation operation(link);
    operation.open();
    if (link.ConnectSonde() != 0)
        return result;

    // Without its block the lines could not be converted nor told apart from another
    // campaign's: the earlier lines and their block stay as they are.
    InstrumentHeader header = state.header;
    if (!LireParametres(link, regional, header, &result.parameterBlock)) {
        result.outcome = DownloadOutcome::NoParameters;
        return result;
    }
    state.lines.clear();
    state.header = header;
    result.parameters = decodeParameterBlock(result.parameterBlock);
    if (callbacks.linesCleared)
        callbacks.linesCleared();
    if (callbacks.headerRead)
        callbacks.headerRead(state.header, result.parameterBlock);

    link.Pause(timings.betweenExchangesMs);
    link.ConnectSonde();
    const Reply first = link.exchange(QByteArray(1, protocol::Download), DownloadReplyLength,
                                      timings.commandTimeoutMs);
    if (!first)
        return result;

    result.announced = measurementCountOf(first.bytes).value_or(0);
    result.parameters.measurementCount = result.announced;
    state.header.MeasurementCount = QString::number(result.announced);
    if (callbacks.countRead)
        callbacks.countRead(state.header.MeasurementCount);
    if (result.announced == 0 && link.strayBytes() == 0) {
        result.outcome = DownloadOutcome::NoMeasurement;
        return result;
    }

    // A long campaign's lines and records are laid down once rather than copied as they grow.
    state.lines.reserve(result.announced);
    result.records.reserve(qsizetype(result.announced) * qsizetype(sizeof(MeasurementRecord)));
    result.measurements.reserve(result.announced);
    Download download(link, regional, state, callbacks, result);
    download.firstReply(first.bytes);
    download.continuations();
    result.received = int(state.lines.size());
    result.outcome = judged(result);
    return result;
}

} // namespace nivalis
