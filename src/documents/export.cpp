/*
 * Writes a measurement campaign as a CSV file or as an .xlsx workbook. writeSpreadsheet chooses
 * the path: CSV holds the periods alone, while writeXlsx adds a statistics sheet and, when the
 * options carry them, sheets for the occupied hours and for validity. The sheet writers each keep
 * a running row number and advance it as they write, so the order of the calls is the layout of
 * the sheet. Values pass through the unit conversion just before they are written, with the same
 * unit as their headings.
 */
#include "documents/workbook.h"

#include "documents/export.h"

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

// The column order is a contract: writePeriods addresses these columns by index 0 to 6 and
// periodsCsv lists its fields in the same order. A column added or moved here must be changed in
// both.
QStringList periodHeadings(ConcentrationUnit unit) {
    return {labels::dateAndTime(),
            labels::battery(),
            CampaignText::tr("Taux de comptage (c/h)"),
            inUnit(CampaignText::tr("Concentration (%1)"), unit),
            labels::shock(),
            CampaignText::tr("Défaut pile"),
            labels::impulses()};
}

// Quotes a field only when it holds a comma, a quote or a line feed, and doubles the quotes
// inside: a"b becomes "a""b". Other text is returned unchanged.
QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// An absent value becomes an empty field, which keeps it distinct from a measured 0 and keeps the
// later fields in their columns.
template <typename T> QString optionalNumber(const std::optional<T>& value) {
    return value ? QString::number(*value) : QString();
}

void writePeriods(Workbook& book, lxw_worksheet* sheet, const Campaign& campaign,
                  ConcentrationUnit unit) {
    const QStringList headings = periodHeadings(unit);
    for (int c = 0; c < headings.size(); ++c) {
        book.text(sheet, 0, c, headings.at(c), true);
        // A date and time takes 16 characters; the numbers fewer than their headings.
        fitColumn(book, sheet, c, {headings.at(c)}, c == 0 ? 17 : 8);
    }
    // Row 0 holds the headings, so the first period goes on row 1.
    int row = 1;
    for (const Measurement& m : campaign.measurements) {
        book.time(sheet, row, 0, m.time);
        book.number(sheet, row, 1, m.batteryVolts, 1);
        // A missing rate or concentration leaves its cell blank, so a formula over the column does
        // not count it as zero.
        if (m.ratePerHour)
            book.number(sheet, row, 2, double(*m.ratePerHour), 0);
        if (m.concentration)
            book.number(sheet, row, 3, toUnit(double(*m.concentration), unit), levelDecimals(unit));
        // The two flags are written as 1 or 0, so a sum over the column counts the periods
        // concerned.
        book.number(sheet, row, 4, m.shock ? 1 : 0, 0);
        book.number(sheet, row, 5, m.batteryFault ? 1 : 0, 0);
        book.number(sheet, row, 6, double(m.impulses), 0);
        ++row;
    }
}

QList<std::pair<QString, QString>> detailRows(const ReportDetails& d) {
    return {{labels::site(), d.site},
            {CampaignText::tr("Adresse du site"), d.siteAddress},
            {labels::room(), d.room},
            {labels::client(), d.client},
            {labels::technician(), d.technician},
            {CampaignText::tr("Remarques"), d.notes}};
}

// Fills the sheet with a label in column 0 and a value in column 1. The lambdas below share row,
// labels and texts by reference: each writes one row, records its label for the column width and
// moves down. Calling them in another order moves the rows.
void writeStatistics(Workbook& book, lxw_worksheet* sheet, const Campaign& campaign,
                     const CampaignStatistics& s, const ExportOptions& options) {
    int row = 0;
    QStringList labels;
    QStringList texts;
    // The label is written and the row used up even when the value is absent, so that the
    // following rows keep the same position from one campaign to the next.
    auto number = [&](const QString& label, const std::optional<double>& value, int decimals = 0) {
        book.text(sheet, row, 0, label, true);
        labels << label;
        if (value)
            book.number(sheet, row, 1, *value, decimals);
        ++row;
    };
    const ConcentrationUnit unit = options.unit;
    // The same unit goes into the label and the conversion, so a heading cannot disagree with its
    // figure.
    auto concentration = [&](const QString& label, const std::optional<double>& bqPerM3) {
        number(inUnit(label, unit), inUnit(bqPerM3, unit), cellDecimals(0, unit));
    };
    // An invalid date, such as that of a campaign with no start, leaves the cell blank but still
    // takes its row.
    auto time = [&](const QString& label, const QDateTime& value) {
        book.text(sheet, row, 0, label, true);
        labels << label;
        if (value.isValid())
            book.time(sheet, row, 1, value);
        ++row;
    };
    // Unlike numbers and dates, the values written here are collected in texts, because their
    // length decides the width of column 1.
    auto text = [&](const QString& label, const QString& value) {
        book.text(sheet, row, 0, label, true);
        book.text(sheet, row, 1, value);
        labels << label;
        texts << value;
        ++row;
    };
    text(CampaignText::tr("N° de sonde"), campaign.header.Number);
    number(CampaignText::tr("Coefficient d'étalonnage (Bq/m³ par c/h)"),
           campaign.coefficient() ? std::optional<double>(*campaign.coefficient()) : std::nullopt);
    number(fieldName(EncodeError::Field::Background), campaign.background(), 1);
    number(CampaignText::tr("Temps de mesure du bruit de fond (h)"), campaign.backgroundHours());
    number(CampaignText::tr("Premières heures écartées"), options.skipHours);
    number(CampaignText::tr("Périodes de mesure"), s.n);
    time(CampaignText::tr("Début"), s.start);
    time(CampaignText::tr("Fin"), s.end);
    number(CampaignText::tr("Durée mesurée (h)"), s.minutes / 60, 1);
    concentration(CampaignText::tr("Concentration moyenne (%1)"), s.mean);
    concentration(CampaignText::tr("Incertitude élargie, k = 2 (%1)"), s.uncertainty);
    concentration(CampaignText::tr("Seuil de décision C* (%1)"), s.decisionThreshold);
    concentration(CampaignText::tr("Limite de détection C# (%1)"), s.detectionLimit);
    text(CampaignText::tr("Résultat"), formatResult(s, unit));
    number(inUnit(CampaignText::tr("Niveau de référence (%1)"), unit),
           toUnit(s.referenceLevel, unit), levelDecimals(unit));
    number(CampaignText::tr("Périodes au-dessus du niveau de référence"), s.aboveReference);
    // After the rows of earlier versions, so that theirs keep their places.
    number(CampaignText::tr("Incertitude d'étalonnage u_rel(w), k = 1 (%)"), s.calibration.percent);
    text(CampaignText::tr("Incertitude d'étalonnage : origine"), calibrationText(s.calibration));
    concentration(CampaignText::tr("Incertitude élargie du comptage seul, k = 2 (%1)"),
                  s.countingUncertainty);
    concentration(CampaignText::tr("Résultat primaire y (%1)"), s.primary);
    concentration(CampaignText::tr("Meilleure estimation ŷ (%1)"), s.bestEstimate);
    concentration(CampaignText::tr("Incertitude-type de ŷ, k = 1 (%1)"), s.bestEstimateUncertainty);
    text(CampaignText::tr("Incertitude du bruit de fond"),
         s.backgroundUnknown ? CampaignText::tr("inconnue (tB = 0 h) : U, C*, C# et u(ŷ) sont "
                                                "calculés sans elle, des valeurs minimales")
                             : CampaignText::tr("comptée (Bdf / tB)"));
    if (options.details) {
        // A cell holds at most 32,767 characters: a longer detail goes on over the next rows.
        for (const auto& [label, value] : detailRows(*options.details)) {
            // The first piece keeps the plain label and the later ones are numbered from 2: a note
            // cut into three pieces gives "Remarques", "Remarques (suite 2)" and "Remarques (suite
            // 3)".
            const QStringList pieces = cellPieces(value);
            for (qsizetype i = 0; i < pieces.size(); ++i)
                text(i == 0 ? label : CampaignText::tr("%1 (suite %2)").arg(label).arg(i + 1),
                     pieces.at(i));
        }
    }
    // The labels whole; the values as wide as a date and time, or the longest text among them.
    fitColumn(book, sheet, 0, labels);
    // Must come after the last row is written, since texts is complete only then; 17 leaves room
    // for the dates, which are not in texts.
    fitColumn(book, sheet, 1, texts, 17);
}

// Sets the occupied and unoccupied hours side by side, then lists the profiles by hour and by
// weekday underneath. Column widths are fixed here and not fitted to the text.
void writeOccupancy(Workbook& book, lxw_worksheet* sheet, const OccupancyStatistics& o,
                    ConcentrationUnit unit) {
    book.columns(sheet, 0, 0, 40);
    book.columns(sheet, 1, 3, 20);
    int row = 0;
    book.text(sheet, row, 0, CampaignText::tr("Heures d'occupation"), true);
    book.text(sheet, row, 1, o.schedule.text());
    // Moves past the schedule's row and leaves one blank row before the column headings.
    row += 2;
    book.text(sheet, row, 1, CampaignText::tr("Pendant l'occupation"), true);
    book.text(sheet, row, 2, CampaignText::tr("Hors occupation"), true);
    ++row;
    // The order matches the headings just written: index 0 goes to column 1, the occupied hours,
    // and index 1 to column 2, the rest.
    const std::array<const CampaignStatistics*, 2> sides{&o.occupied, &o.unoccupied};
    // Writes one figure for both sides. value is a function that picks the figure from a side's
    // statistics and may return nothing; that side's cell then stays blank while the other is
    // still filled.
    auto numbers = [&](const QString& label, auto value, int decimals) {
        book.text(sheet, row, 0, label, true);
        for (int c = 0; c < 2; ++c)
            if (const std::optional<double> v = value(*sides[std::size_t(c)]))
                book.number(sheet, row, c + 1, *v, decimals);
        ++row;
    };
    const int decimals = cellDecimals(1, unit);
    // The count is wrapped in an optional because the lambda above tests every result as one; a
    // count of 0 is therefore still written as 0.
    numbers(
        CampaignText::tr("Périodes de mesure"),
        [](const CampaignStatistics& s) { return std::optional<double>(s.n); }, 0);
    numbers(
        inUnit(CampaignText::tr("Concentration moyenne (%1)"), unit),
        [unit](const CampaignStatistics& s) { return inUnit(s.mean, unit); }, decimals);
    numbers(
        inUnit(CampaignText::tr("Incertitude élargie, k = 2 (%1)"), unit),
        [unit](const CampaignStatistics& s) { return inUnit(s.uncertainty, unit); }, decimals);
    numbers(
        inUnit(CampaignText::tr("Seuil de décision C* (%1)"), unit),
        [unit](const CampaignStatistics& s) { return inUnit(s.decisionThreshold, unit); },
        decimals);
    numbers(
        inUnit(CampaignText::tr("Limite de détection C# (%1)"), unit),
        [unit](const CampaignStatistics& s) { return inUnit(s.detectionLimit, unit); }, decimals);
    book.text(sheet, row, 0, CampaignText::tr("Résultat"), true);
    book.text(sheet, row, 1, formatResult(o.occupied, unit));
    book.text(sheet, row, 2, formatResult(o.unoccupied, unit));
    row += 2;
    // Writes one table with its own heading row and a blank row after it, so that the two calls
    // below can follow each other without counting rows.
    auto profile = [&](const QString& heading, const QList<ProfileBar>& bars) {
        book.text(sheet, row, 0, heading, true);
        book.text(sheet, row, 1, labels::periods(), true);
        book.text(sheet, row, 2, inUnit(CampaignText::tr("Moyenne (%1)"), unit), true);
        book.text(sheet, row, 3, inUnit(CampaignText::tr("Écart-type (%1)"), unit), true);
        ++row;
        for (const ProfileBar& bar : bars) {
            book.text(sheet, row, 0, bar.label);
            book.number(sheet, row, 1, bar.bin.n, 0);
            // A bar without periods shows its count of 0 but no mean or spread, as neither exists
            // for an empty bin.
            if (bar.bin.n > 0) {
                book.number(sheet, row, 2, toUnit(bar.bin.mean, unit), decimals);
                book.number(sheet, row, 3, toUnit(bar.bin.spread, unit), decimals);
            }
            ++row;
        }
        ++row;
    };
    profile(CampaignText::tr("Heure de fin de période"), hourBars(o.byHour));
    profile(CampaignText::tr("Jour de fin de période"), weekdayBars(o.byWeekday));
}

// The outcome and the figures as label and value, then each span left out, each gap and each
// marked period with its time as a date of the spreadsheet.
int writeValidity(Workbook& book, lxw_worksheet* sheet, const Validity& v) {
    book.columns(sheet, 0, 0, 34);
    book.columns(sheet, 1, 2, 20);
    book.columns(sheet, 3, 3, 50);
    // The next free row, returned at the end so that writeChosen can carry on below. In most
    // blocks row++ stands in the last cell of a row; moving it to an earlier cell would push the
    // rest of that row one line down.
    int row = 0;
    book.text(sheet, row++, 0, validityHeading(), true);
    for (const StatisticsRow& r : validityRows(v)) {
        book.text(sheet, row, 0, r.label, true);
        book.text(sheet, row++, 1, r.value);
    }
    ++row;
    book.text(sheet, row, 0, CampaignText::tr("Relevé"), true);
    book.text(sheet, row, 1, CampaignText::tr("Du"), true);
    book.text(sheet, row, 2, CampaignText::tr("Au"), true);
    book.text(sheet, row++, 3, CampaignText::tr("Motif"), true);
    for (const ExcludedSpan& e : v.excluded) {
        book.text(sheet, row, 0, CampaignText::tr("Exclusion"));
        book.time(sheet, row, 1, e.from);
        book.time(sheet, row, 2, e.to);
        book.text(sheet, row++, 3, exclusionText(e.reason, v.rules));
    }
    // A gap is bounded by the two times around it, and the last column gives the number of periods
    // missing between them.
    for (const Gap& gap : v.gaps) {
        book.text(sheet, row, 0, CampaignText::tr("Interruption"));
        book.time(sheet, row, 1, gap.before);
        book.time(sheet, row, 2, gap.after);
        book.text(sheet, row++, 3,
                  CampaignText::tr("%n période(s) manquante(s)", nullptr, int(gap.missing)));
    }
    // A marked period is a single moment, so only the "Du" column is filled; the kind in column 0
    // tells shocks from battery faults.
    auto marks = [&](const QString& kind, const QList<QDateTime>& times) {
        for (const QDateTime& time : times) {
            book.text(sheet, row, 0, kind);
            book.time(sheet, row++, 1, time);
        }
    };
    marks(labels::shock(), v.shockPeriods);
    marks(CampaignText::tr("Défaut pile"), v.batteryFaultPeriods);
    // Also a single moment, with the counted and expected impulses as its reason. The expected
    // number is text in the default locale's format, not a numeric cell.
    for (const UnusualPeriod& u : v.unusualPeriods) {
        book.text(sheet, row, 0, CampaignText::tr("Variation inhabituelle"));
        book.time(sheet, row, 1, u.time);
        book.text(sheet, row++, 3,
                  CampaignText::tr("%1 impulsions, %2 attendues")
                      .arg(u.impulses)
                      .arg(QLocale().toString(u.expected, 'f', 1)));
    }
    return row;
}

// The annual average as figures a spreadsheet computes with, then its sentence; each rule of the
// protocol with whether it holds and what the campaign gives.
void writeChosen(Workbook& book, lxw_worksheet* sheet, int row, const ExportOptions& o) {
    const QString unit = unitLabel(o.unit);
    // The table decides whether this block appears: an estimate given without its table is not
    // written at all.
    if (o.annualTable) {
        ++row;
        book.text(sheet, row++, 0, CampaignText::tr("Moyenne annuelle"), true);
        book.text(sheet, row, 0, CampaignText::tr("Table saisonnière"), true);
        book.text(sheet, row, 1, o.annualTable->name);
        book.text(sheet, row++, 2, o.annualTable->version);
        // Without an estimate the figures are skipped, but the table's name and version above and
        // the sentence below are still written.
        if (const auto& a = o.annual) {
            const auto figure = [&](const QString& name, double value, int decimals) {
                book.text(sheet, row, 0, name, true);
                book.number(sheet, row++, 1, value, decimals);
            };
            figure(CampaignText::tr("Rapport saisonnier moyen"), a->ratioMean, 4);
            figure(CampaignText::tr("Moyenne annuelle estimée (%1)").arg(unit),
                   toUnit(a->estimate, o.unit), 2);
            figure(CampaignText::tr("Incertitude relative (k = 1)"), a->relativeUncertainty, 4);
            figure(CampaignText::tr("Intervalle bas, k = 2 (%1)").arg(unit), toUnit(a->low, o.unit),
                   2);
            figure(CampaignText::tr("Intervalle haut, k = 2 (%1)").arg(unit),
                   toUnit(a->high, o.unit), 2);
        }
        book.text(sheet, row++, 0, annualText(o.annual, o.referenceLevel, o.unit));
    }
    // An empty protocol name ends the sheet here, even if the list of checks is not empty.
    if (o.protocol.isEmpty())
        return;
    ++row;
    book.text(sheet, row, 0, CampaignText::tr("Protocole %1").arg(o.protocol), true);
    book.text(sheet, row, 1, CampaignText::tr("Respectée"), true);
    book.text(sheet, row++, 2, CampaignText::tr("Constaté"), true);
    for (const ProtocolCheck& c : o.protocolChecks) {
        book.text(sheet, row, 0, c.asked);
        book.text(sheet, row, 1, protocolHoldsText(c));
        book.text(sheet, row++, 2, c.found);
    }
}

// Sheets are created in the order of these calls, which puts validity last. The annual average and
// the protocol have no sheet of their own, so they are written only when options.validity is set.
Outcome writeXlsx(const QString& path, const Campaign& campaign, const CampaignStatistics& s,
                  const ExportOptions& options) {
    return writeWorkbook(path, [&](Workbook& book) {
        writePeriods(book, book.sheet(labels::periods(), 1), campaign, options.unit);
        writeStatistics(book, book.sheet(CampaignText::tr("Statistiques")), campaign, s, options);
        if (options.occupancy)
            writeOccupancy(book, book.sheet(CampaignText::tr("Heures d'occupation")),
                           *options.occupancy, options.unit);
        if (options.validity) {
            lxw_worksheet* sheet = book.sheet(CampaignText::tr("Validité"));
            // writeValidity runs first, as an argument, and its result is the row where
            // writeChosen starts.
            writeChosen(book, sheet, writeValidity(book, sheet, *options.validity), options);
        }
    });
}

} // namespace

// Only the part after the last dot counts, in any case: "cave.1.XLSX" gives Xlsx, while "cave" and
// "cave.xls" give nothing.
std::optional<SheetFormat> sheetFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("xlsx"))
        return SheetFormat::Xlsx;
    if (suffix == QStringLiteral("csv"))
        return SheetFormat::Csv;
    return std::nullopt;
}

QByteArray periodsCsv(const Campaign& campaign, ConcentrationUnit unit) {
    QStringList headings;
    // Headings are escaped because a translation may contain a comma or a quote.
    for (const QString& heading : periodHeadings(unit))
        headings << csvField(heading);
    QString text = headings.join(u',') + QStringLiteral("\r\n");
    // The fields of a period need no quoting: QString::number ignores the locale and writes a
    // decimal point, so none of them can contain a comma. The concentration is written with the
    // fewest digits that read back as the same number.
    for (const Measurement& m : campaign.measurements)
        text +=
            QStringList{m.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                        QString::number(m.batteryVolts),
                        optionalNumber(m.ratePerHour),
                        m.concentration ? QString::number(toUnit(double(*m.concentration), unit),
                                                          'g', QLocale::FloatingPointShortest)
                                        : QString(),
                        QString::number(m.shock ? 1 : 0),
                        QString::number(m.batteryFault ? 1 : 0),
                        QString::number(m.impulses)}
                .join(u',') +
            QStringLiteral("\r\n");
    // The mark is added as raw bytes before the encoded text, so it comes exactly once, at the
    // very start of the file.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

Outcome writeSpreadsheet(const QString& path, SheetFormat format, const Campaign& campaign,
                         const CampaignStatistics& statistics, const ExportOptions& options) {
    // For CSV only the unit is taken from the options; the statistics and the other options have
    // no place in that format.
    if (format == SheetFormat::Csv)
        return writeWholeFile(path, periodsCsv(campaign, options.unit));
    return writeXlsx(path, campaign, statistics, options);
}

} // namespace nivalis
