#pragma once

#include "formats/header.h"
#include "formats/measurement.h"
#include "formats/parameters.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nivalis {

// A downloaded campaign, or one read back from its result file: the header rows as their texts
// (StartDateTime "hh:mm dd/mm/yyyy", MaintenanceDate and TypeIndex unused), the values the
// figures are computed with, and the periods.
struct Campaign {
    InstrumentHeader header;
    ParameterBlock parameters;
    QList<Measurement> measurements;
    // Lines whose digits form no date, as records of erased memory give: kept out of the chart
    // and the statistics.
    int skippedLines = 0;
    // Lines whose time stamp an earlier line gave: the period counts once, as its first line
    // says; of them, those whose values differ from that first line's.
    int repeatedLines = 0;
    int differingRepeats = 0;
    // Periods that ended before the campaign's start: a clock that was wrong, a line from
    // elsewhere. Kept out of the chart and the statistics.
    int linesBeforeStart = 0;
    // Its file is UTF-8 text whose comment alone is beyond ASCII: the comment was read as
    // UTF-8, as an editor saves a file again, though the instrument's bytes could mean it.
    bool utf8Comment = false;
    // The file it was read from, empty for a download.
    QString fileName;
    // What the download itself said of its lines, when it is known: every slot of its count
    // arrived (erased slots give no line), or the replies went out of step and the lines are in
    // doubt from this one on (from 1; 0 when not).
    bool wholeDownload = false;
    int doubtfulLine = 0;

    // The settings the statistics need, when they are values a campaign can have.
    std::optional<int> periodMinutes() const;
    std::optional<int> coefficient() const;
    std::optional<double> background() const;
    std::optional<double> backgroundHours() const;
    QString comment() const { return header.Comment.trimmed(); }

    // Lines held and the count the instrument announced, when the lines fall short of it: an
    // incomplete download, or the file of one.
    struct Shortfall {
        int received;
        int announced;
    };
    std::optional<Shortfall> shortfall() const;
};

// What reading the campaign left out of its figures, as sentences for the user; empty when
// every line counts.
QStringList campaignNotes(const Campaign& campaign);

// The campaign of a download's values: measurements whose digits named no date are counted as
// skipped.
Campaign campaignOf(const InstrumentHeader& header, const ParameterBlock& parameters,
                    const QList<Measurement>& measurements);
// The campaign of lines read back from a copy on disk, with the header's texts: the decimal
// separator of the user's settings and the point are both read.
Campaign fromDownload(const InstrumentHeader& header, const QStringList& lines);

struct ReadError {
    int line = 0;    // 1-based line of the file where reading stopped
    QString message; // the whole text for the user, naming the line
};

struct ReadResult {
    std::optional<Campaign> campaign;
    // The measurement rows as they were read, every one, in the file's order.
    QStringList lines;
    ReadError error;
    bool ok() const { return campaign.has_value(); }
};

// The most a result file can hold, with a wide margin: what goes beyond is no result file, and
// is refused before it is read whole (a line far too long would also fill the message quoting
// it). The count of measurements is 16 bits wide; the longest line the conversion can write has
// 152 characters, so the largest file the program can save (12 header rows and 65,535 such
// lines) stays near 10 MB.
constexpr int MaxMeasurementLines = 65535;
constexpr int MaxResultLineLength = 4096;
constexpr qint64 MaxResultFileBytes = 16 * 1024 * 1024;

// A result file as the program writes it, with its French or English labels and a decimal
// comma or point; CR LF, LF or CR line ends; Windows-1252, or UTF-8 as an editor saves it again.
// A file brought from elsewhere is read with the PC's time (now, the wall clock as periods are
// held): its settings must then be values an instrument holds, and no period may end more than
// a day after now. Without now, as for the archive's own downloads, they are read as they came.
ReadResult readResultFile(const QByteArray& bytes, const QDateTime& now = {});
// The same from a file on disk, checked against the PC's time; the campaign remembers the
// file's name. What is not a regular
// file, or is larger than a result file can be, is refused without being read.
ReadResult loadResultFile(const QString& path);

} // namespace nivalis
