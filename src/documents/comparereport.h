#pragma once

#include "app/outcome.h"
#include "figures/compare.h"

#include <QDateTime>
#include <QRectF>
#include <functional>

class QPainter;

namespace nivalis {

// The title of the comparison's PDF, in the program's language.
QString comparisonTitle();

// Draws the comparison on the report's pages, each over page: both campaigns' results side by
// side (mean ± U, C*, C#, periods, dates, room and site), the ratio sentence and how it is
// computed, then the before/after chart. Returns the count of pages.
int paintComparison(QPainter& painter, const QRectF& page, const Comparison& comparison,
                    const QDateTime& madeAt, const std::function<void()>& newPage = {});

// Writes it as a PDF of A4 pages, whole or not at all, as the report is written.
Outcome writeComparison(const QString& path, const Comparison& comparison,
                        const QDateTime& madeAt = QDateTime::currentDateTime());

} // namespace nivalis
