#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace nivalis::fuzz {

// Reads the fuzzer's bytes front to back as the choices of one run. Once the bytes are used up
// every read gives zeros or nothing, so a run always ends.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool exhausted() const { return used_ >= size_; }

    quint8 byte() { return exhausted() ? 0 : data_[used_++]; }

    // A value from low to high inclusive (a span below 2^63), taken from as few bytes as the
    // span needs.
    qint64 inRange(qint64 low, qint64 high) {
        const quint64 span = quint64(high - low);
        quint64 value = 0;
        for (quint64 covered = 0; covered < span && !exhausted(); covered = (covered << 8) | 0xFF)
            value = (value << 8) | byte();
        return low + qint64(value % (span + 1));
    }

    // Up to count bytes, fewer when the input ends first.
    QByteArray bytes(qsizetype count) {
        const qsizetype available = qsizetype(size_ - used_);
        const qsizetype taken = count < available ? count : available;
        QByteArray out(reinterpret_cast<const char*>(data_ + used_), taken);
        used_ += std::size_t(taken);
        return out;
    }

    QByteArray rest() { return bytes(qsizetype(size_ - used_)); }

    // A text of up to 127 characters: one byte each (Latin-1, where digits and separators are
    // easy to reach), or, when the length byte has its top bit, two bytes each (any UTF-16 code
    // unit, lone surrogates included).
    QString text() {
        const quint8 head = byte();
        const qsizetype length = head & 0x7F;
        if (!(head & 0x80))
            return QString::fromLatin1(bytes(length));
        const QByteArray units = bytes(2 * length);
        QString out;
        for (qsizetype i = 0; i + 1 < units.size(); i += 2)
            out.append(QChar(char16_t(quint8(units[i]) | quint8(units[i + 1]) << 8)));
        return out;
    }

    // A PC's clock from year 1000 to 9999, to the minute. Its fields are those of the local time
    // the program reads; UTC keeps daylight saving time out of the way.
    QDateTime pcClock() {
        const QDate first(1000, 1, 1);
        const QDate day = first.addDays(inRange(0, first.daysTo(QDate(9999, 12, 31))));
        return QDateTime(day, QTime(0, 0).addSecs(60 * int(inRange(0, 24 * 60 - 1))), Qt::UTC);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

} // namespace nivalis::fuzz
