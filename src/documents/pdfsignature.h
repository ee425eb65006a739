#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace nivalis {

// Signs the PDF of a report issued under its number: the signed bytes, or nothing once the
// refusal has been noted for the user.
struct ReportSigner {
    std::function<std::optional<QByteArray>(const QByteArray& pdf, const QString& number)> sign;
    QString name; // whom the certificate names, kept with the report's event
};

// Whether this build can sign reports: it needs OpenSSL 3 at build time.
bool signingAvailable();

// The laboratory's signing certificate and its private key, read from a PKCS#12 file with the
// passphrase the person signing gave. It is read before a report is issued, so that a wrong
// passphrase or an expired certificate spends no number and leaves no file.
class SigningIdentity {
public:
    // Empty, with the reason in the user's language in why: the file cannot be read, is no
    // PKCS#12 file, the passphrase does not open it, it holds no key or no certificate, the
    // certificate has expired or is not valid yet at `at`, or this build has no OpenSSL.
    static std::optional<SigningIdentity> load(const QString& path, const QString& passphrase,
                                               const QDateTime& at, QString* why);

    // Whom the certificate names (its common name, else its whole subject).
    QString signer() const;
    // When the certificate stops being valid.
    QDateTime validUntil() const;

    // The PDF with an embedded signature over the whole file, added as an incremental update:
    // a detached CMS signature with the CAdES signed attributes (PAdES baseline B, sub-filter
    // ETSI.CAdES.detached), its signature field on the last page. Empty, with the reason in
    // why, when the PDF is not one this program can add to or signing failed. reason: what the
    // signature is for, shown by PDF readers.
    std::optional<QByteArray> sign(const QByteArray& pdf, const QDateTime& at,
                                   const QString& reason, QString* why) const;

    struct Held;

private:
    explicit SigningIdentity(std::shared_ptr<const Held> held) : held_(std::move(held)) {}
    std::shared_ptr<const Held> held_;
};

} // namespace nivalis
