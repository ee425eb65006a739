// The download driven by a far end that answers anything: any bytes, lengths, pieces and
// delays in place of the instrument's replies, and an adapter pulled out at any command.
#include "fuzzport.h"
#include "targets.h"

#include "operations/operations.h"

namespace nivalis::fuzz {

namespace {

// Short enough for thousands of runs a minute; a late reply arrives after its time-out.
constexpr Timings FuzzTimings{5, 10, 0, 0, 0};
// Must stay above the command time-out in FuzzTimings, or the replies FuzzPort delays would arrive
// in time.
constexpr int LateMs = 7;

bool isCommandOfDownload(const QByteArray& command) {
    return command == "P" || command == "e" || command == "L" || command == "\x06";
}

// What the download reported through its callbacks.
struct Seen {
    // The numbers stay at -1 until their callback runs, which tells "not reported" from a reported
    // 0.
    bool cleared = false;
    int count = -1;
    int firstBatch = -1;
};

} // namespace

// Runs one download against a FuzzPort, then checks what it left behind. The checks narrow step by
// step: first those for any ending, then those for runs that cleared the lines, last those that
// need a result.
void download(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    FuzzInput input(data, size);
    FuzzPort port(input, LateMs);
    // This byte is taken before the download starts, so the port's replies are read from the bytes
    // after it.
    port.failOpen = input.byte() == 0xFF;
    Link link(port, FuzzTimings);

    const QString earlier = QStringLiteral("a line of an earlier download");
    InstrumentHeader header;
    QStringList lines{earlier};
    bool dataUnsaved = false;
    Seen seen;
    DownloadCallbacks callbacks;
    callbacks.linesCleared = [&] { seen.cleared = true; };
    callbacks.countRead = [&](const QString& count) { seen.count = count.toInt(); };
    callbacks.linesAdded = [&](const QStringList& batch, QByteArrayView) {
        if (seen.firstBatch < 0)
            seen.firstBatch = int(batch.size());
    };

    // Stays empty when a PortError ends the download; the checks up to the test of result still
    // apply then.
    std::optional<DownloadResult> result;
    try {
        result =
            downloadMeasurements(link, Regional::french(), {header, lines, dataUnsaved}, callbacks);
    } catch (const PortError&) {
        check(port.vanished || port.failOpen, "a port error only from a broken port");
    }

    check(!port.isOpen(), "the port is closed at the end");
    check(!link.isBusy(), "the link is free at the end");
    for (const QByteArray& command : port.written)
        check(isCommandOfDownload(command), "only P, e, L and 0x06 are sent",
              QString::fromLatin1(command.toHex()));

    // Without the linesCleared callback the earlier line must still be there, and the later checks
    // on new lines would make no sense.
    if (!seen.cleared) {
        check(lines == QStringList{earlier}, "lines are kept until the instrument answers");
        check(!dataUnsaved, "nothing downloaded, nothing unsaved");
        return;
    }
    // The first reply holds at most 9 records and each acknowledgement from L on brings at most 16
    // more: two of them allow 9 + 32 = 41 lines.
    const qsizetype sentL = port.written.indexOf(QByteArray("L"));
    const qsizetype acks = sentL < 0 ? 0 : port.written.mid(sentL).count(QByteArray(1, 0x06));
    check(lines.size() <= 9 + 16 * acks, "no more lines than the replies hold records");
    check(lines.size() * 8 <= port.delivered, "every line stands for 8 bytes received");
    if (seen.firstBatch >= 0 && seen.count >= 0)
        check(seen.firstBatch <= qMin(9, seen.count), "the first reply gives at most the count");
    for (const QString& line : lines)
        check(line.count(u'\t') == 6, "every line has seven columns", line);
    if (!result)
        return;
    const DownloadOutcome outcome = result->outcome;
    const bool linesCame = outcome == DownloadOutcome::Complete ||
                           outcome == DownloadOutcome::Incomplete ||
                           outcome == DownloadOutcome::Inconsistent;
    // Holds one way only: lines may have come and still not be marked unsaved, which the next
    // check rules out for Complete and Incomplete.
    check(!dataUnsaved || linesCame, "only a download that got lines leaves them unsaved");
    if (outcome == DownloadOutcome::Complete || outcome == DownloadOutcome::Incomplete) {
        check(dataUnsaved, "a download that reached its acknowledgements leaves lines unsaved");
        check(result->received == lines.size(), "the lines received are counted");
        // Compares two truths, so it also fails an Incomplete result that has all its slots and no
        // lost link.
        check((outcome == DownloadOutcome::Complete) ==
                  (result->slotsReceived >= result->announced && result->linkLost.isEmpty()),
              "complete exactly when every slot announced came");
        // An upper bound, not an equality, because the last reply can carry slots past the
        // announced count: 12 announced may arrive as 9 + 16 = 25 slots.
        check(result->received + result->erased <= result->slotsReceived,
              "a line or an erased slot for each slot within the count");
    }
    if (outcome == DownloadOutcome::Complete)
        check(port.written.last() == "\x06", "a download ends on an acknowledgement");
    // Lines are numbered from 1 here; size + 1 is the line that would have come next and was not
    // added.
    if (outcome == DownloadOutcome::Inconsistent)
        check(result->doubtfulLine >= 1 && result->doubtfulLine <= lines.size() + 1,
              "an inconsistent download names a line it received or the next");
}

} // namespace nivalis::fuzz
