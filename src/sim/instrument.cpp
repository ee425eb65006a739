/*
 * Simulates the instrument's end of a serial protocol. receive() gathers bytes into whole commands
 * and answer() carries out each one against the parameter block, clock and record memory,
 * returning a reply or silence. A download is a small state machine: the first reply sets
 * downloadOffset_, each acknowledgement sends the next stretch of the record stream, and any other
 * command ends it. Records lie in one flat byte array that is cut at fixed lengths, so a record
 * may straddle two replies. A static factory fills an instrument with a generated campaign.
 */
#include "instrument.h"

#include <QtMath>
#include <algorithm>
#include <random>

namespace nivalis {

namespace {

constexpr int HeaderAt = 3;       // block offset in the reply to "e" and "L"
constexpr int CountAt = 54;       // announced count in the reply to "L"
constexpr int FirstStreamAt = 56; // first record byte in the reply to "L"
constexpr int NextStreamAt = 3;   // first record byte in a continuation reply
constexpr int StreamEnd = 131;    // one past the last record byte of every download reply
constexpr quint8 Erased = 0xFF;
// 131 - 56 = 75 bytes: nine records of 8 bytes and the first 3 bytes of the tenth.
constexpr int FirstStreamLength = StreamEnd - FirstStreamAt;
constexpr int NextStreamLength = StreamEnd - NextStreamAt;

// Packs two decimal digits into one byte, 59 becoming 0x59; values must lie in 0 to 99.
quint8 bcd(int value) {
    return quint8((value / 10) << 4 | value % 10);
}

// The length includes the command byte. Unknown bytes count as complete one-byte commands, so they
// cannot stall the input.
int commandLength(quint8 command) {
    switch (command) {
    case protocol::WriteParameters:
        return 1 + SimInstrument::BlockSize;
    case protocol::SetClock:
        return 6;
    default:
        return 1;
    }
}

QByteArray fitted(const QByteArray& bytes, int size) {
    QByteArray out = bytes.left(size);
    out.append(size - out.size(), '\0');
    return out;
}

void setBlockByte(QByteArray& block, int at, int value) {
    block[at] = char(quint8(value));
}

} // namespace

QByteArray SimInstrument::templateBlock() {
    static const QByteArray bytes =
        QByteArray::fromHex("05 0A 59 80 01 00 00 00 00 00 00 00 00 28 48 48 "
                            "00 00 00 02 08 08 32 32 00 01 05 00 02 31 54 65 "
                            "73 74 20 20 20 20 20 20 20 20 20 20 20 20 08 58 "
                            "21 03 13");
    return bytes;
}

SimInstrument::SimInstrument()
    : block_(templateBlock()), now_([] { return QDateTime::currentDateTime(); }) {}

void SimInstrument::setBlock(const QByteArray& block) {
    block_ = fitted(block, BlockSize);
}

void SimInstrument::setRecords(const QList<QByteArray>& records) {
    memory_.clear();
    memory_.reserve(records.size() * RecordSize);
    for (const QByteArray& r : records)
        addRecord(r);
}

void SimInstrument::addRecord(const QByteArray& record) {
    memory_.append(fitted(record, RecordSize));
}

QByteArray SimInstrument::record(int index) const {
    return memory_.mid(qsizetype(index) * RecordSize, RecordSize);
}

int SimInstrument::announcedCount() const {
    return announcedCount_ ? *announcedCount_ : std::min(recordCount(), 0xFFFF);
}

QDateTime SimInstrument::clock() const {
    return now_().addMSecs(clockOffsetMs_);
}

// Stores only the offset from the PC's time, so the clock runs on from the time set; clearing the
// frozen digits restarts a clock that stood still.
void SimInstrument::setClock(const QDateTime& time) {
    frozenClock_.clear();
    clockOffsetMs_ = now_().msecsTo(time);
}

QByteArray SimInstrument::clockBytes() const {
    return frozenClock_.isEmpty() ? encodeClockBytes(clock()) : frozenClock_;
}

void SimInstrument::setClockBytes(const QByteArray& b) {
    // The clock holds no century: the year is the one of the PC's four-year cycle.
    const int pcYear = now_().date().year();
    // With the PC in 2013 and year bits 3, 2012 + 3 gives 2015.
    const int year = pcYear - pcYear % 4 + (quint8(b[3]) >> 6);
    const int day = (quint8(b[3]) >> 4 & 0x3) * 10 + (quint8(b[3]) & 0xF);
    const int month = (quint8(b[4]) >> 4 & 0x1) * 10 + (quint8(b[4]) & 0xF);
    auto digits = [](quint8 v) { return (v >> 4) * 10 + (v & 0xF); };
    const QDate date(year, month, day);
    const QTime time(digits(quint8(b[2])), digits(quint8(b[1])), digits(quint8(b[0])));
    if (date.isValid() && time.isValid())
        setClock(QDateTime(date, time));
    else
        frozenClock_ = b;
}

QList<SimExchange> SimInstrument::receive(const QByteArray& bytes) {
    QList<SimExchange> exchanges;
    for (const char byte : bytes) {
        pending_.append(byte);
        // The first byte fixes the length awaited. pending_ survives between calls, so a command
        // split across reads is completed later.
        if (pending_.size() < commandLength(quint8(pending_.at(0))))
            continue;
        exchanges.append(answer(pending_));
        pending_.clear();
    }
    return exchanges;
}

SimExchange SimInstrument::answer(const QByteArray& command) {
    const quint8 code = quint8(command.at(0));
    // An acknowledgement continues a download, so it must be handled before the offset is reset
    // below; outside a download it gets silence.
    if (code == Ack)
        return {code, nextDownloadReply()};
    downloadOffset_ = -1;
    switch (code) {
    case protocol::WakeUp:
        return {code, !modemLines_ || awake() ? QByteArray(1, char(status_)) : QByteArray()};
    case protocol::ReadParameters:
        return {code, headerReply()};
    case protocol::ReadClock:
        return {code, clockReply()};
    case protocol::Download:
        return {code, firstDownloadReply()};
    case protocol::Stop:
        measuring_ = false;
        return {code, QByteArray(1, char(Ack))};
    case protocol::WriteParameters:
        // A new block starts a new campaign, so the old records and any count set apart go with
        // it. receive() has waited for all 52 bytes, so the block is complete here.
        block_ = command.mid(1);
        memory_.clear();
        announcedCount_.reset();
        measuring_ = true;
        return {code, QByteArray(1, char(Ack))};
    case protocol::SetClock:
        setClockBytes(command.mid(1));
        return {code, QByteArray(1, char(Ack))};
    default:
        return {code, {}};
    }
}

QByteArray SimInstrument::headerReply() const {
    QByteArray reply(ReplySize, '\0');
    reply.replace(HeaderAt, BlockSize, block_);
    return reply;
}

QByteArray SimInstrument::clockReply() const {
    QByteArray reply(ReplySize, '\0');
    const QByteArray clock = clockBytes();
    reply.replace(HeaderAt, clock.size(), clock);
    return reply;
}

QByteArray SimInstrument::firstDownloadReply() {
    QByteArray reply = headerReply();
    const int count = announcedCount();
    // Low byte first: 336 records, 0x0150, go out as 0x50 then 0x01.
    reply[CountAt] = char(count & 0xFF);
    reply[CountAt + 1] = char(count >> 8);
    copyStream(reply, FirstStreamAt, 0, FirstStreamLength);
    downloadOffset_ = FirstStreamLength;
    return reply;
}

// The stored records decide the end, not the announced count. After the first reply the offset is
// 75, and 75 / 8 = 9: nine records bring silence, while a tenth brings a continuation covering
// stream bytes 75 to 202.
QByteArray SimInstrument::nextDownloadReply() {
    // A continuation is sent only while the record that straddles into it is a stored one;
    // after that the instrument falls silent and the download is over.
    if (downloadOffset_ < 0 || downloadOffset_ / RecordSize >= recordCount()) {
        downloadOffset_ = -1;
        return {};
    }
    QByteArray reply(ReplySize, '\0');
    copyStream(reply, NextStreamAt, downloadOffset_, NextStreamLength);
    downloadOffset_ += NextStreamLength;
    return reply;
}

void SimInstrument::copyStream(QByteArray& reply, int at, qsizetype from, int length) const {
    // Past the last stored record the memory reads as erased.
    const qsizetype stored = std::clamp<qsizetype>(memory_.size() - from, 0, length);
    reply.replace(at, stored, memory_.constData() + from, stored);
    reply.replace(at + stored, length - stored, QByteArray(length - stored, char(Erased)));
}

QByteArray makeRecord(const QDateTime& time, double batteryVolts, int counter, bool shock,
                      bool batteryFault) {
    const QDate d = time.date();
    const QTime t = time.time();
    // 3.60 V gives 46.08, stored as 46. The clamp keeps the value in six bits, clear of the year
    // bits above it.
    const int battery = std::clamp(qRound(batteryVolts * 64 / 5), 0, 0x3F);
    // Decimal digits of hour, minute, day and month, each in just the bits its largest value
    // needs, 24 in all; they are stored low byte first below.
    const quint32 stamp = quint32(t.hour() / 10) << 22 | quint32(t.hour() % 10) << 18 |
                          quint32(t.minute() / 10) << 15 | quint32(t.minute() % 10) << 11 |
                          quint32(d.day() / 10) << 9 | quint32(d.day() % 10) << 5 |
                          quint32(d.month() / 10) << 4 | quint32(d.month() % 10);
    // The second modulo brings negatives into range: -1 becomes 9999. 12345 becomes 2345, packed
    // as 0x2345.
    const int c = ((counter % 10000) + 10000) % 10000;
    const quint16 packed = quint16(c / 1000 << 12 | c / 100 % 10 << 8 | c / 10 % 10 << 4 | c % 10);
    QByteArray record(SimInstrument::RecordSize, '\0');
    record[0] = char((d.year() % 4) << 6 | battery);
    record[1] = char(stamp & 0xFF);
    record[2] = char(stamp >> 8 & 0xFF);
    record[3] = char(stamp >> 16 & 0xFF);
    record[4] = char(packed & 0xFF);
    record[5] = char(packed >> 8);
    record[7] = char((shock ? 0x40 : 0) | (batteryFault ? 0x20 : 0));
    return record;
}

QByteArray encodeClockBytes(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    QByteArray bytes(5, '\0');
    bytes[0] = char(bcd(t.second()));
    bytes[1] = char(bcd(t.minute()));
    bytes[2] = char(bcd(t.hour()));
    // Year modulo 4 takes the top two bits, free because a day's tens digit never exceeds 3: 31
    // December 2015 gives 0xF1.
    bytes[3] = char((d.year() % 4) << 6 | bcd(d.day()));
    bytes[4] = char(bcd(d.month()));
    return bytes;
}

SimInstrument SimInstrument::plausible(const QDateTime& end, int records) {
    constexpr int PeriodMinutes = 60;
    constexpr int Coefficient = 50;
    constexpr double Background = 4.0;

    // The instrument's clock knows no daylight saving time: count in plain wall-clock hours.
    const QDateTime last(end.date(), QTime(end.time().hour(), 0), Qt::UTC);
    // Stepping back one period fewer than there are records puts the final record on the last
    // whole hour: 335 hours for 336 records.
    const QDateTime first = last.addSecs(-qint64(records - 1) * PeriodMinutes * 60);
    const QDateTime start = first.addSecs(-PeriodMinutes * 60);

    QByteArray block = templateBlock();
    const int maintenanceDays = int(QDate(1998, 1, 1).daysTo(end.date().addDays(-180)));
    setBlockByte(block, 1, maintenanceDays >> 8);
    setBlockByte(block, 2, maintenanceDays);
    setBlockByte(block, 13, qRound(Background * 10));
    setBlockByte(block, 14, 72);
    setBlockByte(block, 22, Coefficient);
    setBlockByte(block, 26, PeriodMinutes);
    setBlockByte(block, 28, 0x01); // number 17: tens digit in the low nibble of byte 28,
    setBlockByte(block, 29, 0x71); // units digit in the high nibble of byte 29
    // The name is padded to 16 characters so that the replacement keeps the block's length and the
    // offsets after it.
    block.replace(30, 16, QByteArray("Cave nord").leftJustified(16, ' '));
    QByteArray startBytes;
    const QDate day = start.date();
    for (const int value :
         {start.time().hour(), start.time().minute(), day.day(), day.month(), day.year() % 100})
        startBytes.append(char(bcd(value)));
    block.replace(46, 5, startBytes);

    SimInstrument instrument;
    instrument.setBlock(block);
    // A fixed seed: the same end time gives the same campaign on every run.
    std::mt19937 random(2012);
    int counter = 0;
    for (int i = 0; i < records; ++i) {
        const QDateTime at = first.addSecs(qint64(i) * PeriodMinutes * 60);
        // Radon peaks in the early morning, when the house is closed and the air still.
        const double hour = at.time().hour();
        const double radon = 350 + 250 * qCos(2 * M_PI * (hour - 6) / 24);
        // At 06:00 radon is 600, giving (600 / 50 + 4) * 60 / 60 = 16 expected counts; at 18:00 it
        // is 100, giving 6.
        const double expected = (radon / Coefficient + Background) * PeriodMinutes / 60;
        // Records hold a running total, so each draw is added to the last; makeRecord() wraps it
        // at 10000.
        counter += std::poisson_distribution<int>(expected)(random);
        const double battery = 3.60 - 0.15 * i / records;
        // The one shock falls on index 100, so a campaign of 100 records or fewer has none.
        instrument.addRecord(makeRecord(at, battery, counter, i == 100));
    }
    return instrument;
}

} // namespace nivalis
