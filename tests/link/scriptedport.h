#pragma once

#include "link/serialport.h"

#include <QMap>
#include <QTimer>

namespace nivalis::test {

// A port whose answers are scripted: each write is answered by the pieces queued for it, each
// piece arriving after its own delay. Records what was written and the line changes.
class ScriptedPort : public SerialPort {
public:
    struct Piece {
        int delayMs;
        QByteArray bytes;
    };

    QStringList names;
    QStringList failingOpens;    // names whose open throws
    QList<QList<Piece>> answers; // consumed one per write
    QList<QByteArray> written;
    QStringList opened;
    QList<QPair<char, bool>> lines; // ('D' or 'R', state)

    QStringList listPorts() override { return names; }
    void setPortName(const QString& name) override { name_ = name; }
    QString portName() const override { return name_; }
    void open() override {
        if (failingOpens.contains(name_))
            throw PortError(QStringLiteral("Unable to open com port ") + name_);
        open_ = true;
        opened << name_;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void setRts(bool on) override { lines.append({'R', on}); }
    void setDtr(bool on) override { lines.append({'D', on}); }
    void purge() override { queue_.clear(); }
    void write(const QByteArray& bytes) override {
        written << bytes;
        if (answers.isEmpty())
            return;
        for (const Piece& piece : answers.takeFirst())
            QTimer::singleShot(piece.delayMs, this, [this, piece] { arrive(piece.bytes); });
    }
    QByteArray read(qint64 maxBytes) override {
        const QByteArray out = queue_.left(maxBytes);
        queue_.remove(0, out.size());
        return out;
    }
    qint64 bytesAvailable() const override { return queue_.size(); }
    // The script answers one exchange after another: it cannot serve a search over several ports.
    std::unique_ptr<SerialPort> sibling() override { return nullptr; }

    void arrive(const QByteArray& bytes) {
        if (!open_)
            return;
        queue_ += bytes;
        emit readyRead();
    }
    void breakDown() {
        open_ = false;
        emit failed(QStringLiteral("The device was removed"));
    }

private:
    QString name_ = QStringLiteral("COM24");
    QByteArray queue_;
    bool open_ = false;
};

} // namespace nivalis::test
