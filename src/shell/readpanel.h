#pragma once

#include "formats/header.h"
#include "operations/operations.h"
#include "operations/recovery.h"
#include "windows/campaignwindow.h"

#include <QObject>
#include <QStringList>
#include <optional>

namespace nivalis {

class PanelHost;

// The read panel: the block last read, the download of the measurements with its waiting
// display, the result file and the campaign view of the lines. It holds the lines, the block
// of their own download and whether they are saved.
class ReadPanel : public QObject {
    Q_OBJECT
public:
    explicit ReadPanel(PanelHost& host);

    // Downloaded measurements not yet saved.
    bool dataUnsaved() const { return DataUnsaved; }
    void setDataUnsaved(bool unsaved) { DataUnsaved = unsaved; }
    const InstrumentHeader& measurementHeader() const { return listHeader_; }
    const QStringList& measurementLines() const { return lines_; }

    // The block last read in the fields, and whose campaign the lines are when it is another.
    void showHeader();
    // The lines of a recovery copy, as their download left them, on the read panel.
    void restore(const RecoveryFile::Content& kept);
    // The archive has the download of the lines under id.
    void archived(qint64 id) { archivedId_ = id; }
    // The archive's campaign that holds the lines of the list, once known.
    std::optional<qint64> archivedId() const { return archivedId_; }

    // False when it did not run, or a port error ended it (and was said).
    bool download();
    void save(const QString& startDirectory);
    void showChart();

private:
    // The download's message, with a warning when its recovery copy could not be written.
    QString withRecoveryWarning(const QString& text, bool recoveryFailed) const;
    QString downloadMessage(const DownloadResult& result) const;
    // What the technician asks next: how many lines, where they are, which archive campaign.
    QString whereTheLinesAre(const QString& file) const;
    // The archive's report of the download just given to it, waited for a few seconds so that
    // the download's message can name its campaign.
    void waitForArchive();
    void showListCampaign();
    // Keeps the details of the campaign downloaded (the download-th) with it in the archive.
    Outcome keepDetails(int download, const ReportDetails& details);

    PanelHost& host_;
    bool DataUnsaved = false;
    // The block read by the download of the lines: their file, chart and copy use it.
    InstrumentHeader listHeader_;
    // How the download of the list's lines ended; nothing for lines restored from a copy.
    std::optional<DownloadResult> listDownload_;
    QStringList lines_;
    // The archive's id of the last download, once archived, and the count of downloads.
    std::optional<qint64> archivedId_;
    int downloads_ = 0;
};

} // namespace nivalis
