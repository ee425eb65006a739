#pragma once

#include "documents/report.h"

#include <QString>
#include <optional>

class QWidget;

namespace nivalis {

// The modal dialogs of the campaign window and of the opening of a result file, so that tests
// can answer them.
class CampaignDialogs {
public:
    virtual ~CampaignDialogs() = default;
    // The path of an existing file to open, or an empty text when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
    // The path to write, asking before an existing file is replaced; empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& proposedPath,
                                 const QString& filter) = 0;
    virtual void error(QWidget* parent, const QString& text) = 0;
    // The campaign's details as the user edits them; nothing when cancelled. The real dialog
    // unless a test answers it.
    virtual std::optional<ReportDetails> editDetails(QWidget* parent, const ReportDetails& details);
    // A folder to write into, or an empty text when the user cancels. The real dialog unless a
    // test answers it.
    virtual QString folder(QWidget* parent, const QString& title);
    // With the chart zoomed: whether the report adds the range shown (true) or is of the whole
    // campaign alone (false); nothing when cancelled. The real question unless a test answers.
    virtual std::optional<bool> reportRange(QWidget* parent, const TimeRange& range);
    // The passphrase of the laboratory's signing certificate, typed unseen; nothing when
    // cancelled. The real dialog unless a test answers it.
    virtual std::optional<QString> passphrase(QWidget* parent, const QString& certificate);
};

// The real dialogs.
class WidgetCampaignDialogs : public CampaignDialogs {
public:
    QString openFileName(QWidget* parent, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& proposedPath,
                         const QString& filter) override;
    void error(QWidget* parent, const QString& text) override;
};

} // namespace nivalis
