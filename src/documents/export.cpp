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

// A heading of a concentration: "Concentration moyenne (%1)" with the unit.
QString inUnit(const QString& heading, ConcentrationUnit unit) {
    return heading.arg(unitLabel(unit));
}

// Shown rounded, as the window shows them: a figure in Bq/m3 as given, in pCi/L to a hundredth,
// about the whole Bq/m3.
int cellDecimals(int bqDecimals, ConcentrationUnit unit) {
    return unit == ConcentrationUnit::BqPerM3 ? bqDecimals : 2;
}

std::optional<double> inUnit(const std::optional<double>& bqPerM3, ConcentrationUnit unit) {
    return bqPerM3 ? std::optional(toUnit(*bqPerM3, unit)) : std::nullopt;
}

QStringList periodHeadings(ConcentrationUnit unit) {
    return {labels::dateAndTime(),
            labels::battery(),
            CampaignText::tr("Taux de comptage (c/h)"),
            inUnit(CampaignText::tr("Concentration (%1)"), unit),
            labels::shock(),
            CampaignText::tr("Défaut pile"),
            labels::impulses()};
}

QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

template <typename T> QString optionalNumber(const std::optional<T>& value) {
    return value ? QString::number(*value) : QString();
}

lxw_datetime excelTime(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
}

// The workbook and the formats its cells share.
class Workbook {
public:
    explicit Workbook(const QString& path)
        : book_(workbook_new(QFile::encodeName(path).constData())) {
        if (!book_)
            return;
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        time_ = workbook_add_format(book_);
        format_set_num_format(time_, "dd/mm/yyyy hh:mm");
        // Shown rounded as the window shows them; the cells keep every digit for a formula.
        for (int decimals = 0; decimals < int(decimals_.size()); ++decimals) {
            decimals_[decimals] = workbook_add_format(book_);
            format_set_num_format(decimals_[decimals],
                                  decimals == 0 ? "0"
                                                : ("0." + std::string(decimals, '0')).c_str());
        }
    }
    ~Workbook() {
        if (book_)
            workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool ok() const { return book_ != nullptr; }
    // A sheet whose first headingRows rows are printed again at the top of every page.
    lxw_worksheet* sheet(const QString& name, int headingRows = 0) {
        lxw_worksheet* added = workbook_add_worksheet(book_, name.toUtf8().constData());
        if (added)
            sheets_.push_back({added, headingRows, -1, -1, {}});
        return added;
    }
    // Closes the file; the first error of libxlsxwriter, none on success.
    lxw_error close() {
        for (const Sheet& s : sheets_)
            setUpPrinting(s);
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        return written_ != LXW_NO_ERROR ? written_ : error;
    }

    // A cell refused (a text too long for one) is kept as the workbook's error: a workbook
    // missing a cell is not written.
    void text(lxw_worksheet* s, int row, int column, const QString& value, bool bold = false) {
        reach(s, row, column);
        keep(worksheet_write_string(s, lxw_row_t(row), lxw_col_t(column),
                                    value.toUtf8().constData(), bold ? bold_ : nullptr));
    }
    void number(lxw_worksheet* s, int row, int column, double value, int decimals) {
        reach(s, row, column);
        keep(worksheet_write_number(
            s, lxw_row_t(row), lxw_col_t(column), value,
            decimals_.at(std::clamp(decimals, 0, int(decimals_.size()) - 1))));
    }
    void time(lxw_worksheet* s, int row, int column, const QDateTime& value) {
        lxw_datetime when = excelTime(value);
        reach(s, row, column);
        keep(worksheet_write_datetime(s, lxw_row_t(row), lxw_col_t(column), &when, time_));
    }

    // Columns first to last as wide as given, in characters of the default font.
    void columns(lxw_worksheet* s, int first, int last, double width) {
        keep(worksheet_set_column(s, lxw_col_t(first), lxw_col_t(last), width, nullptr));
        if (Sheet* kept = find(s))
            for (int c = first; c <= last; ++c)
                kept->widths[c] = width;
    }

private:
    struct Sheet {
        lxw_worksheet* sheet;
        int headingRows;
        int lastRow = -1;
        int lastColumn = -1;
        std::map<int, double> widths;
    };

    Sheet* find(lxw_worksheet* s) {
        const auto found = std::find_if(sheets_.begin(), sheets_.end(),
                                        [s](const Sheet& kept) { return kept.sheet == s; });
        return found == sheets_.end() ? nullptr : &*found;
    }
    void reach(lxw_worksheet* s, int row, int column) {
        if (Sheet* kept = find(s)) {
            kept->lastRow = std::max(kept->lastRow, row);
            kept->lastColumn = std::max(kept->lastColumn, column);
        }
    }
    // Printed as the sheet reads: what was written and no more, as wide as one A4 page (on its
    // side when standing it would shrink the print below some 70 %), as many pages down as it
    // takes.
    void setUpPrinting(const Sheet& s) {
        constexpr double DefaultWidth = 8.43;
        // About the characters of the default font across A4 standing, inside its margins,
        // shrunk to 70 %.
        constexpr double PortraitWidth = 95 / 0.7;
        constexpr uint8_t A4 = 9;
        if (s.lastRow < 0)
            return;
        double width = 0;
        for (int c = 0; c <= s.lastColumn; ++c)
            width += s.widths.count(c) ? s.widths.at(c) : DefaultWidth;
        worksheet_set_paper(s.sheet, A4);
        if (width > PortraitWidth)
            worksheet_set_landscape(s.sheet);
        keep(worksheet_print_area(s.sheet, 0, 0, lxw_row_t(s.lastRow), lxw_col_t(s.lastColumn)));
        worksheet_fit_to_pages(s.sheet, 1, 0);
        if (s.headingRows > 0 && s.lastRow >= s.headingRows)
            keep(worksheet_repeat_rows(s.sheet, 0, lxw_row_t(s.headingRows - 1)));
    }
    void keep(lxw_error error) {
        if (written_ == LXW_NO_ERROR)
            written_ = error;
    }

    std::vector<Sheet> sheets_;

    lxw_error written_ = LXW_NO_ERROR;
    lxw_workbook* book_;
    lxw_format* bold_ = nullptr;
    lxw_format* time_ = nullptr;
    std::array<lxw_format*, 4> decimals_{};
};

// A column as wide as its widest heading or value, in characters, with a little room; long
// notes go on beyond it rather than widen it past a screen.
void fitColumn(Workbook& book, lxw_worksheet* sheet, int column, const QStringList& texts,
               double least = 8) {
    constexpr double Widest = 60;
    qsizetype widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, text.size());
    book.columns(sheet, column, column, std::clamp(double(widest) * 1.1 + 2, least, Widest));
}

void writePeriods(Workbook& book, lxw_worksheet* sheet, const Campaign& campaign,
                  ConcentrationUnit unit) {
    const QStringList headings = periodHeadings(unit);
    for (int c = 0; c < headings.size(); ++c) {
        book.text(sheet, 0, c, headings.at(c), true);
        // A date and time takes 16 characters; the numbers fewer than their headings.
        fitColumn(book, sheet, c, {headings.at(c)}, c == 0 ? 17 : 8);
    }
    int row = 1;
    for (const Measurement& m : campaign.measurements) {
        book.time(sheet, row, 0, m.time);
        book.number(sheet, row, 1, m.batteryVolts, 1);
        if (m.ratePerHour)
            book.number(sheet, row, 2, double(*m.ratePerHour), 0);
        if (m.concentration)
            book.number(sheet, row, 3, toUnit(double(*m.concentration), unit), levelDecimals(unit));
        book.number(sheet, row, 4, m.shock ? 1 : 0, 0);
        book.number(sheet, row, 5, m.batteryFault ? 1 : 0, 0);
        book.number(sheet, row, 6, double(m.impulses), 0);
        ++row;
    }
}

// A text in pieces a cell can hold: at most 32,767 characters each (Unicode characters, as
// spreadsheets count them), a pair of surrogates never cut.
QStringList cellPieces(const QString& text) {
    constexpr qsizetype MaxCell = 32767;
    QStringList pieces;
    qsizetype start = 0;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (characters == MaxCell) {
            pieces << text.mid(start, i - start);
            start = i;
            characters = 0;
        }
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++characters;
    }
    pieces << text.mid(start);
    return pieces;
}

QList<std::pair<QString, QString>> detailRows(const ReportDetails& d) {
    return {{labels::site(), d.site},
            {CampaignText::tr("Adresse du site"), d.siteAddress},
            {labels::room(), d.room},
            {labels::client(), d.client},
            {labels::technician(), d.technician},
            {CampaignText::tr("Remarques"), d.notes}};
}

void writeStatistics(Workbook& book, lxw_worksheet* sheet, const Campaign& campaign,
                     const CampaignStatistics& s, const ExportOptions& options) {
    int row = 0;
    QStringList labels;
    QStringList texts;
    auto number = [&](const QString& label, const std::optional<double>& value, int decimals = 0) {
        book.text(sheet, row, 0, label, true);
        labels << label;
        if (value)
            book.number(sheet, row, 1, *value, decimals);
        ++row;
    };
    const ConcentrationUnit unit = options.unit;
    auto concentration = [&](const QString& label, const std::optional<double>& bqPerM3) {
        number(inUnit(label, unit), inUnit(bqPerM3, unit), cellDecimals(0, unit));
    };
    auto time = [&](const QString& label, const QDateTime& value) {
        book.text(sheet, row, 0, label, true);
        labels << label;
        if (value.isValid())
            book.time(sheet, row, 1, value);
        ++row;
    };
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
            const QStringList pieces = cellPieces(value);
            for (qsizetype i = 0; i < pieces.size(); ++i)
                text(i == 0 ? label : CampaignText::tr("%1 (suite %2)").arg(label).arg(i + 1),
                     pieces.at(i));
        }
    }
    // The labels whole; the values as wide as a date and time, or the longest text among them.
    fitColumn(book, sheet, 0, labels);
    fitColumn(book, sheet, 1, texts, 17);
}

void writeOccupancy(Workbook& book, lxw_worksheet* sheet, const OccupancyStatistics& o,
                    ConcentrationUnit unit) {
    book.columns(sheet, 0, 0, 40);
    book.columns(sheet, 1, 3, 20);
    int row = 0;
    book.text(sheet, row, 0, CampaignText::tr("Heures d'occupation"), true);
    book.text(sheet, row, 1, o.schedule.text());
    row += 2;
    book.text(sheet, row, 1, CampaignText::tr("Pendant l'occupation"), true);
    book.text(sheet, row, 2, CampaignText::tr("Hors occupation"), true);
    ++row;
    const std::array<const CampaignStatistics*, 2> sides{&o.occupied, &o.unoccupied};
    auto numbers = [&](const QString& label, auto value, int decimals) {
        book.text(sheet, row, 0, label, true);
        for (int c = 0; c < 2; ++c)
            if (const std::optional<double> v = value(*sides[std::size_t(c)]))
                book.number(sheet, row, c + 1, *v, decimals);
        ++row;
    };
    const int decimals = cellDecimals(1, unit);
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
    auto profile = [&](const QString& heading, const QList<ProfileBar>& bars) {
        book.text(sheet, row, 0, heading, true);
        book.text(sheet, row, 1, labels::periods(), true);
        book.text(sheet, row, 2, inUnit(CampaignText::tr("Moyenne (%1)"), unit), true);
        book.text(sheet, row, 3, inUnit(CampaignText::tr("Écart-type (%1)"), unit), true);
        ++row;
        for (const ProfileBar& bar : bars) {
            book.text(sheet, row, 0, bar.label);
            book.number(sheet, row, 1, bar.bin.n, 0);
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
    for (const Gap& gap : v.gaps) {
        book.text(sheet, row, 0, CampaignText::tr("Interruption"));
        book.time(sheet, row, 1, gap.before);
        book.time(sheet, row, 2, gap.after);
        book.text(sheet, row++, 3,
                  CampaignText::tr("%n période(s) manquante(s)", nullptr, int(gap.missing)));
    }
    auto marks = [&](const QString& kind, const QList<QDateTime>& times) {
        for (const QDateTime& time : times) {
            book.text(sheet, row, 0, kind);
            book.time(sheet, row++, 1, time);
        }
    };
    marks(labels::shock(), v.shockPeriods);
    marks(CampaignText::tr("Défaut pile"), v.batteryFaultPeriods);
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
    if (o.annualTable) {
        ++row;
        book.text(sheet, row++, 0, CampaignText::tr("Moyenne annuelle"), true);
        book.text(sheet, row, 0, CampaignText::tr("Table saisonnière"), true);
        book.text(sheet, row, 1, o.annualTable->name);
        book.text(sheet, row++, 2, o.annualTable->version);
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

// A workbook written beside in a folder of its own, its sheets by fill, then moved in whole.
Outcome writeWorkbook(const QString& path, const std::function<void(Workbook&)>& fill) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return Outcome::failed(scratch.errorString());
    const QString draft = scratch.filePath(QStringLiteral("workbook.xlsx"));
    {
        Workbook book(draft);
        if (!book.ok())
            return Outcome::failed(CampaignText::tr("le classeur ne peut pas être créé"));
        fill(book);
        if (const lxw_error error = book.close(); error != LXW_NO_ERROR)
            return Outcome::failed(QString::fromUtf8(lxw_strerror(error)));
    }
    QFile file(draft);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::failed(file.errorString());
    return writeWholeFile(path, file.readAll());
}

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
            writeChosen(book, sheet, writeValidity(book, sheet, *options.validity), options);
        }
    });
}

} // namespace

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
    for (const QString& heading : periodHeadings(unit))
        headings << csvField(heading);
    QString text = headings.join(u',') + QStringLiteral("\r\n");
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
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

Outcome writeSpreadsheet(const QString& path, SheetFormat format, const Campaign& campaign,
                         const CampaignStatistics& statistics, const ExportOptions& options) {
    if (format == SheetFormat::Csv)
        return writeWholeFile(path, periodsCsv(campaign, options.unit));
    return writeXlsx(path, campaign, statistics, options);
}

namespace {

void writeBuilding(Workbook& book, lxw_worksheet* sheet, const Survey& survey,
                   const ReportDetails& details, ConcentrationUnit unit) {
    int row = 0;
    QStringList labels;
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
    book.number(sheet, row++, 1, toUnit(survey.referenceLevel, unit), cellDecimals(0, unit));
    book.text(sheet, row, 0, CampaignText::tr("Premières heures écartées"), true);
    book.number(sheet, row++, 1, survey.skipHours, 0);
    book.text(sheet, row, 0, CampaignText::tr("Pièces mesurées"), true);
    book.number(sheet, row++, 1, double(survey.rooms.size()), 0);
    text(CampaignText::tr("Pièce à la moyenne la plus haute"),
         survey.highest >= 0 ? survey.rooms.at(survey.highest).room : QString());
    text(CampaignText::tr("Conclusion"), surveyConclusion(survey));
    if (const QString rounds = surveyRoundsNote(survey); !rounds.isEmpty())
        text(CampaignText::tr("Pièces mesurées plusieurs fois"), rounds);
    labels << inUnit(CampaignText::tr("Niveau de référence (%1)"), unit)
           << CampaignText::tr("Pièce à la moyenne la plus haute");
    fitColumn(book, sheet, 0, labels);
    book.columns(sheet, 1, 1, 80);
}

// One row a room, its figures as numbers and its dates as dates, so that a formula reads them.
void writeRooms(Workbook& book, lxw_worksheet* sheet, const Survey& survey,
                ConcentrationUnit unit) {
    const bool occupancy = std::any_of(survey.rooms.cbegin(), survey.rooms.cend(),
                                       [](const SurveyRoom& room) { return room.occupancy; });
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
        fitColumn(book, sheet, c, {headings.at(c)}, c == 3 || c == 4 || c == 12 ? 17 : 8);
    }
    int row = 1;
    for (const SurveyRoom& room : survey.rooms) {
        const CampaignStatistics& s = room.statistics;
        int column = 0;
        auto number = [&](const std::optional<double>& value, int decimals) {
            if (value)
                book.number(sheet, row, column, *value, decimals);
            ++column;
        };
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
        for (const qint64 id : room.earlier)
            earlier << QString::number(id);
        text(earlier.join(QStringLiteral(", ")));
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
        const int column = 2 * r;
        book.text(sheet, 0, column, room.room, true);
        book.text(sheet, 1, column, labels::dateAndTime(), true);
        book.text(sheet, 1, column + 1, inUnit(CampaignText::tr("Concentration (%1)"), unit), true);
        book.columns(sheet, column, column, 17);
        book.columns(sheet, column + 1, column + 1, 12);
    }
    for (int r = 0; r < survey.rooms.size(); ++r) {
        int row = 2;
        for (const Measurement& m : survey.rooms.at(r).campaign.measurements) {
            book.time(sheet, row, 2 * r, m.time);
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
        writeBuilding(book, book.sheet(CampaignText::tr("Bâtiment")), survey, details, unit);
        writeRooms(book, book.sheet(CampaignText::tr("Pièces"), 1), survey, unit);
        writeSurveyPeriods(book, book.sheet(labels::periods(), 2), survey, unit);
    });
}

} // namespace nivalis
