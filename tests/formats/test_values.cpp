/*
 * Checks the numeric side of the formats: bytes decoded to values, values written as texts, and
 * those texts read back to equal values. Parameter blocks go through decodeParameterBlock,
 * headerOf and parametersOf; records go through RecordConverter and then readResultLine. Both
 * round trips run under a decimal comma and a decimal point, while the readers are not told which
 * one was used. Two further tables give the line reader hand-written lines, one set it must accept
 * and one it must refuse with a problem and a column.
 */
#include "formats/bytes.h"
#include "formats/header.h"
#include "formats/record.h"
#include "formats/resultfile.h"

#include <QtTest>

using namespace nivalis;

// QFETCH and addColumn carry these types through the meta-type system, which needs them declared.
// The macro has to stand at global scope, outside the namespace, and before the first use.
Q_DECLARE_METATYPE(nivalis::Block)
Q_DECLARE_METATYPE(nivalis::ParameterBlock)
Q_DECLARE_METATYPE(nivalis::Measurement)
Q_DECLARE_METATYPE(nivalis::ResultLine::Problem)
Q_DECLARE_METATYPE(nivalis::ResultLine::Kind)

namespace {

// Starts from a copy of the template and overwrites bytes from each offset on; later fields win
// where they overlap. Nothing checks the length, so a field must end within the block.
Block withBytes(std::initializer_list<std::pair<int, const char*>> fields) {
    Block block = HeaderTemplate;
    for (const auto& [offset, hex] : fields) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        std::copy(bytes.begin(), bytes.end(), block.begin() + offset);
    }
    return block;
}

// The values expected from the unchanged template, written by hand so that the decoder is not
// compared with itself. The measurement count is left unset.
ParameterBlock templateValues() {
    ParameterBlock v;
    v.version = 5;
    v.maintenanceDate = QDate(2005, 4, 3);
    v.type = 1;
    v.background = 4.0;
    v.backgroundHours = 72;
    v.coefficient = 50;
    v.periodMinutes = 5;
    v.number = 23;
    // The blanks that fill the comment to 16 characters are part of the value.
    v.comment = QStringLiteral("Test            ");
    // Hour, minute, day, month and year as raw bytes whose hex digits are the decimal ones: 0x58
    // is minute 58.
    v.start = std::array<quint8, 5>{0x08, 0x58, 0x21, 0x03, 0x13};
    return v;
}

// Keeps the clock digits and only changes the label: "15/06/2014 08:45" is 08:45 UTC in whatever
// zone the test runs. A conversion with toUTC() would shift the hour by the machine's offset.
QDateTime utc(const char* text) {
    const QDateTime local = QDateTime::fromString(text, "dd/MM/yyyy HH:mm");
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// A null time stands for a stamp that is no real date and gives an invalid QDateTime; the other
// values are kept.
Measurement measured(const char* time, double volts, std::optional<qint64> rate,
                     std::optional<qint64> concentration, bool shock, bool fault, qint64 impulses) {
    return {time ? utc(time) : QDateTime(), volts, rate, concentration, shock, fault, impulses};
}

} // namespace

// The values decoded from the instrument's bytes, and the texts the panels and the result file
// show, made from them and read back to the same values, under either decimal separator.
class TestValues : public QObject {
    Q_OBJECT

private slots:
    void blockValues_data() {
        QTest::addColumn<Block>("block");
        QTest::addColumn<int>("length");
        QTest::addColumn<ParameterBlock>("values");
        QTest::addColumn<QStringList>("texts"); // number, background, start, maintenance

        const ParameterBlock plain = templateValues();
        QTest::newRow("template") << HeaderTemplate << BlockSize << plain
                                  << QStringList{"23", "4,0", "08:58 21/03/2013", "03/04/2005"};
        ParameterBlock high = plain;
        high.background = 15.0;
        high.coefficient = 130;
        high.maintenanceDate = QDate(2005, 5, 12);
        high.number = 29;
        // Windows-1252 decodes these bytes to code points other than their own value, so a detour
        // through such text would change the numbers. 0x96 is 150 tenths, so 15,0. The date bytes,
        // high byte first, count days from 01/01/1998: 0x0A80 is 2688 days, which is 12/05/2005.
        QTest::newRow("bytes 0x80 to 0x9F")
            << withBytes({{13, "96"}, {22, "82"}, {1, "0A80"}, {28, "0291"}}) << BlockSize << high
            << QStringList{"29", "15,0", "08:58 21/03/2013", "12/05/2005"};
        ParameterBlock nibbles = plain;
        nibbles.number = 123;
        nibbles.start = std::array<quint8, 5>{0x0C, 0x00, 0x01, 0x01, 0x15};
        nibbles.maintenanceDate = QDate(2177, 6, 6);
        // A nibble above 9 is written as two digits: 0x0C gives the hour "012", and in the number
        // 12 is followed by the 3 of 0x31 to make 123. 0xFFFF is the largest day count, 65535, and
        // ends on 06/06/2177.
        QTest::newRow("nibbles above 9, last day")
            << withBytes({{28, "0C"}, {29, "31"}, {46, "0C00010115"}, {1, "FFFF"}}) << BlockSize
            << nibbles << QStringList{"123", "4,0", "012:00 01/01/2015", "06/06/2177"};
        // Fourteen bytes end with the background at offset 13. Fields beyond that must stay unset
        // and give empty texts, not zeros.
        ParameterBlock cut;
        cut.version = 5;
        cut.maintenanceDate = QDate(2005, 4, 3);
        cut.type = 1;
        cut.background = 4.0;
        QTest::newRow("cut after the background")
            << HeaderTemplate << 14 << cut << QStringList{"", "4,0", "", "03/04/2005"};
    }

    void blockValues() {
        QFETCH(Block, block);
        QFETCH(int, length);
        QFETCH(ParameterBlock, values);
        QFETCH(QStringList, texts);
        const ParameterBlock decoded = decodeParameterBlock(QByteArrayView(block.data(), length));
        QCOMPARE(decoded, values);

        // The expected texts are written with a comma, and the point variant is made from them by
        // replacement.
        for (const QChar separator : {u',', u'.'}) {
            const InstrumentHeader header = headerOf(decoded, Regional{separator});
            QCOMPARE(header.Number, texts.at(0));
            QCOMPARE(header.Background, QString(texts.at(1)).replace(u',', separator));
            QCOMPARE(header.StartDateTime, texts.at(2));
            QCOMPARE(header.MaintenanceDate, texts.at(3));
            QCOMPARE(header.TypeIndex, decoded.type.value_or(-1));

            // The reply's texts are those of its values.
            InstrumentHeader replied;
            // Three bytes stand before the block. None of this prefix is zero, so its length can
            // be taken from the literal. Cutting the block with first() makes the short row a
            // short reply.
            decodeParameterReply(QByteArray("e\x01\x02") + toByteArray(block).first(length),
                                 Regional{separator}, replied);
            QCOMPARE(replied, header);

            // A result file's texts give the values back; a start of more than 16 characters
            // and a type are not in it.
            ParameterBlock readBack = parametersOf(header);
            // "012:00 01/01/2015" has 17 characters. Such a start must come back unset rather than
            // as some other time.
            if (decoded.start && header.StartDateTime.size() != 16)
                QVERIFY(!readBack.start);
            readBack.start = decoded.start;
            QCOMPARE(readBack, decoded);
        }
    }

    // decodeParameterReply must leave a count already in the header alone, so a caller may set it
    // before or after. Between ParameterBlock and header the count does travel, in both
    // directions.
    void countIsTheReplysNotTheBlocks() {
        InstrumentHeader header;
        header.MeasurementCount = "77";
        decodeParameterReply(QByteArray("e\x01\x02") + toByteArray(HeaderTemplate),
                             Regional::french(), header);
        QCOMPARE(header.MeasurementCount, "77");
        ParameterBlock counted = templateValues();
        counted.measurementCount = 77;
        QCOMPARE(headerOf(counted, Regional::french()).MeasurementCount, "77");
        QCOMPARE(parametersOf(headerOf(counted, Regional::french())).measurementCount, 77);
    }

    void recordValues_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("previous");
        QTest::addColumn<bool>("withParameters");
        QTest::addColumn<Measurement>("values");
        QTest::addColumn<QString>("line"); // with a decimal comma

        const auto row = [](const char* name, const char* hex, int previous, bool parameters,
                            const Measurement& m, const char* line) {
            QTest::newRow(name) << QByteArray::fromHex(hex) << previous << parameters << m
                                << QString(line);
        };
        row("worked example", "AEA62A2223010040", 0, true,
            measured("15/06/2014 08:45", 3.6, 489, 22027, true, false, 123),
            "08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t123");
        // 0x20 sets the second flag. From 9990 to 5 are 14 impulses, as the counter turns over
        // after 9999.
        row("counter wrap, battery fault", "AEA62A2205000020", 9990, true,
            measured("15/06/2014 08:45", 3.6, 53, 2407, false, true, 14),
            "08:45 15/06/2014\t3,6\t53\t2407\t0\t1\t14");
        row("below the background", "D0A62A2223010000", 123, true,
            measured("15/06/2015 08:45", 1.3, 0, 0, false, false, 0),
            "08:45 15/06/2015\t1,3\t0\t0\t0\t0\t0");
        // Without parameters the rate and concentration are absent, not zero, and their columns
        // are empty. The impulses need no parameters and are still counted.
        row("no parameters", "FFA62A2223010000", 0, false,
            measured("15/06/2015 08:45", 4.9, std::nullopt, std::nullopt, false, false, 123),
            "08:45 15/06/2015\t4,9\t\t\t0\t0\t123");
        row("erased time stamp", "AEFFFFFF23010000", 0, true,
            measured(nullptr, 3.6, 489, 22027, false, false, 123),
            "315:715 315/115/2014\t3,6\t489\t22027\t0\t0\t123");
        // A units digit above 9 writes two digits: "012" reads as the month 12.
        row("month units 12", "AEAC2A2223010000", 0, true,
            measured("15/12/2014 08:45", 3.6, 489, 22027, false, false, 123),
            "08:45 15/012/2014\t3,6\t489\t22027\t0\t0\t123");
    }

    void recordValues() {
        QFETCH(QByteArray, record);
        QFETCH(int, previous);
        QFETCH(bool, withParameters);
        QFETCH(Measurement, values);
        QFETCH(QString, line);
        // A default block has no values set, which is how the row without parameters is made.
        ParameterBlock block;
        if (withParameters) {
            block.coefficient = 45;
            block.background = 2.5;
            block.periodMinutes = 15;
        }
        for (const QChar separator : {u',', u'.'}) {
            const Regional regional{separator};
            // Set anew for each separator because convert() changes it. Left at 123 from the first
            // pass, the worked example would count 0 impulses in the second.
            int PreviousCounter = previous;
            const ConvertedRecord converted =
                RecordConverter(block, QDateTime(QDate(2015, 7, 1), QTime(12, 0)), regional)
                    .convert(bytesOf<8>(record), PreviousCounter);
            QCOMPARE(converted.measurement, values);
            QCOMPARE(converted.line, QString(line).replace(u',', separator));

            // The line read back, as a result file's, gives the same values.
            const ResultLine read = readResultLine(converted.line);
            // A line whose stamp is no real date is undated, which is not the same as damaged: its
            // other columns are still read.
            QCOMPARE(read.kind, values.time.isValid() ? ResultLine::Kind::Measurement
                                                      : ResultLine::Kind::Undated);
            QCOMPARE(read.measurement, values);
            // value(0) returns a default Measurement when the list is empty, so a dropped line
            // fails the comparison instead of reading past the end.
            QCOMPARE(measurementsOfLines({converted.line}).value(0), values);
        }
    }

    // Lines as the program writes them and as an editor or another program may leave them: each
    // read to the values written by hand here, whichever way the reader takes.
    void linesOfEveryShape_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<ResultLine::Kind>("kind");
        QTest::addColumn<Measurement>("values");
        using K = ResultLine::Kind;
        const char* at = "15/06/2014 08:45";
        auto row = [](const char* name, const QString& line, K kind, const Measurement& values) {
            QTest::newRow(name) << line << kind << values;
        };
        // Builds a line with fixed concentration and flags, so a row varies only the column it is
        // about.
        auto line = [](const char* time, const char* volts, const char* rate = "489",
                       const char* impulses = "123") {
            return QStringLiteral("%1\t%2\t%3\t22027\t1\t0\t%4").arg(time, volts, rate, impulses);
        };
        const char* stamp = "08:45 15/06/2014";
        row("comma", line(stamp, "3,6"), K::Measurement,
            measured(at, 3.6, 489, 22027, true, false, 123));
        row("point", line(stamp, "3.6"), K::Measurement,
            measured(at, 3.6, 489, 22027, true, false, 123));
        row("whole volts", line(stamp, "4"), K::Measurement,
            measured(at, 4, 489, 22027, true, false, 123));
        // Counted with the separator, the two long voltages have 15 and 16 characters. Both must
        // be read to the same double as the literal in the source.
        row("fifteen digits", line(stamp, "12,345678901234"), K::Measurement,
            measured(at, 12.345678901234, 489, 22027, true, false, 123));
        row("sixteen digits", line(stamp, "12.3456789012345"), K::Measurement,
            measured(at, 12.3456789012345, 489, 22027, true, false, 123));
        row("no whole digits", line(stamp, ",5"), K::Measurement,
            measured(at, 0.5, 489, 22027, true, false, 123));
        row("no fraction digits", line(stamp, "5,"), K::Measurement,
            measured(at, 5, 489, 22027, true, false, 123));
        row("volts between blanks", line(stamp, " 3,6 "), K::Measurement,
            measured(at, 3.6, 489, 22027, true, false, 123));
        row("signed rate", line(stamp, "3,6", "+5"), K::Measurement,
            measured(at, 3.6, 5, 22027, true, false, 123));
        row("largest rate", line(stamp, "3,6", "999999999999999"), K::Measurement,
            measured(at, 3.6, 999999999999999, 22027, true, false, 123));
        // Nineteen characters but a small value: leading zeros do not count towards the limit on
        // large integers.
        row("leading zeros", line(stamp, "3,6", "0000000000000000001"), K::Measurement,
            measured(at, 3.6, 1, 22027, true, false, 123));
        // An empty rate means that no rate was given. An empty impulse column, by contrast, is
        // damage.
        row("no rate", line(stamp, "3,6", ""), K::Measurement,
            measured(at, 3.6, std::nullopt, 22027, true, false, 123));
        // Impulses may be negative, while a concentration of -1 is refused in the table of damaged
        // lines.
        row("negative impulses", line(stamp, "3,6", "489", "-5"), K::Measurement,
            measured(at, 3.6, 489, 22027, true, false, -5));
        row("minus zero impulses", line(stamp, "3,6", "489", "-0"), K::Measurement,
            measured(at, 3.6, 489, 22027, true, false, 0));
        row("one-digit hour", line("8:45 15/06/2014", "3,6"), K::Measurement,
            measured(at, 3.6, 489, 22027, true, false, 123));
        // These have the shape of a time but name no moment: a day February lacks, hour 24, a
        // two-digit year, year 0 and minute 60. The line stays readable and only loses its date.
        for (const char* time : {"08:45 31/02/2014", "24:00 15/06/2014", "08:45 15/06/14",
                                 "08:45 15/06/0000", "08:60 15/06/2014"})
            row(time, line(time, "3,6"), K::Undated,
                measured(nullptr, 3.6, 489, 22027, true, false, 123));
    }

    void linesOfEveryShape() {
        QFETCH(QString, line);
        QFETCH(ResultLine::Kind, kind);
        QFETCH(Measurement, values);
        const ResultLine read = readResultLine(line);
        QCOMPARE(read.kind, kind);
        QCOMPARE(read.problem, ResultLine::Problem::None);
        QCOMPARE(read.measurement, values);
    }

    void damagedLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<ResultLine::Problem>("problem");
        QTest::addColumn<int>("column");
        using P = ResultLine::Problem;
        // A line needs exactly seven columns. With a wrong number no single column is to blame, so
        // the column reported is 0; otherwise columns count from 1.
        QTest::newRow("six columns")
            << "08:45 15/06/2014\t3,6\t489\t22027\t1\t0" << P::ColumnCount << 0;
        QTest::newRow("battery") << "08:45 15/06/2014\tx\t489\t22027\t1\t0\t1" << P::NotANumber
                                 << 2;
        QTest::newRow("rate") << "08:45 15/06/2014\t3,6\t4,5\t22027\t1\t0\t1" << P::NotAnInteger
                              << 3;
        QTest::newRow("negative concentration")
            << "08:45 15/06/2014\t3,6\t489\t-1\t1\t0\t1" << P::OutOfRange << 4;
        QTest::newRow("flag") << "08:45 15/06/2014\t3,6\t489\t22027\t2\t0\t1" << P::NotAFlag << 5;
        QTest::newRow("time") << "08h45 15/06/2014\t3,6\t489\t22027\t1\t0\t1" << P::NotATime << 1;
        // A tab at the end opens an eighth, empty column.
        QTest::newRow("eight columns")
            << "08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t1\t" << P::ColumnCount << 0;
        QTest::newRow("two separators")
            << "08:45 15/06/2014\t3,6,7\t489\t22027\t1\t0\t1" << P::NotANumber << 2;
        QTest::newRow("point and comma")
            << "08:45 15/06/2014\t3.6,7\t489\t22027\t1\t0\t1" << P::NotANumber << 2;
        // Digits of other scripts are refused, although Unicode classes them as decimal digits.
        QTest::newRow("other digits")
            << QString::fromUtf8("08:45 15/06/2014\t٣,٦\t489\t22027\t1\t0\t1") << P::NotANumber
            << 2;
        // One digit more than the largest rate accepted above, 999999999999999.
        QTest::newRow("rate of sixteen digits")
            << "08:45 15/06/2014\t3,6\t1234567890123456\t22027\t1\t0\t1" << P::OutOfRange << 3;
        QTest::newRow("no impulses")
            << "08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t" << P::NotAnInteger << 7;
        QTest::newRow("a sign alone")
            << "08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t-" << P::NotAnInteger << 7;
        // Lines must be handed over without their line end; a carriage return left behind becomes
        // part of the last column.
        QTest::newRow("CR left at the end")
            << "08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t1\r" << P::NotAnInteger << 7;
        // A flag is the single character 0 or 1, so "01" is refused although its value would fit.
        QTest::newRow("flag of two digits")
            << "08:45 15/06/2014\t3,6\t489\t22027\t01\t0\t1" << P::NotAFlag << 5;
        // Blanks are accepted around the volts but not around the time.
        QTest::newRow("blank after the time")
            << "08:45 15/06/2014 \t3,6\t489\t22027\t1\t0\t1" << P::NotATime << 1;
        QTest::newRow("no blank in the time")
            << "08:4515/06/2014\t3,6\t489\t22027\t1\t0\t1" << P::NotATime << 1;
        QTest::newRow("wide digits in the time")
            << QString::fromUtf8("０8:45 15/06/2014\t3,6\t489\t22027\t1\t0\t1") << P::NotATime << 1;
    }

    void damagedLines() {
        QFETCH(QString, line);
        QFETCH(ResultLine::Problem, problem);
        QFETCH(int, column);
        const ResultLine read = readResultLine(line);
        QCOMPARE(read.kind, ResultLine::Kind::Damaged);
        QCOMPARE(read.problem, problem);
        QCOMPARE(read.column, column);
        // A damaged line must not yield a dated measurement. The check holds both for an empty
        // list and for an entry with an invalid time.
        QVERIFY(!measurementsOfLines({line}).value(0).time.isValid());
    }
};

QTEST_GUILESS_MAIN(TestValues)
#include "test_values.moc"
