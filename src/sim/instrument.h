#pragma once

#include "formats/protocol.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>

namespace nivalis {

// One command the instrument has taken in whole, and what it answers. An empty reply is
// silence: the command was understood (or ignored) and nothing goes back.
struct SimExchange {
    quint8 command = 0;
    QByteArray reply;
};

// The instrument's side of the serial protocol: its parameter block, clock, status byte and
// memory of records, fed with the PC's bytes and answering them. It knows nothing of
// transports; SimPort (in-process) and nivalis-sim (pseudo-terminal) carry its bytes.
class SimInstrument {
public:
    static constexpr int BlockSize = 51;
    static constexpr int RecordSize = 8;
    static constexpr int ReplySize = protocol::ReplyLength;
    static constexpr quint8 Ack = protocol::Acknowledge;

    // The block every new instrument holds: the factory's template.
    static QByteArray templateBlock();

    // Template block, status 0, empty memory, clock on the PC's time, modem lines present.
    SimInstrument();

    // A Nivalis P two weeks into an hourly campaign whose last record is the last whole hour
    // before `end`: a daily radon cycle of roughly 100 to 600 Bq/m3, a slowly falling battery.
    // `records` sets the length of the campaign (up to the 65,535 the count can announce).
    static SimInstrument plausible(const QDateTime& end = QDateTime::currentDateTime(),
                                   int records = 336);

    quint8 status() const { return status_; }
    void setStatus(quint8 status) { status_ = status; }

    // Without modem lines (a pseudo-terminal) "P" is always answered; with them, only while
    // awake: from a rising edge of DTR until DTR falls again. DTR is low at first.
    bool modemLines() const { return modemLines_; }
    void setModemLines(bool present) { modemLines_ = present; }
    void setDtr(bool on) { dtr_ = on; }
    bool awake() const { return dtr_; }

    QByteArray block() const { return block_; }
    // Takes the first BlockSize bytes, padding a short block with zeros.
    void setBlock(const QByteArray& block);

    // Records oldest first; each is cut or zero-padded to RecordSize bytes.
    void setRecords(const QList<QByteArray>& records);
    void addRecord(const QByteArray& record);
    QByteArray record(int index) const;
    int recordCount() const { return int(memory_.size() / RecordSize); }
    QByteArray memory() const { return memory_; }

    // The count announced in the "L" reply: the number of records unless set apart from it.
    int announcedCount() const;
    void setAnnouncedCount(std::optional<quint16> count) { announcedCount_ = count; }

    // False once "A" stopped the campaign, true again after "I".
    bool measuring() const { return measuring_; }

    // Where the PC's time comes from (tests fix it); the instrument's clock keeps an offset.
    void setTimeSource(std::function<QDateTime()> now) { now_ = std::move(now); }
    QDateTime clock() const;
    void setClock(const QDateTime& time);
    // The five clock bytes the instrument would send now.
    QByteArray clockBytes() const;

    // Consumes the PC's bytes, which may come in any pieces; returns one exchange per command
    // completed by them, in order.
    QList<SimExchange> receive(const QByteArray& bytes);
    bool downloading() const { return downloadOffset_ >= 0; }

private:
    SimExchange answer(const QByteArray& command);
    QByteArray headerReply() const;
    QByteArray clockReply() const;
    QByteArray firstDownloadReply();
    QByteArray nextDownloadReply();
    void copyStream(QByteArray& reply, int at, qsizetype from, int length) const;
    void setClockBytes(const QByteArray& bytes);

    quint8 status_ = 0;
    bool modemLines_ = true;
    bool dtr_ = false;
    bool measuring_ = true;
    QByteArray block_;
    QByteArray memory_;
    std::optional<quint16> announcedCount_;
    std::function<QDateTime()> now_;
    qint64 clockOffsetMs_ = 0;
    // A clock set to digits that make no date reads back those digits and stands still.
    QByteArray frozenClock_;
    QByteArray pending_;
    // Offset in the record stream of the next continuation reply; -1 outside a download.
    qsizetype downloadOffset_ = -1;
};

// Eight record bytes: the time stamp's packed digits and year position, the battery in steps of
// 5/64 V, the cumulative counter as four packed decimal digits (taken modulo 10000), the flags.
QByteArray makeRecord(const QDateTime& time, double batteryVolts, int counter, bool shock = false,
                      bool batteryFault = false);

// The five clock bytes of a date and time: BCD seconds, minutes, hours, then year modulo 4 with
// the day, then the month.
QByteArray encodeClockBytes(const QDateTime& time);

} // namespace nivalis
