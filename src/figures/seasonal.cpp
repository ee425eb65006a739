/*
 * Reads, writes and lists a laboratory's seasonal tables and uses one to turn a campaign's mean
 * into an estimate of the year's. A table reaches the calculation through findSeasonalTable, which
 * has seasonalTables read the folder and parseSeasonalTable check each file's bytes;
 * annualEstimate then relies on those checks, since it divides by ratios the parser has held above
 * zero. Concentrations stay in Bq/m3 up to annualSentence, which compares them with the reference
 * level and only then writes them in the unit asked for.
 */
#include "figures/seasonal.h"

#include "app/initext.h"
#include "figures/campaigntext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace nivalis {

namespace {

// The ratios' mean may differ from 1 by what three decimals of rounding leave.
constexpr double RatioMeanTolerance = 0.005;
constexpr qint64 MaxTableBytes = 64 * 1024;

// Shared by seasonalFileName and the listing in seasonalTables, so that a table saved under the
// name built here is found again.
QString fileSuffix() {
    return QStringLiteral(".csv");
}

// The first character must be a letter or digit, so neither an empty name nor one beginning with a
// dot passes. Slashes and commas are refused too: the name becomes a file name, and it is one
// field of a comma-separated line.
bool acceptableName(const QString& name) {
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9 ._-]{0,63}$"));
    return allowed.match(name).hasMatch();
}

} // namespace

// Stops at the first fault; problem is written only then and keeps its earlier content on success.
std::optional<SeasonalTable> parseSeasonalTable(const QByteArray& bytes, QString& problem) {
    if (bytes.size() > MaxTableBytes) {
        problem = CampaignText::tr("Fichier trop grand pour une table saisonnière");
        return std::nullopt;
    }
    // The pair \r\n is tried before \r alone; otherwise one Windows line end would count as two
    // breaks and upset the count of 14 lines.
    QStringList lines = QString::fromUtf8(bytes)
                            .remove(QChar(0xFEFF))
                            .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The line end that closes the last month leaves an empty piece after the split, which must
    // not count as a fifteenth line. A blank line between others is kept and makes the table fail.
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    auto fail = [&problem](int line, const QString& what) {
        problem = CampaignText::tr("Ligne %1 : %2").arg(line).arg(what);
        return std::nullopt;
    };
    if (lines.size() != 14)
        return fail(lines.size() + 1,
                    CampaignText::tr("une table a 14 lignes : l'en-tête, ses valeurs et les douze "
                                     "mois (%1 lues)")
                        .arg(lines.size()));
    const QStringList heading = lines.at(0).split(u',');
    QStringList trimmed;
    for (const QString& word : heading)
        trimmed << word.trimmed().toLower();
    if (trimmed != QStringList{"name", "version", "source", "gsd"})
        return fail(1, CampaignText::tr("« name,version,source,gsd » attendu"));
    // The source may hold commas: it is all between the version and the last field.
    const QStringList values = lines.at(1).split(u',');
    if (values.size() < 4)
        return fail(2, CampaignText::tr("nom, version, source et GSD attendus"));
    SeasonalTable table;
    table.name = values.first().trimmed();
    table.version = values.at(1).trimmed();
    // All but the first two fields and the last one: of six fields, mid(2, 3) takes the third to
    // the fifth and puts their commas back.
    table.source = values.mid(2, values.size() - 3).join(u',').trimmed();
    if (!acceptableName(table.name))
        return fail(2, CampaignText::tr("nom impossible « %1 » : lettres, chiffres, espaces et "
                                        ". _ - seulement, 64 au plus")
                           .arg(table.name));
    if (table.version.isEmpty())
        return fail(2, CampaignText::tr("la version manque"));
    const std::optional<double> gsd = decimalText(values.constLast());
    // A GSD below 1 is no geometric standard deviation; above 3, no correction worth making.
    if (!gsd || *gsd < 1 || *gsd > 3)
        return fail(
            2,
            CampaignText::tr("GSD impossible « %1 » (de 1 à 3)").arg(values.constLast().trimmed()));
    table.gsd = *gsd;
    double sum = 0;
    for (int month = 1; month <= 12; ++month) {
        const QStringList cells = lines.at(month + 1).split(u',');
        bool whole = false;
        const int named = cells.value(0).trimmed().toInt(&whole);
        // The months must come in order, so a repeated or missing one is caught here. A ratio
        // typed with a decimal comma, as in "1,0,95", gives three cells and is refused as well.
        if (cells.size() != 2 || !whole || named != month)
            return fail(month + 2, CampaignText::tr("« %1,rapport » attendu").arg(month));
        const std::optional<double> ratio = decimalText(cells.at(1));
        if (!ratio || *ratio <= 0 || *ratio > 10)
            return fail(month + 2, CampaignText::tr("rapport impossible « %1 » (plus de 0, 10 "
                                                    "au plus)")
                                       .arg(cells.at(1).trimmed()));
        table.ratios[std::size_t(month - 1)] = *ratio;
        sum += *ratio;
    }
    if (std::abs(sum / 12 - 1) > RatioMeanTolerance)
        return fail(14, CampaignText::tr("la moyenne des douze rapports est %1, et non 1")
                            .arg(sum / 12, 0, 'f', 4));
    return table;
}

// Writes the layout parseSeasonalTable reads. The numbers are written with a decimal point
// whatever the user's locale, since a decimal comma would split the field.
QByteArray seasonalTableFile(const SeasonalTable& table) {
    QString text = QStringLiteral("name,version,source,gsd\n%1,%2,%3,%4\n")
                       .arg(table.name, table.version, table.source)
                       .arg(table.gsd, 0, 'g', 10);
    for (int month = 1; month <= 12; ++month)
        text += QStringLiteral("%1,%2\n").arg(month).arg(table.ratios[std::size_t(month - 1)], 0,
                                                         'g', 10);
    return text.toUtf8();
}

QString seasonalFileName(const QString& name) {
    return QString(name).replace(u' ', u'_') + fileSuffix();
}

QString seasonalFolderOf(const QString& installationFile) {
    return QFileInfo(installationFile).dir().filePath(QStringLiteral("NivalisP2012-seasonal"));
}

// The order is that of the file names, not of the names inside the files. One bad file does not
// stop the others; without problems it is passed over silently.
QList<SeasonalTable> seasonalTables(const QString& folder, QStringList* problems) {
    QList<SeasonalTable> tables;
    // No folder is no table: an empty path would be the working directory's.
    if (folder.isEmpty())
        return tables;
    const QDir dir(folder);
    for (const QString& file :
         dir.entryList({QStringLiteral("*") + fileSuffix()}, QDir::Files, QDir::Name)) {
        QFile read(dir.filePath(file));
        QString problem;
        std::optional<SeasonalTable> table;
        // The size is tested before opening, so a file over the limit is not loaded into memory.
        if (read.size() <= MaxTableBytes && read.open(QIODevice::ReadOnly))
            table = parseSeasonalTable(read.readAll(), problem);
        else
            problem = read.errorString();
        if (table)
            tables << *table;
        else if (problems)
            *problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(read.fileName()),
                                                      problem);
    }
    return tables;
}

// Compares the name written in the table, case included, and not the file's name. When two files
// hold the same name, the first in file name order wins. The folder is read again at each call.
std::optional<SeasonalTable> findSeasonalTable(const QString& folder, const QString& name) {
    for (const SeasonalTable& table : seasonalTables(folder))
        if (table.name == name)
            return table;
    return std::nullopt;
}

// The figures must have been computed over the same periods as given here: the mean comes from
// them, the ratio from the campaign. A mean of zero is refused because it is divided by below.
std::optional<AnnualEstimate> annualEstimate(const Campaign& campaign,
                                             const std::optional<TimeRange>& periods,
                                             const CampaignStatistics& figures,
                                             const SeasonalTable& table) {
    if (!figures.mean || !(*figures.mean > 0) || !figures.uncertainty)
        return std::nullopt;
    // Each period weighs the same: two in a month of ratio 1.2 and one in a month of ratio 0.9
    // give 3.3 / 3 = 1.1, and a mean of 220 becomes 200.
    double sum = 0;
    int n = 0;
    for (const Measurement& m : campaign.measurements) {
        if (periods && !periods->contains(m.time))
            continue;
        // A period is taken in the month its time stamp, its end, falls in.
        sum += table.ratios[std::size_t(m.time.date().month() - 1)];
        ++n;
    }
    if (n == 0)
        return std::nullopt;
    AnnualEstimate a;
    a.ratioMean = sum / n;
    a.estimate = *figures.mean / a.ratioMean;
    // The figures' uncertainty is at k = 2, hence the half. It already includes the calibration's
    // share, which must not be added again.
    const double countingRelative = *figures.uncertainty / 2 / *figures.mean;
    const double seasonal = std::log(table.gsd);
    a.relativeUncertainty = std::sqrt(countingRelative * countingRelative + seasonal * seasonal);
    // The interval is a factor either way, so its low end stays above zero. With 0.1 from the
    // campaign and a GSD of 1.2 (ln 0.182), the relative uncertainty is 0.208, the factor 1.516,
    // and 200 runs from 132 to 303.
    a.low = a.estimate * std::exp(-2 * a.relativeUncertainty);
    a.high = a.estimate * std::exp(2 * a.relativeUncertainty);
    a.table = table.name;
    a.version = table.version;
    return a;
}

QString annualSentence(const AnnualEstimate& a, double referenceLevel, ConcentrationUnit unit) {
    const QString level = formatConcentration(referenceLevel, unit);
    QString meaning;
    // An end exactly on the level counts as containing it, and so gives no conclusion: 132 to 303
    // against 300 falls in the last case.
    if (a.high < referenceLevel)
        meaning = CampaignText::tr("tout l'intervalle est sous le niveau de référence de %1 : la "
                                   "moyenne annuelle est vraisemblablement inférieure à ce niveau.")
                      .arg(level);
    else if (a.low > referenceLevel)
        meaning = CampaignText::tr("tout l'intervalle est au-dessus du niveau de référence de %1 : "
                                   "la moyenne annuelle le dépasse vraisemblablement.")
                      .arg(level);
    else
        meaning = CampaignText::tr("l'intervalle contient le niveau de référence de %1 : la "
                                   "campagne ne permet pas de conclure sur la moyenne annuelle ; "
                                   "une mesure plus longue ou en saison de chauffage le "
                                   "permettrait.")
                      .arg(level);
    // All the texts go in through one call to arg, so that a percent sign and digit within a
    // table's name or version are not taken for a place to fill.
    return CampaignText::tr("Moyenne annuelle estimée : %1 (intervalle %2 à %3, k = 2), d'après la "
                            "table saisonnière « %4 » version %5 (rapport moyen %6) ; %7")
        .arg(withUnit(formatMeasured(a.estimate, unit), unit),
             withUnit(formatMeasured(a.low, unit), unit),
             withUnit(formatMeasured(a.high, unit), unit), a.table, a.version,
             QLocale().toString(a.ratioMean, 'f', 3), meaning);
}

QString annualText(const std::optional<AnnualEstimate>& estimate, double referenceLevel,
                   ConcentrationUnit unit) {
    return estimate ? annualSentence(*estimate, referenceLevel, unit)
                    : CampaignText::tr("Moyenne annuelle : aucune estimation, la campagne ne "
                                       "donne pas de concentration au-dessus de zéro.");
}

} // namespace nivalis
