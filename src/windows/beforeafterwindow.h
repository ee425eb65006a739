#pragma once

#include "documents/beforeafterchart.h"
#include "figures/compare.h"
#include "windows/zoomablechart.h"

#include <QWidget>
#include <array>

class QLabel;

namespace nivalis {

class CampaignDialogs;

// The before/after chart on screen, drawn again at each size, read and zoomed as the campaign
// view's chart is: the pointer shows the nearest period (or hour of the week) of either
// campaign.
class BeforeAfterView : public ZoomableChart {
    Q_OBJECT
public:
    explicit BeforeAfterView(const Comparison& comparison, QWidget* parent = nullptr);

    const BeforeAfterLayout& lastLayout() const { return layout_; }
    QSize sizeHint() const override { return {820, 420}; }
    QSize minimumSizeHint() const override { return {360, 240}; }

protected:
    std::pair<QRectF, Span> paintChart(QPainter& painter, const std::optional<Span>& zoom) override;
    std::optional<Readout> readoutAt(const QPointF& position, const QRectF& plot,
                                     const Span& shown) override;

private:
    const Comparison& comparison_;
    // Each campaign's points, the earlier first: read once.
    const std::array<QList<QPolygonF>, 2> points_;
    BeforeAfterLayout layout_;
};

// Two campaigns of the archive before and after a mitigation: the chart with the ratio of their
// means, and their comparison saved as a PDF. Separate from the archive window, resizable.
class BeforeAfterWindow : public QWidget {
    Q_OBJECT
public:
    // dialogs: where the PDF's path is asked and its errors said; the real dialogs when null.
    BeforeAfterWindow(Comparison comparison, CampaignDialogs* dialogs = nullptr,
                      QWidget* parent = nullptr);

    const Comparison& comparison() const { return comparison_; }
    BeforeAfterView* chart() const { return chart_; }

public slots:
    // Asks where to write the comparison's PDF and writes it.
    void savePdf();

private:
    Comparison comparison_;
    CampaignDialogs* dialogs_;
    BeforeAfterView* chart_ = nullptr;
    QLabel* status_ = nullptr;
};

// Opens the window, owned by parent and deleted when closed; returns it shown.
BeforeAfterWindow* openBeforeAfterWindow(const Comparison& comparison, QWidget* parent,
                                         CampaignDialogs* dialogs = nullptr);

} // namespace nivalis
