#pragma once

#include "app/archivesettings.h"
#include "app/outcome.h"
#include "app/validityrules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace nivalis {

// A salted PBKDF2-SHA256 hash of a password: only this is ever stored, never the password.
struct PasswordHash {
    QByteArray salt;
    int iterations = 0;
    QByteArray hash;

    bool isValid() const {
        return !salt.isEmpty() && iterations > 0 && iterations <= maxIterations && !hash.isEmpty();
    }
    // A new random salt and the hash of password with it.
    static PasswordHash of(const QString& password, int iterations = defaultIterations);
    // Compares the whole text, case-sensitive and untrimmed, in time independent of the content.
    bool matches(const QString& password) const;

    static constexpr int defaultIterations = 100000;
    // A check of the password takes about a second per million iterations: more would leave the
    // program hanging at every attempt.
    static constexpr int maxIterations = 1000000;
};

// The settings of one installation, kept in a file beside the program file or in the system's
// configuration folder (ProgramLayout): the maintenance password and the maker's web address.
// The program only reads it; nivalis-password rewrites the password.
struct Installation {
    PasswordHash maintenancePassword;
    QString webAddress;
    // The radon reference level of the campaign view, in Bq/m3.
    double referenceLevel = 300;
    // What is wrong with the file, naming it, in the user's language; empty when it is sound.
    QString problem;
    // The settings whose value cannot be read, each naming its key, what is written and what
    // is taken instead, in the user's language: said at the start, never taken for a key that
    // is not set.
    QStringList unreadable;
    // The file holds something else than an installation's settings: never rewritten as one.
    bool foreign = false;
    // Where every download is archived ([Archive]): the PC's own file unless a laboratory's
    // server is named.
    ArchiveSettings archive;
    // The laboratory the measurement reports name; its address may hold several lines.
    QString laboratoryName;
    QString laboratoryAddress;
    // The laboratory's default relative standard uncertainty of a calibration coefficient, in
    // percent (k = 1), for instruments the register holds none for; unset: none given.
    std::optional<double> calibrationUncertainty;
    // How long an instrument's calibration holds, in months ([Laboratory]
    // CalibrationIntervalMonths): what a calibration entered without its own interval takes.
    int calibrationIntervalMonths = 12;
    // A picture file of the laboratory's logo for the reports, and who approves them.
    QString laboratoryLogo;
    QString laboratoryApprover;
    // What the numbers of the reports issued begin with ([Laboratory] ReportPrefix).
    QString laboratoryReportPrefix;
    // The PKCS#12 file of the certificate the reports are signed with ([Laboratory]
    // SigningCertificate), its folder made whole; empty: reports are not signed.
    QString laboratorySigningCertificate;
    // The laboratory's default schedule of occupied hours ("lun.-ven. 08:00-18:00"), as
    // written: the campaign room reads it and says what is wrong with it.
    QString laboratoryOccupancy;
    // The laboratory's rules of a valid measurement ([Validity]), the protocol's defaults for
    // the keys not set.
    ValidityRules validity;

    // The file read, beside which the laboratory keeps its seasonal tables and protocols.
    QString file;

    static QString fileName() { return QStringLiteral("NivalisP2012-install.ini"); }
    // A missing or damaged file gives an installation without password (nothing matches) and
    // says why in problem.
    static Installation read(const QString& path);
    // Replaces the stored password hash.
    static Outcome writePassword(const QString& path, const PasswordHash& password);
    // Replaces the laboratory's settings ([Laboratory], and the reference level of [Campaign])
    // with those of laboratory, the rest of the file kept; an unset calibration uncertainty or
    // an empty schedule removes its key.
    static Outcome writeLaboratory(const QString& path, const Installation& laboratory);
};

} // namespace nivalis
