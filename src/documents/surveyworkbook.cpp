/*
 * Turns a survey into a three-sheet spreadsheet: a summary of the building, a table of the rooms,
 * then the periods behind each room's figures. The entry point reads the display unit once and
 * passes it to three writers, which run inside the fill callback of writeWorkbook. The writers
 * check no errors: Workbook keeps the first cell refused and reports it on closing, and the
 * destination file is then left untouched. Figures that are absent leave empty cells, so the
 * columns and rows after them stay in place.
 */
#include "documents/workbook.h"

#include "app/wholefile.h"
#include "documents/profilechart.h"
#include "figures/campaigntext.h"
#include "figures/labels.h"
#include "figures/survey.h"
#include "formats/fieldnames.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace nivalis {

namespace {

// Label and value pairs down columns 0 and 1. The row number is shared by the helper and the
// direct writes, so each entry must advance it exactly past what it wrote.
void writeBuilding(Workbook& book, lxw_worksheet* sheet, const Survey& survey,
                   const ReportDetails& details, ConcentrationUnit unit) {
    int row = 0;
    QStringList labels;
    // A value too long for one cell continues in the rows below, beside an empty label cell:
    // 70,000 plain characters take three rows of 32,767, 32,767 and 4,466. An empty value still
    // gives one piece, so its label keeps a row of its own and is not overwritten by the next.
    auto text = [&](const QString& label, const QString& value) {
        book.text(sheet, row, 0, label, true);
        labels << label;
        const QStringList pieces = cellPieces(value);
        for (qsizetype i = 0; i < pieces.size(); ++i)
            book.text(sheet, row++, 1, pieces.at(i));
    };
    text(CampaignText::tr("Site"), survey.site);
    text(CampaignText::tr("Adresse du site"), details.siteAddress);
    text(CampaignText::tr("Client"), details.client);
    text(CampaignText::tr("Laboratoire"), details.laboratoryName);
    book.text(sheet, row, 0, inUnit(CampaignText::tr("Niveau de référence (%1)"), unit), true);
    // The cell holds the converted value unrounded; only its format rounds, to a whole number in
    // Bq/m3 and to two decimals in pCi/L.
    book.number(sheet, row++, 1, toUnit(survey.referenceLevel, unit), cellDecimals(0, unit));
    book.text(sheet, row, 0, CampaignText::tr("Premières heures écartées"), true);
    book.number(sheet, row++, 1, survey.skipHours, 0);
    book.text(sheet, row, 0, CampaignText::tr("Pièces mesurées"), true);
    book.number(sheet, row++, 1, double(survey.rooms.size()), 0);
    // A negative index means no room has a highest mean; the row then stays, with an empty value.
    text(CampaignText::tr("Pièce à la moyenne la plus haute"),
         survey.highest >= 0 ? survey.rooms.at(survey.highest).room : QString());
    text(CampaignText::tr("Conclusion"), surveyConclusion(survey));
    if (const QString rounds = surveyRoundsNote(survey); !rounds.isEmpty())
        text(CampaignText::tr("Pièces mesurées plusieurs fois"), rounds);
    // The reference level is written without the helper, so its label has to be added here for the
    // column to be wide enough for it.
    labels << inUnit(CampaignText::tr("Niveau de référence (%1)"), unit)
           << CampaignText::tr("Pièce à la moyenne la plus haute");
    fitColumn(book, sheet, 0, labels);
    // Set directly because fitColumn stops at 60 characters, and the conclusion and notes in this
    // column can run long.
    book.columns(sheet, 1, 1, 80);
}

// One row a room, its figures as numbers and its dates as dates, so that a formula reads them.
void writeRooms(Workbook& book, lxw_worksheet* sheet, const Survey& survey,
                ConcentrationUnit unit) {
    // One room with occupancy figures is enough to add the five columns, 17 to 21, for the whole
    // table.
    const bool occupancy = std::any_of(survey.rooms.cbegin(), survey.rooms.cend(),
                                       [](const SurveyRoom& room) { return room.occupancy; });
    // The order here is the order in which the cells of each room are written below; a heading
    // added or moved needs the same change there, and in the column numbers tested for the date
    // widths.
    QStringList headings{CampaignText::tr("Campagne"),
                         CampaignText::tr("Pièce ou étage"),
                         CampaignText::tr("N° de sonde"),
                         CampaignText::tr("Début"),
                         CampaignText::tr("Fin"),
                         CampaignText::tr("Périodes de mesure"),
                         inUnit(CampaignText::tr("Concentration moyenne (%1)"), unit),
                         inUnit(CampaignText::tr("Incertitude élargie, k = 2 (%1)"), unit),
                         inUnit(CampaignText::tr("Seuil de décision C* (%1)"), unit),
                         inUnit(CampaignText::tr("Limite de détection C# (%1)"), unit),
                         CampaignText::tr("Résultat"),
                         inUnit(CampaignText::tr("Période la plus haute (%1)"), unit),
                         CampaignText::tr("Fin de la période la plus haute"),
                         CampaignText::tr("Niveau de référence"),
                         CampaignText::tr("Série"),
                         CampaignText::tr("Séries de la pièce"),
                         CampaignText::tr("Campagnes des séries écartées")};
    if (occupancy)
        headings << CampaignText::tr("Heures d'occupation")
                 << inUnit(CampaignText::tr("Pendant l'occupation (%1)"), unit)
                 << inUnit(CampaignText::tr("Incertitude pendant l'occupation, k = 2 (%1)"), unit)
                 << inUnit(CampaignText::tr("Hors occupation (%1)"), unit)
                 << inUnit(CampaignText::tr("Incertitude hors occupation, k = 2 (%1)"), unit);
    for (int c = 0; c < headings.size(); ++c) {
        book.text(sheet, 0, c, headings.at(c), true);
        // Widths come from the headings alone, not the values. Columns 3, 4 and 12 hold dates,
        // whose 16 characters (dd/mm/yyyy hh:mm) would not fit under a heading as short as the
        // start's, so they get at least 17.
        fitColumn(book, sheet, c, {headings.at(c)}, c == 3 || c == 4 || c == 12 ? 17 : 8);
    }
    int row = 1;
    for (const SurveyRoom& room : survey.rooms) {
        const CampaignStatistics& s = room.statistics;
        int column = 0;
        // The column advances even without a value; otherwise every later figure of the room would
        // slide under the wrong heading.
        auto number = [&](const std::optional<double>& value, int decimals) {
            if (value)
                book.number(sheet, row, column, *value, decimals);
            ++column;
        };
        // Takes the decimals wanted in Bq/m3; in pCi/L cellDecimals replaces them with two.
        auto concentration = [&](const std::optional<double>& bqPerM3, int decimals) {
            number(inUnit(bqPerM3, unit), cellDecimals(decimals, unit));
        };
        auto time = [&](const QDateTime& value) {
            if (value.isValid())
                book.time(sheet, row, column, value);
            ++column;
        };
        auto text = [&](const QString& value) { book.text(sheet, row, column++, value); };
        number(double(room.id), 0);
        text(room.room);
        text(room.instrument);
        time(s.start);
        time(s.end);
        number(double(s.n), 0);
        concentration(s.mean, 1);
        concentration(s.uncertainty, 1);
        concentration(s.decisionThreshold, 1);
        concentration(s.detectionLimit, 1);
        text(formatResult(s));
        concentration(
            s.highest ? std::optional<double>(double(s.highest->concentration)) : std::nullopt, 0);
        time(s.highest ? s.highest->time : QDateTime());
        text(verdictWords(room.verdict));
        number(double(room.round), 0);
        number(double(room.rounds), 0);
        QStringList earlier;
        // Campaign numbers go into one text cell, such as "12, 15", since a numeric cell can hold
        // only one.
        for (const qint64 id : room.earlier)
            earlier << QString::number(id);
        text(earlier.join(QStringLiteral(", ")));
        // A room without occupancy figures ends its row here, its last five cells empty under the
        // headings other rooms needed.
        if (occupancy && room.occupancy) {
            text(room.occupancy->schedule.text());
            concentration(room.occupancy->occupied.mean, 1);
            concentration(room.occupancy->occupied.uncertainty, 1);
            concentration(room.occupancy->unoccupied.mean, 1);
            concentration(room.occupancy->unoccupied.uncertainty, 1);
        }
        ++row;
    }
}

// Every room's periods side by side, two columns a room (the end of each period and its
// concentration) under the room's name: rooms measured at other times share no time column,
// and a hundred thousand periods are written as numbers alone.
void writeSurveyPeriods(Workbook& book, lxw_worksheet* sheet, const Survey& survey,
                        ConcentrationUnit unit) {
    for (int r = 0; r < survey.rooms.size(); ++r) {
        const SurveyRoom& room = survey.rooms.at(r);
        // Room 0 takes columns 0 and 1, room 3 columns 6 and 7; the second loop relies on the same
        // arithmetic.
        const int column = 2 * r;
        book.text(sheet, 0, column, room.room, true);
        book.text(sheet, 1, column, labels::dateAndTime(), true);
        book.text(sheet, 1, column + 1, inUnit(CampaignText::tr("Concentration (%1)"), unit), true);
        book.columns(sheet, column, column, 17);
        book.columns(sheet, column + 1, column + 1, 12);
    }
    for (int r = 0; r < survey.rooms.size(); ++r) {
        // Rows 0 and 1 hold the room's name and the headings. Each room restarts at row 2, so
        // columns end at different depths.
        int row = 2;
        for (const Measurement& m : survey.rooms.at(r).campaign.measurements) {
            book.time(sheet, row, 2 * r, m.time);
            // A period without a concentration keeps its time and its row, leaving a visible gap
            // rather than a zero that would lower an average.
            if (m.concentration)
                book.number(sheet, row, 2 * r + 1, toUnit(double(*m.concentration), unit),
                            cellDecimals(0, unit));
            ++row;
        }
    }
}

} // namespace

Outcome writeSurveyWorkbook(const QString& path, const Survey& survey,
                            const ReportDetails& details) {
    return writeWorkbook(path, [&](Workbook& book) {
        // The unit shown, as a campaign's workbook has it.
        const ConcentrationUnit unit = displayUnit();
        // Sheets appear in the order they are added. The number given to sheet is how many top
        // rows repeat on each printed page: none here, one for the rooms, two for the periods,
        // matching the heading rows each writer fills.
        writeBuilding(book, book.sheet(CampaignText::tr("Bâtiment")), survey, details, unit);
        writeRooms(book, book.sheet(CampaignText::tr("Pièces"), 1), survey, unit);
        writeSurveyPeriods(book, book.sheet(labels::periods(), 2), survey, unit);
    });
}

} // namespace nivalis
