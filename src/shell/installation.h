#pragma once

#include <QByteArray>
#include <QString>

namespace nivalis {

// A salted PBKDF2-SHA256 hash of a password: only this is ever stored, never the password.
struct PasswordHash {
    QByteArray salt;
    int iterations = 0;
    QByteArray hash;

    bool isValid() const { return !salt.isEmpty() && iterations > 0 && !hash.isEmpty(); }
    // A new random salt and the hash of password with it.
    static PasswordHash of(const QString& password, int iterations = defaultIterations);
    // Compares the whole text, case-sensitive and untrimmed, in time independent of the content.
    bool matches(const QString& password) const;

    static constexpr int defaultIterations = 100000;
};

// The settings of one installation, kept in a file beside the program file: the maintenance
// password and the maker's web address. The program only reads it; nivalis-password rewrites
// the password.
struct Installation {
    PasswordHash maintenancePassword;
    QString webAddress;
    // The radon reference level of the campaign view, in Bq/m3.
    double referenceLevel = 300;
    // The laboratory the measurement reports name; its address may hold several lines.
    QString laboratoryName;
    QString laboratoryAddress;

    static QString fileName() { return QStringLiteral("NivalisP2012-install.ini"); }
    // The installation file beside the given program file.
    static QString pathBeside(const QString& programFile);
    // A missing or damaged file gives an installation without password (nothing matches).
    static Installation read(const QString& path);
    // Replaces the stored password hash; false when the file cannot be written.
    static bool writePassword(const QString& path, const PasswordHash& password);
};

} // namespace nivalis
