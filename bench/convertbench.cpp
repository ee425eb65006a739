// The download's conversion alone, as bench/run counts its instructions: the records of a file
// converted as a download does (a reply's records at a time, each reply's lines appended to the
// recovery copy), then the result file written. The records are made by this program too, so
// that the C converter (convertfloor.c) converts the very same ones.
//
//   nivalis-convert-bench records FILE COUNT
//   nivalis-convert-bench convert RECORDS RESULT-FILE RECOVERY-COPY
#include "formats/record.h"
#include "formats/resultfile.h"
#include "operations/recovery.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

using namespace nivalis;

namespace {

// The records of a reply (133 bytes, 16 records and a bit).
constexpr int RecordsPerReply = 16;

// The PC's date and time of the conversion: fixed, so that every run dates the records alike.
// convertfloor.c is given the same.
const QDateTime PcNow(QDate(2027, 1, 5), QTime(12, 0));

quint8 bcd(int value) {
    return quint8((value / 10) << 4 | (value % 10));
}

// Hourly records from 1 July 2024, the counter going down by a varying number of impulses, a
// shock now and then, the battery slowly going down.
int writeRecords(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 7;
    QDateTime time(QDate(2024, 7, 1), QTime(0, 0), Qt::UTC);
    int counter = 9999;
    QByteArray bytes;
    for (int i = 0; i < count; ++i, time = time.addSecs(3600)) {
        const QDate d = time.date();
        const QTime t = time.time();
        const quint32 word = quint32(t.hour() / 10) << 22 | quint32(t.hour() % 10) << 18 |
                             quint32(t.minute() / 10) << 15 | quint32(t.minute() % 10) << 11 |
                             quint32(d.day() / 10) << 9 | quint32(d.day() % 10) << 5 |
                             quint32(d.month() / 10) << 4 | quint32(d.month() % 10);
        counter -= (i * 37) % 211;
        if (counter < 0)
            counter += 9999;
        const quint8 battery = quint8(0x3F - (i / 1000) % 20);
        const char record[8] = {char((d.year() & 3) << 6 | battery),
                                char(word & 0xFF),
                                char((word >> 8) & 0xFF),
                                char((word >> 16) & 0xFF),
                                char(bcd(counter % 100)),
                                char(bcd(counter / 100)),
                                0,
                                char(i % 97 == 0 ? 0x40 : 0)};
        bytes.append(record, 8);
    }
    return file.write(bytes) == bytes.size() ? 0 : 7;
}

int convert(const QString& recordsPath, const QString& resultPath, const QString& copyPath) {
    QFile in(recordsPath);
    if (!in.open(QIODevice::ReadOnly))
        return 7;
    const QByteArray records = in.readAll();
    const int count = int(records.size() / 8);

    // The block's texts and values; convertfloor.c writes the same.
    InstrumentHeader header;
    header.Number = QStringLiteral("1234");
    header.Version = QStringLiteral("12");
    header.Coefficient = QStringLiteral("150");
    header.Background = QStringLiteral("1,5");
    header.BackgroundTime = QStringLiteral("24,0");
    header.Period = QStringLiteral("60");
    header.Comment = QStringLiteral("Bench");
    header.StartDateTime = QStringLiteral("00:00 01/07/2024");
    header.MeasurementCount = QString::number(count);
    ParameterBlock block;
    block.coefficient = 150;
    block.background = 1.5;
    block.periodMinutes = 60;
    const RecordConverter converter(block, PcNow, Regional{});

    RecoveryFile copy(copyPath);
    if (!copy.start(header))
        return 7;
    QStringList lines;
    QList<Measurement> measurements;
    int previous = 0;
    for (int at = 0; at < count; at += RecordsPerReply) {
        const int end = std::min(count, at + RecordsPerReply);
        QStringList batch;
        for (int i = at; i < end; ++i) {
            MeasurementRecord record;
            std::memcpy(record.data(), records.constData() + 8 * i, 8);
            ConvertedRecord converted = converter.convert(record, previous);
            batch << std::move(converted.line);
            measurements.append(converted.measurement);
        }
        if (!copy.append(batch, QByteArrayView(records).sliced(8 * at, 8 * (end - at))))
            return 7;
        lines += batch;
    }
    QFile out(resultPath);
    const QByteArray file = buildResultFile(header, lines);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return 7;
    std::printf("converted %d\n", count);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"records")
        return writeRecords(args[2], args[3].toInt());
    if (args.size() == 5 && args[1] == u"convert")
        return convert(args[2], args[3], args[4]);
    std::fprintf(stderr, "usage: %s records FILE COUNT | convert RECORDS RESULT COPY\n", argv[0]);
    return 2;
}
