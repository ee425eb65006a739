#include "formats/resultfile.h"

#include "formats/cp1252.h"
#include "formats/numbertext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <array>
#include <iterator>
#include <limits>

namespace nivalis {

namespace {

// The comment is whatever bytes the instrument holds: a line break among them would split its
// row and shift every row after it, so it is written as a blank.
QString onOneRow(QString text) {
    // Each character is replaced by one blank, so a CR LF pair becomes two and the text keeps its
    // length.
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

constexpr int ColumnCount = 7;

// A number written with either separator.
std::optional<double> decimalText(const QString& text) {
    // Points become commas first, so "2.5" and "2,5" read alike. A text with two separators, such
    // as "1.234,5", is refused.
    QString comma = text.trimmed();
    comma.replace(u'.', u',');
    return parseDecimalText(comma, u',');
}

std::optional<qint64> countText(const QString& text) {
    const auto value = parseIntegerText(text);
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

// Digits with an optional sign, whatever their value: a refused one is then out of range.
bool isWholeNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    return digits.match(text).hasMatch();
}

// Keeps the first problem found, so the order of the calls decides which column is reported.
// Columns count from 0 in the code and from 1 in the row.
void damaged(ResultLine& row, ResultLine::Problem problem, int column, const QString& text) {
    if (row.problem != ResultLine::Problem::None)
        return;
    row.problem = problem;
    row.column = column + 1;
    row.text = text;
}

// An empty result has two meanings: an allowed blank, which leaves the row without a problem, or a
// refused text, which marks it. Callers must therefore look at row.problem before they use a
// required value. In a column of counts, "-3" is out of range and "3a" is not an integer.
std::optional<qint64> columnNumber(const QStringList& fields, int column, bool mayBeEmpty,
                                   ResultLine& row, bool maybeNegative = false) {
    const QString& text = fields.at(column);
    if (mayBeEmpty && text.isEmpty())
        return std::nullopt;
    const auto value = maybeNegative ? parseIntegerText(text) : countText(text);
    if (!value)
        damaged(row,
                isWholeNumber(text) ? ResultLine::Problem::OutOfRange
                                    : ResultLine::Problem::NotAnInteger,
                column, text);
    return value;
}

bool readTimeStamp(const QString& text, ResultLine& row) {
    // The digits as the record gives them: a field above 9 writes two characters, so erased
    // memory still has this shape, with values that make no date.
    static const QRegularExpression shape(
        QStringLiteral(R"(^(\d{1,3}):(\d{1,3}) (\d{1,3})/(\d{1,3})/(\d{1,5})$)"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch()) {
        damaged(row, ResultLine::Problem::NotATime, 0, text);
        return false;
    }
    auto number = [&match](int i) { return match.captured(i).toInt(); };
    const QDate date(number(5), number(4), number(3));
    const QTime time(number(1), number(2));
    // A stamp of the right shape that names no real moment still succeeds: with all its digit bits
    // set, a record reads "315:715 315/115/2023", and the row becomes Undated with its time left
    // invalid. The length test is needed because QDate would accept 24 as a year.
    if (!date.isValid() || !time.isValid() || match.capturedLength(5) != 4) {
        row.kind = ResultLine::Kind::Undated;
        return true;
    }
    row.measurement.time = QDateTime(date, time, Qt::UTC);
    return true;
}

bool readFlag(const QString& text, int column, bool& flag, ResultLine& row) {
    if (text != u"0" && text != u"1") {
        damaged(row, ResultLine::Problem::NotAFlag, column, text);
        return false;
    }
    flag = text == u"1";
    return true;
}

// "hh:mm dd/mm/20yy" as the block's five BCD bytes; nothing for a text of another shape.
std::optional<std::array<quint8, 5>> startOf(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^(\d\d):(\d\d) (\d\d)/(\d\d)/20(\d\d)$)"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    std::array<quint8, 5> bytes;
    for (int i = 0; i < 5; ++i) {
        const QString digits = match.captured(i + 1);
        // One digit goes into each nibble, so "23" becomes 0x23, which is 35. Without the Unicode
        // option \d matches ASCII digits only, so digitValue() cannot give -1 here.
        bytes[i] = quint8(16 * digits.at(0).digitValue() + digits.at(1).digitValue());
    }
    return bytes;
}

struct PlainFields {
    std::array<QStringView, ColumnCount> cells;
};

// One pass over the characters: a line is too short for a search per cell to pay.
bool splitPlain(QStringView line, PlainFields& fields) {
    int cell = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != u'\t')
            continue;
        if (cell == ColumnCount - 1)
            return false;
        fields.cells[cell++] = line.sliced(from, i - from);
        from = i + 1;
    }
    if (cell != ColumnCount - 1)
        return false;
    fields.cells[cell] = line.sliced(from);
    return true;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Up to fifteen digits, far below where the integer reading refuses a magnitude.
std::optional<qint64> plainDigits(QStringView text) {
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Digits, a comma or point and digits. Fifteen digits at most make a whole number a double holds
// exactly, and one division by an exact power of ten rounds once: the correctly rounded value,
// the same as the general reading's.
std::optional<double> plainDecimal(QStringView text) {
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype point = text.indexOf(u',') >= 0 ? text.indexOf(u',') : text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    if (point >= 0 && fraction.isEmpty())
        return std::nullopt;
    if (whole.size() + fraction.size() > 15)
        return std::nullopt;
    const auto wholeValue = plainDigits(whole);
    const auto fractionValue =
        fraction.isEmpty() ? std::optional<qint64>(0) : plainDigits(fraction);
    if (!wholeValue || !fractionValue)
        return std::nullopt;
    const double scale = PowersOfTen[fraction.size()];
    return double(*wholeValue * qint64(scale) + *fractionValue) / scale;
}

bool plainTimeStamp(QStringView text, ResultLine& row) {
    static constexpr char16_t Shape[] = u"00:00 00/00/0000";
    if (text.size() != qsizetype(std::size(Shape)) - 1)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Shape[i] == u'0' ? !isDigit(text.at(i)) : text.at(i) != Shape[i])
            return false;
    }
    auto number = [&text](qsizetype at, qsizetype length) {
        int value = 0;
        for (qsizetype i = at; i < at + length; ++i)
            value = value * 10 + (text.at(i).unicode() - u'0');
        return value;
    };
    const QDate date(number(12, 4), number(9, 2), number(6, 2));
    const QTime time(number(0, 2), number(3, 2));
    if (!date.isValid() || !time.isValid()) {
        row.kind = ResultLine::Kind::Undated;
        return true;
    }
    row.kind = ResultLine::Kind::Measurement;
    row.measurement.time = QDateTime(date, time, Qt::UTC);
    return true;
}

// The line in the one shape the program writes it, read without building a text: a time stamp of
// two-digit fields and a four-digit year, plain digits elsewhere. False for anything else, which
// the general reading below then takes, with its reasons.
bool readPlainLine(QStringView line, ResultLine& row) {
    PlainFields fields;
    if (!splitPlain(line, fields))
        return false;
    const auto& cells = fields.cells;
    Measurement& m = row.measurement;
    const auto volts = plainDecimal(cells[1]);
    if (!volts)
        return false;
    m.batteryVolts = *volts;
    for (const auto& [cell, value] :
         {std::pair{cells[2], &m.ratePerHour}, std::pair{cells[3], &m.concentration}}) {
        if (cell.isEmpty())
            continue;
        *value = plainDigits(cell);
        if (!*value)
            return false;
    }
    const bool negative = cells[6].startsWith(u'-');
    const auto impulses = plainDigits(negative ? cells[6].sliced(1) : cells[6]);
    if (!impulses)
        return false;
    m.impulses = negative ? -*impulses : *impulses;
    for (const auto& [cell, flag] :
         {std::pair{cells[4], &m.shock}, std::pair{cells[5], &m.batteryFault}}) {
        if (cell != u"0" && cell != u"1")
            return false;
        *flag = cell == u"1";
    }
    return plainTimeStamp(cells[0], row);
}

ResultLine readAnyLine(const QString& line) {
    ResultLine row;
    const QStringList fields = line.split(u'\t');
    if (fields.size() != ColumnCount) {
        row.problem = ResultLine::Problem::ColumnCount;
        row.columns = int(fields.size());
        return row;
    }
    Measurement& m = row.measurement;
    const auto volts = decimalText(fields.at(1));
    if (!volts) {
        damaged(row, ResultLine::Problem::NotANumber, 1, fields.at(1));
        return row;
    }
    m.batteryVolts = *volts;
    m.ratePerHour = columnNumber(fields, 2, true, row);
    m.concentration = columnNumber(fields, 3, true, row);
    // A counter of erased memory followed by a real one gives a negative count: the program
    // writes it, so it reads it back.
    const auto impulses = columnNumber(fields, 6, false, row, true);
    if (row.problem != ResultLine::Problem::None)
        return row;
    m.impulses = *impulses;
    if (!readFlag(fields.at(4), 4, m.shock, row) || !readFlag(fields.at(5), 5, m.batteryFault, row))
        return row;
    row.kind = ResultLine::Kind::Measurement;
    if (!readTimeStamp(fields.at(0), row))
        row.kind = ResultLine::Kind::Damaged;
    return row;
}

} // namespace

ResultLine readResultLine(const QString& line) {
    if (ResultLine row; readPlainLine(line, row))
        return row;
    return readAnyLine(line);
}

QList<Measurement> measurementsOfLines(const QStringList& lines) {
    QList<Measurement> measurements;
    measurements.reserve(lines.size());
    for (const QString& line : lines) {
        const ResultLine row = readResultLine(line);
        // A damaged line gives a default Measurement instead of being skipped, so entry i belongs
        // to line i, and the values read before the problem was met are dropped.
        measurements.append(row.kind == ResultLine::Kind::Damaged ? Measurement{}
                                                                  : row.measurement);
    }
    return measurements;
}

ParameterBlock parametersOf(const InstrumentHeader& texts) {
    ParameterBlock block;
    if (const auto version = parseIntegerText(texts.Version.trimmed());
        version && *version >= 0 && *version <= 255)
        block.version = int(*version);
    const QDate maintenance =
        QDate::fromString(texts.MaintenanceDate.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (maintenance.isValid())
        block.maintenanceDate = maintenance;
    // A negative index stands for a type that did not arrive or was not recognised, and leaves the
    // field empty.
    if (texts.TypeIndex >= 0)
        block.type = texts.TypeIndex;
    block.background = decimalText(texts.Background);
    block.backgroundHours = decimalText(texts.BackgroundTime);
    block.coefficient = parseIntegerText(texts.Coefficient.trimmed());
    block.periodMinutes = parseIntegerText(texts.Period.trimmed());
    block.number = parseIntegerText(texts.Number.trimmed());
    // Only a null comment counts as absent; an empty one is kept as a value. It is not trimmed,
    // unlike the other texts, because its blanks belong to it.
    if (!texts.Comment.isNull())
        block.comment = texts.Comment;
    block.start = startOf(texts.StartDateTime.trimmed());
    // The count is parsed in 64 bits, and the bound keeps the cast to int from changing its value.
    if (const auto count = countText(texts.MeasurementCount.trimmed());
        count && *count <= std::numeric_limits<int>::max())
        block.measurementCount = int(*count);
    return block;
}

QByteArray buildResultFile(const InstrumentHeader& header, const QStringList& lines) {
    // StartDateTime reads hh:mm dd/mm/yyyy: the time, a blank, then the date.
    const QStringList rows = QStringList{
        QCoreApplication::translate("ResultFile", "N° Sonde : ") + header.Number,
        QCoreApplication::translate("ResultFile", "Version : ") + header.Version,
        QCoreApplication::translate("ResultFile", "Coeff. Radon : ") + header.Coefficient,
        QCoreApplication::translate("ResultFile", "Bdf : ") + header.Background,
        QCoreApplication::translate("ResultFile", "tB : ") + header.BackgroundTime,
        QCoreApplication::translate("ResultFile", "Pas de mesure : ") + header.Period +
            QCoreApplication::translate("ResultFile", "mn"),
        QCoreApplication::translate("ResultFile", "Commentaire : ") + onOneRow(header.Comment),
        QCoreApplication::translate("ResultFile", "Heure debut : ") +
            header.StartDateTime.mid(0, 5),
        QCoreApplication::translate("ResultFile", "Date debut : ") +
            header.StartDateTime.mid(6, 10),
        QString(),
        QCoreApplication::translate("ResultFile", "Nombre de mesures : ") + header.MeasurementCount,
        QCoreApplication::translate("ResultFile", "Date    Heure \tBat(volts)\tRn222(Imp/h)\t"
                                                  "Rn222(Bq/m3)\tChocs\tDef bat\tRn222(Imp)"),
    };

    // The lines are most of the file, and all of its size is known: one buffer, written once.
    qsizetype size = 0;
    for (const QStringList* part : {&rows, &lines})
        for (const QString& row : *part)
            size += row.size() + 2;
    QByteArray file(size, Qt::Uninitialized);
    char* out = file.data();
    for (const QStringList* part : {&rows, &lines})
        for (const QString& row : *part) {
            out = writeWindows1252(row, out);
            *out++ = '\r';
            *out++ = '\n';
        }
    file.truncate(out - file.constData());
    return file;
}

} // namespace nivalis
