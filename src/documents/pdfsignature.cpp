/*
 * Signs a finished PDF by appending to it, with a key and certificate read from a PKCS#12 file.
 * SigningIdentity::load opens the file, checks the pair and its dates and keeps the result in a
 * Held; sign then passes signedUpdate a callback that makes the CMS. signedUpdate reads the
 * existing structure through layoutOf and objectBody, appends the new objects with blank room for
 * the signature, and fills that room last. Offsets are recorded while the text grows, so later
 * replacements must keep its length. Without OpenSSL, load and sign refuse with a reason.
 */
#include "documents/pdfsignature.h"

#include "figures/campaigntext.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <ctime>
#include <functional>

#ifdef NIVALIS_WITH_OPENSSL
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#endif

namespace nivalis {

namespace {

// What the signature's CMS may take at most: a certificate chain of a few certificates.
constexpr qsizetype SignatureRoom = 16384;

// The PDF's structure as far as an incremental update needs it: where each object is, and the
// trailer of its last revision.
struct PdfLayout {
    // The newest revision wins: layoutOf reads it first and does not replace an entry already
    // present.
    QMap<int, qsizetype> offsets; // object number -> offset, objects in use
    // Where the newest cross-reference table starts; the update's trailer points back to it with
    // /Prev.
    qsizetype lastXref = -1;
    // The trailer's /Size, one more than the highest object number, and so the first number free
    // for a new object.
    int size = 0;
    QByteArray root; // "N G R"
    QByteArray info;
    QByteArray id; // the whole /ID array, as written
};

// Skips white space, reads digits and leaves at just after them, so that successive calls read
// successive numbers. Returns -1 when there is no digit or the number does not fit an int.
int integerAt(const QByteArray& pdf, qsizetype& at) {
    while (at < pdf.size() && QByteArrayView(" \r\n\t").contains(pdf.at(at)))
        ++at;
    const qsizetype from = at;
    while (at < pdf.size() && pdf.at(at) >= '0' && pdf.at(at) <= '9')
        ++at;
    bool ok = false;
    const int value = pdf.mid(from, at - from).toInt(&ok);
    return ok ? value : -1;
}

// Returns the pattern's first group, or nothing without a match. Latin-1 maps each byte to one
// character and back, so binary bytes around or inside the match come through unchanged.
QByteArray captured(const QByteArray& text, const char* pattern) {
    const QRegularExpressionMatch match =
        QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromLatin1(text));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

// The classic cross-reference tables of every revision, newest first, and the newest trailer.
// A PDF with cross-reference streams is not one this program writes: refused.
std::optional<PdfLayout> layoutOf(const QByteArray& pdf) {
    PdfLayout layout;
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return std::nullopt;
    // 9 is the length of "startxref"; the number after it is the offset of the newest table.
    qsizetype at = start + 9;
    qsizetype xref = integerAt(pdf, at);
    layout.lastXref = xref;
    // Follows /Prev from revision to revision. The limit of 64 ends the walk if the offsets form a
    // loop, and a missing /Prev sets xref to -1, which ends it normally.
    for (int revisions = 0; xref > 0 && xref < pdf.size() && revisions < 64; ++revisions) {
        // A cross-reference stream starts with an object header such as "12 0 obj" instead of this
        // word, which is how it is recognised and refused.
        if (!pdf.mid(xref, 4).startsWith("xref"))
            return std::nullopt;
        at = xref + 4;
        for (;;) {
            // Looks ahead without moving at, so that when the next word is not "trailer" the
            // subsection's two numbers are still there to be read.
            qsizetype probe = at;
            while (probe < pdf.size() && QByteArrayView(" \r\n\t").contains(pdf.at(probe)))
                ++probe;
            if (pdf.mid(probe, 7) == "trailer") {
                at = probe + 7;
                break;
            }
            // A subsection starts with its first object number and its count: "5 3" describes
            // objects 5, 6 and 7.
            const int first = integerAt(pdf, at);
            const int count = integerAt(pdf, at);
            if (first < 0 || count < 0)
                return std::nullopt;
            while (at < pdf.size() && QByteArrayView(" \r\n\t").contains(pdf.at(at)))
                ++at;
            // Each entry takes exactly 20 bytes: ten digits of offset, a space, five of
            // generation, a space, the type at index 17 and a two-byte line end. 18 bytes are
            // enough to read the type.
            for (int i = 0; i < count; ++i, at += 20) {
                const QByteArray entry = pdf.mid(at, 20);
                if (entry.size() < 18)
                    return std::nullopt;
                if (entry.at(17) == 'n' && !layout.offsets.contains(first + i))
                    layout.offsets.insert(first + i, entry.left(10).toLongLong());
            }
        }
        const qsizetype end = pdf.indexOf("startxref", at);
        const QByteArray trailer = pdf.mid(at, end < 0 ? 4096 : end - at);
        // Only the newest trailer describes the document as it stands; older ones are read just
        // for their /Prev.
        if (revisions == 0) {
            layout.size = captured(trailer, "/Size\\s+(\\d+)").toInt();
            layout.root = captured(trailer, "/Root\\s+(\\d+\\s+\\d+\\s+R)");
            layout.info = captured(trailer, "/Info\\s+(\\d+\\s+\\d+\\s+R)");
            layout.id = captured(trailer, "(/ID\\s*\\[[^\\]]*\\])");
        }
        const QByteArray previous = captured(trailer, "/Prev\\s+(\\d+)");
        xref = previous.isEmpty() ? -1 : previous.toLongLong();
    }
    if (layout.size <= 0 || layout.root.isEmpty())
        return std::nullopt;
    return layout;
}

// "12 0 R" gives 12. An empty reference gives 0, an object number that is never in use, so
// objectBody then finds nothing and the caller refuses the PDF.
int numberOf(const QByteArray& reference) {
    return reference.split(' ').value(0).toInt();
}

// The body of an object, between "obj" and "endobj", trimmed.
std::optional<QByteArray> objectBody(const QByteArray& pdf, const PdfLayout& layout, int number) {
    const qsizetype at = layout.offsets.value(number, -1);
    if (at < 0)
        return std::nullopt;
    // The offset points at the object's header, as in "12 0 obj", so the first "obj" found from
    // there is the opening one.
    const qsizetype open = pdf.indexOf("obj", at);
    const qsizetype close = pdf.indexOf("endobj", at);
    if (open < 0 || close < open)
        return std::nullopt;
    return pdf.mid(open + 3, close - open - 3).trimmed();
}

// A dictionary with one more entry before its closing ">>".
QByteArray withEntry(const QByteArray& dictionary, const QByteArray& entry) {
    // The last ">>" closes the outer dictionary; an earlier one may belong to a dictionary nested
    // inside it.
    const qsizetype end = dictionary.lastIndexOf(">>");
    return dictionary.left(end) + entry + "\n" + dictionary.mid(end);
}

// An array with one more element before its closing "]".
QByteArray withElement(const QByteArray& array, const QByteArray& element) {
    const qsizetype end = array.lastIndexOf(']');
    return array.left(end) + element + " " + array.mid(end);
}

QByteArray pdfText(const QString& text) {
    // A text string in UTF-16 with its byte order mark, every byte escaped where PDF asks.
    QByteArray bytes("\xFE\xFF");
    // High byte first, as the mark FE FF announces: "A" becomes 00 41.
    for (const QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    QByteArray escaped("(");
    for (const char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            escaped.append('\\');
        escaped.append(c);
    }
    return escaped + ")";
}

// Converted to UTC so that the fixed +00'00' holds: 14:30 at two hours ahead of UTC is written as
// 123000.
QByteArray pdfDate(const QDateTime& at) {
    return "(D:" + at.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "+00'00')";
}

// The PDF with its signature added as an incremental update: a signature dictionary with a
// placeholder for the CMS, a signature field on the last page, the catalog's form naming it, a
// new cross-reference section and trailer. signRange signs the bytes the /ByteRange covers and
// returns the CMS in DER, or nothing.
[[maybe_unused]] std::optional<QByteArray> signedUpdate(
    const QByteArray& pdf, const QDateTime& at, const QString& signer, const QString& reason,
    const std::function<std::optional<QByteArray>(const QByteArray&)>& signRange, QString* why) {
    // Sets the reason and returns nullopt in one step, so that a refusal here does not leave the
    // caller without an explanation.
    const auto refuse = [why](const QString& reasonText) {
        *why = reasonText;
        return std::nullopt;
    };
    const QString notOurs =
        CampaignText::tr("ce PDF n'a pas la structure que ce programme sait signer");
    const std::optional<PdfLayout> layout = layoutOf(pdf);
    if (!layout)
        return refuse(notOurs);
    const int rootNumber = numberOf(layout->root);
    const std::optional<QByteArray> catalog = objectBody(pdf, *layout, rootNumber);
    // A catalog that already has a form is refused. Since the update adds one, a PDF signed here
    // cannot be signed a second time by this function.
    if (!catalog || !catalog->startsWith("<<") || catalog->contains("/AcroForm"))
        return refuse(notOurs);
    const QByteArray pagesReference = captured(*catalog, "/Pages\\s+(\\d+\\s+\\d+\\s+R)");
    const std::optional<QByteArray> pages = objectBody(pdf, *layout, numberOf(pagesReference));
    if (!pages)
        return refuse(notOurs);
    const QByteArray kids = captured(*pages, "/Kids\\s*\\[([^\\]]*)\\]");
    // Each reference makes three parts: "4 0 R 7 0 R" gives six, and the part three from the end
    // is 7, the last object listed.
    const QList<QByteArray> kidParts = kids.simplified().split(' ');
    if (kidParts.size() < 3 || kidParts.size() % 3 != 0)
        return refuse(notOurs);
    const int lastPage = kidParts.at(kidParts.size() - 3).toInt();
    const std::optional<QByteArray> page = objectBody(pdf, *layout, lastPage);
    if (!page || !page->startsWith("<<"))
        return refuse(notOurs);

    // Takes the first two free numbers: with a /Size of 20 the signature is object 20, the field
    // 21, and the new /Size 22.
    const int signature = layout->size;
    const int field = layout->size + 1;
    const QByteArray fieldReference = QByteArray::number(field) + " 0 R";
    QMap<int, QByteArray> objects; // the new revision's objects, by number
    // The catalog keeps its number and is written again with the form added; readers take the
    // newer copy through the new table. In the PDF standard, /SigFlags 3 says that signatures
    // exist and that the file should only be appended to.
    objects.insert(rootNumber, withEntry(*catalog, "/AcroForm << /Fields [" + fieldReference +
                                                       "] /SigFlags 3 >>"));
    // The page's annotations: an array of its own (as Qt writes it), one in the page, or none.
    const QByteArray annotsReference = captured(*page, "/Annots\\s+(\\d+\\s+\\d+\\s+R)");
    // The array is an object of its own, so only that object is written again and the page stays
    // as it is.
    if (!annotsReference.isEmpty()) {
        const std::optional<QByteArray> annots =
            objectBody(pdf, *layout, numberOf(annotsReference));
        if (!annots || !annots->startsWith('['))
            return refuse(notOurs);
        objects.insert(numberOf(annotsReference), withElement(*annots, fieldReference));
    } else if (page->contains("/Annots")) {
        // The array lies inside the page's dictionary: the field goes in right after its opening
        // bracket and the whole page is written again.
        QByteArray changed = *page;
        const qsizetype open = changed.indexOf('[', changed.indexOf("/Annots"));
        if (open < 0)
            return refuse(notOurs);
        changed.insert(open + 1, " " + fieldReference + " ");
        objects.insert(lastPage, changed);
    } else {
        objects.insert(lastPage, withEntry(*page, "/Annots [" + fieldReference + "]"));
    }
    // Room for the four numbers, filled in once the offsets are known. Three offsets of ten digits
    // with the leading 0 and the spaces take 34 characters; the remaining spaces are harmless in a
    // PDF array.
    const QByteArray byteRangeRoom(48, ' ');
    // /Contents is reserved as zeros, two hexadecimal digits for each byte of SignatureRoom, which
    // makes 32768 digits. /ByteRange and /Contents stand before the free text of /Name and
    // /Reason, so the searches below meet the real entries first.
    objects.insert(signature, "<<\n/Type /Sig\n/Filter /Adobe.PPKLite\n/SubFilter "
                              "/ETSI.CAdES.detached\n/ByteRange [" +
                                  byteRangeRoom + "]\n/Contents <" +
                                  QByteArray(2 * SignatureRoom, '0') + ">\n/M " + pdfDate(at) +
                                  "\n/Name " + pdfText(signer) + "\n/Reason " + pdfText(reason) +
                                  "\n>>");
    // The field and its visible widget are one object. The rectangle is empty, so nothing shows on
    // the page, and in the PDF standard the flags 132 are Print (4) plus Locked (128).
    objects.insert(field, "<<\n/Type /Annot\n/Subtype /Widget\n/FT /Sig\n/T " +
                              pdfText(QStringLiteral("Signature")) + "\n/V " +
                              QByteArray::number(signature) + " 0 R\n/F 132\n/Rect [0 0 0 0]\n/P " +
                              QByteArray::number(lastPage) + " 0 R\n>>");

    // The original bytes stay unchanged at the front, which keeps every offset of the earlier
    // revisions valid.
    QByteArray update = pdf;
    if (!update.endsWith('\n'))
        update.append('\n');
    QMap<int, qsizetype> written;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        // The offset is taken before the object is appended, so it points at the first digit of
        // its header.
        written.insert(it.key(), update.size());
        update += QByteArray::number(it.key()) + " 0 obj\n" + it.value() + "\nendobj\n";
    }
    const qsizetype xref = update.size();
    update += "xref\n";
    for (auto it = written.cbegin(); it != written.cend();) {
        // Groups consecutive numbers into one subsection, relying on the map's sorted keys:
        // objects 1, 5, 20 and 21 give the headers "1 1", "5 1" and "20 2".
        auto end = it;
        int next = it.key();
        while (end != written.cend() && end.key() == next) {
            ++end;
            ++next;
        }
        update += QByteArray::number(it.key()) + ' ' + QByteArray::number(next - it.key()) + '\n';
        // Pads the offset to ten digits and ends with CR LF, which makes the 20 bytes a reader
        // counts on when it jumps to an entry.
        for (; it != end; ++it)
            update += QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n\r\n";
    }
    // /Prev leads readers to the older tables for the objects not written again; without it they
    // would be lost. /Info and /ID are carried over as they were.
    update += "trailer\n<<\n/Size " + QByteArray::number(field + 1) + "\n/Root " + layout->root +
              (layout->info.isEmpty() ? QByteArray() : "\n/Info " + layout->info) +
              (layout->id.isEmpty() ? QByteArray() : "\n" + layout->id) + "\n/Prev " +
              QByteArray::number(layout->lastXref) + "\n>>\nstartxref\n" +
              QByteArray::number(xref) + "\n%%EOF\n";

    // The signature covers everything but its own hexadecimal string, brackets included.
    const qsizetype signatureAt = written.value(signature);
    // 10 is the length of "/Contents ", so contentsFrom is at the "<" and contentsTo just after
    // the ">". If contentsFrom is 1000, contentsTo is 1000 + 32768 + 2 = 33770, and the range
    // starts "0 1000 33770".
    const qsizetype contentsFrom = update.indexOf("/Contents <", signatureAt) + 10;
    const qsizetype contentsTo = update.indexOf('>', contentsFrom) + 1;
    const qsizetype rangeAt = update.indexOf("/ByteRange [", signatureAt) + 12;
    const QByteArray range = QByteArray("0 ") + QByteArray::number(contentsFrom) + ' ' +
                             QByteArray::number(contentsTo) + ' ' +
                             QByteArray::number(update.size() - contentsTo);
    // Overwrites as many spaces as the range has characters, so nothing moves. It must come before
    // signRange, because the range itself is among the signed bytes.
    update.replace(rangeAt, range.size(), range);
    const std::optional<QByteArray> cms =
        signRange(update.left(contentsFrom) + update.mid(contentsTo));
    if (!cms)
        return std::nullopt; // why said by signRange
    // A larger CMS would run over the closing bracket and the entries after it; one of exactly
    // SignatureRoom bytes still fits.
    if (cms->size() > SignatureRoom)
        return refuse(CampaignText::tr("la signature ne tient pas dans la place réservée"));
    const QByteArray hex = cms->toHex().toUpper();
    // Starts after the "<" and replaces digit for digit. The zeros left over are padding: DER
    // states its own length, so a reader knows where the CMS ends.
    update.replace(contentsFrom + 1, hex.size(), hex);
    return update;
}

} // namespace

// Owns the OpenSSL objects and frees them together. The free functions accept null, so a Held that
// load filled only in part can be destroyed too. Copying a Held would free the pointers twice; it
// is passed on through a shared pointer.
struct SigningIdentity::Held {
#ifdef NIVALIS_WITH_OPENSSL
    ~Held() {
        EVP_PKEY_free(key);
        X509_free(certificate);
        // Frees the certificates in the chain as well as the stack that holds them.
        sk_X509_pop_free(chain, X509_free);
    }
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509) * chain = nullptr;
#endif
    QString signer;
    QDateTime until;
};

#ifdef NIVALIS_WITH_OPENSSL

bool signingAvailable() {
    return true;
}

namespace {

// Gives an invalid date when the time is absent or unreadable, which load treats as a refusal. The
// null test matters because ASN1_TIME_to_tm takes a null time to mean the current one.
QDateTime timeOf(const ASN1_TIME* time) {
    struct tm parts {};
    if (!time || ASN1_TIME_to_tm(time, &parts) != 1)
        return {};
    // struct tm counts years from 1900 and months from 0, hence the two corrections; the
    // certificate's times are in UTC.
    return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                     QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
}

// Prefers the subject's first common name, in UTF-8, and falls back to the whole subject on one
// line when there is none or it cannot be converted. OpenSSL allocates both strings, so both are
// released here.
QString nameOf(X509* certificate) {
    const X509_NAME* subject = X509_get_subject_name(certificate);
    const int at = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (at >= 0) {
        unsigned char* text = nullptr;
        const int length =
            ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, at)));
        if (length >= 0) {
            const QString name = QString::fromUtf8(reinterpret_cast<char*>(text), length);
            OPENSSL_free(text);
            return name;
        }
    }
    char* line = X509_NAME_oneline(subject, nullptr, 0);
    const QString name = line ? QString::fromUtf8(line) : QString();
    OPENSSL_free(line);
    return name;
}

} // namespace

std::optional<SigningIdentity> SigningIdentity::load(const QString& path, const QString& passphrase,
                                                     const QDateTime& at, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = CampaignText::tr("Le certificat de signature %1 ne peut pas être lu : %2")
                   .arg(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QByteArray secret = passphrase.toUtf8();
    // Overwrites the UTF-8 copy of the passphrase before dropping it. Every path from here on must
    // call it once the secret is no longer needed.
    const auto forget = [&secret] {
        OPENSSL_cleanse(secret.data(), size_t(secret.size()));
        secret.clear();
    };
    // The BIO reads directly from bytes without copying, so bytes must outlive it.
    BIO* input = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
    PKCS12* p12 = d2i_PKCS12_bio(input, nullptr);
    BIO_free(input);
    if (!p12) {
        forget();
        ERR_clear_error();
        *why = CampaignText::tr("%1 n'est pas un fichier PKCS#12 (.p12, .pfx) lisible.").arg(path);
        return std::nullopt;
    }
    // From here the early returns need no cleanup of their own, as Held's destructor frees what
    // the file gave.
    auto held = std::make_shared<Held>();
    // The integrity code is checked first, when the file has one, and the contents are parsed only
    // if the passphrase matches it.
    const bool opened =
        (!PKCS12_mac_present(p12) ||
         PKCS12_verify_mac(p12, secret.constData(), int(secret.size())) == 1) &&
        PKCS12_parse(p12, secret.constData(), &held->key, &held->certificate, &held->chain) == 1;
    PKCS12_free(p12);
    forget();
    // Empties OpenSSL's error queue. ERR_get_error takes the oldest entry, so a leftover from here
    // could later be reported by sign as its own cause.
    ERR_clear_error();
    if (!opened) {
        *why = CampaignText::tr("La phrase secrète n'ouvre pas le certificat de signature %1 : "
                                "rien n'est signé.")
                   .arg(path);
        return std::nullopt;
    }
    // A PKCS#12 file can open correctly and still lack the key or the certificate, so this is
    // tested apart from the passphrase.
    if (!held->key || !held->certificate) {
        *why = CampaignText::tr("Le fichier %1 ne contient pas de certificat avec sa clé privée.")
                   .arg(path);
        return std::nullopt;
    }
    if (X509_check_private_key(held->certificate, held->key) != 1) {
        ERR_clear_error();
        *why =
            CampaignText::tr("La clé privée de %1 ne correspond pas à son certificat.").arg(path);
        return std::nullopt;
    }
    held->signer = nameOf(held->certificate);
    held->until = timeOf(X509_get0_notAfter(held->certificate));
    const QDateTime from = timeOf(X509_get0_notBefore(held->certificate));
    // Both limits are inclusive: a certificate ending or starting exactly at the given time is
    // accepted.
    if (!held->until.isValid() || held->until < at) {
        *why = CampaignText::tr("Le certificat de signature de %1 a expiré le %2 : rien n'est "
                                "signé. Renouvelez-le ou nommez-en un autre ([Laboratory] "
                                "SigningCertificate).")
                   .arg(held->signer, held->until.toString(QStringLiteral("dd/MM/yyyy")));
        return std::nullopt;
    }
    if (!from.isValid() || from > at) {
        *why = CampaignText::tr("Le certificat de signature de %1 n'est valide qu'à partir du %2 "
                                ": rien n'est signé.")
                   .arg(held->signer, from.toString(QStringLiteral("dd/MM/yyyy")));
        return std::nullopt;
    }
    return SigningIdentity(held);
}

std::optional<QByteArray> SigningIdentity::sign(const QByteArray& pdf, const QDateTime& at,
                                                const QString& reason, QString* why) const {
    // at becomes the signature's /M entry. why is shared: signedUpdate sets it for a structure it
    // refuses, the callback for a failure in OpenSSL.
    return signedUpdate(
        pdf, at, held_->signer, reason,
        [this, why](const QByteArray& covered) -> std::optional<QByteArray> {
            BIO* data = BIO_new_mem_buf(covered.constData(), int(covered.size()));
            // CAdES: the signing certificate's hash among the signed attributes.
            CMS_ContentInfo* cms = CMS_sign(held_->certificate, held_->key, held_->chain, data,
                                            CMS_DETACHED | CMS_BINARY | CMS_NOSMIMECAP | CMS_CADES);
            BIO_free(data);
            std::optional<QByteArray> der;
            if (cms) {
                unsigned char* out = nullptr;
                // With a null pointer OpenSSL allocates the buffer itself; the bytes are copied
                // into der before it is freed.
                const int length = i2d_CMS_ContentInfo(cms, &out);
                if (length > 0)
                    der = QByteArray(reinterpret_cast<const char*>(out), length);
                OPENSSL_free(out);
                CMS_ContentInfo_free(cms);
            }
            // Covers a failed signature and a failed encoding alike.
            if (!der) {
                char text[256] = {};
                ERR_error_string_n(ERR_get_error(), text, sizeof text);
                ERR_clear_error();
                *why = CampaignText::tr("la signature n'a pas pu être faite : %1")
                           .arg(QString::fromLatin1(text));
            }
            return der;
        },
        why);
}

#else

bool signingAvailable() {
    return false;
}

// Keeps the same signature as the OpenSSL build, so callers compile unchanged and meet an ordinary
// refusal with its reason.
std::optional<SigningIdentity> SigningIdentity::load(const QString&, const QString&,
                                                     const QDateTime&, QString* why) {
    *why = CampaignText::tr("Ce programme a été construit sans OpenSSL : il ne sait pas signer "
                            "les rapports.");
    return std::nullopt;
}

std::optional<QByteArray> SigningIdentity::sign(const QByteArray&, const QDateTime&, const QString&,
                                                QString* why) const {
    *why = CampaignText::tr("Ce programme a été construit sans OpenSSL : il ne sait pas signer "
                            "les rapports.");
    return std::nullopt;
}

#endif

QString SigningIdentity::signer() const {
    return held_->signer;
}

// The certificate's end date in UTC, as load read it; convert it before showing it as local time.
QDateTime SigningIdentity::validUntil() const {
    return held_->until;
}

} // namespace nivalis
