/*
 * Builds repeatable records and the lines expected from them, so the download cases can compare
 * results exactly, and runs the test class without a GUI.
 */
#include "test_operations.h"

using namespace nivalis;
using namespace nivalis::test;

namespace nivalis::test {

QList<QByteArray> campaign(int count) {
    QList<QByteArray> records;
    QDateTime time(QDate(2026, 3, 1), QTime(8, 0));
    int counter = 9000;
    for (int i = 0; i < count; ++i) {
        // Steps stay between 3 and 92 (3, 40, 77, then 24), under the 100 that the download test
        // checks.
        counter += 3 + (i * 37) % 90;
        records << makeRecord(time, 3.6 - i * 0.0001, counter, i % 11 == 3, i % 13 == 5);
        time = time.addSecs(15 * 60);
    }
    return records;
}

QStringList converted(const QList<QByteArray>& records, const InstrumentHeader& header) {
    QStringList lines;
    // Declared outside the loop because every conversion shares it.
    int previous = 0;
    for (const QByteArray& bytes : records) {
        MeasurementRecord record{};
        // Nothing checks bounds here: bytes must not be longer than the record.
        std::copy(bytes.begin(), bytes.end(), record.begin());
        lines << ConvertMesure(record, previous,
                               {header.Coefficient, header.Background, header.Period},
                               QDateTime::currentDateTime(), Regional::french());
    }
    return lines;
}

Fault fault(char command, int occurrence, Fault::Action action, int amount,
            const QByteArray& bytes) {
    return {quint8(command), occurrence, action, amount, bytes};
}

} // namespace nivalis::test

QTEST_GUILESS_MAIN(TestOperations)
