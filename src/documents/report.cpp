/*
 * Lays out the radon measurement report of one campaign and draws it through a painter or writes
 * it as a PDF. paintReport builds the footer and end line, then hands layOut to paintPages, which
 * supplies the ReportPage that the sections draw on. layOut computes the retained statistics once
 * and passes them to the summary and the details, with an occupancy page between them and an annex
 * at the end when the options ask for them. Small helpers turn the campaign, the options and the
 * statistics into label and value rows or sentences; the section functions place them. The order
 * of drawing calls is the order on paper, and several sections size themselves by the room the
 * earlier ones left.
 */
#include "documents/reportpage.h"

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

// "hh:mm dd/mm/yyyy" of the header shown date first, as every other time of the report.
QString startText(const QString& startDateTime) {
    // The full form has 16 characters: five of time, a space, ten of date. "08:30 12/03/2024"
    // becomes "12/03/2024 08:30", mid(6) taking the date and left(5) the time. A shorter text
    // cannot be cut at these places and is shown as it came, trimmed.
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

// Gives no date for a text that does not match the format or names a day that does not exist, such
// as 31/02/2024. The instrument table and maintenanceWarning both read the date here, so they
// agree on what counts as one.
std::optional<QDate> maintenanceDate(const Campaign& campaign) {
    const QDate date =
        QDate::fromString(campaign.header.MaintenanceDate.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// A result file does not hold the type nor the maintenance date: only a download knows them.
QList<Pair> instrument(const Campaign& campaign) {
    const InstrumentHeader& h = campaign.header;
    const QString notInFile = CampaignText::tr("non indiqué par le fichier résultat");
    // An empty file name is what marks a campaign as downloaded rather than read from a result
    // file; the type and maintenance rows below hang on it.
    const bool downloaded = campaign.fileName.isEmpty();
    const auto maintenance = maintenanceDate(campaign);
    // A maintenance date that parses is shown whatever the source. Otherwise a download shows the
    // header's raw text, so that an unreadable value stays visible, and a result file shows the
    // "not in file" wording.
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
    // Counts the jumps and the periods lost in them separately: two gaps missing 3 and 5 periods
    // read as 2 jumps and 8 missing periods. The sum is 64-bit, as a jump of the clock could stand
    // for a great many periods.
    qint64 missing = 0;
    for (const Gap& gap : gaps)
        missing += gap.missing;
    return CampaignText::tr("%1 saut(s) des heures, %2 période(s) manquante(s)")
        .arg(gaps.size())
        .arg(missing);
}

// Takes the statistics of the whole campaign, not of the retained part, so start, end, duration
// and count here include the first hours left out. The retained duration is in the protocol table.
// With no period or no valid time, a dash stands in for the figure.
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
    // The rows from here on appear only when they apply. An incomplete reading gives how many
    // measurements were received against how many the instrument announced, which the number of
    // periods alone would not reveal.
    if (const auto shortfall = campaign.shortfall())
        rows << Pair{CampaignText::tr("Lecture incomplète"),
                     CampaignText::tr("%1 mesures reçues sur %2 annoncées")
                         .arg(shortfall->received)
                         .arg(shortfall->announced)};
    // Zero means that no line is in doubt; a positive value is the first doubtful line, and it is
    // printed as it stands.
    if (campaign.doubtfulLine > 0)
        rows << Pair{
            CampaignText::tr("Lecture incohérente"),
            CampaignText::tr("lignes en doute à partir de la ligne %1").arg(campaign.doubtfulLine)};
    if (!campaign.fileName.isEmpty())
        rows << Pair{CampaignText::tr("Fichier"), campaign.fileName};
    return rows;
}

QList<Pair> protocol(const ReportOptions& options, const CampaignStatistics& kept) {
    // The hours asked to be skipped stand beside the duration that remains, since the second
    // depends on how long the campaign ran. The coverage factor 1.645 is the one-sided 5 % point
    // of the normal law; methods prints it again, so the two texts must change together.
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

// The order here is the order on the page. The summary prints these texts and campaignWarnings
// gives the same list to other callers, so a warning added here reaches both. An empty list means
// that none of the conditions holds.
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
    // Without a mean there is nothing to compare or to share out, so the verdict's sentence stands
    // alone and the figures below are not read.
    const ReferenceVerdict verdict = referenceVerdict(s);
    if (verdict == ReferenceVerdict::NoMean)
        return verdictSentence(verdict);
    // The share is kept as a fraction and printed as a percentage with one decimal: 0.125 becomes
    // 12.5, with the decimal separator of the default locale.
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
    // Both values are optional and are dereferenced in the sentence, so they are tested along with
    // the condition; without either one the sentence is left out.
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
    // Sets the total expanded uncertainty beside the part due to counting, which lets a reader see
    // how much the calibration adds. Both must exist, as they are dereferenced below.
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
    // The limit of detection has 1 − k² × u_rel² as its denominator, which falls to zero when
    // u_rel reaches 1 / 1.645, about 61 %. This is why the text says that beyond this point no
    // limit exists. The wording describes the computation done elsewhere and has to follow any
    // change made to it.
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
    // Runs over the whole campaign, the skipped first hours included, in the order of the
    // measurements. A period with both flags gives two lines, the shock first.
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
    // Counts periods, not causes: one flagged for both a shock and a battery fault adds one to
    // each count, so the two must not be added up as a number of affected periods.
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
    // Each note and each gap sentence ends with a space to part it from the next, and the final
    // trimmed() takes off the last one.
    for (const QString& note : campaignNotes(campaign))
        text += note + u' ';
    for (const Gap& gap : gaps)
        text += CampaignText::tr("Interruption entre %1 et %2 (%3 période(s) manquante(s)). ")
                    .arg(formatTimeStamp(gap.before), formatTimeStamp(gap.after))
                    .arg(gap.missing);
    return text.trimmed();
}

QString subtitle(const Campaign& campaign, const ReportDetails& details) {
    // The site given for the report comes before the campaign's own comment, which is used only
    // when the site is empty or blank. With neither, the probe number stands alone.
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
    // Uses validityOf, so that the custody times and the options weigh on the outcome here just as
    // they do for the annual estimate in summary.
    const Validity v = validityOf(campaign, options);
    QList<Pair> rows;
    for (const StatisticsRow& row : validityRows(v))
        rows << Pair{row.label, row.value};
    // Computed on the range the validity assessment retained, which is not taken from the caller's
    // kept statistics. The mean is then added to rows[3], so validityRows must keep the count of
    // retained periods as its fourth row; another order would put the concentration beside the
    // wrong label, and fewer rows would put the index out of range.
    const CampaignStatistics retained =
        computeStatistics(campaign, v.retained, options.referenceLevel, options.calibration);
    // Their figures beside their count.
    if (retained.mean)
        rows[3].value = CampaignText::tr("%1, concentration moyenne %2")
                            .arg(rows[3].value, formatResult(retained, options.unit));
    report.pairs(validityHeading(), rows);
    // The lists of what was left out are drawn in the warning colour only when the measurement is
    // not valid; for other outcomes they are muted, as plain information.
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
    // The times are handed back because the chart that marks them is drawn much later, at the end
    // of the summary.
    QList<QDateTime> unusual;
    for (const UnusualPeriod& u : v.unusualPeriods)
        unusual << u.time;
    return unusual;
}

// The register's calibration of the instrument, from its certificate: what the report's
// figures rest on, and whether it was still in force when the report was made.
QList<Pair> calibrationRows(const ReportDetails& details, const QDate& madeOn) {
    const QString date = QStringLiteral("dd/MM/yyyy");
    // A missing record is stated in a row of its own rather than left out, so the reader learns
    // that the figures rest on no registered certificate. Past this point the record can be
    // dereferenced.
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
    // The comparison is strict: a calibration due on 10/05/2024 is still in force in a report made
    // that day and expired in one made on 11/05/2024. An invalid due date never counts as past,
    // and its toString gives an empty text.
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
    // With a level of 300 and U = 40, the printed rule reads: a mean of 350 exceeds it, since 310
    // is above 300; 240 does not, since 280 is below; 290 is undecided, since the interval from
    // 250 to 330 holds the level. The sentence is fixed text, so a change to the rule in
    // referenceVerdict needs one here too.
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
    // The date beside the approver is the one on which the report was made; no separate approval
    // date is kept here. simplified() joins a name typed over several lines or with repeated
    // spaces into one line.
    report.pairs(
        CampaignText::tr("Approbation du rapport"),
        {{CampaignText::tr("Approuvé par"), orDash(options.details.approver.simplified())},
         {CampaignText::tr("Date"), options.madeAt.toString(QStringLiteral("dd/MM/yyyy"))}});
    // Without a signer the box stays empty, leaving 22 mm for a signature by hand. With one, it
    // only states that the PDF carries a signature; nothing is signed here.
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
    // The section is left out altogether, heading included, when the custody gives no rows.
    if (const auto custody = custodyRows(options.details.custody); !custody.isEmpty()) {
        QList<Pair> rows;
        for (const auto& [label, value] : custody)
            rows << Pair{label, value};
        report.pairs(custodyHeading(), rows);
    }
    // Draws the validity section as well as returning the unusual periods, so the place of this
    // call sets where the section stands, ahead of the result.
    const QList<QDateTime> unusual = validitySection(report, campaign, options);
    QStringList columns{options.skipHours > 0 ? CampaignText::tr("Campagne retenue")
                                              : CampaignText::tr("Campagne entière")};
    // The columns and tables lists go in pairs: each heading added must come with its table, at
    // the same position. The first is always the campaign's, the second the selected range's when
    // there is one.
    QList<QList<StatisticsRow>> tables{statisticsRows(kept, options.unit)};
    // The selected range is used as given, without taking off the skipped first hours, so its
    // figures may include periods that the first column leaves out. This is one more reason for
    // the warning under the table.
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
    // The estimate rests on the periods the validity assessment retained, as in the validity
    // section, and not on kept, which leaves out only the first hours. When annualEstimate gives
    // nothing, a sentence says so, since an estimate was asked for.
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
    // Placed right after the conclusion so that what limits the result is read along with it.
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
    // Heights are in millimetres. With 100 mm left, room is 88 and the chart is 88 high; with 160
    // left, it stops at 95. With 60 left, room is 48, below 55, so the full 95 is asked for and
    // does not fit on this page. leftMm must therefore be read after everything above has been
    // drawn. The heading takes the height in painter units, hence the product with mm(), while
    // chart takes millimetres.
    const double height = room >= 55 ? std::min(95.0, room) : 95;
    report.heading(CampaignText::tr("Concentration au cours du temps"), height * report.mm());
    report.chart(campaign, options, height, unusual);
}

void details(ReportPage& report, const Campaign& campaign, const ReportOptions& options,
             const CampaignStatistics& kept) {
    const QList<Gap> gaps = findGaps(campaign);
    // No range means the whole campaign: these figures serve the measurement table, while kept
    // serves the protocol table and the methods.
    const CampaignStatistics whole =
        computeStatistics(campaign, std::nullopt, options.referenceLevel, options.calibration);
    // The tables one under the other, their values starting at one place.
    const QList<Pair> instrumentRows =
        instrument(campaign) + calibrationRows(options.details, options.madeAt.date());
    const QList<Pair> measurementRows = measurement(campaign, whole, gaps);
    const QList<Pair> protocolRows = protocol(options, kept);
    const QList<Pair> standards = standardsRows(options);
    // The widest label of the four tables sets the width for all, so every set of rows must be
    // built before the first is drawn. A new table meant to line up with them has to be added to
    // this maximum.
    const double labelWidth =
        std::max({report.pairsLabelWidth(instrumentRows), report.pairsLabelWidth(measurementRows),
                  report.pairsLabelWidth(protocolRows), report.pairsLabelWidth(standards)});
    report.pairs(CampaignText::tr("Instrument et étalonnage"), instrumentRows, labelWidth);
    report.pairs(CampaignText::tr("Mesure"), measurementRows, labelWidth);
    report.pairs(CampaignText::tr("Protocole"), protocolRows, labelWidth);
    report.pairs(CampaignText::tr("Normes et règle de décision"), standards, labelWidth);
    // The formulas are followed by the retained campaign's own uncertainties, so they are given
    // kept, the same statistics as the result table.
    report.paragraph(methods(kept, options.unit), 7.5, MutedInk);
    report.heading(CampaignText::tr("Notes de qualité"), 0);
    report.paragraph(qualitySummary(campaign, gaps), 8.5, Ink);
    report.columns(qualityEvents(campaign), 3);
    approval(report, options);
}

void occupancyPage(ReportPage& report, const Campaign& campaign, const ReportOptions& options) {
    // Needs options.occupancy to be set, which layOut checks before calling. The skipped first
    // hours are left out here too, so the occupied and unoccupied parts divide the same periods as
    // the retained campaign.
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
    // Shares what is left of the page between the two profiles, less 30 mm, within 45 to 70 mm
    // each: 150 mm left gives 60, 200 gives 85 cut to 70, and 100 gives 35 raised to 45. It is
    // worked out once, before the first profile is drawn, so that both have the same height.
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

// Which report this is, and which it replaces, under its title.
QString identityText(const ReportIdentity& identity, const QString& parameters) {
    QString text =
        CampaignText::tr("Rapport n° %1, version %2").arg(identity.number).arg(identity.version);
    // What changed is told only along with the report it replaces: a list of changes without a
    // replaced number is not printed.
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
    // The fingerprint of the parameters always closes the text, while that of the raw data appears
    // only when the identity holds one.
    return text + u'\n' +
           CampaignText::tr("Empreinte des paramètres (SHA-256) : %1").arg(parameters);
}

void layOut(ReportPage& report, const Campaign& campaign, const ReportOptions& options) {
    // The one computation of the campaign's result, over the range left by the skipped hours. The
    // summary and the details both receive it, so the figures on the first page and in the methods
    // cannot differ.
    const CampaignStatistics kept =
        computeStatistics(campaign, protocolRange(campaign, options.skipHours),
                          options.referenceLevel, options.calibration);
    report.title(reportTitle(), subtitle(campaign, options.details),
                 logoOf(options.details.laboratoryLogo));
    // A report without an identity has neither number nor fingerprints, and parametersFingerprint
    // is then not called.
    if (options.identity)
        report.paragraph(identityText(*options.identity, parametersFingerprint(campaign, options)),
                         9, Ink);
    summary(report, campaign, options, kept);
    // The summary is the client's page; when its chart went on over the next, what follows
    // goes on under the chart rather than leave that page nearly empty.
    if (report.page() == 1 || options.occupancy)
        report.breakPage();
    // The break above is also made whenever there is an occupancy schedule, even if the summary
    // ran past its first page: the profiles take their height from the room left and need a fresh
    // page. The break after it keeps the details off that page.
    if (options.occupancy) {
        occupancyPage(report, campaign, options);
        report.breakPage();
    }
    details(report, campaign, options, kept);
    if (options.annex)
        report.annex(campaign, options.unit);
}

} // namespace

// The times given for the report first, then the custody's.
Validity validityOf(const Campaign& campaign, const ReportOptions& options) {
    // Each of the two times is replaced on its own: a report that gives only the start of the fan
    // still takes the closing time from the custody. An invalid time means not given and never
    // erases the custody's.
    CustodyTimes times = custodyTimesOf(options.details.custody);
    if (options.custody.closedSince.isValid())
        times.closedSince = options.custody.closedSince;
    if (options.custody.fanStarted.isValid())
        times.fanStarted = options.custody.fanStarted;
    // The assessment is told only whether a range was selected, not which one.
    return assessValidity(campaign, options.validityRules, options.skipHours, times,
                          options.range.has_value());
}

QString maintenanceWarning(const Campaign& campaign) {
    const auto maintenance = maintenanceDate(campaign);
    // The maintenance is judged against the day the campaign began, not today, so an old campaign
    // reported later gets the same answer. No warning is given without a readable maintenance date
    // or without a span, as there is then nothing to compare.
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
    // The finished footer goes in as the second argument of the same arg call that sets the
    // number. Both are replaced in one pass, so a percent sign in the probe number already inside
    // it is not taken for a placeholder.
    if (options.identity)
        footer = CampaignText::tr("Rapport n° %1 — %2").arg(options.identity->number, footer);
    // The layout runs inside paintPages, which owns the paging: the caller's newPage is passed on
    // untouched, and the returned number is the one paintPages gives. Without an identity the end
    // line is an empty text.
    return paintPages(
        painter, page, footer, [&](ReportPage& report) { layOut(report, campaign, options); },
        newPage,
        options.identity
            ? CampaignText::tr("— Fin du rapport n° %1 —").arg(options.identity->number)
            : QString());
}

Outcome writeReport(const QString& path, const Campaign& campaign, const ReportOptions& options) {
    // The whole PDF is built before writeWholeFile is entered, so the path is not touched while
    // the report is being laid out. The outcome is that of the writing.
    return writeWholeFile(path, reportPdf(campaign, options));
}

// Matches the warnings of the printed report only when kept is computed as in layOut, over the
// range left by the skipped hours; the 48 hour warning in particular depends on it.
QStringList campaignWarnings(const Campaign& campaign, const CampaignStatistics& kept) {
    return warnings(campaign, kept);
}

} // namespace nivalis
