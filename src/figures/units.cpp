/*
 * Keeps the unit concentrations are shown in and turns Bq/m3 values into text. Values are
 * converted first and their decimals chosen afterwards, so the precision suits the unit shown. The
 * saved preference is separate from the current unit: reading or writing it does not change what
 * displayUnit returns, and a caller has to pass it to setDisplayUnit.
 */
#include "figures/units.h"

#include "app/startup.h"

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace nivalis {

namespace {

// Set once by the tool's dispatch or the window's preference, read by whatever formats a
// figure, the window's archiving thread included.
std::atomic<ConcentrationUnit> current{ConcentrationUnit::BqPerM3};

const QString unitSettingKey = QStringLiteral("Display/Unit");

QString preferencesPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

// No instrument comes near it, and beyond 2^53 (about 9e15) a double's whole digits are not
// all exact: a figure from there on is written with three significant digits and its exponent.
constexpr double LargestPlainFigure = 1e15;

// False for NaN too, as any comparison with it is, so formatLevelNumber hands NaN to number()
// instead of rounding it.
bool plain(double value) {
    return std::abs(value) < LargestPlainFigure;
}

QString number(double value, int decimals) {
    if (!std::isfinite(value))
        return NoFigureText;
    // The option is set on a local copy, which leaves the program's default locale as it was.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain(value) ? locale.toString(value, 'f', decimals) : locale.toString(value, 'e', 2);
}

} // namespace

QString unitLabel(ConcentrationUnit unit) {
    return unit == ConcentrationUnit::PciPerL ? QStringLiteral("pCi/L") : QStringLiteral("Bq/m³");
}

QString unitName(ConcentrationUnit unit) {
    return unit == ConcentrationUnit::PciPerL ? QStringLiteral("pCi/L") : QStringLiteral("Bq/m3");
}

QString unitKey(ConcentrationUnit unit) {
    return unit == ConcentrationUnit::PciPerL ? QStringLiteral("pci_l") : QStringLiteral("bq_m3");
}

std::optional<ConcentrationUnit> parseUnit(const QString& text) {
    // Lower case first, so the names compared below must be written in lower case.
    const QString name = text.trimmed().toLower();
    if (name == QStringLiteral("bq/m3") || name == QStringLiteral("bq/m³"))
        return ConcentrationUnit::BqPerM3;
    if (name == QStringLiteral("pci/l"))
        return ConcentrationUnit::PciPerL;
    return std::nullopt;
}

ConcentrationUnit displayUnit() {
    return current.load();
}

void setDisplayUnit(ConcentrationUnit unit) {
    // exchange stores the new unit and returns the old one in a single step, so setting the same
    // unit again sends no signal. The store comes before the signal, so a listener that calls
    // displayUnit does not get the old value.
    if (current.exchange(unit) != unit)
        emit displayUnitNotice().changed(unit);
}

DisplayUnitNotice& displayUnitNotice() {
    static DisplayUnitNotice notice;
    return notice;
}

int levelDecimals(ConcentrationUnit unit) {
    return unit == ConcentrationUnit::PciPerL ? 1 : 0;
}

int figureDecimals(double valueInUnit) {
    const double size = std::abs(valueInUnit);
    // Written as a negation so that NaN is caught along with zero; infinity leaves through the
    // second test. log10 below thus gets a finite number above 0.
    if (!(size > 0) || size >= 100)
        return 0;
    // 8.108 has exponent 0 and gets 2 decimals (8.11), 25 gets 1 (25.0), and 0.05 would get 4 but
    // is held to 3 (0.050).
    int decimals = std::clamp(2 - int(std::floor(std::log10(size))), 0, 3);
    // 9.996 rounds to 10.0, not 10.00: three digits still, once rounded.
    if (decimals > 0 && std::round(size * std::pow(10.0, decimals)) >= 1000)
        --decimals;
    return decimals;
}

QString formatLevelNumber(double bqPerM3, ConcentrationUnit unit) {
    // Below 1e15 the rounded value fits a qint64 with room to spare.
    if (unit == ConcentrationUnit::BqPerM3 && plain(bqPerM3))
        return QString::number(qRound64(bqPerM3));
    return number(toUnit(bqPerM3, unit), levelDecimals(unit));
}

QString formatFigureNumber(double bqPerM3, ConcentrationUnit unit) {
    // Decimals follow the converted value: 300 Bq/m3 is written whole, but as 8.108 pCi/L it gets
    // two decimals.
    const double value = toUnit(bqPerM3, unit);
    return number(value, figureDecimals(value));
}

ConcentrationUnit readUnitPreference() {
    const QSettings settings(preferencesPath(), QSettings::IniFormat);
    return parseUnit(settings.value(unitSettingKey).toString())
        .value_or(ConcentrationUnit::BqPerM3);
}

Outcome writeUnitPreference(ConcentrationUnit unit) {
    QSettings settings(preferencesPath(), QSettings::IniFormat);
    // Stored under the name parseUnit accepts, so that readUnitPreference gets the same unit back.
    settings.setValue(unitSettingKey, unitName(unit));
    return syncSettings(settings);
}

} // namespace nivalis
