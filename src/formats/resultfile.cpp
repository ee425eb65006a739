#include "formats/resultfile.h"

#include "formats/cp1252.h"
#include "formats/numbertext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <limits>

namespace nivalis {

namespace {

// The comment is whatever bytes the instrument holds: a line break among them would split its
// row and shift every row after it, so it is written as a blank.
QString onOneRow(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

constexpr int ColumnCount = 7;

// A number written with either separator.
std::optional<double> decimalText(const QString& text) {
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

void damaged(ResultLine& row, ResultLine::Problem problem, int column, const QString& text) {
    if (row.problem != ResultLine::Problem::None)
        return;
    row.problem = problem;
    row.column = column + 1;
    row.text = text;
}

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
        bytes[i] = quint8(16 * digits.at(0).digitValue() + digits.at(1).digitValue());
    }
    return bytes;
}

} // namespace

ResultLine readResultLine(const QString& line) {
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

QList<Measurement> measurementsOfLines(const QStringList& lines) {
    QList<Measurement> measurements;
    measurements.reserve(lines.size());
    for (const QString& line : lines) {
        const ResultLine row = readResultLine(line);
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
    if (texts.TypeIndex >= 0)
        block.type = texts.TypeIndex;
    block.background = decimalText(texts.Background);
    block.backgroundHours = decimalText(texts.BackgroundTime);
    block.coefficient = parseIntegerText(texts.Coefficient.trimmed());
    block.periodMinutes = parseIntegerText(texts.Period.trimmed());
    block.number = parseIntegerText(texts.Number.trimmed());
    if (!texts.Comment.isNull())
        block.comment = texts.Comment;
    block.start = startOf(texts.StartDateTime.trimmed());
    if (const auto count = countText(texts.MeasurementCount.trimmed());
        count && *count <= std::numeric_limits<int>::max())
        block.measurementCount = int(*count);
    return block;
}

QByteArray buildResultFile(const InstrumentHeader& header, const QStringList& lines) {
    // StartDateTime reads hh:mm dd/mm/yyyy: the time, a blank, then the date.
    const QStringList rows =
        QStringList{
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
            QCoreApplication::translate("ResultFile", "Nombre de mesures : ") +
                header.MeasurementCount,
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
