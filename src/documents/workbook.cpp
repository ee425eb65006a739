#include "documents/workbook.h"

#include "app/wholefile.h"
#include "figures/campaigntext.h"

#include <QTemporaryDir>
#include <algorithm>

namespace nivalis {

// A column as wide as its widest heading or value, in characters, with a little room; long
// notes go on beyond it rather than widen it past a screen.
void fitColumn(Workbook& book, lxw_worksheet* sheet, int column, const QStringList& texts,
               double least) {
    constexpr double Widest = 60;
    qsizetype widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, text.size());
    book.columns(sheet, column, column, std::clamp(double(widest) * 1.1 + 2, least, Widest));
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

} // namespace nivalis
