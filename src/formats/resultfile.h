#pragma once

#include "formats/header.h"
#include "formats/measurement.h"
#include "formats/parameters.h"

#include <QByteArray>
#include <QStringList>

namespace nivalis {

// The content of a result file: the instrument's identity and settings, the number of stored
// measurements, the column header and one row per downloaded line, every row ended by CR LF,
// in Windows-1252 without byte-order mark. The labels are texts of the "ResultFile" context,
// so the file follows the user-interface language.
QByteArray buildResultFile(const InstrumentHeader& header, const QStringList& lines);

// A measurement line of a result file read back, as the program writes it with a decimal comma
// or point.
struct ResultLine {
    enum class Kind {
        Measurement,
        Undated, // the shape of a time stamp with digits that make no date, as erased memory's
        Damaged,
    };
    // Why a line is damaged: the first problem found, at its column (from 1) and its text.
    enum class Problem {
        None,
        ColumnCount,
        NotANumber,
        NotAnInteger,
        OutOfRange,
        NotAFlag,
        NotATime
    };
    Kind kind = Kind::Damaged;
    Measurement measurement;
    Problem problem = Problem::None;
    int column = 0;
    int columns = 0; // the columns found, for ColumnCount
    QString text;
};
ResultLine readResultLine(const QString& line);
// The values of lines read back (a copy on disk, a file, the archive's own text of them), one for
// each line: a line that cannot be read gives a measurement without a time, as an undated one.
QList<Measurement> measurementsOfLines(const QStringList& lines);

// The values of the settings a result file's header rows give as texts, with a decimal comma or
// point; what is no number stays empty.
ParameterBlock parametersOf(const InstrumentHeader& texts);

} // namespace nivalis
