#pragma once

// Campaigns written the way the program writes them, for the tests of the campaign room.

#include "figures/campaign.h"
#include "formats/record.h"
#include "formats/resultfile.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace nivalis::test {

// A part of an .xlsx file (a zip of XML), as unzip gives it.
inline QString unzipped(const QString& path, const QString& member) {
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The settings rows of a campaign with the given calibration, hourly unless told.
inline InstrumentHeader header(const QString& coefficient, const QString& background,
                               const QString& backgroundTime, const QString& period = "60") {
    InstrumentHeader h;
    h.Number = "17";
    h.Version = "3";
    h.Coefficient = coefficient;
    h.Background = background;
    h.BackgroundTime = backgroundTime;
    h.Period = period;
    h.Comment = QStringLiteral("Cave nord").leftJustified(16);
    h.StartDateTime = "08:00 15/06/2014";
    return h;
}

// The stored record of a period ending at the given time, with the cumulative counter.
inline MeasurementRecord record(const QDateTime& end, int counter, quint8 flags = 0) {
    const QTime t = end.time();
    const QDate d = end.date();
    const quint32 word = quint32(t.hour() / 10) << 22 | quint32(t.hour() % 10) << 18 |
                         quint32(t.minute() / 10) << 15 | quint32(t.minute() % 10) << 11 |
                         quint32(d.day() / 10) << 9 | quint32(d.day() % 10) << 5 |
                         quint32(d.month() / 10) << 4 | quint32(d.month() % 10);
    const int bcd = (counter / 1000) << 12 | (counter / 100 % 10) << 8 | (counter / 10 % 10) << 4 |
                    counter % 10;
    return {quint8(46 | (d.year() & 3) << 6),
            quint8(word),
            quint8(word >> 8),
            quint8(word >> 16),
            quint8(bcd),
            quint8(bcd >> 8),
            0,
            flags};
}

// The lines a download gives for consecutive periods ending at first, first + period, ...
// with these cumulative counters.
inline QStringList downloadLines(const InstrumentHeader& h, const QDateTime& first,
                                 const QList<int>& counters, const QList<quint8>& flags = {}) {
    QStringList lines;
    int previous = 0;
    for (int i = 0; i < counters.size(); ++i) {
        const QDateTime end = first.addSecs(qint64(i) * h.Period.toInt() * 60);
        lines << ConvertMesure(record(end, counters.at(i), flags.value(i)), previous,
                               {h.Coefficient, h.Background, h.Period}, end, Regional::french());
    }
    return lines;
}

inline QDateTime at(const QString& text) {
    const QDateTime local = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm"));
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// Four hourly periods of 10, 12, 9 and 11 impulses (300, 400, 250 and 350 Bq/m3) ending at
// 09:00 to 12:00 on 15 June 2014; the second has a shock, the fourth a battery fault.
inline Campaign fourHours() {
    const InstrumentHeader h = header("50", "4,0", "72");
    return fromDownload(
        h, downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31, 42}, {0, 0x40, 0, 0x20}));
}

// The text of a PDF as a reader copies it, with no white space: the tool finds no space between
// words drawn close, and ligatures are read as the letters they join.
inline QString pdfText(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QStringLiteral("pdftotext is missing: scripts/deps.sh installs poppler-utils");
    QProcess process;
    process.start(tool,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace nivalis::test
