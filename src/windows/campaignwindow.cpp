/*
 * Builds the window of one campaign and opens result files into campaigns. The constructor makes
 * the chart first, then the panels through the build methods, whose widgets are kept as members,
 * and connects the signals once the starting values are set. From then on a change of zoom,
 * reference level, skipped hours, occupancy schedule or unit leads to showStatistics, which also
 * runs once at the end to fill the labels that were built empty. The reference level stays in
 * whole Bq/m3 throughout; the spin box converts it for display and typing.
 */
#include "windows/campaignwindow.h"

#include "app/recentfolders.h"
#include "app/wholefile.h"
#include "documents/export.h"
#include "documents/pdfsignature.h"
#include "documents/report.h"
#include "figures/campaigntext.h"
#include "windows/chartwidget.h"
#include "windows/look.h"
#include "windows/occupancypanel.h"
#include "windows/periodstable.h"
#include "windows/screenfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace nivalis {

namespace {

// The objectName of each statistics row, after "StatWhole" or "StatRange".
const QStringList RowNames{"Mean",    "BestEstimate", "Threshold", "DetectionLimit",
                           "Periods", "Start",        "End",       "Duration",
                           "Highest", "Lowest",       "Above"};

// The reference level, kept in whole Bq/m3 as the settings and the statistics take it, shown and
// typed in the unit shown: "8,1 pCi/L" is 300 Bq/m3, and 4 typed in pCi/L is 148.
class LevelSpinBox : public QSpinBox {
public:
    LevelSpinBox() { followUnit(); }

    void followUnit() {
        const ConcentrationUnit unit = displayUnit();
        // One step is 50 Bq/m3, or one whole unit of the other scale: in pCi/L that is 37 Bq/m3,
        // so the arrow moves the number shown by 1.
        setSingleStep(unit == ConcentrationUnit::BqPerM3 ? 50 : int(fromUnit(1, unit)));
        // Sets the text again, in the new unit.
        setSuffix(u' ' + unitLabel(unit));
    }

protected:
    // The value held is Bq/m3 whatever the unit; the conversion lives in the text alone, so
    // changing the unit does not alter the level.
    QString textFromValue(int value) const override {
        if (displayUnit() == ConcentrationUnit::BqPerM3)
            return QSpinBox::textFromValue(value);
        return formatLevelNumber(value, displayUnit());
    }

    int valueFromText(const QString& text) const override {
        if (displayUnit() == ConcentrationUnit::BqPerM3)
            return QSpinBox::valueFromText(text);
        // A text that gives no level leaves the current value in place rather than setting it to
        // zero.
        return typed(text).value_or(value());
    }

    QValidator::State validate(QString& text, int& position) const override {
        if (displayUnit() == ConcentrationUnit::BqPerM3)
            return QSpinBox::validate(text, position);
        const QString number = numberOf(text);
        // Nothing typed yet, or a lone decimal separator, may still become a number, so the user
        // can go on typing.
        if (number.isEmpty() || number == QLocale().decimalPoint() || number == u'.')
            return QValidator::Intermediate;
        const std::optional<int> level = typed(text);
        // Letters, a minus sign or a level above the maximum can't be mended by typing more, so
        // the keystroke is refused.
        if (!level)
            return QValidator::Invalid;
        // Below the minimum counts as unfinished, not wrong: "0" gives 0 Bq/m3, under the minimum
        // of 1, yet it must be allowed on the way to "0,5".
        return *level >= minimum() && *level <= maximum() ? QValidator::Acceptable
                                                          : QValidator::Intermediate;
    }

private:
    QString numberOf(QString text) const {
        // The spin box may hand over the text with its suffix, as in "8,1 pCi/L"; the suffix goes
        // first and the space around the number next, leaving "8,1".
        if (text.endsWith(suffix()))
            text.chop(suffix().size());
        return text.trimmed();
    }

    // The whole Bq/m3 of a level typed in the unit shown, with a decimal comma or point.
    std::optional<int> typed(const QString& text) const {
        const QString number = numberOf(text);
        bool ok = false;
        double value = QLocale().toDouble(number, &ok);
        // The user's regional settings come first; the C locale then takes "8.1" where the
        // regional decimal separator is a comma.
        if (!ok)
            value = QLocale::c().toDouble(number, &ok);
        if (!ok || !std::isfinite(value) || value < 0)
            return std::nullopt;
        const double bqPerM3 = fromUnit(value, displayUnit());
        // Checked before the conversion to int, so a huge number typed is turned down instead of
        // overflowing.
        if (bqPerM3 > MaxReferenceLevel)
            return std::nullopt;
        // Rounded to the nearest whole Bq/m3: 8.1 pCi/L is 299.7 and gives 300.
        return int(std::lround(bqPerM3));
    }
};

// Shared by the windows opened without dialogs of their own; it is static because they keep a
// pointer to it.
CampaignDialogs& realDialogs() {
    static WidgetCampaignDialogs dialogs;
    return dialogs;
}

// The frame has no parent yet: the layout or splitter it is added to takes ownership.
QFrame* card(const QString& name) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    makeCard(frame);
    return frame;
}

// scale multiplies the default font's point size, so texts keep their proportions when the user's
// font is larger. "border: none" stops a border set by a parent's style sheet from being drawn
// around the label too.
QLabel* label(const QString& text, const QString& color, double scale = 1, bool bold = false) {
    auto* widget = new QLabel(text);
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    widget->setFont(font);
    widget->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(color));
    return widget;
}

QString identityTitle(const Campaign& campaign) {
    QString text = CampaignText::tr("Sonde n° %1").arg(campaign.header.Number);
    if (!campaign.comment().isEmpty())
        text += QStringLiteral(" — ") + campaign.comment();
    return text;
}

QString settingsLine(const Campaign& campaign) {
    const InstrumentHeader& h = campaign.header;
    // In the user's regional settings, whatever those of the PC that wrote the file.
    const std::optional<double> background = campaign.background();
    // The background is formatted anew when it could be read as a number, otherwise the header's
    // own text is shown. The header's start has the time in its first five characters and the date
    // from the seventh on; the line shows the date first.
    QStringList parts{
        CampaignText::tr("Coefficient %1").arg(h.Coefficient),
        CampaignText::tr("Bruit de fond %1 c/h (tB %2 h)")
            .arg(background ? QLocale().toString(*background, 'f', 1) : h.Background,
                 h.BackgroundTime),
        CampaignText::tr("Pas de mesure %1 mn").arg(h.Period),
        CampaignText::tr("Début %1")
            .arg(h.StartDateTime.mid(6).trimmed() + u' ' + h.StartDateTime.left(5)),
        CampaignText::tr("%n mesure(s)", nullptr, h.MeasurementCount.toInt()),
    };
    if (!campaign.fileName.isEmpty())
        parts << campaign.fileName;
    // Said so that a count of periods lower than expected has its reason in sight.
    if (campaign.skippedLines > 0)
        parts << CampaignText::tr("%n ligne(s) sans date ignorée(s)", nullptr,
                                  campaign.skippedLines);
    parts << campaignNotes(campaign);
    return parts.join(QStringLiteral("   ·   "));
}

// What a download that did not end whole means for the figures, said above them: the mean of
// an incomplete download reads like any other.
QString downloadWarning(const Campaign& campaign) {
    // The two warnings are independent: a download may be short, inconsistent or both, each then
    // on its own line. An empty result means there is nothing to warn about.
    QStringList said;
    if (const auto shortfall = campaign.shortfall())
        said << CampaignText::tr("Téléchargement incomplet : %1 mesures reçues sur %2 annoncées. "
                                 "Les chiffres ci-dessous ne portent que sur les mesures reçues.")
                    .arg(shortfall->received)
                    .arg(shortfall->announced);
    // Zero stands for no doubtful line; otherwise this is the number of the first one.
    if (campaign.doubtfulLine > 0)
        said << CampaignText::tr("Téléchargement incohérent : lignes en doute à partir de la "
                                 "ligne %1.")
                    .arg(campaign.doubtfulLine);
    return said.join(u'\n');
}

} // namespace

// The parameter is moved into campaign_, so everything after reads the member. campaign_ must stay
// declared before calibration_ in the class, since members are initialised in the order of
// declaration and calibration_ is worked out from it.
CampaignWindow::CampaignWindow(Campaign campaign, const CampaignWindowOptions& options,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), campaign_(std::move(campaign)),
      dialogs_(options.dialogs ? options.dialogs : &realDialogs()),
      calibration_(calibrationUncertaintyOf(campaign_, std::nullopt, options.calibrationRegister,
                                            options.laboratoryCalibrationUncertainty)),
      details_(options.details), keepDetails_(options.keepDetails),
      issueReport_(options.issueReport), shownSchedule_(options.occupancy.simplified()),
      validityRules_(options.validityRules), signingCertificate_(options.signingCertificate),
      seasonalTables_(options.seasonalTables), protocols_(options.protocols) {
    // A due notice already in the details wins; otherwise it is looked up by the instrument's
    // number, when the options provide a lookup. It must be settled before buildHeader, which
    // copies it into a label.
    if (details_.calibrationDue.isEmpty() && options.calibrationDue)
        details_.calibrationDue = options.calibrationDue(campaign_.header.Number);
    setObjectName(QStringLiteral("CampaignWindow"));
    setWindowTitle(CampaignText::tr("Campagne de mesure — %1").arg(identityTitle(campaign_)));

    // Made before buildToolBar runs, as that method connects its button and its check box to the
    // chart.
    chart_ = new ChartWidget(campaign_);
    // Still readable on the smallest screen the window fits.
    chart_->setMinimumSize(260, 160);
    auto* chartCard = card(QStringLiteral("ChartCard"));
    auto* chartLayout = new QVBoxLayout(chartCard);
    chartLayout->setContentsMargins(8, 8, 8, 6);
    chartLayout->addWidget(chart_);
    // The same periods as a table beside the chart, sortable by any column.
    auto* sideBySide = new QSplitter(Qt::Horizontal);
    sideBySide->setObjectName(QStringLiteral("SplitterChartTable"));
    sideBySide->addWidget(chartCard);
    sideBySide->addWidget(periodsTable(campaign_));
    // Neither dragged away: the table keeps its columns whole, the chart its least size.
    sideBySide->setChildrenCollapsible(false);
    // Extra width is shared three to two between chart and table.
    sideBySide->setStretchFactor(0, 3);
    sideBySide->setStretchFactor(1, 2);
    sideBySide->setSizes({760, 400});

    // The statistics under the chart, scrolled rather than cut when the screen is low; the
    // user moves the boundary between them.
    auto* statistics = new QScrollArea;
    statistics->setObjectName(QStringLiteral("ScrollStatistics"));
    // Whether the measurement counts, under the chart and over its figures.
    auto* validityOverFigures = new QWidget;
    auto* figuresLayout = new QVBoxLayout(validityOverFigures);
    figuresLayout->setContentsMargins(0, 0, 0, 0);
    figuresLayout->setSpacing(6);
    figuresLayout->addWidget(buildValidity());
    figuresLayout->addWidget(buildAnnual());
    figuresLayout->addWidget(buildStatistics());
    statistics->setWidget(validityOverFigures);
    // Lets the content follow the width of the scroll area, so that the wrapped labels wrap to it
    // instead of needing a horizontal scroll.
    statistics->setWidgetResizable(true);
    statistics->setFrameShape(QFrame::NoFrame);
    statistics->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    statistics->viewport()->setAutoFillBackground(false);
    statistics->setMinimumHeight(60);
    // The occupied hours on a tab of their own, beside the periods.
    occupancy_ = new OccupancyPanel(options.occupancy);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("TabsCampaign"));
    tabs->addTab(sideBySide, CampaignText::tr("Mesures"));
    // Scrolled rather than making the whole window taller than the periods need.
    auto* occupancyScroll = new QScrollArea;
    occupancyScroll->setWidget(occupancy_);
    occupancyScroll->setWidgetResizable(true);
    occupancyScroll->setFrameShape(QFrame::NoFrame);
    tabs->addTab(occupancyScroll, CampaignText::tr("Heures d'occupation"));

    auto* chartOverFigures = new QSplitter(Qt::Vertical);
    chartOverFigures->setObjectName(QStringLiteral("SplitterChartStatistics"));
    chartOverFigures->setChildrenCollapsible(false);
    chartOverFigures->addWidget(tabs);
    chartOverFigures->addWidget(statistics);
    // When the window grows, the extra height goes to the tabs; the statistics keep the height
    // they have.
    chartOverFigures->setStretchFactor(0, 1);
    chartOverFigures->setStretchFactor(1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 8);
    layout->setSpacing(8);
    // The build calls set the members used below: reference_ comes from buildToolBar and
    // skipHours_ from buildProtocol. They must all come before the connections and the first
    // showStatistics.
    layout->addWidget(buildHeader());
    layout->addWidget(buildToolBar());
    layout->addWidget(buildProtocol());
    layout->addWidget(chartOverFigures, 1);
    layout->addWidget(buildActions());

    // Set before the signal is connected, so opening a window does not announce a changed level.
    // The chart is therefore given the level by hand, read back from the spin box because that
    // rounds and limits it: 299.6 becomes 300, and 0 becomes 1.
    reference_->setValue(qRound(options.referenceLevel));
    chart_->setReferenceLevel(reference_->value());
    connect(chart_, &ChartWidget::rangeChanged, this, &CampaignWindow::showStatistics);
    connect(reference_, &QSpinBox::valueChanged, this, [this](int value) {
        // The chart and the figures are brought up to date before the signal goes out, so a
        // listener finds the window already consistent.
        chart_->setReferenceLevel(value);
        showStatistics();
        emit referenceLevelChanged(value);
    });
    connect(skipHours_, &QSpinBox::valueChanged, this, &CampaignWindow::showStatistics);
    connect(occupancy_, &OccupancyPanel::scheduleChanged, this, &CampaignWindow::showStatistics);
    // A second connection on the same signal: Qt calls the two in the order they were made, the
    // figures first and the keeping of the schedule after.
    connect(occupancy_, &OccupancyPanel::scheduleChanged, this, &CampaignWindow::keepTypedSchedule);
    // A new choice of unit redraws every figure; the periods' table follows it by itself.
    connect(&displayUnitNotice(), &DisplayUnitNotice::changed, this, [this] {
        // The cast holds because buildToolBar creates reference_ as a LevelSpinBox; another type
        // there would break it. The value in Bq/m3 does not change, so no level change is
        // announced.
        static_cast<LevelSpinBox*>(reference_)->followUnit();
        chart_->update();
        showStatistics();
    });
    // The starting values were set before the connections, so nothing has filled the figures yet.
    showStatistics();
    // Must come before the split below, which reads height(), and after showStatistics, whose
    // texts decide how tall the statistics want to be.
    resize(fittedSize(QSize(1200, 720), this));
    // The statistics whole when the screen leaves room for them, the chart taking the rest; on
    // a low screen the chart keeps the larger part.
    const int figures = statistics->widget()->sizeHint().height();
    // The statistics ask for their full height, but at most three tenths of the window: 216 pixels
    // of 720. The 1000 is a large share for the tabs, which the splitter scales to the room it
    // has.
    chartOverFigures->setSizes({1000, std::min(figures, height() * 3 / 10)});
}

// In Bq/m3, even while the spin box shows another unit.
double CampaignWindow::referenceLevel() const {
    return reference_->value();
}

int CampaignWindow::skipHours() const {
    return skipHours_->value();
}

// The title, settings and warnings are written once, from the campaign and details as they are at
// opening. The details line is kept as a member because the user can change the details later.
QWidget* CampaignWindow::buildHeader() {
    auto* header = new QWidget;
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QLabel* title = label(identityTitle(campaign_), QStringLiteral("#1d6fb8"), 1.45, true);
    title->setObjectName(QStringLiteral("LabelIdentity"));
    title->setWordWrap(true);
    QLabel* settings = label(settingsLine(campaign_), QStringLiteral("#5f6b7a"));
    settings->setObjectName(QStringLiteral("LabelSettings"));
    settings->setWordWrap(true);
    // In sight of the calibration it casts doubt on.
    QLabel* maintenance = label(maintenanceWarning(campaign_), QStringLiteral("#b42318"), 1, true);
    maintenance->setObjectName(QStringLiteral("LabelMaintenanceWarning"));
    maintenance->setWordWrap(true);
    // Hidden when empty, so the layout leaves no gap for it; the calibration notice below is
    // treated alike.
    maintenance->setVisible(!maintenance->text().isEmpty());
    // Where the user looks before trusting the figures, as the download and the report say it.
    QLabel* due = label(details_.calibrationDue, QStringLiteral("#b42318"), 1, true);
    due->setObjectName(QStringLiteral("LabelCalibrationDue"));
    due->setWordWrap(true);
    due->setVisible(!due->text().isEmpty());
    layout->addWidget(title);
    layout->addWidget(settings);
    layout->addWidget(maintenance);
    layout->addWidget(due);
    // Who the report will name, in sight of the button that changes it.
    detailsLine_ = label(QString(), QStringLiteral("#2d343e"));
    detailsLine_->setObjectName(QStringLiteral("LabelDetails"));
    detailsLine_->setWordWrap(true);
    layout->addWidget(detailsLine_);
    // Called once detailsLine_ exists and is in the layout.
    showDetails();
    return header;
}

QWidget* CampaignWindow::buildToolBar() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    whole_ = new QPushButton(CampaignText::tr("Vue entière"));
    whole_->setObjectName(QStringLiteral("ButtonVueEntiere"));
    connect(whole_, &QPushButton::clicked, chart_, &ChartWidget::showWhole);
    QLabel* hint =
        label(CampaignText::tr("Glisser sur le graphique pour agrandir une plage ; double-clic ou "
                               "clic droit pour revenir."),
              QStringLiteral("#5f6b7a"), 0.9);
    // Wrapping with a small minimum width lets the hint fold on a narrow window instead of forcing
    // the window wider.
    hint->setWordWrap(true);
    hint->setMinimumWidth(160);
    reference_ = new LevelSpinBox;
    reference_->setObjectName(QStringLiteral("SpinNiveauReference"));
    // The same upper limit as the one typed() enforces: what can be typed in another unit and what
    // the arrows can reach end at one level. The minimum of 1 rules out a reference level of zero.
    reference_->setRange(1, int(MaxReferenceLevel));

    // A long campaign's periods are too many to read one by one: a day's mean each instead.
    auto* daily = new QCheckBox(CampaignText::tr("Moyennes journalières"));
    daily->setObjectName(QStringLiteral("CheckMoyennesJournalieres"));
    connect(daily, &QCheckBox::toggled, chart_, &ChartWidget::setDailyMeans);

    layout->addWidget(whole_);
    layout->addWidget(hint, 1);
    layout->addWidget(daily);
    layout->addWidget(label(CampaignText::tr("Niveau de référence"), QStringLiteral("#2d343e")));
    layout->addWidget(reference_);
    return bar;
}

// What is done with the campaign, at the foot of the window as in a dialog, beside the last
// file written.
QWidget* CampaignWindow::buildActions() {
    // Starts empty and takes the spare width of the bar, which keeps the buttons together at the
    // right even before a file has been written.
    status_ = label(QString(), QStringLiteral("#5f6b7a"), 0.9);
    status_->setObjectName(QStringLiteral("LabelStatus"));
    status_->setWordWrap(true);
    status_->setMinimumWidth(120);
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* report = new QPushButton(CampaignText::tr("Rapport PDF"));
    report->setObjectName(QStringLiteral("ButtonRapportPdf"));
    report->setDefault(true);
    // The buttons act through the window's own slots, so the work stays out of this method, which
    // just lays them out.
    connect(report, &QPushButton::clicked, this, &CampaignWindow::saveReport);
    auto* sheet = new QPushButton(CampaignText::tr("Exporter pour un tableur"));
    sheet->setObjectName(QStringLiteral("ButtonExporter"));
    connect(sheet, &QPushButton::clicked, this, &CampaignWindow::exportSpreadsheet);

    auto* close = new QPushButton(CampaignText::tr("Fermer"));
    close->setObjectName(QStringLiteral("ButtonFermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as its button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    layout->addWidget(status_, 1);
    auto* details = new QPushButton(CampaignText::tr("Détails…"));
    details->setObjectName(QStringLiteral("ButtonDetails"));
    details->setToolTip(
        CampaignText::tr("Site, adresse, pièce, client, technicien et remarques du rapport"));
    connect(details, &QPushButton::clicked, this, &CampaignWindow::editDetails);

    layout->addWidget(details);
    layout->addWidget(sheet);
    layout->addWidget(report);
    layout->addWidget(close);
    return bar;
}

QWidget* CampaignWindow::buildProtocol() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    skipHours_ = new QSpinBox;
    skipHours_->setObjectName(QStringLiteral("SpinHeuresEcartees"));
    // Zero, the starting value, sets no hours aside.
    skipHours_->setRange(0, MaxSkipHours);
    skipHours_->setSuffix(QStringLiteral(" h"));
    annex_ = new QCheckBox(CampaignText::tr("Annexe des périodes dans le rapport"));
    annex_->setObjectName(QStringLiteral("CheckAnnexe"));
    // The periods are annexed to the report unless the user unticks the box.
    annex_->setChecked(true);
    protocolWarning_ = label(QString(), QStringLiteral("#b42318"), 1, true);
    protocolWarning_->setObjectName(QStringLiteral("LabelProtocolWarning"));
    protocolWarning_->setWordWrap(true);
    layout->addWidget(
        label(CampaignText::tr("Premières heures écartées"), QStringLiteral("#2d343e")));
    layout->addWidget(skipHours_);
    layout->addSpacing(12);
    // Given the stretch, the warning holds the annex box at the right edge whether or not it has a
    // text.
    layout->addWidget(protocolWarning_, 1);
    layout->addWidget(annex_);
    return bar;
}

// Grid row 0 is the download warning across the three columns, row 1 the column titles, and the
// figures start at row 2. The values are left empty here.
QWidget* CampaignWindow::buildStatistics() {
    QFrame* frame = card(QStringLiteral("StatisticsCard"));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(14, 10, 14, 10);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(5);
    const QString warning = downloadWarning(campaign_);
    QLabel* incomplete = label(warning, QStringLiteral("#b42318"), 1.1, true);
    incomplete->setObjectName(QStringLiteral("LabelDownloadIncomplete"));
    incomplete->setWordWrap(true);
    // The campaign does not change once the window is open, so the warning is decided here for
    // good.
    incomplete->setVisible(!warning.isEmpty());
    grid->addWidget(incomplete, 0, 0, 1, 3);
    grid->addWidget(
        label(CampaignText::tr("Campagne entière"), QStringLiteral("#5f6b7a"), 0.95, true), 1, 1);
    rangeTitle_ = label(CampaignText::tr("Plage affichée"), QStringLiteral("#5f6b7a"), 0.95, true);
    rangeTitle_->setObjectName(QStringLiteral("LabelRangeTitle"));
    grid->addWidget(rangeTitle_, 1, 2);
    // Row i of RowNames goes to grid row i + 2 and to index i of the three label lists: "Mean" is
    // index 0 on grid row 2, "Above" index 10 on grid row 12. Code that fills the lists must
    // follow the order of RowNames.
    for (int row = 0; row < RowNames.size(); ++row) {
        // The mean is the figure looked for first, hence larger, bold and coloured; this rests on
        // "Mean" staying first in RowNames.
        const bool mean = row == 0;
        const double scale = mean ? 1.3 : 1;
        const QString color = mean ? QStringLiteral("#1d6fb8") : QStringLiteral("#22293a");
        QLabel* name = label(QString(), QStringLiteral("#2d343e"), 1, mean);
        name->setObjectName(QStringLiteral("StatLabel") + RowNames.at(row));
        QLabel* whole = label(QString(), color, scale, mean);
        whole->setObjectName(QStringLiteral("StatWhole") + RowNames.at(row));
        QLabel* range = label(QString(), color, scale, mean);
        range->setObjectName(QStringLiteral("StatRange") + RowNames.at(row));
        // The values can be selected with the mouse, to be copied elsewhere.
        for (QLabel* value : {whole, range})
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(name, row + 2, 0);
        grid->addWidget(whole, row + 2, 1);
        grid->addWidget(range, row + 2, 2);
        rowLabels_ << name;
        wholeValues_ << whole;
        rangeValues_ << range;
    }
    // The two columns of values share the spare width equally, while the names take what they
    // need.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return frame;
}

// Both labels start empty; the outcome stands in bold above its explanation, which can be selected
// for copying.
QWidget* CampaignWindow::buildValidity() {
    QFrame* frame = card(QStringLiteral("ValidityCard"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(3);
    validityOutcome_ = label(QString(), QStringLiteral("#2d343e"), 1.05, true);
    validityOutcome_->setObjectName(QStringLiteral("LabelValidityOutcome"));
    validityOutcome_->setWordWrap(true);
    validity_ = label(QString(), QStringLiteral("#2d343e"), 0.95);
    validity_->setObjectName(QStringLiteral("LabelValidity"));
    validity_->setWordWrap(true);
    validity_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(validityOutcome_);
    layout->addWidget(validity_);
    return frame;
}

// What the campaign means for the year, and a protocol's rules checked, by the user's choice of
// the laboratory's table and rule set.
QWidget* CampaignWindow::buildAnnual() {
    QFrame* frame = card(QStringLiteral("AnnualCard"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(3);
    auto* choices = new QHBoxLayout;
    seasonal_ = new QComboBox;
    seasonal_->setObjectName(QStringLiteral("ComboTableSaisonniere"));
    // "aucune" takes index 0, so table i of seasonalTables_ sits at index i + 1: the first table
    // is choice 1. Reading the choice back must subtract one, and index 0 means no table. The
    // protocols below follow the same rule.
    seasonal_->addItem(CampaignText::tr("aucune"));
    for (const SeasonalTable& table : seasonalTables_)
        seasonal_->addItem(CampaignText::tr("%1, version %2").arg(table.name, table.version));
    // With no table to choose, the tip names the command that adds one instead of describing a
    // list that holds a single entry.
    seasonal_->setToolTip(seasonalTables_.isEmpty()
                              ? CampaignText::tr("Le laboratoire n'a enregistré aucune table "
                                                 "(nivalis seasonal add).")
                              : CampaignText::tr("Table de variation saisonnière du laboratoire "
                                                 "pour estimer la moyenne annuelle"));
    protocol_ = new QComboBox;
    protocol_->setObjectName(QStringLiteral("ComboProtocole"));
    protocol_->addItem(CampaignText::tr("aucun"));
    for (const ProtocolRules& rules : protocols_)
        protocol_->addItem(rules.name);
    auto* seasonalLabel =
        label(CampaignText::tr("Moyenne annuelle d'après"), QStringLiteral("#2d343e"));
    seasonalLabel->setBuddy(seasonal_);
    auto* protocolLabel = label(CampaignText::tr("Protocole"), QStringLiteral("#2d343e"));
    protocolLabel->setBuddy(protocol_);
    choices->addWidget(seasonalLabel);
    choices->addWidget(seasonal_);
    choices->addSpacing(16);
    choices->addWidget(protocolLabel);
    choices->addWidget(protocol_);
    choices->addStretch(1);
    annual_ = label(QString(), QStringLiteral("#2d343e"), 0.95);
    annual_->setObjectName(QStringLiteral("LabelAnnualEstimate"));
    annual_->setWordWrap(true);
    annual_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    protocolChecks_ = label(QString(), QStringLiteral("#2d343e"), 0.95);
    protocolChecks_->setObjectName(QStringLiteral("LabelProtocolCheck"));
    protocolChecks_->setWordWrap(true);
    protocolChecks_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addLayout(choices);
    layout->addWidget(annual_);
    layout->addWidget(protocolChecks_);
    // Connected last on purpose: adding the first item to an empty combo box moves its index from
    // -1 to 0 and emits this signal, which would call showValidity before annual_ and
    // protocolChecks_ exist.
    for (QComboBox* box : {seasonal_, protocol_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { showValidity(); });
    return frame;
}

// The window receives its own copy of campaign. It deletes itself when closed, so the pointer
// returned must not be used after that.
CampaignWindow* openCampaignWindow(const Campaign& campaign, QWidget* parent,
                                   const CampaignWindowOptions& options) {
    auto* window = new CampaignWindow(campaign, options, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// Returns nothing both on a cancel, which is silent, and on a file that can't be read, once the
// error has been shown; the caller need not report anything.
std::optional<Campaign> openResultFileInteractively(QWidget* parent, CampaignDialogs* dialogs) {
    CampaignDialogs& ask = dialogs ? *dialogs : realDialogs();
    const QString path = ask.openFileName(parent, CampaignText::tr("Fichier Résultat (*.txt)"));
    if (path.isEmpty())
        return std::nullopt;
    ReadResult result = loadResultFile(path);
    if (!result.ok()) {
        // A damaged line is named by its number: the file it lies in is named first.
        ask.error(parent, result.error.line == 0
                              ? result.error.message
                              : CampaignText::tr("Le fichier %1 ne peut pas être ouvert.\n%2")
                                    .arg(QDir::toNativeSeparators(path), result.error.message));
        return std::nullopt;
    }
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // campaign would be copied.
    return std::move(result.campaign);
}

} // namespace nivalis
