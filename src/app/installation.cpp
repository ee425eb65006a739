/*
 * Loads an installation file into one Installation value, and rewrites its password or its
 * laboratory details in place. The file is seen in two ways: QSettings serves to check the file
 * and its password keys and to write, while IniText gives the texts a person typed. Reading first
 * records what is wrong with the file as a whole, then still collects the details it can, and
 * fills the password only when no problem was found. A single bad value is listed as unreadable
 * and its default kept. Both writers first put back the existing texts, then set their own keys,
 * then sync; that order must be kept.
 */
#include "app/installation.h"

#include "app/initext.h"
#include "app/startup.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <cmath>
#include <functional>

namespace nivalis {

namespace {
// Length of new salts only: a salt read from a file may have another length.
constexpr int saltBytes = 16;
// Serves both as the length derived and as the length demanded of a stored hash, 64 hexadecimal
// digits. Changing it would make the hashes already stored in files count as damaged.
constexpr int hashBytes = 32;
constexpr double highestReferenceLevel = 100'000;

// These names are used with QSettings and with IniText alike, which both join the section and the
// key with a slash.
const QString saltKey = QStringLiteral("Maintenance/PasswordSalt");
const QString iterationsKey = QStringLiteral("Maintenance/PasswordIterations");
const QString hashKey = QStringLiteral("Maintenance/PasswordHash");
const QString webKey = QStringLiteral("Maker/WebAddress");
const QString referenceLevelKey = QStringLiteral("Campaign/ReferenceLevel");
const QString laboratoryNameKey = QStringLiteral("Laboratory/Name");
const QString laboratoryAddressKey = QStringLiteral("Laboratory/Address");
const QString laboratoryLogoKey = QStringLiteral("Laboratory/Logo");
const QString laboratoryApproverKey = QStringLiteral("Laboratory/Approver");
const QString laboratoryReportPrefixKey = QStringLiteral("Laboratory/ReportPrefix");
const QString laboratorySigningCertificateKey = QStringLiteral("Laboratory/SigningCertificate");
const QString laboratoryOccupancyKey = QStringLiteral("Laboratory/Occupancy");
const QString calibrationUncertaintyKey = QStringLiteral("Laboratory/CalibrationUncertainty");
const QString validityRuleSetKey = QStringLiteral("Validity/RuleSet");
const QString validityPrefix = QStringLiteral("Validity/");
const QString calibrationIntervalKey = QStringLiteral("Laboratory/CalibrationIntervalMonths");
// As the tool's --calibration-uncertainty takes it.
constexpr double highestCalibrationUncertainty = 100;

// A class, so that lupdate files the texts under their context.
struct InstallationText {
    Q_DECLARE_TR_FUNCTIONS(Installation)
};

// A key as it is written in the file.
QString keyName(const QString& key) {
    // "Maker/WebAddress" becomes "[Maker] WebAddress", which is how the user finds it in the file.
    const qsizetype slash = key.indexOf(u'/');
    return QStringLiteral("[%1] %2").arg(key.left(slash), key.mid(slash + 1));
}

// Whether text is hexadecimal, two digits a byte, of the given number of bytes (any, for 0).
bool isHex(const QString& text, qsizetype bytes) {
    // The + asks for at least one byte, so an empty text fails even when any length is accepted.
    static const QRegularExpression digits(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    return digits.match(text).hasMatch() && (bytes == 0 || text.size() == 2 * bytes);
}

// Whether the file is an installation's, sound or damaged: it holds a setting of one of the
// installation's groups, or nothing at all. Anything else (a result file, another program's
// settings) is not: rewritten as settings, its lines would be lost.
bool isInstallationFile(const QString& path, const QSettings& file) {
    static const QStringList groups{QStringLiteral("Maintenance"), QStringLiteral("Maker"),
                                    QStringLiteral("Campaign"),    QStringLiteral("Laboratory"),
                                    QStringLiteral("Archive"),     QStringLiteral("Validity")};
    // One known group is enough, even beside foreign ones: a damaged installation must be
    // recognised so that it can be reported as damaged rather than as some other file.
    for (const QString& key : file.allKeys()) {
        if (groups.contains(key.section(u'/', 0, 0)))
            return true;
    }
    // No known group was found: only a file that is empty or holds nothing but blanks still
    // passes. One that cannot be opened does not.
    QFile bytes(path);
    return bytes.open(QIODevice::ReadOnly) && bytes.readAll().trimmed().isEmpty();
}

// The settings of the file checked; the first fault found is the reason.
Outcome checkSettings(const QSettings& file) {
    // Presence comes first, so that a missing key is reported as missing and not as a bad value by
    // the checks below. The web address only has to be there; its text is not examined.
    for (const QString& key : {saltKey, iterationsKey, hashKey, webKey}) {
        if (!file.contains(key))
            return Outcome::failed(InstallationText::tr("%1 manque").arg(keyName(key)));
    }
    for (const auto& [key, bytes] : {std::pair{saltKey, 0}, std::pair{hashKey, hashBytes}}) {
        if (!isHex(file.value(key).toString(), bytes))
            return Outcome::failed(
                InstallationText::tr("%1 n'est pas une valeur hexadécimale valide")
                    .arg(keyName(key)));
    }
    bool number = false;
    // Read as text and trimmed, so blanks around the number do no harm. A number too large for an
    // int clears the flag and is refused with the same message.
    const int iterations = file.value(iterationsKey).toString().trimmed().toInt(&number);
    if (!number || iterations < 1 || iterations > PasswordHash::maxIterations)
        return Outcome::failed(InstallationText::tr("%1 n'est pas un nombre entier de 1 à %2")
                                   .arg(keyName(iterationsKey))
                                   .arg(PasswordHash::maxIterations));
    return Outcome::done();
}

// What is wrong with the file at path, naming it; empty when it is sound.
QString problemOf(const QString& path, const QSettings& file) {
    const QString name = QDir::toNativeSeparators(path);
    // The order of the tests decides the message. Existence is tested first because QSettings
    // reports no error for a file that is not there.
    const QFileInfo info(path);
    if (!info.exists())
        return InstallationText::tr("Le fichier d'installation %1 est introuvable.").arg(name);
    if (!info.isFile() || file.status() != QSettings::NoError)
        return InstallationText::tr("Le fichier d'installation %1 ne peut pas être lu.").arg(name);
    if (!isInstallationFile(path, file))
        return InstallationText::tr("Le fichier %1 n'est pas un fichier d'installation : il ne "
                                    "contient aucun réglage [Maintenance], [Maker], [Campaign], "
                                    "[Laboratory] ou [Archive].")
            .arg(name);
    // A blank file passed the previous test as an installation's, and is told apart here, before
    // the key checks would call it damaged.
    if (file.allKeys().isEmpty())
        return InstallationText::tr("Le fichier d'installation %1 est vide.").arg(name);
    const Outcome checked = checkSettings(file);
    if (checked)
        return {};
    return InstallationText::tr("Le fichier d'installation %1 est endommagé : %2.")
        .arg(name, checked.reason());
}

// The file is rewritten whole: what QSettings read as a list, or cut at a ';', goes back as
// the text it was rather than as QSettings understood it.
void keepWrittenTexts(QSettings& file) {
    // Must run before the caller sets its new values: it writes every key found on disk, so run
    // afterwards it would put the old ones back. A key named twice goes back with its last text.
    // The dereference below holds because each key comes from this same list.
    const IniText written = IniText::read(file.fileName());
    for (const QString& key : written.keys())
        file.setValue(key, *written.value(key));
}

// [Validity]: each number from 0 up to a highest value a protocol could ask; what cannot be
// read keeps the protocol's default and is said.
template <typename Unreadable>
void readValidity(const IniText& text, ValidityRules& rules, const Unreadable& unreadable) {
    // simplified() also reduces inner runs of blanks to one space. A blank name leaves the
    // protocol's own name.
    if (const auto name = text.value(validityRuleSetKey); name && !name->trimmed().isEmpty())
        rules.name = name->simplified();
    // One row per setting: set stores an accepted value, and current holds the value in force
    // before, for the message when the text is refused. The setters refer to the caller's rules,
    // so the table must not outlive this call.
    struct Number {
        const char* key;
        double highest;
        bool whole;
        std::function<void(double)> set;
        double current;
    };
    const QList<Number> numbers{
        {"EquilibriumHours", 8760, true, [&](double x) { rules.equilibriumHours = int(x); },
         double(rules.equilibriumHours)},
        {"ClosedBuildingHours", 8760, true, [&](double x) { rules.closedBuildingHours = int(x); },
         double(rules.closedBuildingHours)},
        {"FanHours", 8760, true, [&](double x) { rules.fanHours = int(x); },
         double(rules.fanHours)},
        {"MinimumContiguousHours", 8760, false, [&](double x) { rules.minimumContiguousHours = x; },
         rules.minimumContiguousHours},
        {"MaxShockPeriods", 65535, true, [&](double x) { rules.maxShockPeriods = int(x); },
         double(rules.maxShockPeriods)},
        {"SwingCoverage", 100, false, [&](double x) { rules.swingCoverage = x; },
         rules.swingCoverage},
    };
    for (const Number& number : numbers) {
        const QString key = validityPrefix + QLatin1String(number.key);
        const QString written = text.value(key).value_or(QString());
        // A key that is missing or left blank is no mistake: it keeps the default without a
        // message.
        if (written.trimmed().isEmpty())
            continue;
        const std::optional<double> value = decimalText(written);
        // Whole settings may be 0, the others must be above it: "0" is accepted for FanHours and
        // refused for SwingCoverage. "2,5" is the reverse case, refused for FanHours and accepted
        // for MinimumContiguousHours. The range is settled before a setter converts to int, so the
        // conversion cannot overflow.
        const bool fits = value && *value >= 0 && *value <= number.highest &&
                          (!number.whole || *value == std::floor(*value)) &&
                          (number.whole || *value > 0);
        if (fits) {
            number.set(*value);
            continue;
        }
        // Without group separators the limit appears as 8760, in a form the user can type back
        // into the file. Six significant digits show the largest limit, 65535, without an
        // exponent.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        unreadable(key, written,
                   (number.whole ? InstallationText::tr("un nombre entier de 0 à %1 est attendu, "
                                                        "%2 est pris")
                                 : InstallationText::tr("un nombre de plus de 0 à %1 est "
                                                        "attendu, %2 est pris"))
                       .arg(locale.toString(number.highest, 'g', 6),
                            locale.toString(number.current, 'g', 6)));
    }
}

// Creating a password and checking one both come through here. The digest, the text encoding and
// the length are not stored in the file, so changing any of them would stop existing passwords
// from matching.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, hashBytes);
}

// Differences are gathered with OR, so a bit once set stays set: 0x41 against 0x43 leaves 0x02 and
// the result is false. Unequal lengths start from 1 and can therefore never compare equal.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    // Every byte is looked at whatever the first difference, so the time tells nothing.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    // Only the common length is walked, which keeps both indexes in range when the sizes differ.
    const qsizetype length = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}
} // namespace

// A fresh random salt each time means that the same password gives a different hash at every call.
// The salt and the iteration count travel with the hash, because matches() needs both to repeat
// the derivation. The count is not checked here, but reading the file back accepts only 1 to
// maxIterations.
PasswordHash PasswordHash::of(const QString& password, int iterations) {
    PasswordHash result;
    result.salt.resize(saltBytes);
    for (char& byte : result.salt)
        byte = char(QRandomGenerator::system()->bounded(256));
    result.iterations = iterations;
    result.hash = derive(password, result.salt, iterations);
    return result;
}

// The typed password is derived again with the stored salt and count, then compared. An invalid
// hash is refused before any derivation, whatever was typed.
bool PasswordHash::matches(const QString& password) const {
    if (!isValid())
        return false;
    return sameBytes(derive(password, salt, iterations), hash);
}

Installation Installation::read(const QString& path) {
    Installation result;
    result.file = path;
    const QSettings file(path, QSettings::IniFormat);
    // The problem is noted without stopping, so that the laboratory's details can still be read
    // from a file whose password keys are damaged.
    result.problem = problemOf(path, file);
    // With no regular file at that path there is nothing to read: the caller gets the defaults and
    // the problem.
    if (!QFileInfo(path).isFile())
        return result;
    // A blank file is not foreign, though it does have a problem: there is nothing in it that a
    // rewrite would lose.
    result.foreign = !isInstallationFile(path, file);
    // The texts as written: QSettings would take "Labo Radon, Lyon" for a list.
    const IniText text = IniText::read(path);
    // A missing key and an empty one look the same from here on.
    const auto textOf = [&text](const QString& key) { return text.value(key).value_or(QString()); };
    const auto unreadable = [&result](const QString& key, const QString& written,
                                      const QString& expected) {
        result.unreadable.append(
            InstallationText::tr("%1 « %2 » ne peut pas être lu (%3) : il n'est pas appliqué.")
                .arg(keyName(key), written, expected));
    };
    result.webAddress = textOf(webKey);
    result.laboratoryName = textOf(laboratoryNameKey);
    result.laboratoryAddress = textOf(laboratoryAddressKey);
    result.laboratoryLogo = textOf(laboratoryLogoKey);
    result.laboratoryApprover = textOf(laboratoryApproverKey);
    result.laboratoryReportPrefix = textOf(laboratoryReportPrefixKey).trimmed();
    // A file named without its folder is beside the installation file.
    if (const QString certificate = textOf(laboratorySigningCertificateKey).trimmed();
        !certificate.isEmpty())
        result.laboratorySigningCertificate =
            QDir::cleanPath(QFileInfo(path).absoluteDir().absoluteFilePath(certificate));
    result.laboratoryOccupancy = textOf(laboratoryOccupancyKey).trimmed();
    // Empty, the key says that the laboratory gives none.
    if (const QString written = textOf(calibrationUncertaintyKey); !written.trimmed().isEmpty()) {
        // "10,5 %" gives 10.5. Zero is a valid answer and is stored, which differs from a blank
        // text, where the field is left alone.
        const std::optional<double> percent = percentText(written);
        if (percent && *percent >= 0 && *percent <= highestCalibrationUncertainty)
            result.calibrationUncertainty = percent;
        else
            unreadable(calibrationUncertaintyKey, written,
                       InstallationText::tr("un pourcentage de 0 à %1 est attendu")
                           .arg(highestCalibrationUncertainty));
    }
    if (const QString written = textOf(calibrationIntervalKey); !written.trimmed().isEmpty()) {
        bool ok = false;
        // Whole months only: "12,5" fails in toInt and is listed as unreadable.
        const int months = written.trimmed().toInt(&ok);
        if (ok && months >= 1 && months <= 120)
            result.calibrationIntervalMonths = months;
        else
            unreadable(calibrationIntervalKey, written,
                       InstallationText::tr("un nombre de mois de 1 à 120 est attendu, 12 est "
                                            "pris"));
    }
    if (const QString written = textOf(referenceLevelKey); !written.trimmed().isEmpty()) {
        // Zero is refused here, unlike for the uncertainty. When the text is refused the field has
        // not been touched, so the message can quote it as the level in use.
        const std::optional<double> level = decimalText(written);
        // The campaign view offers levels up to 100,000 Bq/m3.
        if (level && *level > 0 && *level <= highestReferenceLevel)
            result.referenceLevel = *level;
        else
            unreadable(referenceLevelKey, written,
                       InstallationText::tr("un niveau de plus de 0 à %1 Bq/m³ est attendu, "
                                            "%2 Bq/m³ est pris")
                           .arg(highestReferenceLevel, 0, 'f', 0)
                           .arg(result.referenceLevel, 0, 'f', 0));
    }
    // Works on the default rules in place, so each number that is missing or refused keeps its
    // protocol value.
    readValidity(text, result.validity, unreadable);
    // Appends to the same list, so the user sees the refused archive settings together with the
    // others.
    result.archive = ArchiveSettings::read(file, &result.unreadable);
    // A damaged password stays unset, so that nothing matches: maintenance stays closed.
    if (!result.problem.isEmpty())
        return result;
    // Reached only once the checks have passed. That matters because fromHex skips characters that
    // are not hexadecimal instead of failing, and would turn a damaged text into a different salt
    // or hash.
    result.maintenancePassword.salt = QByteArray::fromHex(file.value(saltKey).toByteArray());
    result.maintenancePassword.iterations = file.value(iterationsKey).toInt();
    result.maintenancePassword.hash = QByteArray::fromHex(file.value(hashKey).toByteArray());
    return result;
}

// Replaces the three password keys together, as a hash is of no use without its own salt and
// count. A 16-byte salt is written as 32 hexadecimal digits, the form the check on reading
// expects.
Outcome Installation::writePassword(const QString& path, const PasswordHash& password) {
    QSettings file(path, QSettings::IniFormat);
    keepWrittenTexts(file);
    file.setValue(saltKey, QString::fromLatin1(password.salt.toHex()));
    file.setValue(iterationsKey, password.iterations);
    file.setValue(hashKey, QString::fromLatin1(password.hash.toHex()));
    return syncSettings(file);
}

// Writes only the details set below. The signing certificate, the report prefix, the calibration
// interval, the validity rules and the archive keep the texts they have in the file, whatever the
// given value holds for them.
Outcome Installation::writeLaboratory(const QString& path, const Installation& laboratory) {
    // QSettings would make a missing file, or write nowhere without a word: a file that is
    // not there is not this installation's.
    if (!QFileInfo(path).isFile())
        return Outcome::failed(InstallationText::tr("le fichier d'installation %1 est introuvable")
                                   .arg(QDir::toNativeSeparators(path)));
    // Tested beforehand so that the user gets a reason naming the file, before anything is
    // changed.
    if (!QFileInfo(path).isWritable())
        return Outcome::failed(
            InstallationText::tr("le fichier d'installation %1 ne peut pas être écrit")
                .arg(QDir::toNativeSeparators(path)));
    QSettings file(path, QSettings::IniFormat);
    keepWrittenTexts(file);
    file.setValue(laboratoryNameKey, laboratory.laboratoryName);
    file.setValue(laboratoryAddressKey, laboratory.laboratoryAddress);
    file.setValue(laboratoryLogoKey, laboratory.laboratoryLogo);
    file.setValue(laboratoryApproverKey, laboratory.laboratoryApprover);
    // No uncertainty means no key: leaving the old one would bring its value back at the next
    // read. A written value uses a decimal point, which percentText reads as well as a comma.
    if (laboratory.calibrationUncertainty)
        file.setValue(calibrationUncertaintyKey,
                      QString::number(*laboratory.calibrationUncertainty, 'g', 6));
    else
        file.remove(calibrationUncertaintyKey);
    // Ten significant digits keep the highest level as 100000, without an exponent, and a level
    // such as 299.5 with its decimal.
    file.setValue(referenceLevelKey, QString::number(laboratory.referenceLevel, 'g', 10));
    // A blank occupancy removes the key, which reads back as an empty text.
    if (laboratory.laboratoryOccupancy.trimmed().isEmpty())
        file.remove(laboratoryOccupancyKey);
    else
        file.setValue(laboratoryOccupancyKey, laboratory.laboratoryOccupancy);
    return syncSettings(file);
}

} // namespace nivalis
