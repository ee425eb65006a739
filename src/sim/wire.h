#pragma once

#include "faults.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>

namespace nivalis {

// The instrument's output line: replies leave one after the other, cut into pieces, each piece
// arriving by itself through the event loop, at the pace of the line when one is set. A delayed
// reply holds back the replies behind it, as on a real wire.
class SimWire : public QObject {
    Q_OBJECT
public:
    explicit SimWire(QObject* parent = nullptr);

    // 0: no pacing, pieces arrive as soon as the event loop runs.
    void setBytesPerSecond(int rate) { rate_ = rate; }
    int bytesPerSecond() const { return rate_; }
    void setPieceSize(int bytes) { pieceSize_ = bytes; }
    int pieceSize() const { return pieceSize_; }

    // Queues a reply behind everything still in flight.
    void send(const Delivery& delivery);
    // Drops everything still in flight.
    void clear();
    bool isIdle() const { return pieces_.empty(); }

signals:
    void arrived(const QByteArray& piece);
    // A reply shaped to make the port disappear reached its time.
    void vanished();

private:
    struct Piece {
        QByteArray bytes;
        double dueMs = 0;
        bool vanish = false;
    };

    void deliverNext();
    void arm();

    int rate_ = 0;
    int pieceSize_ = 64;
    std::deque<Piece> pieces_;
    double tailMs_ = 0;
    QElapsedTimer clock_;
    QTimer timer_;
};

} // namespace nivalis
