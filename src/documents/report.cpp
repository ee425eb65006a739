#include "documents/report.h"

#include "figures/campaigntext.h"

#include "app/wholefile.h"
#include "documents/chart.h"
#include "documents/profilechart.h"
#include "documents/surveychart.h"
#include "figures/labels.h"
#include "figures/survey.h"
#include "formats/fieldnames.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>

namespace nivalis {

namespace {

const QColor Ink(0x22, 0x29, 0x33);
const QColor MutedInk(0x5f, 0x6b, 0x7a);
const QColor Accent(0x1d, 0x6f, 0xb8);
const QColor Rule(0xd5, 0xdb, 0xe3);
const QColor Panel(0xf1, 0xf5, 0xfa);

const QColor Warning(0xb4, 0x23, 0x18);

struct Pair {
    QString label;
    QString value;
};

QString orDash(const QString& text) {
    const QString simplified = text.trimmed();
    return simplified.isEmpty() ? QStringLiteral("—") : simplified;
}

// An address given on several lines, on one.
QString oneLine(const QString& text) {
    QStringList parts = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString& part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return orDash(parts.join(QStringLiteral(", ")));
}

// "hh:mm dd/mm/yyyy" of the header shown date first, as every other time of the report.
QString startText(const QString& startDateTime) {
    if (startDateTime.size() < 16)
        return startDateTime.trimmed();
    return startDateTime.mid(6).trimmed() + u' ' + startDateTime.left(5);
}

QList<Pair> people(const ReportDetails& d) {
    return {
        {CampaignText::tr("Laboratoire"), orDash(d.laboratoryName)},
        {CampaignText::tr("Adresse du laboratoire"), oneLine(d.laboratoryAddress)},
        {labels::technician(), orDash(d.technician)},
        {labels::client(), orDash(d.client)},
        {labels::site(), orDash(d.site)},
        {CampaignText::tr("Adresse du site"), oneLine(d.siteAddress)},
        {labels::room(), orDash(d.room)},
    };
}

std::optional<QDate> maintenanceDate(const Campaign& campaign) {
    const QDate date =
        QDate::fromString(campaign.header.MaintenanceDate.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// A result file does not hold the type nor the maintenance date: only a download knows them.
QList<Pair> instrument(const Campaign& campaign) {
    const InstrumentHeader& h = campaign.header;
    const QString notInFile = CampaignText::tr("non indiqué par le fichier résultat");
    const bool downloaded = campaign.fileName.isEmpty();
    const auto maintenance = maintenanceDate(campaign);
    return {
        {CampaignText::tr("N° de sonde"), h.Number},
        {CampaignText::tr("Type"),
         downloaded ? orDash(instrumentTypeName(h.TypeIndex)) : notInFile},
        {CampaignText::tr("Version"), h.Version},
        {CampaignText::tr("Coefficient d'étalonnage (Bq/m³ par c/h)"), h.Coefficient},
        {fieldName(EncodeError::Field::Background), h.Background},
        {CampaignText::tr("Temps de mesure du bruit de fond (h)"), h.BackgroundTime},
        {fieldName(EncodeError::Field::MaintenanceDate),
         maintenance ? maintenance->toString(QStringLiteral("dd/MM/yyyy"))
                     : (downloaded ? orDash(h.MaintenanceDate) : notInFile)},
    };
}

QString gapsText(const QList<Gap>& gaps) {
    if (gaps.isEmpty())
        return CampaignText::tr("aucune");
    qint64 missing = 0;
    for (const Gap& gap : gaps)
        missing += gap.missing;
    return CampaignText::tr("%1 saut(s) des heures, %2 période(s) manquante(s)")
        .arg(gaps.size())
        .arg(missing);
}

QList<Pair> measurement(const Campaign& campaign, const CampaignStatistics& whole,
                        const QList<Gap>& gaps) {
    const InstrumentHeader& h = campaign.header;
    const QString none = QStringLiteral("—");
    QList<Pair> rows{
        {CampaignText::tr("Lancement de la sonde"), startText(h.StartDateTime)},
        {CampaignText::tr("Début de la première période"),
         whole.start.isValid() ? formatTimeStamp(whole.start) : none},
        {CampaignText::tr("Fin de la dernière période"),
         whole.end.isValid() ? formatTimeStamp(whole.end) : none},
        {CampaignText::tr("Durée mesurée"), whole.n > 0 ? formatDuration(whole.minutes) : none},
        {CampaignText::tr("Pas de mesure"), CampaignText::tr("%1 mn").arg(h.Period)},
        {CampaignText::tr("Nombre de périodes"), QString::number(whole.n)},
        {CampaignText::tr("Interruptions"), gapsText(gaps)},
        {CampaignText::tr("Commentaire"), orDash(campaign.comment())},
    };
    if (const auto shortfall = campaign.shortfall())
        rows << Pair{CampaignText::tr("Lecture incomplète"),
                     CampaignText::tr("%1 mesures reçues sur %2 annoncées")
                         .arg(shortfall->received)
                         .arg(shortfall->announced)};
    if (campaign.doubtfulLine > 0)
        rows << Pair{
            CampaignText::tr("Lecture incohérente"),
            CampaignText::tr("lignes en doute à partir de la ligne %1").arg(campaign.doubtfulLine)};
    if (!campaign.fileName.isEmpty())
        rows << Pair{CampaignText::tr("Fichier"), campaign.fileName};
    return rows;
}

QList<Pair> protocol(const ReportOptions& options, const CampaignStatistics& kept) {
    QList<Pair> rows{
        {CampaignText::tr("Premières heures écartées"),
         CampaignText::tr("%1 h").arg(options.skipHours)},
        {CampaignText::tr("Durée retenue"),
         kept.n > 0 ? formatDuration(kept.minutes) : QString("—")},
        {CampaignText::tr("Niveau de référence"),
         formatConcentration(options.referenceLevel, options.unit)},
        {CampaignText::tr("Limites caractéristiques"),
         CampaignText::tr("α = β = 5 % (k = %1)").arg(QLocale().toString(1.645, 'f', 3))},
        {CampaignText::tr("Incertitude d'étalonnage"), calibrationText(kept.calibration)},
    };
    // The figures are computed in Bq/m3, the unit of the instrument's calibration.
    if (options.unit != ConcentrationUnit::BqPerM3)
        rows << Pair{CampaignText::tr("Unité des concentrations"),
                     CampaignText::tr("%1 (1 %1 = %2 Bq/m³)")
                         .arg(unitLabel(options.unit))
                         .arg(fromUnit(1, options.unit))};
    return rows;
}

QStringList warnings(const Campaign& campaign, const CampaignStatistics& kept) {
    QStringList texts;
    if (kept.tooShort())
        texts << CampaignText::tr("Attention : la durée retenue (%1) est inférieure à 48 heures.")
                     .arg(formatDuration(kept.minutes));
    if (kept.backgroundUnknown)
        texts << backgroundUnknownText();
    if (const QString maintenance = maintenanceWarning(campaign); !maintenance.isEmpty())
        texts << maintenance;
    if (const auto shortfall = campaign.shortfall())
        texts << CampaignText::tr(
                     "Attention : lecture incomplète, %1 mesures reçues sur %2 annoncées.")
                     .arg(shortfall->received)
                     .arg(shortfall->announced);
    return texts;
}

QString interpretation(const CampaignStatistics& s, ConcentrationUnit unit) {
    const ReferenceVerdict verdict = referenceVerdict(s);
    if (verdict == ReferenceVerdict::NoMean)
        return verdictSentence(verdict);
    const QString share = QLocale().toString(s.aboveShare * 100, 'f', 1);
    QString text =
        CampaignText::tr("%1 période(s) sur %2 (%3 %) dépassent le niveau de référence de "
                         "%4. ")
            .arg(s.aboveReference)
            .arg(s.n)
            .arg(share, formatConcentration(s.referenceLevel, unit));
    text += verdictSentence(verdict) + u' ';
    if (s.noDetectionLimit())
        text += noDetectionLimitText() + u' ';
    if (s.nearDetectionLimit() && s.bestEstimate && s.bestEstimateUncertainty)
        text += CampaignText::tr("Près de la limite de détection ou en dessous, la meilleure "
                                 "estimation d'une concentration qui ne peut être négative est "
                                 "ŷ = %1, d'incertitude-type u(ŷ) = %2 (k = 1). ")
                    .arg(withUnit(formatMeasured(*s.bestEstimate, unit), unit),
                         withUnit(formatMeasured(*s.bestEstimateUncertainty, unit), unit));
    return text +
           CampaignText::tr("Une campagne de %1 indique la concentration pendant cette "
                            "campagne ; le niveau de référence s'applique à une moyenne "
                            "annuelle, et la concentration varie avec la saison, le temps et "
                            "l'occupation des lieux.")
               .arg(formatDuration(s.minutes));
}

// How the figures are computed, and what the uncertainty holds.
QString methods(const CampaignStatistics& s, ConcentrationUnit unit) {
    QString text =
        CampaignText::tr(
            "La concentration moyenne est calculée à partir du total des impulsions comptées : "
            "C = Coef × (ΣA / T − Bdf), T étant la durée mesurée en heures. Son incertitude "
            "élargie "
            "U = 2 u(C) (k = 2) tient compte de trois composantes : le comptage des impulsions, le "
            "comptage du bruit de fond et l'étalonnage de la sonde, u²(C) = Coef² × (ΣA / T² + "
            "Bdf / tB) + C² × u_rel²(w). Incertitude-type relative du coefficient d'étalonnage "
            "u_rel(w) : %1 ; les laboratoires qui n'en renseignent pas la comptent nulle, et U ne "
            "tient alors compte que du comptage. ")
            .arg(calibrationText(s.calibration));
    if (s.uncertainty && s.countingUncertainty)
        text += CampaignText::tr("Pour la campagne retenue, U = %1, dont %2 pour le comptage "
                                 "seul. ")
                    .arg(withUnit(formatMeasured(*s.uncertainty, unit), unit),
                         withUnit(formatMeasured(*s.countingUncertainty, unit), unit));
    // The formula's Bdf / tB term has no value to take: said where the formula is.
    if (s.backgroundUnknown)
        text += CampaignText::tr(
            "Ici tB = 0 h, ou n'est pas connu : le terme Bdf / tB ne peut être calculé, et U, "
            "C* et C# sont donnés sans lui ; ce sont des valeurs "
            "minimales. ");
    return text +
           CampaignText::tr(
               "Seuil de décision C* = Coef × k × √(Bdf / T + Bdf / tB) ; limite de détection, "
               "solution de C# = C* + k × u(C#) : C# = (2 C* + k² × Coef / T) / (1 − k² × "
               "u_rel²(w)), qui n'existe pas quand k × u_rel(w) ≥ 1 ; k = %1. Le radon est "
               "détecté quand C dépasse C* ; sinon le résultat est donné comme « < C# ». La "
               "meilleure estimation ŷ est la moyenne de la loi normale de C et u(C) tronquée à "
               "zéro, ŷ = C + u(C) × exp(−C² / 2u²(C)) / (ω √(2π)), ω = Φ(C / u(C)). La "
               "concentration d'une période est celle de sa ligne de mesure ; les heures sont "
               "celles de la sonde.")
               .arg(QLocale().toString(1.645, 'f', 3));
}

// The periods flagged by the instrument, and what was left out of the file.
QStringList qualityEvents(const Campaign& campaign) {
    QStringList events;
    for (const Measurement& m : campaign.measurements) {
        if (m.shock)
            events << CampaignText::tr("%1  choc").arg(formatTimeStamp(m.time));
        if (m.batteryFault)
            events << CampaignText::tr("%1  défaut pile").arg(formatTimeStamp(m.time));
    }
    return events;
}

QString qualitySummary(const Campaign& campaign, const QList<Gap>& gaps) {
    int shocks = 0;
    int faults = 0;
    for (const Measurement& m : campaign.measurements) {
        shocks += m.shock ? 1 : 0;
        faults += m.batteryFault ? 1 : 0;
    }
    QString text = CampaignText::tr("Périodes marquées d'un choc (sonde déplacée ou heurtée) : %1. "
                                    "Périodes marquées d'un défaut de pile : %2. "
                                    "Lignes ignorées faute de date : %3. ")
                       .arg(shocks)
                       .arg(faults)
                       .arg(campaign.skippedLines);
    for (const QString& note : campaignNotes(campaign))
        text += note + u' ';
    for (const Gap& gap : gaps)
        text += CampaignText::tr("Interruption entre %1 et %2 (%3 période(s) manquante(s)). ")
                    .arg(formatTimeStamp(gap.before), formatTimeStamp(gap.after))
                    .arg(gap.missing);
    return text.trimmed();
}

QString flagsText(const Measurement& m) {
    QStringList flags;
    if (m.shock)
        flags << CampaignText::tr("C", "annex: the shock flag, as its legend names it");
    if (m.batteryFault)
        flags << CampaignText::tr("P", "annex: the battery fault flag, as its legend names it");
    return flags.join(u' ');
}

} // namespace

// The pages, drawn from top to bottom; lengths in millimetres of the device. Laid out twice:
// once without drawing to count the pages, then for real with "page x / y" known.
class ReportPage {
public:
    ReportPage(QPainter& painter, const QRectF& page, bool drawing, int pages,
               std::function<void()> newPage, QString footer)
        : p_(painter), mm_(painter.device()->logicalDpiY() / 25.4),
          body_(page.adjusted(18 * mm_, 14 * mm_, -18 * mm_, -12 * mm_)), y_(body_.top()),
          drawing_(drawing), pages_(pages), newPage_(std::move(newPage)),
          footerText_(std::move(footer)) {}

    int page() const { return page_; }
    double mm() const { return mm_; }
    // What is left of the page, in millimetres.
    double leftMm() const { return (bottom() - y_) / mm_; }

    QFont font(double points, bool bold = false) const {
        QFont font = p_.font();
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    double lineHeight(double factor = 1) const {
        return QFontMetricsF(p_.font(), p_.device()).height() * factor;
    }

    void text(const QRectF& box, int flags, const QString& text) {
        if (drawing_)
            p_.drawText(box, flags, text);
    }

    void fill(const QRectF& box, const QColor& color) {
        if (drawing_)
            p_.fillRect(box, color);
    }

    // What is left of the page is too little for height: the rest goes on the next page.
    void ensure(double height) {
        if (y_ + height > bottom())
            breakPage();
    }

    void breakPage() {
        footer();
        if (drawing_ && newPage_)
            newPage_();
        ++page_;
        y_ = body_.top();
    }

    void finish() { footer(); }

    void title(const QString& title, const QString& subtitle, const QImage& logo) {
        p_.setFont(font(19, true));
        p_.setPen(Ink);
        const double height = lineHeight();
        text(QRectF(body_.left(), y_, body_.width(), height), Qt::AlignLeft, title);
        if (!logo.isNull()) {
            // The laboratory's logo in the corner, at most 14 mm high and 45 mm wide.
            const QSizeF size =
                QSizeF(logo.size()).scaled(QSizeF(45 * mm_, 14 * mm_), Qt::KeepAspectRatio);
            if (drawing_)
                p_.drawImage(QRectF(body_.right() - size.width(), y_, size.width(), size.height()),
                             logo);
        } else {
            p_.setFont(font(9));
            p_.setPen(MutedInk);
            text(QRectF(body_.left(), y_, body_.width(), height), Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("NivalisP2012"));
        }
        y_ += height + 1 * mm_;
        p_.setFont(font(11.5));
        p_.setPen(Accent);
        const double line = lineHeight();
        text(QRectF(body_.left(), y_, body_.width(), line), Qt::AlignLeft, subtitle);
        y_ += line + 2.5 * mm_;
        fill(QRectF(body_.left(), y_, body_.width(), 0.6 * mm_), Accent);
        y_ += 4 * mm_;
    }

    void heading(const QString& title, double following) {
        // Never alone at the foot of a page: at least two lines of what it heads go with it.
        constexpr double AtLeastMm = 9;
        p_.setFont(font(11, true));
        const double line = lineHeight();
        ensure(line + 1.5 * mm_ + std::max(following, AtLeastMm * mm_));
        // A new page's footer left its own font.
        p_.setFont(font(11, true));
        p_.setPen(Accent);
        text(QRectF(body_.left(), y_, body_.width(), line), Qt::AlignLeft, title);
        y_ += line + 1.5 * mm_;
    }

    // The width the labels of rows take in a table of pairs.
    double pairsLabelWidth(const QList<Pair>& rows) {
        p_.setFont(font(9));
        const QFontMetricsF metrics(p_.font(), p_.device());
        double labelWidth = 0;
        for (const Pair& pair : rows)
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(pair.label));
        return labelWidth + 3 * mm_;
    }

    // Label and value pairs, the labels as wide as the longest (or as labelWidth, for tables one
    // under the other whose values start at one place); a value goes on over as many lines as
    // it holds or needs, and the rows below make room for it.
    void pairs(const QString& title, const QList<Pair>& rows, double labelWidth = 0) {
        labelWidth = std::max(labelWidth, pairsLabelWidth(rows));
        p_.setFont(font(9));
        const QFontMetricsF metrics(p_.font(), p_.device());
        const double line = metrics.height() * 1.35;
        heading(title, line);
        p_.setFont(font(9));
        const double valueWidth = body_.width() - labelWidth - 2 * mm_;
        for (const Pair& pair : rows) {
            const double height =
                std::max(line, wrappedHeight(pair.value, valueWidth) + (line - metrics.height()));
            ensure(std::min(height, bottom() - body_.top()));
            p_.setPen(MutedInk);
            text(QRectF(body_.left(), y_, labelWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                 pair.label);
            p_.setPen(Ink);
            if (height <= line) {
                text(QRectF(body_.left() + labelWidth, y_, valueWidth, line),
                     Qt::AlignLeft | Qt::AlignVCenter, pair.value);
                y_ += line;
            } else {
                // Starts level with its label, and goes on over the next page if it must.
                y_ += (line - metrics.height()) / 2;
                flow(pair.value, body_.left() + labelWidth, valueWidth);
                y_ += (line - metrics.height()) / 2;
            }
        }
        y_ += 4 * mm_;
    }

    // The mean in large type over the other statistics, one column per part looked at.
    void statistics(const QStringList& columns, const QList<QList<StatisticsRow>>& tables) {
        p_.setFont(font(9, true));
        double labelWidth = 0;
        for (const StatisticsRow& row : tables.first())
            labelWidth = std::max(
                labelWidth, QFontMetricsF(p_.font(), p_.device()).horizontalAdvance(row.label));
        labelWidth += 8 * mm_;
        const double column = (body_.width() - labelWidth) / columns.size();
        p_.setFont(font(8.5, true));
        const double headLine = lineHeight(1.3);
        ensure(headLine + tables.first().size() * lineHeight(1.6));
        p_.setPen(MutedInk);
        for (int c = 0; c < columns.size(); ++c)
            text(QRectF(body_.left() + labelWidth + c * column, y_, column, headLine),
                 Qt::AlignLeft | Qt::AlignVCenter, columns.at(c));
        y_ += headLine;
        const int rows = int(tables.first().size());
        for (int r = 0; r < rows; ++r) {
            const bool mean = r == 0;
            p_.setFont(font(mean ? 14 : 9, mean));
            // A value wider than its column goes on over a second line rather than into the
            // next column.
            double tallest = 0;
            for (int c = 0; c < tables.size(); ++c)
                tallest =
                    std::max(tallest, wrappedHeight(tables.at(c).at(r).value, column - 2 * mm_));
            const double line = std::max(lineHeight(mean ? 1.5 : 1.3), tallest + lineHeight(0.3));
            ensure(line);
            if (mean)
                fill(QRectF(body_.left(), y_, body_.width(), line), Panel);
            p_.setFont(font(9, mean));
            p_.setPen(mean ? Ink : MutedInk);
            text(QRectF(body_.left() + 2 * mm_, y_, labelWidth, line),
                 Qt::AlignLeft | Qt::AlignVCenter, tables.first().at(r).label);
            p_.setFont(font(mean ? 14 : 9, mean));
            p_.setPen(mean ? Accent : Ink);
            for (int c = 0; c < tables.size(); ++c)
                text(QRectF(body_.left() + labelWidth + c * column, y_, column - 2 * mm_, line),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, tables.at(c).at(r).value);
            y_ += line;
            fill(QRectF(body_.left(), y_, body_.width(), 0.2 * mm_), Rule);
        }
        y_ += 4 * mm_;
    }

    // A drawing of its own across the page, heightMm high.
    template <typename Paint> void drawing(double heightMm, const Paint& paint) {
        ensure(heightMm * mm_);
        p_.setFont(font(7.5));
        const QRectF area(body_.left(), y_, body_.width(), heightMm * mm_);
        if (drawing_)
            paint(p_, area);
        y_ += area.height() + 3 * mm_;
    }

    void chart(const Campaign& campaign, const ReportOptions& options, double heightMm,
               const QList<QDateTime>& unusual) {
        ensure(heightMm * mm_);
        p_.setFont(font(7.5));
        const QRectF area(body_.left(), y_, body_.width(), heightMm * mm_);
        // The mean the report states, over the hours its protocol keeps.
        const std::optional<MeanBand> mean =
            meanBandOf(computeStatistics(campaign, protocolRange(campaign, options.skipHours),
                                         options.referenceLevel, options.calibration));
        if (drawing_)
            ChartRenderer::paint(
                p_, area, campaign, std::nullopt,
                {options.referenceLevel, options.range, options.unit, unusual, mean});
        y_ += area.height() + 3 * mm_;
    }

    // Laid out line by line, so that a paragraph longer than what is left of the page goes on
    // over the next pages.
    void paragraph(const QString& paragraph, double points, const QColor& color,
                   bool bold = false) {
        p_.setFont(font(points, bold));
        p_.setPen(color);
        flow(paragraph, body_.left(), body_.width());
        y_ += 2 * mm_;
    }

    // An empty framed box of height, its label in its top left corner and a note in its
    // bottom, kept whole on one page: where the approver signs by hand.
    void box(const QString& label, const QString& note, double height) {
        ensure(height + 2 * mm_);
        if (drawing_) {
            p_.save();
            p_.setPen(QPen(MutedInk, 0.25 * mm_));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(QRectF(body_.left(), y_, body_.width() * 0.6, height));
            p_.restore();
        }
        p_.setFont(font(8));
        p_.setPen(MutedInk);
        const double line = lineHeight();
        const QRectF inside(body_.left() + 2 * mm_, y_ + 1 * mm_, body_.width() * 0.6 - 4 * mm_,
                            height - 2 * mm_);
        text(QRectF(inside.left(), inside.top(), inside.width(), line), Qt::AlignLeft, label);
        if (!note.isEmpty())
            text(QRectF(inside.left(), inside.bottom() - 2 * line, inside.width(), 2 * line),
                 Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, note);
        y_ += height + 4 * mm_;
    }

    // Short items in columns, column by column, going on over as many pages as they need.
    void columns(const QStringList& items, int count) {
        p_.setFont(font(8));
        p_.setPen(Ink);
        const double line = lineHeight(1.25);
        const double width = body_.width() / count;
        for (qsizetype done = 0; done < items.size();) {
            ensure(line);
            const qsizetype rows = std::min<qsizetype>(qsizetype((bottom() - y_) / line),
                                                       (items.size() - done + count - 1) / count);
            for (qsizetype i = 0; i < rows * count && done + i < items.size(); ++i)
                text(QRectF(body_.left() + (i / rows) * width, y_ + (i % rows) * line, width, line),
                     Qt::AlignLeft | Qt::AlignVCenter, items.at(done + i));
            done += rows * count;
            y_ += rows * line;
        }
        y_ += 3 * mm_;
    }

    // Every period: time stamp, concentration and flags, in four blocks of columns per page.
    void annex(const Campaign& campaign, ConcentrationUnit unit) {
        constexpr int Blocks = 4;
        const QList<Measurement>& periods = campaign.measurements;
        const double block = body_.width() / Blocks;
        for (qsizetype done = 0; done < periods.size();) {
            breakPage();
            heading(CampaignText::tr("Annexe : toutes les périodes de mesure"), 0);
            paragraph(
                CampaignText::tr("C : choc (sonde déplacée ou heurtée) ; P : défaut de pile. "
                                 "Les heures sont celles de la sonde, à la fin de chaque période."),
                7.5, MutedInk);
            p_.setFont(font(7, true));
            const double line = lineHeight(1.2);
            const qsizetype rows = std::max<qsizetype>(1, qsizetype((bottom() - y_ - line) / line));
            // The last page heads only the blocks its periods fill.
            const qsizetype left = std::min(periods.size() - done, rows * Blocks);
            const int used = int((left + rows - 1) / rows);
            p_.setPen(MutedInk);
            for (int b = 0; b < used; ++b)
                annexRow(body_.left() + b * block, block, 0, line,
                         {labels::dateAndTime(), unitLabel(unit), CampaignText::tr("Ind.")});
            y_ += line;
            fill(QRectF(body_.left(), y_, used * block, 0.2 * mm_), Rule);
            p_.setFont(font(7));
            p_.setPen(Ink);
            for (qsizetype i = 0; i < rows * Blocks && done + i < periods.size(); ++i) {
                const Measurement& m = periods.at(done + i);
                annexRow(body_.left() + (i / rows) * block, block, (i % rows) * line, line,
                         {formatTimeStamp(m.time),
                          m.concentration ? formatLevelNumber(double(*m.concentration), unit)
                                          : QString("—"),
                          flagsText(m)});
            }
            done += rows * Blocks;
        }
    }

    // A table whose cells wrap inside their columns (widths: each one's share of the page's
    // width); a row that the page cannot hold goes on the next, under the headings again. The
    // row marked stands out.
    void table(const QStringList& headings, const QList<QStringList>& rows,
               const QList<double>& widths, qsizetype marked = -1) {
        const double points = 7.5;
        const auto height = [&](const QStringList& cells) {
            double tallest = lineHeight();
            double x = 0;
            for (qsizetype c = 0; c < cells.size(); ++c) {
                const double width = widths.at(c) * body_.width();
                tallest = std::max(tallest, wrappedHeight(cells.at(c), width - 1.5 * mm_));
                x += width;
            }
            return tallest + 1.6 * mm_;
        };
        const auto row = [&](const QStringList& cells, double rowHeight) {
            double x = body_.left();
            for (qsizetype c = 0; c < cells.size(); ++c) {
                const double width = widths.at(c) * body_.width();
                text(
                    QRectF(x + 0.5 * mm_, y_ + 0.8 * mm_, width - 1.5 * mm_, rowHeight - 1.6 * mm_),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, cells.at(c));
                x += width;
            }
            y_ += rowHeight;
        };
        const auto head = [&] {
            p_.setFont(font(points, true));
            const double headHeight = height(headings);
            p_.setFont(font(points));
            ensure(headHeight + (rows.isEmpty() ? 0 : height(rows.first())));
            p_.setFont(font(points, true));
            p_.setPen(MutedInk);
            row(headings, headHeight);
            fill(QRectF(body_.left(), y_, body_.width(), 0.3 * mm_), Rule);
            p_.setFont(font(points));
        };
        head();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const double rowHeight = height(rows.at(r));
            if (y_ + rowHeight > bottom()) {
                breakPage();
                head();
            }
            if (r == marked)
                fill(QRectF(body_.left(), y_, body_.width(), rowHeight), Panel);
            p_.setPen(Ink);
            row(rows.at(r), rowHeight);
            fill(QRectF(body_.left(), y_, body_.width(), 0.15 * mm_), Rule);
        }
        y_ += 4 * mm_;
    }

private:
    double bottom() const { return body_.bottom() - 8 * mm_; }

    // The height of text in the painter's font wrapped to width, its line breaks kept.
    double wrappedHeight(const QString& text, double width) const {
        return p_.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text)
            .height();
    }

    // Text in the painter's font from the current line down, wrapped to width at x, a new page
    // wherever the page is full; its own line breaks start new lines.
    void flow(const QString& text, double x, double width) {
        const QFontMetricsF metrics(p_.font(), p_.device());
        const double leading = metrics.lineSpacing();
        for (const QString& part : text.split(u'\n')) {
            QTextLayout layout(part, p_.font(), p_.device());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                ensure(leading);
                if (drawing_)
                    line.draw(&p_, QPointF(x, y_ - line.y()));
                y_ += leading;
            }
        }
    }

    void annexRow(double x, double width, double dy, double line, const QStringList& cells) {
        const double y = y_ + dy;
        text(QRectF(x, y, width * 0.52, line), Qt::AlignLeft | Qt::AlignVCenter, cells.at(0));
        text(QRectF(x + width * 0.52, y, width * 0.22, line), Qt::AlignRight | Qt::AlignVCenter,
             cells.at(1));
        text(QRectF(x + width * 0.78, y, width * 0.2, line), Qt::AlignLeft | Qt::AlignVCenter,
             cells.at(2));
    }

    void footer() {
        p_.setFont(font(8));
        const double line = lineHeight();
        const double y = body_.bottom() - line;
        fill(QRectF(body_.left(), y - 2 * mm_, body_.width(), 0.2 * mm_), Rule);
        p_.setPen(MutedInk);
        text(QRectF(body_.left(), y, body_.width(), line), Qt::AlignLeft, footerText_);
        text(QRectF(body_.left(), y, body_.width(), line), Qt::AlignRight,
             CampaignText::tr("page %1 / %2").arg(page_).arg(pages_));
        // Nothing can be added after it unseen: the last page says where the report ends,
        // below its footer, where no content goes.
        if (page_ == pages_ && !endMark_.isEmpty()) {
            p_.setFont(font(8, true));
            p_.setPen(Accent);
            text(QRectF(body_.left(), y + line, body_.width(), line), Qt::AlignHCenter, endMark_);
        }
    }

public:
    void setEndMark(const QString& mark) { endMark_ = mark; }

private:
    QPainter& p_;
    const double mm_;
    const QRectF body_;
    double y_;
    const bool drawing_;
    const int pages_;
    int page_ = 1;
    std::function<void()> newPage_;
    QString footerText_;
    QString endMark_;
};

namespace {

QString subtitle(const Campaign& campaign, const ReportDetails& details) {
    QString text = CampaignText::tr("Sonde n° %1").arg(campaign.header.Number);
    if (!details.site.trimmed().isEmpty())
        text += QStringLiteral(" — ") + details.site.trimmed();
    else if (!campaign.comment().isEmpty())
        text += QStringLiteral(" — ") + campaign.comment();
    return text;
}

// Whether the measurement counts, before its result: the outcome and the rules, what was left
// out and why, and the figures of what remains.
QList<QDateTime> validitySection(ReportPage& report, const Campaign& campaign,
                                 const ReportOptions& options) {
    const Validity v = validityOf(campaign, options);
    QList<Pair> rows;
    for (const StatisticsRow& row : validityRows(v))
        rows << Pair{row.label, row.value};
    const CampaignStatistics retained =
        computeStatistics(campaign, v.retained, options.referenceLevel, options.calibration);
    // Their figures beside their count.
    if (retained.mean)
        rows[3].value = CampaignText::tr("%1, concentration moyenne %2")
                            .arg(rows[3].value, formatResult(retained, options.unit));
    report.pairs(validityHeading(), rows);
    if (const QStringList lists = validityLists(v); !lists.isEmpty())
        report.paragraph(lists.join(u' '), 8,
                         v.outcome == ValidityOutcome::NotValid ? Warning : MutedInk);
    if (options.rules) {
        QList<Pair> checks;
        for (const ProtocolCheck& c :
             checkProtocol(campaign, *options.rules, options.calibration, options.occupancy))
            checks << Pair{c.asked, protocolCheckState(c)};
        report.pairs(CampaignText::tr("Protocole %1").arg(options.rules->name), checks);
    }
    QList<QDateTime> unusual;
    for (const UnusualPeriod& u : v.unusualPeriods)
        unusual << u.time;
    return unusual;
}

// The register's calibration of the instrument, from its certificate: what the report's
// figures rest on, and whether it was still in force when the report was made.
QList<Pair> calibrationRows(const ReportDetails& details, const QDate& madeOn) {
    const QString date = QStringLiteral("dd/MM/yyyy");
    if (!details.calibrationRecord)
        return {{CampaignText::tr("Certificat d'étalonnage"),
                 CampaignText::tr("aucun dans le registre des sondes")}};
    const ReportDetails::Calibration& c = *details.calibrationRecord;
    QList<Pair> rows{
        {CampaignText::tr("Certificat d'étalonnage"),
         CampaignText::tr("n° %1 du %2, %3")
             .arg(orDash(c.certificate), c.calibratedOn.toString(date), orDash(c.facility))},
        {CampaignText::tr("Incertitude du certificat"),
         c.uncertainty ? CampaignText::tr("u_rel(w) = %1 % (k = 1)")
                             .arg(QLocale().toString(*c.uncertainty, 'g', 3))
                       : QStringLiteral("—")},
    };
    const bool past = c.dueOn.isValid() && c.dueOn < madeOn;
    rows << Pair{
        CampaignText::tr("Prochain étalonnage"),
        past ? CampaignText::tr("%1 — échu à la date du rapport").arg(c.dueOn.toString(date))
             : c.dueOn.toString(date)};
    return rows;
}

// The standards the measurement and its limits follow, and the rule the conclusion against the
// reference level is drawn by, as referenceVerdict draws it.
QList<Pair> standardsRows(const ReportOptions& options) {
    return {
        {CampaignText::tr("Mesure"),
         CampaignText::tr("mesure en continu de l'activité volumique du radon dans l'air, "
                          "ISO 11665-5")},
        {CampaignText::tr("Limites caractéristiques"),
         CampaignText::tr("seuil de décision et limite de détection selon ISO 11929 "
                          "(α = β = 5 %)")},
        {CampaignText::tr("Règle de décision"),
         CampaignText::tr("l'incertitude est prise en compte (ISO/IEC 17025, 7.8.6). Le niveau "
                          "de référence de %1 est dépassé quand C − U le dépasse, non dépassé "
                          "quand C + U reste en dessous, U étant l'incertitude élargie (k = 2) ; "
                          "entre les deux, la mesure ne permet pas de conclure. Quand C ne "
                          "dépasse pas le seuil de décision C*, le radon n'est pas détecté. "
                          "Sans l'incertitude du bruit de fond, aucune conclusion n'est tirée.")
             .arg(formatConcentration(options.referenceLevel, options.unit))},
    };
}

// Who approved the report and when, and a place for a signature; with the PDF signed, whose
// signature it carries.
void approval(ReportPage& report, const ReportOptions& options) {
    report.pairs(
        CampaignText::tr("Approbation du rapport"),
        {{CampaignText::tr("Approuvé par"), orDash(options.details.approver.simplified())},
         {CampaignText::tr("Date"), options.madeAt.toString(QStringLiteral("dd/MM/yyyy"))}});
    report.box(CampaignText::tr("Signature"),
               options.signedBy.isEmpty()
                   ? QString()
                   : CampaignText::tr("Signé électroniquement par %1 : la signature est "
                                      "incorporée au PDF.")
                         .arg(options.signedBy),
               22 * report.mm());
}

void summary(ReportPage& report, const Campaign& campaign, const ReportOptions& options,
             const CampaignStatistics& kept) {
    report.pairs(CampaignText::tr("Mesure réalisée par et pour"), people(options.details));
    if (const auto custody = custodyRows(options.details.custody); !custody.isEmpty()) {
        QList<Pair> rows;
        for (const auto& [label, value] : custody)
            rows << Pair{label, value};
        report.pairs(custodyHeading(), rows);
    }
    const QList<QDateTime> unusual = validitySection(report, campaign, options);
    QStringList columns{options.skipHours > 0 ? CampaignText::tr("Campagne retenue")
                                              : CampaignText::tr("Campagne entière")};
    QList<QList<StatisticsRow>> tables{statisticsRows(kept, options.unit)};
    if (options.range) {
        columns << CampaignText::tr("Plage sélectionnée");
        tables << statisticsRows(
            computeStatistics(campaign, options.range, options.referenceLevel, options.calibration),
            options.unit);
    }
    report.heading(CampaignText::tr("Résultat"), 0);
    report.statistics(columns, tables);
    if (options.range)
        report.paragraph(
            CampaignText::tr("Une plage n'est pas le résultat de la campagne : la plage "
                             "sélectionnée, du %1 au %2, décrit cette partie de la mesure "
                             "seulement. Le résultat, sa conclusion et la comparaison au "
                             "niveau de référence sont ceux de la campagne retenue.")
                .arg(options.range->from.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                     options.range->to.toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
            9, Warning, true);
    report.paragraph(interpretation(kept, options.unit), 9, Ink);
    if (options.annual) {
        const Validity v = validityOf(campaign, options);
        const auto a = annualEstimate(
            campaign, v.retained,
            computeStatistics(campaign, v.retained, options.referenceLevel, options.calibration),
            *options.annual);
        report.paragraph(a ? annualSentence(*a, options.referenceLevel, options.unit)
                           : CampaignText::tr("Moyenne annuelle : aucune estimation, la campagne "
                                              "ne donne pas de concentration au-dessus de zéro."),
                         9, Ink, true);
    }
    for (const QString& warning : warnings(campaign, kept))
        report.paragraph(warning, 9, Warning, true);
    if (!options.details.notes.trimmed().isEmpty()) {
        report.heading(CampaignText::tr("Remarques"), 0);
        report.paragraph(options.details.notes.trimmed(), 9, Ink);
    }
    if (!options.details.calibrationDue.isEmpty())
        report.paragraph(options.details.calibrationDue, 9, Warning, true);
    if (!options.details.qualityChecks.isEmpty()) {
        report.heading(CampaignText::tr("Contrôle qualité"), 0);
        for (const QString& check : options.details.qualityChecks)
            report.paragraph(check, 9, Ink);
    }
    // On the first page when there is room left for it, else at the top of the next.
    // Lower, rather than alone on a page of its own, when little is missing.
    const double room = report.leftMm() - 12;
    const double height = room >= 55 ? std::min(95.0, room) : 95;
    report.heading(CampaignText::tr("Concentration au cours du temps"), height * report.mm());
    report.chart(campaign, options, height, unusual);
}

void details(ReportPage& report, const Campaign& campaign, const ReportOptions& options,
             const CampaignStatistics& kept) {
    const QList<Gap> gaps = findGaps(campaign);
    const CampaignStatistics whole =
        computeStatistics(campaign, std::nullopt, options.referenceLevel, options.calibration);
    // The tables one under the other, their values starting at one place.
    const QList<Pair> instrumentRows =
        instrument(campaign) + calibrationRows(options.details, options.madeAt.date());
    const QList<Pair> measurementRows = measurement(campaign, whole, gaps);
    const QList<Pair> protocolRows = protocol(options, kept);
    const QList<Pair> standards = standardsRows(options);
    const double labelWidth =
        std::max({report.pairsLabelWidth(instrumentRows), report.pairsLabelWidth(measurementRows),
                  report.pairsLabelWidth(protocolRows), report.pairsLabelWidth(standards)});
    report.pairs(CampaignText::tr("Instrument et étalonnage"), instrumentRows, labelWidth);
    report.pairs(CampaignText::tr("Mesure"), measurementRows, labelWidth);
    report.pairs(CampaignText::tr("Protocole"), protocolRows, labelWidth);
    report.pairs(CampaignText::tr("Normes et règle de décision"), standards, labelWidth);
    report.paragraph(methods(kept, options.unit), 7.5, MutedInk);
    report.heading(CampaignText::tr("Notes de qualité"), 0);
    report.paragraph(qualitySummary(campaign, gaps), 8.5, Ink);
    report.columns(qualityEvents(campaign), 3);
    approval(report, options);
}

void occupancyPage(ReportPage& report, const Campaign& campaign, const ReportOptions& options) {
    const OccupancyStatistics o =
        computeOccupancy(campaign, *options.occupancy, protocolRange(campaign, options.skipHours),
                         options.referenceLevel, options.calibration);
    report.heading(CampaignText::tr("Heures d'occupation : %1").arg(o.schedule.text()), 0);
    report.statistics(
        {CampaignText::tr("Pendant l'occupation"), CampaignText::tr("Hors occupation")},
        {statisticsRows(o.occupied, options.unit), statisticsRows(o.unoccupied, options.unit)});
    report.paragraph(
        CampaignText::tr("Une période compte dans les heures d'occupation quand sa "
                         "fin, l'heure de sa ligne, tombe dans l'horaire : une période "
                         "à cheval sur le début ou la fin d'une plage suit l'heure où "
                         "elle se termine. Chaque partie a sa moyenne, son incertitude "
                         "et ses limites caractéristiques, calculées sur ses propres "
                         "impulsions et sa propre durée."),
        8.5, Ink);
    const double height = std::min(70.0, std::max(45.0, (report.leftMm() - 30) / 2));
    report.heading(CampaignText::tr("Profil par heure de la journée"), height * report.mm());
    report.drawing(height, [&](QPainter& painter, const QRectF& area) {
        ProfileChart::paint(painter, area, CampaignText::tr("Heure de fin de période"),
                            hourBars(o.byHour), options.referenceLevel, options.unit);
    });
    report.heading(CampaignText::tr("Profil par jour de la semaine"), height * report.mm());
    report.drawing(height, [&](QPainter& painter, const QRectF& area) {
        ProfileChart::paint(painter, area, CampaignText::tr("Jour de fin de période"),
                            weekdayBars(o.byWeekday), options.referenceLevel, options.unit);
    });
}

QImage logoOf(const QString& path) {
    if (path.trimmed().isEmpty())
        return {};
    QImageReader reader(path.trimmed());
    reader.setAutoTransform(true);
    return reader.read();
}

// Which report this is, and which it replaces, under its title.
QString identityText(const ReportIdentity& identity, const QString& parameters) {
    QString text =
        CampaignText::tr("Rapport n° %1, version %2").arg(identity.number).arg(identity.version);
    if (!identity.replaces.isEmpty()) {
        text += u'\n' + CampaignText::tr("Remplace le rapport n° %1").arg(identity.replaces);
        if (!identity.changes.isEmpty())
            text += CampaignText::tr(" ; modifié depuis : %1")
                        .arg(identity.changes.join(QStringLiteral(", ")));
    }
    if (!identity.rawData.isEmpty())
        text +=
            u'\n' +
            CampaignText::tr("Empreinte des données brutes (SHA-256) : %1").arg(identity.rawData);
    return text + u'\n' +
           CampaignText::tr("Empreinte des paramètres (SHA-256) : %1").arg(parameters);
}

void layOut(ReportPage& report, const Campaign& campaign, const ReportOptions& options) {
    const CampaignStatistics kept =
        computeStatistics(campaign, protocolRange(campaign, options.skipHours),
                          options.referenceLevel, options.calibration);
    report.title(reportTitle(), subtitle(campaign, options.details),
                 logoOf(options.details.laboratoryLogo));
    if (options.identity)
        report.paragraph(identityText(*options.identity, parametersFingerprint(campaign, options)),
                         9, Ink);
    summary(report, campaign, options, kept);
    // The summary is the client's page; when its chart went on over the next, what follows
    // goes on under the chart rather than leave that page nearly empty.
    if (report.page() == 1 || options.occupancy)
        report.breakPage();
    if (options.occupancy) {
        occupancyPage(report, campaign, options);
        report.breakPage();
    }
    details(report, campaign, options, kept);
    if (options.annex)
        report.annex(campaign, options.unit);
}

// Lays the pages out twice, once to count them and once to draw them, each new page white.
int paintPages(QPainter& painter, const QRectF& page, const QString& footer,
               const std::function<void(ReportPage&)>& layOut, const std::function<void()>& newPage,
               const QString& endMark = {}) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const auto run = [&](bool drawing, int pages, const std::function<void()>& next) {
        ReportPage report(painter, page, drawing, pages, next, footer);
        report.setEndMark(endMark);
        if (drawing)
            painter.fillRect(page, Qt::white);
        layOut(report);
        report.finish();
        return report.page();
    };
    const int pages = run(false, 0, {});
    // Each new page of a PDF starts white, and so does each page drawn over the last.
    run(true, pages, [&] {
        if (newPage)
            newPage();
        painter.fillRect(page, Qt::white);
    });
    painter.restore();
    return pages;
}

} // namespace

// The times given for the report first, then the custody's.
Validity validityOf(const Campaign& campaign, const ReportOptions& options) {
    CustodyTimes times = custodyTimesOf(options.details.custody);
    if (options.custody.closedSince.isValid())
        times.closedSince = options.custody.closedSince;
    if (options.custody.fanStarted.isValid())
        times.fanStarted = options.custody.fanStarted;
    return assessValidity(campaign, options.validityRules, options.skipHours, times,
                          options.range.has_value());
}

QString maintenanceWarning(const Campaign& campaign) {
    const auto maintenance = maintenanceDate(campaign);
    const auto span = campaignSpan(campaign);
    if (!maintenance || !span || !maintenanceOverdue(*maintenance, span->from.date()))
        return {};
    return CampaignText::tr("Attention : la campagne a commencé plus de 12 mois après la "
                            "maintenance de la sonde (%1).")
        .arg(maintenance->toString(QStringLiteral("dd/MM/yyyy")));
}

QString reportTitle() {
    return CampaignText::tr("Rapport de mesure du radon");
}

int paintReport(QPainter& painter, const QRectF& page, const Campaign& campaign,
                const ReportOptions& options, const std::function<void()>& newPage) {
    QString footer =
        CampaignText::tr("Rapport établi le %1 à %2 — sonde n° %3")
            .arg(options.madeAt.toString(QStringLiteral("dd/MM/yyyy")),
                 options.madeAt.toString(QStringLiteral("HH:mm")), campaign.header.Number);
    if (options.identity)
        footer = CampaignText::tr("Rapport n° %1 — %2").arg(options.identity->number, footer);
    return paintPages(
        painter, page, footer, [&](ReportPage& report) { layOut(report, campaign, options); },
        newPage,
        options.identity
            ? CampaignText::tr("— Fin du rapport n° %1 —").arg(options.identity->number)
            : QString());
}

Outcome writeReport(const QString& path, const Campaign& campaign, const ReportOptions& options) {
    return writeWholeFile(path, reportPdf(campaign, options));
}

QStringList campaignWarnings(const Campaign& campaign, const CampaignStatistics& kept) {
    return warnings(campaign, kept);
}

DocumentPages::DocumentPages(ReportPage& page) : page_(page) {}

double DocumentPages::mm() const {
    return page_.mm();
}

double DocumentPages::leftMm() const {
    return page_.leftMm();
}

void DocumentPages::title(const QString& title, const QString& subtitle, const QString& logo) {
    page_.title(title, subtitle, logoOf(logo));
}

void DocumentPages::heading(const QString& title, double followingMm) {
    page_.heading(title, followingMm * page_.mm());
}

void DocumentPages::pairs(const QString& title, const QList<StatisticsRow>& rows) {
    QList<Pair> pairs;
    for (const StatisticsRow& row : rows)
        pairs << Pair{row.label, row.value};
    page_.pairs(title, pairs);
}

void DocumentPages::statistics(const QStringList& columns,
                               const QList<QList<StatisticsRow>>& tables) {
    page_.statistics(columns, tables);
}

void DocumentPages::paragraph(const QString& text, double points, Tone tone) {
    switch (tone) {
    case Tone::Text:
        return page_.paragraph(text, points, Ink);
    case Tone::Muted:
        return page_.paragraph(text, points, MutedInk);
    case Tone::Warning:
        return page_.paragraph(text, points, Warning, true);
    case Tone::Conclusion:
        return page_.paragraph(text, points, Accent, true);
    }
}

void DocumentPages::drawing(double heightMm,
                            const std::function<void(QPainter&, const QRectF&)>& paint) {
    page_.drawing(heightMm, paint);
}

void DocumentPages::breakPage() {
    page_.breakPage();
}

int paintDocument(QPainter& painter, const QRectF& page, const QString& footer,
                  const std::function<void(DocumentPages&)>& layOut,
                  const std::function<void()>& newPage) {
    return paintPages(
        painter, page, footer,
        [&](ReportPage& report) {
            DocumentPages pages(report);
            layOut(pages);
        },
        newPage);
}

// A PDF made in memory.
QByteArray
renderPdf(const QString& title,
          const std::function<void(QPainter&, const QRectF&, const std::function<void()>&)>& paint,
          const QByteArray& xmp = {}) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("NivalisP2012"));
        if (!xmp.isEmpty())
            writer.setDocumentXmpMetadata(xmp);
        QPainter painter(&writer);
        paint(painter, QRectF(0, 0, writer.width(), writer.height()),
              [&writer] { writer.newPage(); });
    }
    return pdf.data();
}

Outcome
writePdf(const QString& path, const QString& title,
         const std::function<void(QPainter&, const QRectF&, const std::function<void()>&)>& paint) {
    // Drawn in memory first: the file is then written whole, or the old one is left untouched.
    return writeWholeFile(path, renderPdf(title, paint));
}

QString reportParameters(const Campaign& campaign, const ReportOptions& options) {
    const ParameterBlock& p = campaign.parameters;
    const QStringList parts{
        QStringLiteral("coefficient=%1")
            .arg(p.coefficient ? QString::number(*p.coefficient) : QString()),
        QStringLiteral("background_tenths=%1")
            .arg(p.backgroundTenths() ? QString::number(*p.backgroundTenths()) : QString()),
        QStringLiteral("skip_hours=%1").arg(options.skipHours),
        QStringLiteral("range=%1/%2")
            .arg(options.range ? options.range->from.toString(Qt::ISODate) : QString(),
                 options.range ? options.range->to.toString(Qt::ISODate) : QString()),
        QStringLiteral("calibration_percent=%1").arg(options.calibration.percent, 0, 'g', 17),
        QStringLiteral("reference_bq_m3=%1").arg(options.referenceLevel, 0, 'g', 17),
        QStringLiteral("schedule=%1")
            .arg(options.occupancy ? options.occupancy->text() : QString()),
        QStringLiteral("unit=%1").arg(int(options.unit))};
    return parts.join(u'\n');
}

QString parametersFingerprint(const Campaign& campaign, const ReportOptions& options) {
    return QString::fromLatin1(
        QCryptographicHash::hash(reportParameters(campaign, options).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex());
}

QString reportFigures(const Campaign& campaign, const ReportOptions& options) {
    const CampaignStatistics s =
        computeStatistics(campaign, protocolRange(campaign, options.skipHours),
                          options.referenceLevel, options.calibration);
    const auto number = [](const std::optional<double>& value) {
        return value ? QString::number(*value, 'g', 17) : QString();
    };
    return QStringList{
        QStringLiteral("periods=%1").arg(s.n),
        QStringLiteral("mean_bq_m3=%1").arg(number(s.mean)),
        QStringLiteral("uncertainty_bq_m3=%1").arg(number(s.uncertainty)),
        QStringLiteral("decision_threshold_bq_m3=%1").arg(number(s.decisionThreshold)),
        QStringLiteral("detection_limit_bq_m3=%1").arg(number(s.detectionLimit)),
        QStringLiteral("verdict=%1").arg(int(referenceVerdict(s)))}
        .join(u'\n');
}

std::optional<ReportOptions> optionsOfParameters(const QString& parameters) {
    QMap<QString, QString> values;
    for (const QString& line : parameters.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    ReportOptions options;
    bool ok = true;
    const auto number = [&](const char* key) {
        bool read = false;
        const double value = values.value(QString::fromLatin1(key)).toDouble(&read);
        ok = ok && read;
        return value;
    };
    options.skipHours = int(number("skip_hours"));
    options.calibration.percent = number("calibration_percent");
    options.referenceLevel = number("reference_bq_m3");
    const int unit = int(number("unit"));
    if (!ok || !values.contains(QStringLiteral("range")) ||
        !values.contains(QStringLiteral("schedule")))
        return std::nullopt;
    options.unit = ConcentrationUnit(unit);
    if (const QStringList range = values.value(QStringLiteral("range")).split(u'/');
        range.size() == 2 && !range.first().isEmpty()) {
        options.range = TimeRange{QDateTime::fromString(range.at(0), Qt::ISODate),
                                  QDateTime::fromString(range.at(1), Qt::ISODate)};
        if (!options.range->from.isValid() || !options.range->to.isValid())
            return std::nullopt;
    }
    if (const QString schedule = values.value(QStringLiteral("schedule")); !schedule.isEmpty()) {
        const ScheduleParse parsed = parseOccupancySchedule(schedule);
        if (!parsed.schedule)
            return std::nullopt;
        options.occupancy = parsed.schedule;
    }
    return options;
}

namespace {

QByteArray xmlEscaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// The identity and the fingerprints in the PDF's own metadata too, where a program reads them;
// with the parameters and the figures, so that the figures can be computed again from the raw
// data.
QByteArray xmpOf(const ReportIdentity& identity, const Campaign& campaign,
                 const ReportOptions& options) {
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:nivalis=\"urn:nivalis:report:1\">"
           "<nivalis:ReportNumber>" +
           xmlEscaped(identity.number) + "</nivalis:ReportNumber><nivalis:Version>" +
           QByteArray::number(identity.version) + "</nivalis:Version><nivalis:RawDataSHA256>" +
           xmlEscaped(identity.rawData) + "</nivalis:RawDataSHA256><nivalis:ParametersSHA256>" +
           parametersFingerprint(campaign, options).toLatin1() +
           "</nivalis:ParametersSHA256><nivalis:Parameters>" +
           xmlEscaped(reportParameters(campaign, options)) +
           "</nivalis:Parameters><nivalis:Figures>" + xmlEscaped(reportFigures(campaign, options)) +
           "</nivalis:Figures></rdf:Description></rdf:RDF></x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
}

} // namespace

std::optional<QString> reportMetadata(const QByteArray& pdf, const QString& name) {
    const QByteArray open = "<nivalis:" + name.toLatin1() + ">";
    const QByteArray close = "</nivalis:" + name.toLatin1() + ">";
    const qsizetype from = pdf.lastIndexOf(open);
    const qsizetype to = from < 0 ? -1 : pdf.indexOf(close, from);
    if (from < 0 || to < 0)
        return std::nullopt;
    QString text = QString::fromUtf8(pdf.mid(from + open.size(), to - from - open.size()));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

QByteArray reportPdf(const Campaign& campaign, const ReportOptions& options) {
    return renderPdf(
        options.identity ? reportTitle() + u' ' + options.identity->number : reportTitle(),
        [&](QPainter& painter, const QRectF& page, const std::function<void()>& next) {
            paintReport(painter, page, campaign, options, next);
        },
        options.identity ? xmpOf(*options.identity, campaign, options) : QByteArray());
}

// The survey of a building: its rooms on one page or more, laid out with the report's own
// page machinery.
QList<QStringList> roomRows(const Survey& survey) {
    QList<QStringList> rows;
    for (const SurveyRoom& room : survey.rooms) {
        const CampaignStatistics& s = room.statistics;
        const auto measured = [](const std::optional<double>& value) {
            return value ? formatMeasured(*value) : QStringLiteral("—");
        };
        rows << QStringList{room.room,
                            surveyRoundText(room),
                            room.instrument,
                            surveyDates(room),
                            formatResult(s),
                            measured(s.decisionThreshold),
                            measured(s.detectionLimit),
                            highestPeriodText(room),
                            verdictWords(room.verdict)};
    }
    return rows;
}

namespace {

QList<Pair> surveyPeople(const Survey& survey, const ReportDetails& d) {
    return {
        {CampaignText::tr("Laboratoire"), orDash(d.laboratoryName)},
        {CampaignText::tr("Adresse du laboratoire"), oneLine(d.laboratoryAddress)},
        {CampaignText::tr("Client"), orDash(d.client)},
        {CampaignText::tr("Site"), orDash(survey.site)},
        {CampaignText::tr("Adresse du site"), oneLine(d.siteAddress)},
        {CampaignText::tr("Pièces mesurées"), QString::number(survey.rooms.size())},
    };
}

QString resultOrDash(const CampaignStatistics& s) {
    return s.n > 0 ? formatResult(s) : QStringLiteral("—");
}

void surveyOccupancy(ReportPage& report, const Survey& survey) {
    QList<QStringList> rows;
    for (const SurveyRoom& room : survey.rooms)
        if (room.occupancy)
            rows << QStringList{room.room, room.occupancy->schedule.text(),
                                resultOrDash(room.occupancy->occupied),
                                resultOrDash(room.occupancy->unoccupied)};
    if (rows.isEmpty())
        return;
    report.heading(CampaignText::tr("Heures d'occupation"), 0);
    report.table({CampaignText::tr("Pièce ou étage"), CampaignText::tr("Horaire"),
                  CampaignText::tr("Pendant l'occupation"), CampaignText::tr("Hors occupation")},
                 rows, {0.22, 0.30, 0.24, 0.24});
}

QString surveyMethods(const Survey& survey) {
    return CampaignText::tr(
               "Chaque pièce est une campagne de l'archive. Sa concentration moyenne, son "
               "incertitude élargie U (k = 2) et ses limites caractéristiques, le seuil de "
               "décision C* et la limite de détection C# (α = β = 5 %), sont calculées comme "
               "dans le rapport de mesure d'une campagne, sur les impulsions comptées pendant la "
               "durée retenue. Premières heures écartées : %1 h. La conclusion du bâtiment est "
               "celle de sa pièce à la concentration moyenne la plus haute. Le niveau de "
               "référence s'applique à une moyenne annuelle ; la concentration varie avec la "
               "saison, le temps et l'occupation des lieux.")
        .arg(survey.skipHours);
}

int layOutSurvey(QPainter& painter, const QRectF& page, const Survey& survey,
                 const SurveyChartSeries& series, const SurveyReportOptions& options, bool drawing,
                 int pages, const std::function<void()>& newPage) {
    const QString footer =
        CampaignText::tr("Rapport de site établi le %1 à %2 — %3")
            .arg(options.madeAt.toString(QStringLiteral("dd/MM/yyyy")),
                 options.madeAt.toString(QStringLiteral("HH:mm")), orDash(survey.site));
    ReportPage report(painter, page, drawing, pages, newPage, footer);
    if (drawing)
        painter.fillRect(page, Qt::white);
    report.title(surveyReportTitle(), orDash(survey.site), logoOf(options.details.laboratoryLogo));
    report.pairs(CampaignText::tr("Mesure réalisée par et pour"),
                 surveyPeople(survey, options.details));
    report.heading(CampaignText::tr("Conclusion"), 0);
    report.paragraph(surveyConclusion(survey), 9.5, Ink, true);
    report.heading(CampaignText::tr("Pièces mesurées"), 0);
    report.table(
        {CampaignText::tr("Pièce ou étage"), CampaignText::tr("Campagne"),
         CampaignText::tr("Sonde"), CampaignText::tr("Dates"), CampaignText::tr("Moyenne ± U"),
         QStringLiteral("C*"), QStringLiteral("C#"), CampaignText::tr("Période la plus haute"),
         CampaignText::tr("Niveau de référence")},
        roomRows(survey), {0.14, 0.10, 0.07, 0.13, 0.17, 0.06, 0.06, 0.16, 0.11}, survey.highest);
    report.paragraph(CampaignText::tr("U : incertitude élargie (k = 2) ; C* : seuil de décision "
                                      "et C# : limite de détection, en Bq/m³. La ligne marquée "
                                      "est celle de la moyenne la plus haute."),
                     7.5, MutedInk);
    if (const QString rounds = surveyRoundsNote(survey); !rounds.isEmpty())
        report.paragraph(rounds, 8, Ink);
    surveyOccupancy(report, survey);
    // The legend takes a row for every few rooms; lower, on what is left of the page, rather
    // than alone on the next when little is missing.
    const double wanted = std::min(150.0, 90.0 + 4.0 * double(survey.rooms.size() / 4));
    const double room = report.leftMm() - 12;
    const double height = room >= 70 ? std::min(wanted, room) : wanted;
    report.heading(CampaignText::tr("Concentration au cours du temps"), height * report.mm());
    report.drawing(height, [&](QPainter& p, const QRectF& area) {
        SurveyChart::paint(p, area, series, std::nullopt, survey.referenceLevel);
    });
    report.heading(CampaignText::tr("Méthode"), 0);
    report.paragraph(surveyMethods(survey), 7.5, MutedInk);
    if (!options.details.approver.trimmed().isEmpty())
        report.paragraph(CampaignText::tr("Rapport approuvé par : %1")
                             .arg(options.details.approver.simplified()),
                         9, Ink, true);
    report.finish();
    return report.page();
}

} // namespace

QString surveyReportTitle() {
    return CampaignText::tr("Rapport de site : mesure du radon");
}

int paintSurveyReport(QPainter& painter, const QRectF& page, const Survey& survey,
                      const SurveyReportOptions& options, const std::function<void()>& newPage) {
    const SurveyChartSeries series(survey);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int pages = layOutSurvey(painter, page, survey, series, options, false, 0, {});
    const auto next = [&] {
        if (newPage)
            newPage();
        painter.fillRect(page, Qt::white);
    };
    layOutSurvey(painter, page, survey, series, options, true, pages, next);
    painter.restore();
    return pages;
}

Outcome writeSurveyReport(const QString& path, const Survey& survey,
                          const SurveyReportOptions& options) {
    return writePdf(
        path, surveyReportTitle(),
        [&](QPainter& painter, const QRectF& page, const std::function<void()>& newPage) {
            paintSurveyReport(painter, page, survey, options, newPage);
        });
}

} // namespace nivalis
