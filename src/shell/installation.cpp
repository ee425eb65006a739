/*
 * Turns passwords into salted hashes and keeps them, with the other installation settings, in an
 * INI file. PasswordHash::of draws a salt and derives the hash, writePassword stores both with the
 * iteration count, and read brings them back. matches then repeats the derivation with the stored
 * salt and count and compares the results. The three values belong together: if one is changed
 * alone, the right password no longer matches.
 */
#include "installation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>
#include <cmath>

namespace nivalis {

namespace {
constexpr int saltBytes = 16;
// A stored hash of another length never matches, because sameBytes counts a size difference as a
// mismatch.
constexpr int hashBytes = 32;
constexpr double highestReferenceLevel = 100'000;

const QString saltKey = QStringLiteral("Maintenance/PasswordSalt");
const QString iterationsKey = QStringLiteral("Maintenance/PasswordIterations");
const QString hashKey = QStringLiteral("Maintenance/PasswordHash");
const QString webKey = QStringLiteral("Maker/WebAddress");
const QString referenceLevelKey = QStringLiteral("Campaign/ReferenceLevel");
const QString laboratoryNameKey = QStringLiteral("Laboratory/Name");
const QString laboratoryAddressKey = QStringLiteral("Laboratory/Address");

// Both of and matches derive through here, so the digest, the UTF-8 encoding and the length agree.
// Changing one of them makes the hashes already stored unusable.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, hashBytes);
}

bool sameBytes(const QByteArray& a, const QByteArray& b) {
    // Every byte is looked at whatever the first difference, so the time tells nothing.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    // The shorter size keeps both reads in range. A 16-byte prefix of a 32-byte hash still fails:
    // difference starts at 1 and the OR never clears it.
    const qsizetype length = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}
} // namespace

PasswordHash PasswordHash::of(const QString& password, int iterations) {
    PasswordHash result;
    result.salt.resize(saltBytes);
    // The system generator is cryptographically secure, and bounded(256) gives 0 to 255, the full
    // range of a byte.
    for (char& byte : result.salt)
        byte = char(QRandomGenerator::system()->bounded(256));
    result.iterations = iterations;
    result.hash = derive(password, result.salt, iterations);
    return result;
}

bool PasswordHash::matches(const QString& password) const {
    if (!isValid())
        return false;
    return sameBytes(derive(password, salt, iterations), hash);
}

QString Installation::pathBeside(const QString& programFile) {
    return QFileInfo(programFile).absoluteDir().filePath(fileName());
}

Installation Installation::read(const QString& path) {
    Installation result;
    if (!QFileInfo::exists(path))
        return result;
    const QSettings file(path, QSettings::IniFormat);
    // A missing key gives an empty array or a zero count, which isValid refuses.
    result.maintenancePassword.salt = QByteArray::fromHex(file.value(saltKey).toByteArray());
    result.maintenancePassword.iterations = file.value(iterationsKey).toInt();
    result.maintenancePassword.hash = QByteArray::fromHex(file.value(hashKey).toByteArray());
    result.webAddress = file.value(webKey).toString();
    result.laboratoryName = file.value(laboratoryNameKey).toString();
    result.laboratoryAddress = file.value(laboratoryAddressKey).toString();
    // A level of 250 is taken; 0, -5, 100001 or plain text leaves the default of 300.
    bool levelOk = false;
    const double level = file.value(referenceLevelKey).toDouble(&levelOk);
    // toDouble takes "inf"; the campaign view offers levels up to 100,000 Bq/m3.
    if (levelOk && std::isfinite(level) && level > 0 && level <= highestReferenceLevel)
        result.referenceLevel = level;
    return result;
}

bool Installation::writePassword(const QString& path, const PasswordHash& password) {
    QSettings file(path, QSettings::IniFormat);
    file.setValue(saltKey, QString::fromLatin1(password.salt.toHex()));
    file.setValue(iterationsKey, password.iterations);
    file.setValue(hashKey, QString::fromLatin1(password.hash.toHex()));
    // QSettings delays its writes, so sync forces them out before status is asked for the result.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace nivalis
