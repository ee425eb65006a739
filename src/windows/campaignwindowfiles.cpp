// The campaign window's details, and the files it writes: the report and the spreadsheet.
#include "windows/campaignwindow.h"

#include "app/recentfolders.h"
#include "app/wholefile.h"
#include "documents/export.h"
#include "documents/pdfsignature.h"
#include "documents/report.h"
#include "figures/campaigntext.h"
#include "windows/chartwidget.h"
#include "windows/look.h"
#include "windows/occupancypanel.h"
#include "windows/periodstable.h"
#include "windows/screenfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace nivalis {

// Builds the one-line summary from four of the details; address, notes, schedule and custody have
// no place in it. When all four are blank the line becomes a hint to the "Détails…" button, even
// if notes or an address are filled in.
void CampaignWindow::showDetails() {
    const ReportDetails& d = details_;
    QStringList parts;
    // The trimmed test drops a field made only of blanks, so no label stands without a value.
    // simplified() also folds line breaks, since the client is typed in a box of several lines:
    // "A", newline, "B" is shown as "A B".
    const auto add = [&parts](const QString& label, const QString& value) {
        if (!value.trimmed().isEmpty())
            parts << label.arg(value.simplified());
    };
    add(CampaignText::tr("Site : %1"), d.site);
    add(CampaignText::tr("Pièce : %1"), d.room);
    add(CampaignText::tr("Client : %1"), d.client);
    add(CampaignText::tr("Technicien : %1"), d.technician);
    detailsLine_->setText(parts.isEmpty()
                              ? CampaignText::tr("Site, client et technicien non renseignés : "
                                                 "« Détails… » pour les indiquer au rapport.")
                              : parts.join(QStringLiteral("   ·   ")));
}

// Replaces the details whole with what the dialog returns; a cancelled dialog changes nothing. The
// copy in memory and the display are brought up to date before the archive is tried, so a failed
// write costs the user no typing.
void CampaignWindow::editDetails() {
    const std::optional<ReportDetails> edited = dialogs_->editDetails(this, details_);
    if (!edited)
        return;
    details_ = *edited;
    showDetails();
    // The custody's times are the validity's.
    showStatistics();
    // An empty keepDetails_ is the case of a campaign outside the archive: the details then live
    // in this window alone, and the status says so instead of reporting an error.
    if (!keepDetails_) {
        status_->setText(CampaignText::tr("Détails gardés pour le rapport et l'export (campagne "
                                          "absente de l'archive)."));
        return;
    }
    // details_ is not rolled back on failure: the message promises that the report and the export
    // still use it.
    if (const Outcome kept = keepDetails_(details_); !kept) {
        dialogs_->error(this, CampaignText::tr("Les détails n'ont pas pu être enregistrés dans "
                                               "l'archive : %1\nIls restent utilisés pour le "
                                               "rapport et l'export.")
                                  .arg(kept.reason()));
        return;
    }
    status_->setText(CampaignText::tr("Détails enregistrés dans l'archive."));
}

// A schedule the user typed is the campaign's own: a report made again later keeps it.
void CampaignWindow::keepTypedSchedule() {
    // Simplified before it is compared, so spaces added around or between the same words do not
    // count as a new schedule.
    const QString typed = occupancy_->scheduleText().simplified();
    // Without a schedule from the panel there is nothing to keep, and text equal to the last one
    // seen needs no second write.
    if (!occupancy_->schedule() || typed == shownSchedule_)
        return;
    // Noted here so that a report followed by an export with the same text writes the schedule
    // once. details_ takes it too, because the report reads its details from there and not from
    // the panel.
    shownSchedule_ = typed;
    details_.occupancy = typed;
    if (!keepDetails_)
        return;
    if (const Outcome kept = keepDetails_(details_); !kept)
        dialogs_->error(this, CampaignText::tr("Les heures d'occupation n'ont pas pu être "
                                               "enregistrées dans l'archive : %1")
                                  .arg(kept.reason()));
}

// name: the file's name, with %1 for the instrument's number and %2 for the first day.
std::optional<ReportDetails> CampaignWindow::campaignDetails() const {
    const ReportDetails& d = details_;
    // One filled field among these six hands over the whole record, custody and schedule included.
    // A record holding only a custody or a schedule counts as having no details.
    for (const QString* text :
         {&d.client, &d.site, &d.siteAddress, &d.room, &d.technician, &d.notes}) {
        if (!text->isEmpty())
            return details_;
    }
    return std::nullopt;
}

// Fills the pattern with both values in a single arg() call, so a percent sign inside the
// instrument's number is not taken for a second place to fill. A campaign without a span leaves
// the day blank, and the name is still proposed.
QString CampaignWindow::proposedPath(const QString& name) const {
    const auto span = campaignSpan(campaign_);
    const QString day = span ? span->from.toString(QStringLiteral("yyyyMMdd")) : QString();
    const QString file = name.arg(campaign_.header.Number, day);
    return QDir(documentsFolder()).filePath(file);
}

// Asks all its questions first (range, path, passphrase), and giving up on one returns before
// anything is written. The options are then gathered from the window, and the report leaves by one
// of two ways: issueReport_, which numbers it, or a PDF built and written here without a number.
void CampaignWindow::saveReport() {
    // The zoom shown is a way of looking, not the report's subject: a range goes into the
    // report only when the user says so.
    std::optional<TimeRange> range = chart_->range();
    // Three answers are possible: none gives up the report, false drops the range so the whole
    // campaign is covered, true keeps the zoom. An unzoomed chart has no range, and the question
    // is skipped.
    if (range) {
        const std::optional<bool> withRange = dialogs_->reportRange(this, *range);
        if (!withRange)
            return;
        if (!*withRange)
            range.reset();
    }
    QString path = dialogs_->saveFileName(
        this, proposedPath(CampaignText::tr("Rapport radon sonde %1 %2.pdf")),
        CampaignText::tr("Rapport PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Added only when the name has no suffix at all: "rapport" becomes "rapport.pdf", while
    // "rapport.v2" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // The certificate opened before anything is written: no unsigned file under the name chosen.
    std::optional<SigningIdentity> signer;
    // With no certificate set, signer stays empty and the report goes out unsigned; the later
    // steps test signer, not the certificate's path.
    if (!signingCertificate_.isEmpty()) {
        QString why;
        if (!signingAvailable()) {
            // Called for the reason it leaves in why; the identity returned is dropped, since
            // signing is not available here.
            SigningIdentity::load(signingCertificate_, {}, {}, &why);
            dialogs_->error(this, why);
            return;
        }
        std::optional<QString> passphrase = dialogs_->passphrase(this, signingCertificate_);
        if (!passphrase)
            return;
        signer = SigningIdentity::load(signingCertificate_, *passphrase,
                                       QDateTime::currentDateTimeUtc(), &why);
        // Overwritten before signer is tested, so that a refused load, which returns just below,
        // passes through here as well.
        passphrase->fill(QChar(u'\0'));
        if (!signer) {
            dialogs_->error(this, why);
            return;
        }
    }
    ReportOptions options;
    options.referenceLevel = referenceLevel();
    options.range = range;
    options.skipHours = skipHours();
    options.calibration = calibration_;
    options.annex = annex_->isChecked();
    options.occupancy = occupancy_->schedule();
    options.validityRules = validityRules_;
    options.annual = chosenTable();
    options.rules = chosenProtocol();
    // Must come before the details are copied on the next line: it may change details_.occupancy,
    // and a copy taken earlier would carry the former schedule text into the report.
    keepTypedSchedule();
    options.details = details_;
    // Signed under the number it is issued with, or as the campaign's report where it has none;
    // a refusal leaves no file and spends no number.
    QString refusal;
    ReportSigner reportSigner;
    if (signer) {
        options.signedBy = signer->signer();
        // Holds signer, refusal and the window by reference, so this signer must not be used after
        // saveReport returns.
        reportSigner.sign = [&](const QByteArray& pdf,
                                const QString& number) -> std::optional<QByteArray> {
            std::optional<QByteArray> signedPdf = signer->sign(
                pdf, QDateTime::currentDateTimeUtc(),
                number.isEmpty() ? reportTitle() : CampaignText::tr("Rapport n° %1").arg(number),
                &refusal);
            // Gives a failure without words a reason of its own. The numbered way below tells a
            // refused signature from a failed write only by whether refusal is empty.
            if (!signedPdf && refusal.isEmpty())
                refusal = CampaignText::tr("la signature a échoué");
            return signedPdf;
        };
        reportSigner.name = signer->signer();
    }
    const auto sayRefused = [&] {
        dialogs_->error(this, CampaignText::tr("Le rapport n'est pas signé : %1.").arg(refusal));
    };
    // issueReport_ is given the path and the options and hands the number back through its last
    // argument. A null signer asks for an unsigned report.
    if (issueReport_) {
        QString number;
        if (const Outcome issued =
                issueReport_(path, options, signer ? &reportSigner : nullptr, number);
            !issued) {
            if (!refusal.isEmpty())
                sayRefused();
            else
                dialogs_->error(this, notWrittenText(path, issued.reason()));
            return;
        }
        status_->setText(signer ? CampaignText::tr("Rapport n° %1 signé par %2 enregistré : %3")
                                      .arg(number, signer->signer(), QDir::toNativeSeparators(path))
                                : CampaignText::tr("Rapport n° %1 enregistré : %2")
                                      .arg(number, QDir::toNativeSeparators(path)));
        return;
    }
    std::optional<QByteArray> bytes = reportPdf(campaign_, options);
    // Without a signer the assignment is never reached and the bytes stay as built. With one, the
    // signed copy replaces them before the write; the empty number makes the signature carry
    // reportTitle().
    if (signer && !(bytes = reportSigner.sign(*bytes, {}))) {
        sayRefused();
        return;
    }
    if (const Outcome written = writeWholeFile(path, *bytes); !written) {
        dialogs_->error(this, notWrittenText(path, written.reason()));
        return;
    }
    status_->setText(
        signer ? CampaignText::tr("Rapport signé par %1 enregistré : %2")
                     .arg(signer->signer(), QDir::toNativeSeparators(path))
               : CampaignText::tr("Rapport enregistré : %1").arg(QDir::toNativeSeparators(path)));
}

// Settles the path and the format before it touches the schedule or computes anything, so a
// cancelled or refused export leaves the campaign's details as they were.
void CampaignWindow::exportSpreadsheet() {
    QString path = dialogs_->saveFileName(
        this, proposedPath(CampaignText::tr("Mesures radon sonde %1 %2.xlsx")),
        CampaignText::tr("Classeur (*.xlsx);;CSV UTF-8 (*.csv)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    // The path alone decides the format: the filter picked in the dialog is not handed back with
    // it.
    const auto format = sheetFormatOf(path);
    if (!format) {
        dialogs_->error(this,
                        CampaignText::tr("Choisissez un fichier .xlsx ou .csv : %1").arg(path));
        return;
    }
    // Must run before the options are built: campaignDetails() copies details_, which this call
    // may update.
    keepTypedSchedule();
    // These statistics cover the protocol's range after the skipped hours and go to the sheet as
    // the main figures. The annual estimate below computes its own, over the span that the
    // validity retains.
    const CampaignStatistics kept = statistics(protocolRange(campaign_, skipHours()));
    const Validity validity =
        assessValidity(campaign_, validityRules_, skipHours(), custodyTimesOf(details_.custody));
    ExportOptions options{skipHours(), campaignDetails(), occupancyStatistics(), displayUnit(),
                          validity};
    // The table and the estimate are set together, so without a chosen table both stay at their
    // defaults.
    if (const auto table = chosenTable()) {
        options.annualTable = table;
        options.annual =
            annualEstimate(campaign_, validity.retained, statistics(validity.retained), *table);
    }
    options.referenceLevel = referenceLevel();
    if (const auto rules = chosenProtocol()) {
        options.protocol = rules->name;
        options.protocolChecks =
            checkProtocol(campaign_, *rules, calibration_, occupancy_->schedule());
    }
    if (const Outcome written = writeSpreadsheet(path, *format, campaign_, kept, options);
        !written) {
        dialogs_->error(this, notWrittenText(path, written.reason()));
        return;
    }
    status_->setText(
        CampaignText::tr("Mesures exportées : %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace nivalis
