// The workbook the campaign's and the survey's spreadsheets are written through, and what their
// sheets share.
#pragma once

#include "documents/export.h"

#include "figures/units.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace nivalis {

// A heading of a concentration: "Concentration moyenne (%1)" with the unit.
inline QString inUnit(const QString& heading, ConcentrationUnit unit) {
    return heading.arg(unitLabel(unit));
}

// Shown rounded, as the window shows them: a figure in Bq/m3 as given, in pCi/L to a hundredth,
// about the whole Bq/m3.
inline int cellDecimals(int bqDecimals, ConcentrationUnit unit) {
    return unit == ConcentrationUnit::BqPerM3 ? bqDecimals : 2;
}

inline std::optional<double> inUnit(const std::optional<double>& bqPerM3, ConcentrationUnit unit) {
    return bqPerM3 ? std::optional(toUnit(*bqPerM3, unit)) : std::nullopt;
}

inline lxw_datetime excelTime(const QDateTime& time) {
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
               double least = 8);

// A text in pieces a cell can hold: at most 32,767 characters each (Unicode characters, as
// spreadsheets count them), a pair of surrogates never cut.
QStringList cellPieces(const QString& text);

// A workbook written beside in a folder of its own, its sheets by fill, then moved in whole.
Outcome writeWorkbook(const QString& path, const std::function<void(Workbook&)>& fill);

} // namespace nivalis
