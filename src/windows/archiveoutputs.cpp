/*
 * Turns archived campaigns into result files, reports with their workbooks, building surveys and
 * before and after comparisons. Reports and comparisons read each download from the archive,
 * rebuild a Campaign from it and join the laboratory's options to the campaign's own details; a
 * survey leaves that work to surveyOfCampaigns. An empty path from a dialog ends the work quietly,
 * a failure goes to the error dialog, and a file written is told on the status line.
 * useArchivedCampaign stands apart: it equips a campaign window with closures that open the
 * archive for themselves.
 */
#include "archiveoutputs.h"

#include "archive/archiving.h"
#include "archivewindow.h"
#include "dialogs.h"
#include "documents/campaignfiles.h"
#include "documents/export.h"
#include "figures/campaign.h"
#include "operations/operations.h"
#include "windows/beforeafterwindow.h"
#include "windows/surveywindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace nivalis {

// Both closures copy settings, regional and id, because they run after this call has returned,
// when the user edits details or issues a report. The id must be that of the campaign the details
// came from, or edits would be kept with another one.
void useArchivedCampaign(CampaignWindowOptions& options, const ArchiveSettings& settings,
                         const Regional& regional, qint64 id, const CampaignDetails& details) {
    // The options are read and replaced at once: what they held on entry goes in beside the
    // archived details, so the laboratory's own values must be set before this call.
    options.details = reportDetailsOf(options.details, details);
    options.occupancy = occupancyTextOf(details, options.occupancy);
    options.keepDetails = [settings, regional, id](const ReportDetails& edited) {
        Archive archive(settings, regional);
        if (const Outcome opened = archive.open(); !opened)
            return opened;
        return archive.setDetails(id, archivedDetails(edited));
    };
    // The prefix is copied now, so a later change of options.reportPrefix does not reach this
    // closure. number is written on success alone; the caller looks at the Outcome first.
    options.issueReport = [settings, regional, id, prefix = options.reportPrefix](
                              const QString& path, const ReportOptions& report,
                              const ReportSigner* signer, QString& number) -> Outcome {
        Archive archive(settings, regional);
        if (const Outcome opened = archive.open(); !opened)
            return opened;
        const std::optional<ArchivedDownload> download = archive.download(id);
        if (!download)
            return Outcome::failed(archive.error());
        const IssuedReportFile issued = issueReportFile(
            archive, id, prefix, campaignOfDownload(*download), report, path, signer);
        // A refused signature is looked at before the other results and fails with an empty
        // reason, so it brings no text to show.
        if (issued.signatureRefused)
            return Outcome::failed({});
        if (!issued.written)
            return issued.written;
        // A file can be written and still have no number: written then holds while issued is
        // empty, and the reason is in issued.error, not in written.
        if (!issued.issued)
            return Outcome::failed(issued.error);
        number = issued.issued->number;
        return Outcome::done();
    };
}

// The options are kept by reference and the window and status label as plain pointers: all three,
// and the dialogs, must outlive this object.
ArchiveOutputs::ArchiveOutputs(QWidget* window, Dialogs& dialogs,
                               const CampaignWindowOptions& options, QLabel* status)
    : window_(window), dialogs_(dialogs), options_(options), status_(status) {}

// The caller has already read the download, so the archive is not touched here; the header and
// lines go to the writer as they were held.
void ArchiveOutputs::exportResultFile(const ArchivedCampaign& campaign,
                                      const ArchivedDownload& download) {
    const QString proposed =
        QDir::home().filePath(proposedResultFileName(campaign.downloadedAt.toLocalTime()));
    const QString path =
        dialogs_.saveFileName(window_, proposed, ArchiveWindow::tr("Fichier Résultat (*.txt)"));
    if (path.isEmpty())
        return;
    if (const Outcome saved = saveResultFile(path, download.header, download.lines); !saved) {
        dialogs_.error(window_, ArchiveWindow::tr("Impossible d'enregistrer le fichier %1 :\n%2")
                                    .arg(QDir::toNativeSeparators(path), saved.reason()));
        return;
    }
    status_->setText(
        ArchiveWindow::tr("Fichier résultat écrit : %1").arg(QDir::toNativeSeparators(path)));
}

// Shared by compare and reportOptions, so that one campaign has the same calibration uncertainty
// in a comparison as in its report.
CalibrationUncertainty ArchiveOutputs::calibrationOf(const Campaign& campaign) const {
    return calibrationUncertaintyOf(campaign, std::nullopt, options_.calibrationRegister,
                                    options_.laboratoryCalibrationUncertainty);
}

// The details come from archived alone, so a record without its custody gives a report without it;
// writeFiles reads the full record first for that reason.
ReportOptions ArchiveOutputs::reportOptions(const Campaign& campaign,
                                            const ArchivedCampaign& archived) const {
    ReportOptions options;
    options.referenceLevel = options_.referenceLevel;
    options.calibration = calibrationOf(campaign);
    options.details = reportDetailsOf(options_.details, archived.details);
    options.occupancy =
        parseOccupancySchedule(occupancyTextOf(archived.details, options_.occupancy)).schedule;
    return options;
}

void ArchiveOutputs::compare(Archive& archive, QList<ArchivedCampaign> chosen) {
    // The list is a copy, so sorting leaves the caller's order alone. With first periods of 12
    // March and 3 January, January becomes before; equal ones stay in the order given.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const ArchivedCampaign& a, const ArchivedCampaign& b) {
                         return a.firstPeriod < b.firstPeriod;
                     });
    Comparison comparison{{}, {}, options_.referenceLevel, 0};
    // side points into comparison, so each turn fills one half of it. at(1) needs two campaigns,
    // which the caller checks.
    for (const auto& [archived, side] : {std::pair{&chosen.at(0), &comparison.before},
                                         std::pair{&chosen.at(1), &comparison.after}}) {
        const std::optional<ArchivedDownload> download = archive.download(archived->id);
        // Leaving here opens no window, so a comparison with one half empty is never shown.
        if (!download) {
            dialogs_.error(window_, archive.error());
            return;
        }
        Campaign campaign = campaignOfDownload(*download);
        // Worked out before the call below, which moves campaign away and leaves nothing to
        // compute from.
        const CalibrationUncertainty calibration = calibrationOf(campaign);
        *side = comparedCampaign(archived->id, std::move(campaign),
                                 reportDetailsOf(options_.details, archived->details),
                                 comparison.referenceLevel, comparison.skipHours, calibration);
    }
    openBeforeAfterWindow(comparison, window_, &dialogs_);
}

// One folder is asked for the whole batch. A campaign that fails is noted with its number and the
// loop goes on, so one bad download does not cost the others their files.
void ArchiveOutputs::writeFiles(Archive& archive, const QList<ArchivedCampaign>& campaigns) {
    const QString folder =
        dialogs_.folder(window_, ArchiveWindow::tr("Dossier des rapports et des classeurs"));
    if (folder.isEmpty())
        return;
    QStringList failures;
    int written = 0;
    for (const ArchivedCampaign& archived : campaigns) {
        const std::optional<ArchivedDownload> download = archive.download(archived.id);
        if (!download) {
            failures << ArchiveWindow::tr("Campagne %1 : %2").arg(archived.id).arg(archive.error());
            continue;
        }
        const Campaign campaign = campaignOfDownload(*download);
        // With its custody, which the listing leaves out.
        const std::optional<ArchivedCampaign> held = archive.campaign(archived.id);
        // If the full record cannot be read, the listed one serves in its place and the report is
        // still made.
        const ReportOptions options = reportOptions(campaign, held.value_or(archived));
        // Each report issued under the laboratory's next number, as the campaign view's.
        const auto issue = [&](const QString& path) {
            // No signer is given, so there is no refused signature to tell apart as
            // useArchivedCampaign does: only a file not written, or one written without a number.
            const IssuedReportFile issued = issueReportFile(
                archive, archived.id, options_.reportPrefix, campaign, options, path);
            return !issued.written ? issued.written
                   : issued.issued ? Outcome::done()
                                   : Outcome::failed(issued.error);
        };
        if (const Outcome done = writeCampaignFiles(folder, archived.id, campaign, options, issue);
            !done)
            failures << ArchiveWindow::tr("Campagne %1 : %2").arg(archived.id).arg(done.reason());
        else
            ++written;
    }
    // Said even when some failed: with three campaigns and one unreadable, the line counts 2 out
    // of 3 and the dialog below names the third.
    status_->setText(ArchiveWindow::tr("Campagnes écrites : %1 sur %2, dans %3")
                         .arg(written)
                         .arg(campaigns.size())
                         .arg(QDir::toNativeSeparators(folder)));
    if (!failures.isEmpty())
        dialogs_.error(window_, failures.join(u'\n'));
}

// "rapport-de-site-ecole-jules-ferry.pdf": the site's name, as a proposal only, made of its
// letters and digits alone, so that no text of the archive (a slash, "..") makes a path.
QString ArchiveOutputs::surveyFileName(const QString& site) {
    QString name;
    // KD splits an accented letter into its base and a combining mark: the base is kept and the
    // mark dropped. "École n° 2" gives "ecole-n--2", the sign and the spaces each becoming a
    // hyphen.
    for (const QChar c : site.normalized(QString::NormalizationForm_KD)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += c.toLower();
        else if (c.category() != QChar::Mark_NonSpacing) // the accent of a letter kept
            name += u'-';
    }
    // Splitting without the empty parts folds runs of hyphens and trims both ends: "ecole-n--2"
    // becomes "ecole-n-2", and a name of signs alone becomes empty, which leaves just the stem.
    name = name.split(u'-', Qt::SkipEmptyParts).join(u'-').left(60);
    const QString stem = ArchiveWindow::tr("rapport-de-site");
    return (name.isEmpty() ? stem : stem + u'-' + name) + QStringLiteral(".pdf");
}

// One campaign alone stands for its site, whose every campaign the archive holds goes in, as a
// technician who picks one room of a building expects.
std::optional<QList<ArchivedCampaign>>
ArchiveOutputs::surveyed(Archive& archive, const QList<ArchivedCampaign>& chosen) {
    // chosen must not be empty, since first() is taken below; the window's slots check it before
    // calling.
    if (chosen.size() > 1)
        return chosen;
    const QString site = chosen.first().details.site.simplified();
    if (site.isEmpty()) {
        dialogs_.error(window_, ArchiveWindow::tr("Cette campagne n'a pas de site : "
                                                  "sélectionnez les campagnes du bâtiment."));
        return std::nullopt;
    }
    std::optional<QList<ArchivedCampaign>> found = campaignsOfSite(archive, site);
    if (!found)
        dialogs_.error(window_, archive.error());
    return found;
}

// Nothing returned means the user has already been told, here or in surveyed, so callers leave
// without a second message.
std::optional<SiteSurvey> ArchiveOutputs::survey(Archive& archive,
                                                 const QList<ArchivedCampaign>& chosen) {
    const std::optional<QList<ArchivedCampaign>> campaigns = surveyed(archive, chosen);
    if (!campaigns)
        return std::nullopt;
    SurveySettings settings;
    settings.referenceLevel = options_.referenceLevel;
    settings.laboratoryOccupancy = options_.occupancy;
    settings.laboratoryCalibrationUncertainty = options_.laboratoryCalibrationUncertainty;
    std::optional<SiteSurvey> surveyed = surveyOfCampaigns(archive, *campaigns, settings);
    if (!surveyed)
        dialogs_.error(window_, archive.error());
    return surveyed;
}

void ArchiveOutputs::showSurvey(Archive& archive, const QList<ArchivedCampaign>& chosen) {
    if (const std::optional<SiteSurvey> surveyed = survey(archive, chosen))
        openSurveyWindow(surveyed->survey, window_);
}

void ArchiveOutputs::writeSurvey(Archive& archive, const QList<ArchivedCampaign>& chosen) {
    const std::optional<SiteSurvey> surveyed = survey(archive, chosen);
    if (!surveyed)
        return;
    // The path is asked after the survey is made, because the proposed name needs the survey's
    // site.
    const QString pdf =
        dialogs_.saveFileName(window_, QDir::home().filePath(surveyFileName(surveyed->survey.site)),
                              ArchiveWindow::tr("Rapport PDF (*.pdf)"));
    if (pdf.isEmpty())
        return;
    // A copy of the survey's details in which the laboratory's name, address, logo and approver
    // are taken from the options, whatever the campaigns brought.
    ReportDetails details = surveyed->details;
    details.laboratoryName = options_.details.laboratoryName;
    details.laboratoryAddress = options_.details.laboratoryAddress;
    details.laboratoryLogo = options_.details.laboratoryLogo;
    details.approver = options_.details.approver;
    if (const Outcome written = writeSurveyReport(pdf, surveyed->survey, {details}); !written) {
        dialogs_.error(window_, ArchiveWindow::tr("Impossible d'écrire %1 : %2")
                                    .arg(QDir::toNativeSeparators(pdf), written.reason()));
        return;
    }
    QString said = ArchiveWindow::tr("Rapport de site écrit dans %1 (%n pièce(s))", nullptr,
                                     int(surveyed->survey.rooms.size()))
                       .arg(QDir::toNativeSeparators(pdf));
    // The report already exists at this point. offerWorkbook may lengthen said, which is why the
    // status line is set after it, once for both files.
    offerWorkbook(pdf, surveyed->survey, details, said);
    status_->setText(said);
}

void ArchiveOutputs::offerWorkbook(const QString& pdf, const Survey& survey,
                                   const ReportDetails& details, QString& said) {
    // Just the last extension is replaced: "ecole.v2.pdf" proposes "ecole.v2.xlsx" in the same
    // folder.
    const QString proposed =
        QFileInfo(pdf).path() + u'/' + QFileInfo(pdf).completeBaseName() + QStringLiteral(".xlsx");
    const QString workbook =
        dialogs_.saveFileName(window_, proposed, ArchiveWindow::tr("Classeur (*.xlsx)"));
    if (workbook.isEmpty())
        return;
    // A failure leaves said as it was, so the status line still tells of the report, which was
    // written.
    if (const Outcome written = writeSurveyWorkbook(workbook, survey, details); !written)
        dialogs_.error(window_, ArchiveWindow::tr("Impossible d'écrire %1 : %2")
                                    .arg(QDir::toNativeSeparators(workbook), written.reason()));
    else
        said +=
            ArchiveWindow::tr(" ; classeur écrit dans %1").arg(QDir::toNativeSeparators(workbook));
}

} // namespace nivalis
