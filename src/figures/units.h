#pragma once

#include "app/outcome.h"

#include <QObject>
#include <QString>
#include <optional>

namespace nivalis {

// The unit concentrations are shown, reported and exported in. Only what a person reads
// changes: what the instrument sends, the download's lines, the result file and the archive
// keep Bq/m3 whatever the choice, and every figure is computed in Bq/m3 before it is shown.
enum class ConcentrationUnit { BqPerM3, PciPerL };

// 1 pCi/L = 37 Bq/m3 exactly: 1 Ci = 3.7e10 Bq and 1 L = 1e-3 m3.
constexpr double BqPerM3PerPciPerL = 37;

constexpr double toUnit(double bqPerM3, ConcentrationUnit unit) {
    return unit == ConcentrationUnit::PciPerL ? bqPerM3 / BqPerM3PerPciPerL : bqPerM3;
}
constexpr double fromUnit(double value, ConcentrationUnit unit) {
    return unit == ConcentrationUnit::PciPerL ? value * BqPerM3PerPciPerL : value;
}

// "Bq/m³" or "pCi/L", as every text writes it, in either language.
QString unitLabel(ConcentrationUnit unit);
// "Bq/m3" or "pCi/L": the name the user's settings and the tool's --unit write.
QString unitName(ConcentrationUnit unit);
// The end of the tool's JSON keys of a figure in the unit: "bq_m3" or "pci_l".
QString unitKey(ConcentrationUnit unit);
// Bq/m3, Bq/m³ or pCi/L, in any case, blanks around them left out; none for anything else.
std::optional<ConcentrationUnit> parseUnit(const QString& text);

// The unit of this run: the user's choice in the window, --unit in the tool; Bq/m3 until one
// is set. Every text that shows a concentration and is not given a unit follows it.
ConcentrationUnit displayUnit();
// Tells displayUnitNotice() when the unit changes.
void setDisplayUnit(ConcentrationUnit unit);

// What a window showing concentrations listens to, so that it follows a new choice at once.
class DisplayUnitNotice : public QObject {
    Q_OBJECT
signals:
    void changed(nivalis::ConcentrationUnit unit);
};
DisplayUnitNotice& displayUnitNotice();

// How many decimals a concentration gets: a level the instrument gives in whole Bq/m3 (a
// period's value, the reference level) is shown as whole Bq/m3 or to a tenth of a pCi/L, the
// resolution pCi/L readings are given to; a computed figure (a mean, its uncertainty, a limit)
// to three significant digits in either unit, whole from 100 up, never finer than a thousandth.
int levelDecimals(ConcentrationUnit unit);
int figureDecimals(double valueInUnit);

// What stands for a figure that is no number (infinite, or not a number at all).
inline const QString NoFigureText = QStringLiteral("—");

// The numbers alone, in the user's regional settings without a group separator: a level as
// its decimals say, a computed figure to three significant digits; from 1e15 on, three
// significant digits and an exponent ("9,30E+18"); NoFigureText for one that is no number.
QString formatLevelNumber(double bqPerM3, ConcentrationUnit unit);
QString formatFigureNumber(double bqPerM3, ConcentrationUnit unit);

// The user's choice, kept in the user's own settings (Qt's standard place for them, beside the
// folders last used), not in the installation's: Bq/m3 when none was kept or it names no unit.
ConcentrationUnit readUnitPreference();
// Failed, saying why, when the settings file cannot be written.
Outcome writeUnitPreference(ConcentrationUnit unit);

} // namespace nivalis
