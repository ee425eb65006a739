// The records of a download: cut from the replies, then converted into lines.
#include "fuzzinput.h"
#include "regional.h"
#include "targets.h"

#include "formats/download.h"
#include "formats/record.h"
#include "formats/resultfile.h"

#include <QStringList>

namespace nivalis::fuzz {

namespace {

MeasurementRecord recordAt(const QByteArray& bytes, int offset) {
    MeasurementRecord record;
    for (int i = 0; i < 8; ++i)
        record[i] = quint8(bytes[offset + i]);
    return record;
}

bool isWholeNumber(const QString& text) {
    bool ok = false;
    return text.toLongLong(&ok) >= 0 && ok && !text.startsWith(u'+');
}

struct Params {
    ConversionParams texts;
    bool decoded = false; // as a block decodes them: the arithmetic runs unless the period is 0
};

Params paramsOf(FuzzInput& input, const Regional& regional) {
    if (input.byte() & 1)
        return {{input.text(), input.text(), input.text()}};
    const quint8 coefficient = input.byte();
    const quint8 background = input.byte();
    return {{QString::number(coefficient),
             QString::number(background / 10) + regional.decimalSeparator +
                 QString::number(background % 10),
             QString::number(input.byte())},
            true};
}

// The year keeps the record's two low bits and never dates a real moment more than a day after
// the PC's clock, nor more than the four years (eight past a 29 February) the bits tell apart.
void checkYear(const QString& stamp, const MeasurementRecord& record, const QDateTime& pcNow) {
    const int year = stamp.section(u'/', 2).toInt();
    check((year & 3) == record[0] >> 6, "the year keeps the record's two low bits", stamp);
    const QDate date = QDate::fromString(stamp.mid(6), QStringLiteral("dd/MM/yyyy"));
    const QTime time = QTime::fromString(stamp.left(5), QStringLiteral("HH:mm"));
    if (stamp.size() != 16 || !date.isValid() || !time.isValid())
        return;
    const QDateTime moment(date, time, Qt::UTC);
    check(moment <= pcNow.addDays(1), "no record dated more than a day ahead", stamp);
    check(moment > pcNow.addDays(1).addYears(-8), "no record dated years too early", stamp);
}

} // namespace

void convertMesure(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const Regional regional = regionalOf(input);
    const QDateTime pcNow = input.pcClock();
    // Any counter a record can give: four nibbles of up to 15 written one after the other.
    const int previous = int(input.inRange(0, 15151515));
    const Params params = paramsOf(input, regional);
    const QByteArray bytes = input.bytes(8).leftJustified(8, '\0');
    const MeasurementRecord record = recordAt(bytes, 0);

    int PreviousCounter = previous;
    const QString line = ConvertMesure(record, PreviousCounter, params.texts, pcNow, regional);
    const QStringList columns = line.split(u'\t');
    check(columns.size() == 7, "a line has seven columns", line);
    checkYear(columns[0], record, pcNow);
    check(columns[4] == QString::number((record[7] >> 6) & 1) &&
              columns[5] == QString::number((record[7] >> 5) & 1),
          "the flags are bits 6 and 5 of byte 7", line);
    for (int column : {2, 3})
        check(columns[column].isEmpty() || isWholeNumber(columns[column]),
              "rates are whole numbers, never negative", line);
    if (params.decoded && params.texts.period != QStringLiteral("0"))
        check(!columns[2].isEmpty() && !columns[3].isEmpty(),
              "the rates are written when the block's texts parse", line);
    // The values the rooms compute with are those the line gives a reader of the result file.
    int again = previous;
    const ConvertedRecord converted =
        RecordConverter(params.texts, pcNow, regional).convert(record, again);
    check(converted.line == line && again == PreviousCounter, "one conversion, one line", line);
    if (const ResultLine read = readResultLine(line); read.kind != ResultLine::Kind::Damaged)
        check(read.measurement == converted.measurement &&
                  (read.kind == ResultLine::Kind::Measurement) ==
                      converted.measurement.time.isValid(),
              "a record's values are those its line reads back as", line);
    else
        check(!params.decoded, "a line converted with a block's values reads back", line);
    // With decimal counter digits, the impulses of a period lie from 0 to 9999.
    if (PreviousCounter <= 9999 && previous <= 9999) {
        const qint64 impulses = columns[6].toLongLong();
        check(impulses >= 0 && impulses <= 9999, "impulses of a period", line);
        check(previous + impulses == PreviousCounter ||
                  previous + impulses == PreviousCounter + 9999,
              "the impulses lead from the previous counter to this one", line);
    }
}

void recordStream(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    RecordStream stream;
    // The last three bytes of the last whole reply: they begin the next straddling record.
    QByteArray pending;
    bool first = true;
    while (!input.exhausted()) {
        const quint8 shape = input.byte();
        const qsizetype length = shape & 0x80 ? DownloadReplyLength : shape + 60;
        const QByteArray reply = input.bytes(length);
        const bool whole = reply.size() >= DownloadReplyLength;
        const QList<MeasurementRecord> records =
            first ? stream.firstReply(reply) : stream.continuation(reply);
        if (!whole) {
            check(records.isEmpty(), "a short reply gives no record");
            continue;
        }
        if (first) {
            check(records.size() == 9, "the first reply holds nine records");
            for (int i = 0; i < 9; ++i)
                check(records[i] == recordAt(reply, 56 + 8 * i), "first reply record in place");
        } else {
            check(records.size() == 16, "a continuation holds sixteen slots");
            check(records[0] == recordAt(pending + reply.sliced(3, 5), 0),
                  "the straddling record joins the last whole reply to this one");
            for (int i = 0; i < 15; ++i)
                check(records[i + 1] == recordAt(reply, 8 + 8 * i), "every whole slot, in order");
            for (const MeasurementRecord& record : records)
                check(isErased(record) ==
                          (record[1] == 0xFF || record[2] == 0xFF || record[3] == 0xFF),
                      "erased memory is told by the time stamp alone");
        }
        pending = reply.sliced(128, 3);
        first = false;
    }
}

} // namespace nivalis::fuzz
