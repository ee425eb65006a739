#pragma once

#include "fuzzinput.h"

#include "link/serialport.h"

#include <QList>
#include <QTimer>

namespace nivalis::fuzz {

// A serial port whose far end is the fuzzer: each command written is answered as the next bytes
// of the input say. One control byte per command: bits 2-0 choose the reply (silence, its
// natural length, any length, too long, cut short, or the adapter pulled out), bits 6-3 the size
// of the pieces it arrives in (0: one piece), bit 7 a delivery after the command time-out. The
// reply's bytes follow. An exhausted input answers nothing, so every run ends.
class FuzzPort : public SerialPort {
public:
    FuzzPort(FuzzInput& input, int lateMs) : input_(input), lateMs_(lateMs) {}

    bool failOpen = false;     // the port is held by another program
    QList<QByteArray> written; // every command, in order
    qint64 delivered = 0;      // bytes that reached the input queue while open
    bool vanished = false;

    QStringList listPorts() override { return vanished ? QStringList() : QStringList{name_}; }
    void setPortName(const QString& name) override { name_ = name; }
    QString portName() const override { return name_; }
    void open() override {
        usable();
        if (failOpen)
            throw PortError(QStringLiteral("Unable to open com port"));
        open_ = true;
    }
    void close() override {
        open_ = false;
        queue_.clear();
    }
    bool isOpen() const override { return open_; }
    void setRts(bool) override { usable(); }
    void setDtr(bool) override { usable(); }
    void purge() override {
        usable();
        queue_.clear();
    }
    void write(const QByteArray& bytes) override {
        usable();
        written << bytes;
        answer(bytes);
    }
    QByteArray read(qint64 maxBytes) override {
        usable();
        const QByteArray out = queue_.left(maxBytes);
        queue_.remove(0, out.size());
        return out;
    }
    qint64 bytesAvailable() const override { return queue_.size(); }
    std::unique_ptr<SerialPort> sibling() override { return nullptr; }

private:
    enum Reply { Silence, Natural, AnyLength, TooLong, CutShort, Vanish, Natural2, Natural3 };

    void usable() const {
        if (vanished)
            throw PortError(QStringLiteral("The device was removed"));
    }

    void answer(const QByteArray& command) {
        const quint8 control = input_.byte();
        // "P" is answered with the status byte, every other command with a block.
        const int natural = command == "P" ? 1 : 133;
        qsizetype length = natural;
        switch (Reply(control & 7)) {
        case Silence:
            return;
        case AnyLength:
            length = input_.byte();
            break;
        case TooLong:
            length = natural + input_.byte();
            break;
        case CutShort:
            length = natural - 1 - input_.byte() % natural;
            break;
        case Vanish:
            pullOut(control & 0x08);
            return;
        default:
            break;
        }
        const int pieceSize = (control >> 3) & 0x0F;
        const QByteArray reply = input_.bytes(length);
        QList<QByteArray> pieces;
        for (qsizetype at = 0; at < reply.size(); at += pieceSize ? pieceSize : reply.size())
            pieces << reply.mid(at, pieceSize ? pieceSize : reply.size());
        deliver(pieces, control & 0x80 ? lateMs_ : 0);
    }

    // The adapter is pulled out: at once, inside the write, or reported later by the port.
    void pullOut(bool duringWrite) {
        vanished = true;
        open_ = false;
        if (duringWrite)
            throw PortError(QStringLiteral("The device was removed"));
        QTimer::singleShot(0, this,
                           [this] { emit failed(QStringLiteral("The device was removed")); });
    }

    void deliver(QList<QByteArray> pieces, int delayMs) {
        if (pieces.isEmpty())
            return;
        QTimer::singleShot(delayMs, this, [this, pieces] {
            arrive(pieces.first());
            deliver(pieces.mid(1), 0);
        });
    }

    void arrive(const QByteArray& bytes) {
        if (!open_)
            return;
        queue_ += bytes;
        delivered += bytes.size();
        emit readyRead();
    }

    FuzzInput& input_;
    int lateMs_;
    QString name_ = QStringLiteral("COM24");
    QByteArray queue_;
    bool open_ = false;
};

} // namespace nivalis::fuzz
