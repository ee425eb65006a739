#include "campaign/campaign.h"

#include "app/wholefile.h"
#include "campaign/campaigntext.h"

#include "formats/cp1252.h"
#include "formats/resultfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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

// The rows of the file without their line ends, or the error at the first row beyond what a
// result file holds: no more rows than its measurements and header, none far longer than the
// program writes.
std::optional<QStringList> splitRows(const QByteArray& bytes, ReadError& error) {
    const QString text = withoutTrailingBlankRows(fromWindows1252(bytes));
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

// Appends a row to the campaign; false for a damaged one.
bool addRow(Campaign& campaign, const QString& text, QString& reason) {
    const ResultLine row = readResultLine(text);
    switch (row.kind) {
    case ResultLine::Kind::Measurement:
        campaign.measurements.append(row.measurement);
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
    const int received = int(measurements.size()) + skippedLines;
    if (received >= announced)
        return std::nullopt;
    return Shortfall{received, announced};
}

QStringList campaignNotes(const Campaign&) {
    return {};
}

Campaign campaignOf(const InstrumentHeader& header, const ParameterBlock& parameters,
                    const QList<Measurement>& measurements) {
    Campaign campaign;
    campaign.header = header;
    campaign.parameters = parameters;
    campaign.measurements.reserve(measurements.size());
    for (const Measurement& m : measurements) {
        if (m.time.isValid())
            campaign.measurements.append(m);
        else
            ++campaign.skippedLines;
    }
    return campaign;
}

Campaign fromDownload(const InstrumentHeader& header, const QStringList& lines) {
    Campaign campaign;
    campaign.header = header;
    campaign.parameters = parametersOf(header);
    for (const QString& line : lines) {
        QString reason;
        if (!addRow(campaign, line, reason))
            ++campaign.skippedLines;
    }
    return campaign;
}

ReadResult readResultFile(const QByteArray& bytes) {
    ReadResult result;
    const std::optional<QStringList> split = splitRows(bytes, result.error);
    if (!split)
        return result;
    const QStringList& rows = *split;
    Campaign campaign;
    if (!readHeader(rows, campaign.header, campaign.parameters, result.error))
        return result;
    constexpr int FirstLine = HeaderRowCount + 1;
    if (rows.size() < FirstLine) {
        result.error = {
            FirstLine,
            CampaignText::tr("Ligne %1 : le fichier ne contient aucune mesure.").arg(FirstLine)};
        return result;
    }
    for (int i = FirstLine - 1; i < rows.size(); ++i) {
        QString reason;
        if (!addRow(campaign, rows.at(i), reason)) {
            result.error = {i + 1, damagedLine(i + 1, reason)};
            return result;
        }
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
    ReadResult result = readResultFile(bytes);
    if (result.campaign)
        result.campaign->fileName = QFileInfo(path).fileName();
    return result;
}

} // namespace nivalis
