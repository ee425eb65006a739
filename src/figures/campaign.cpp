#include "figures/campaign.h"

#include "app/wholefile.h"
#include "figures/campaigntext.h"

#include "formats/cp1252.h"
#include "formats/numbertext.h"
#include "formats/resultfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <array>

namespace nivalis {

namespace {

// The labels of the header rows as the program writes them in French and in English, whatever
// language runs now: a file keeps the language it was saved in.
struct Label {
    const char* french;
    const char* english;
};

constexpr std::array<Label, 9> HeaderLabels{{
    {"N° Sonde : ", "Instrument no.: "},
    {"Version : ", "Version: "},
    {"Coeff. Radon : ", "Radon coeff.: "},
    {"Bdf : ", "Background: "},
    {"tB : ", "Background time: "},
    {"Pas de mesure : ", "Measuring period: "},
    {"Commentaire : ", "Comment: "},
    {"Heure debut : ", "Start time: "},
    {"Date debut : ", "Start date: "},
}};
constexpr Label CountLabel{"Nombre de mesures : ", "Number of measurements: "};
constexpr Label PeriodUnit{"mn", "min"};
constexpr Label ColumnHeader{
    "Date    Heure \tBat(volts)\tRn222(Imp/h)\tRn222(Bq/m3)\tChocs\tDef bat\tRn222(Imp)",
    "Date    Time  \tBatt(volts)\tRn222(Pulses/h)\tRn222(Bq/m3)\tShocks\tBatt "
    "fault\tRn222(Pulses)"};
constexpr int ColumnCount = 7;
constexpr int HeaderRowCount = 12; // the settings, a blank row, the count, the column header

// The value after a label, in either language. Editors strip trailing blanks, so a label is
// matched without its own and one blank after it belongs to the label.
std::optional<QString> valueAfter(const QString& row, const Label& label) {
    for (const char* text : {label.french, label.english}) {
        const QString prefix = QString::fromUtf8(text).trimmed();
        if (row.startsWith(prefix)) {
            QString value = row.mid(prefix.size());
            if (value.startsWith(u' '))
                value.remove(0, 1);
            return value;
        }
    }
    return std::nullopt;
}

QString notAResultFile(int line, const QString& expected) {
    return CampaignText::tr(
               "Ligne %1 : « %2 » attendu. Ce fichier n'est pas un fichier résultat ou il est "
               "endommagé.")
        .arg(line)
        .arg(expected);
}

QString damagedLine(int line, const QString& reason) {
    return CampaignText::tr("Ligne %1 : mesure illisible, %2.").arg(line).arg(reason);
}

// Why a line read back is damaged, in the user's language.
QString problemText(const ResultLine& row) {
    using Problem = ResultLine::Problem;
    switch (row.problem) {
    case Problem::ColumnCount:
        return CampaignText::tr("%n colonne(s) séparée(s) par des tabulations au lieu de 7",
                                nullptr, row.columns);
    case Problem::NotANumber:
        return CampaignText::tr("colonne 2 : « %1 » n'est pas un nombre").arg(row.text);
    case Problem::OutOfRange:
        return CampaignText::tr("colonne %1 : « %2 » est hors limites")
            .arg(row.column)
            .arg(row.text);
    case Problem::NotAnInteger:
        return CampaignText::tr("colonne %1 : « %2 » n'est pas un nombre entier")
            .arg(row.column)
            .arg(row.text);
    case Problem::NotAFlag:
        return CampaignText::tr("colonne %1 : « %2 » au lieu de 0 ou 1")
            .arg(row.column)
            .arg(row.text);
    case Problem::NotATime:
        return CampaignText::tr("« %1 » n'est pas une date et une heure").arg(row.text);
    case Problem::None:
        break;
    }
    return {};
}

// The text up to the end of its last row that is not blank: blank rows an editor left at the
// end are no part of the file, however many there are.
QString withoutTrailingBlankRows(const QString& text) {
    qsizetype last = text.size() - 1;
    while (last >= 0 && text.at(last).isSpace())
        --last;
    const qsizetype end = text.indexOf(u'\n', last + 1);
    return end < 0 ? text : text.first(end);
}

// What a file is when its first bytes say it is no text a result file can be. Only its first
// row is looked at for null bytes: the comment row holds whatever bytes the instrument keeps.
std::optional<QString> foreignKind(const QByteArray& bytes) {
    if (bytes.startsWith("%PDF-"))
        return CampaignText::tr("un document PDF");
    if (bytes.startsWith("PK\x03\x04"))
        return CampaignText::tr("une archive zip (un classeur, par exemple)");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return CampaignText::tr("du texte UTF-16");
    const qsizetype firstEnd = bytes.indexOf('\n');
    if (QByteArrayView(bytes).first(firstEnd < 0 ? bytes.size() : firstEnd).contains('\0'))
        return CampaignText::tr("binaire (il contient des octets nuls)");
    return std::nullopt;
}

QString foreignFile(const QString& kind) {
    return CampaignText::tr("Ligne 1 : « %1 » attendu. Ce fichier est %2 ; un fichier résultat est "
                            "du texte, en Windows-1252 comme le programme l'enregistre, ou en "
                            "UTF-8.")
        .arg(QCoreApplication::translate("ResultFile", HeaderLabels[0].french).trimmed(), kind);
}

// Where bytes beyond ASCII lie in a file: nowhere, in the comment row alone, or elsewhere.
enum class BeyondAscii { Nowhere, CommentAlone, Elsewhere };
BeyondAscii beyondAscii(QByteArrayView bytes) {
    constexpr int CommentRow = 6;
    const char end = bytes.contains('\n') ? '\n' : '\r';
    int row = 0;
    BeyondAscii found = BeyondAscii::Nowhere;
    for (const char byte : bytes) {
        if (byte == end)
            ++row;
        else if (quint8(byte) >= 0x80) {
            if (row != CommentRow)
                return BeyondAscii::Elsewhere;
            found = BeyondAscii::CommentAlone;
        }
    }
    return found;
}

// The file's text: Windows-1252 as the program writes it, or UTF-8 as an editor saves it again.
// Bytes that are UTF-8 throughout, with no mark, are read as UTF-8: the program's French first
// label holds a byte no UTF-8 sequence starts with, and in its English files only the comment
// row can hold anything beyond ASCII. There, the comment alone decides: the instrument's own
// bytes could form UTF-8 by chance, though no typed text does; utf8Comment then says so.
std::optional<QString> textOf(const QByteArray& bytes, ReadError& error, bool& utf8Comment) {
    if (const auto kind = foreignKind(bytes)) {
        error = {1, foreignFile(*kind)};
        return std::nullopt;
    }
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = marked ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(body);
    if (marked && utf8.hasError()) {
        error = {1, foreignFile(CampaignText::tr("marqué comme du texte UTF-8 mais contient des "
                                                 "octets qui n'en sont pas"))};
        return std::nullopt;
    }
    if (!marked) {
        const BeyondAscii where = beyondAscii(body);
        if (utf8.hasError() || where == BeyondAscii::Nowhere)
            text = fromWindows1252(body);
        else
            utf8Comment = where == BeyondAscii::CommentAlone;
    }
    // An old Macintosh editor's line ends: a lone CR ends a row only where no LF does, since a
    // CR in a comment of an older file is no line end.
    if (!text.contains(u'\n'))
        text.replace(u'\r', u'\n');
    return text;
}

// The rows of the file without their line ends, or the error at the first row beyond what a
// result file holds: no more rows than its measurements and header, none far longer than the
// program writes.
std::optional<QStringList> splitRows(const QByteArray& bytes, ReadError& error, bool& utf8Comment) {
    const std::optional<QString> decoded = textOf(bytes, error, utf8Comment);
    if (!decoded)
        return std::nullopt;
    const QString text = withoutTrailingBlankRows(*decoded);
    constexpr qsizetype MaxRows = HeaderRowCount + MaxMeasurementLines;
    if (text.count(u'\n') >= MaxRows) {
        error = {MaxRows + 1, CampaignText::tr("Ligne %1 : un fichier résultat contient au plus %2 "
                                               "mesures.")
                                  .arg(MaxRows + 1)
                                  .arg(MaxMeasurementLines)};
        return std::nullopt;
    }
    QStringList rows = text.split(u'\n');
    for (int i = 0; i < rows.size(); ++i) {
        QString& row = rows[i];
        if (row.endsWith(u'\r'))
            row.chop(1);
        if (row.size() > MaxResultLineLength) {
            error = {i + 1,
                     CampaignText::tr("Ligne %1 : ligne de %2 caractères, trop longue pour un "
                                      "fichier résultat (%3 au plus).")
                         .arg(i + 1)
                         .arg(row.size())
                         .arg(MaxResultLineLength)};
            return std::nullopt;
        }
    }
    return rows;
}

bool isColumnHeader(const QString& row) {
    auto cells = [](const QString& text) {
        QStringList list = text.split(u'\t');
        for (QString& cell : list)
            cell = cell.trimmed();
        return list;
    };
    const QStringList found = cells(row);
    return found == cells(QString::fromUtf8(ColumnHeader.french)) ||
           found == cells(QString::fromUtf8(ColumnHeader.english));
}

// The eleven header rows and the column header; false with the error at the first row that
// is not what the program writes.
bool readHeader(const QStringList& rows, InstrumentHeader& header, ParameterBlock& parameters,
                ReadError& error) {
    auto fail = [&error](int line, const QString& message) {
        error = {line, message};
        return false;
    };
    auto label = [](const Label& l) {
        return QCoreApplication::translate("ResultFile", l.french).trimmed();
    };
    QStringList values;
    for (int i = 0; i < int(HeaderLabels.size()); ++i) {
        const auto value = i < rows.size() ? valueAfter(rows.at(i), HeaderLabels[i]) : std::nullopt;
        if (!value)
            return fail(i + 1, notAResultFile(i + 1, label(HeaderLabels[i])));
        values << *value;
    }
    if (rows.size() <= 9 || !rows.at(9).trimmed().isEmpty())
        return fail(10, notAResultFile(10, CampaignText::tr("une ligne vide")));
    const auto count = rows.size() > 10 ? valueAfter(rows.at(10), CountLabel) : std::nullopt;
    if (!count)
        return fail(11, notAResultFile(11, label(CountLabel)));
    if (rows.size() <= 11 || !isColumnHeader(rows.at(11)))
        return fail(12, notAResultFile(12, CampaignText::tr("l'en-tête des colonnes")));

    QString period = values.at(5).trimmed();
    for (const char* unit : {PeriodUnit.french, PeriodUnit.english}) {
        if (period.endsWith(QLatin1String(unit)))
            period.chop(int(qstrlen(unit)));
    }
    header.Number = values.at(0).trimmed();
    header.Version = values.at(1).trimmed();
    header.Coefficient = values.at(2).trimmed();
    header.Background = values.at(3).trimmed();
    header.BackgroundTime = values.at(4).trimmed();
    header.Period = period.trimmed();
    header.Comment = values.at(6);
    header.StartDateTime = values.at(7).trimmed() + u' ' + values.at(8).trimmed();
    header.MeasurementCount = count->trimmed();
    parameters = parametersOf(header);
    return true;
}

// The campaign's start, from its block; invalid when the block gives no date and time.
QDateTime startOf(const ParameterBlock& parameters) {
    if (!parameters.start)
        return {};
    const auto& b = *parameters.start;
    auto value = [](quint8 bcd) { return 10 * (bcd >> 4) + (bcd & 0x0F); };
    const QDate date(2000 + value(b[4]), value(b[3]), value(b[2]));
    const QTime time(value(b[0]), value(b[1]));
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

// Takes each period of the campaign once. The first line of a time stamp is its period: two
// periods never end at the same minute, so a repeated stamp is a copy, or lines of a download
// whose replies went out of step. The start is the PC's time at the initialisation, the stamps
// are the instrument's clock, which may have been kept behind the PC's (summer time, a clock
// never set): a period up to a day early is one of this campaign's. Earlier, its stamp is wrong
// or belongs to another campaign: either way it is none of this one's.
class PeriodIntake {
public:
    explicit PeriodIntake(Campaign& campaign)
        : campaign_(campaign), start_(startOf(campaign.parameters)) {}
    void add(const Measurement& m) {
        if (start_.isValid() && m.time < start_.addDays(-1)) {
            ++campaign_.linesBeforeStart;
            return;
        }
        const qint64 key = m.time.toMSecsSinceEpoch();
        if (const auto found = first_.constFind(key); found != first_.cend()) {
            ++campaign_.repeatedLines;
            if (campaign_.measurements.at(*found) != m)
                ++campaign_.differingRepeats;
            return;
        }
        first_.insert(key, campaign_.measurements.size());
        campaign_.measurements.append(m);
    }

private:
    Campaign& campaign_;
    QDateTime start_;
    QHash<qint64, qsizetype> first_;
};

// The label of a header row in the user's language, without its colon: the name of its field.
QString fieldName(const Label& label) {
    QString name = QCoreApplication::translate("ResultFile", label.french).trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

// A header value no instrument holds, at its row; empty values pass, as a block cut short
// leaves them.
std::optional<ReadError> implausibleSetting(const InstrumentHeader& header) {
    auto whole = [](const QString& text, qint64 lowest, qint64 highest) {
        const auto value = parseIntegerText(text);
        return value && *value >= lowest && *value <= highest;
    };
    auto periodAllowed = [](const QString& text) {
        return QStringList{"5", "15", "30", "60"}.contains(text);
    };
    auto backgroundAllowed = [](const QString& text) {
        QString comma = text;
        comma.replace(u'.', u',');
        const auto value = parseDecimalText(comma, u',');
        return value && *value >= 0 && *value <= 25.5;
    };
    struct Check {
        int row; // from 0
        const QString& text;
        bool allowed;
        QString range;
    };
    const Check checks[] = {
        {1, header.Version, whole(header.Version, 0, 255), CampaignText::tr("de 0 à 255")},
        {2, header.Coefficient, whole(header.Coefficient, 1, 255), CampaignText::tr("de 1 à 255")},
        {3, header.Background, backgroundAllowed(header.Background),
         CampaignText::tr("de 0 à 25,5 c/h")},
        {4, header.BackgroundTime, whole(header.BackgroundTime, 0, 255),
         CampaignText::tr("un nombre entier d'heures de 0 à 255")},
        {5, header.Period, periodAllowed(header.Period), CampaignText::tr("5, 15, 30 ou 60 mn")},
    };
    for (const Check& check : checks) {
        if (check.text.isEmpty() || check.allowed)
            continue;
        const int line = check.row + 1;
        return ReadError{line,
                         CampaignText::tr("Ligne %1, %2 : « %3 » n'est pas une valeur "
                                          "qu'une sonde enregistre (%4).")
                             .arg(line)
                             .arg(fieldName(HeaderLabels[check.row]), check.text, check.range)};
    }
    return std::nullopt;
}

// Appends a row to the campaign; false for a damaged one.
bool addRow(Campaign& campaign, PeriodIntake& periods, const ResultLine& row, QString& reason) {
    switch (row.kind) {
    case ResultLine::Kind::Measurement:
        periods.add(row.measurement);
        return true;
    case ResultLine::Kind::Undated:
        ++campaign.skippedLines;
        return true;
    case ResultLine::Kind::Damaged:
        break;
    }
    reason = problemText(row);
    return false;
}

QString futurePeriod(int line, const QDateTime& time, const QDateTime& now) {
    const QString format = QStringLiteral("HH:mm dd/MM/yyyy");
    return CampaignText::tr("Ligne %1, colonne 1 : la période « %2 » finit après la date et "
                            "l'heure du PC (%3) ; aucune sonde n'enregistre une période à venir.")
        .arg(line)
        .arg(time.toString(format), now.toString(format));
}

QString tooLarge(qint64 bytes) {
    return CampaignText::tr("%1 octets, trop volumineux pour un fichier résultat (%2 au plus)")
        .arg(bytes)
        .arg(MaxResultFileBytes);
}

} // namespace

std::optional<int> Campaign::periodMinutes() const {
    const auto& value = parameters.periodMinutes;
    if (!value || *value <= 0 || *value > 24 * 60)
        return std::nullopt;
    return int(*value);
}

std::optional<int> Campaign::coefficient() const {
    const auto& value = parameters.coefficient;
    if (!value || *value < 0 || *value > 1'000'000)
        return std::nullopt;
    return int(*value);
}

std::optional<double> Campaign::background() const {
    return parameters.background;
}

std::optional<double> Campaign::backgroundHours() const {
    return parameters.backgroundHours;
}

std::optional<Campaign::Shortfall> Campaign::shortfall() const {
    if (wholeDownload || !parameters.measurementCount)
        return std::nullopt;
    const int announced = *parameters.measurementCount;
    const int received = int(measurements.size()) + skippedLines + repeatedLines + linesBeforeStart;
    if (received >= announced)
        return std::nullopt;
    return Shortfall{received, announced};
}

QStringList campaignNotes(const Campaign& campaign) {
    QStringList notes;
    if (campaign.repeatedLines > 0) {
        QString note = CampaignText::tr("%n ligne(s) répétée(s) (heure déjà donnée par une ligne "
                                        "précédente) : chaque période est comptée une fois, "
                                        "telle que sa première ligne la donne",
                                        nullptr, campaign.repeatedLines);
        if (campaign.differingRepeats > 0)
            note +=
                CampaignText::tr(" (%n avec d'autres valeurs)", nullptr, campaign.differingRepeats);
        notes << note + u'.';
    }
    if (campaign.utf8Comment)
        notes << CampaignText::tr("Commentaire lu comme du texte UTF-8 : le fichier a été "
                                  "enregistré de nouveau par un éditeur (le programme l'écrit en "
                                  "Windows-1252).");
    if (campaign.linesBeforeStart > 0)
        notes << CampaignText::tr("%n période(s) terminée(s) avant le début de la campagne (%1), "
                                  "laissée(s) hors des chiffres.",
                                  nullptr, campaign.linesBeforeStart)
                     .arg(campaign.header.StartDateTime);
    return notes;
}

Campaign campaignOf(const InstrumentHeader& header, const ParameterBlock& parameters,
                    const QList<Measurement>& measurements) {
    Campaign campaign;
    campaign.header = header;
    campaign.parameters = parameters;
    campaign.measurements.reserve(measurements.size());
    PeriodIntake periods(campaign);
    for (const Measurement& m : measurements) {
        if (m.time.isValid())
            periods.add(m);
        else
            ++campaign.skippedLines;
    }
    return campaign;
}

Campaign fromDownload(const InstrumentHeader& header, const QStringList& lines) {
    Campaign campaign;
    campaign.header = header;
    campaign.parameters = parametersOf(header);
    PeriodIntake periods(campaign);
    for (const QString& line : lines) {
        QString reason;
        if (!addRow(campaign, periods, readResultLine(line), reason))
            ++campaign.skippedLines;
    }
    return campaign;
}

ReadResult readResultFile(const QByteArray& bytes, const QDateTime& now) {
    ReadResult result;
    Campaign campaign;
    const std::optional<QStringList> split = splitRows(bytes, result.error, campaign.utf8Comment);
    if (!split)
        return result;
    const QStringList& rows = *split;
    if (!readHeader(rows, campaign.header, campaign.parameters, result.error))
        return result;
    constexpr int FirstLine = HeaderRowCount + 1;
    if (rows.size() < FirstLine) {
        result.error = {
            FirstLine,
            CampaignText::tr("Ligne %1 : le fichier ne contient aucune mesure.").arg(FirstLine)};
        return result;
    }
    if (now.isValid()) {
        if (const auto implausible = implausibleSetting(campaign.header)) {
            result.error = *implausible;
            return result;
        }
    }
    // The year of a record is the latest that puts it no more than a day after the PC's clock.
    const QDateTime latest = now.addDays(1);
    PeriodIntake periods(campaign);
    for (int i = FirstLine - 1; i < rows.size(); ++i) {
        const ResultLine row = readResultLine(rows.at(i));
        if (now.isValid() && row.kind == ResultLine::Kind::Measurement &&
            row.measurement.time > latest) {
            result.error = {i + 1, futurePeriod(i + 1, row.measurement.time, now)};
            return result;
        }
        QString reason;
        if (!addRow(campaign, periods, row, reason)) {
            result.error = {i + 1, damagedLine(i + 1, reason)};
            return result;
        }
        result.lines << rows.at(i);
    }
    result.campaign = std::move(campaign);
    return result;
}

ReadResult loadResultFile(const QString& path) {
    auto refuse = [&path](const QString& reason) {
        ReadResult result;
        result.error = {0, CampaignText::tr("Impossible de lire %1 : %2").arg(path, reason)};
        return result;
    };
    // Judged before opening: a pipe would wait for a writer, a device may never end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return refuse(notRegularFileText());
    if (info.size() > MaxResultFileBytes)
        return refuse(tooLarge(info.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // A file that grew since it was looked at is still read no further than a result file goes.
    const QByteArray bytes = file.read(MaxResultFileBytes + 1);
    if (bytes.size() > MaxResultFileBytes)
        return refuse(tooLarge(bytes.size()));
    // The instrument's wall clock, as its periods are held.
    const QDateTime local = QDateTime::currentDateTime();
    ReadResult result = readResultFile(bytes, QDateTime(local.date(), local.time(), Qt::UTC));
    if (result.campaign)
        result.campaign->fileName = QFileInfo(path).fileName();
    return result;
}

} // namespace nivalis
