#include "wire.h"

#include <algorithm>
#include <cmath>

namespace nivalis {

SimWire::SimWire(QObject* parent) : QObject(parent) {
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SimWire::deliverNext);
}

void SimWire::send(const Delivery& delivery) {
    const double now = double(clock_.nsecsElapsed()) / 1e6;
    double due = std::max(now, tailMs_) + delivery.delayMs;
    const int size = delivery.pieceSize > 0 ? delivery.pieceSize : std::max(pieceSize_, 1);
    for (qsizetype at = 0; at < delivery.bytes.size(); at += size) {
        Piece piece{delivery.bytes.mid(at, size)};
        // A piece is there once its last byte has crossed the line.
        if (rate_ > 0)
            due += piece.bytes.size() * 1000.0 / rate_;
        piece.dueMs = due;
        pieces_.push_back(std::move(piece));
    }
    if (delivery.vanish)
        pieces_.push_back({{}, due, true});
    tailMs_ = std::max(tailMs_, due);
    arm();
}

void SimWire::clear() {
    pieces_.clear();
    timer_.stop();
}

void SimWire::arm() {
    if (pieces_.empty()) {
        timer_.stop();
        return;
    }
    const double now = double(clock_.nsecsElapsed()) / 1e6;
    timer_.start(std::max(0, int(std::ceil(pieces_.front().dueMs - now))));
}

void SimWire::deliverNext() {
    if (pieces_.empty())
        return;
    if (pieces_.front().dueMs > double(clock_.nsecsElapsed()) / 1e6) {
        arm(); // the timer came early
        return;
    }
    // One piece per turn of the event loop, so that a reader sees every piece on its own.
    const Piece piece = std::move(pieces_.front());
    pieces_.pop_front();
    arm();
    if (piece.vanish)
        emit vanished();
    else
        emit arrived(piece.bytes);
}

} // namespace nivalis
