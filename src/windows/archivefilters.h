#pragma once

#include "archive/archive.h"

#include <QWidget>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace nivalis {

// The archive window's search: instrument, site, client, technician and the dates between
// which the campaigns began, two rows of three fields. Return in a field, or Rechercher, asks
// for the list again.
class ArchiveFilters : public QWidget {
    Q_OBJECT
public:
    explicit ArchiveFilters(QWidget* parent = nullptr);

    // The filter typed; nothing when a date names none, said in problem() and the field chosen
    // for correcting.
    std::optional<ArchiveFilter> filter();
    QString problem() const { return problem_; }

signals:
    void searched();

private:
    QLineEdit* instrument_ = nullptr;
    QLineEdit* site_ = nullptr;
    QLineEdit* client_ = nullptr;
    QLineEdit* technician_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QString problem_;
};

// The details of the campaign chosen, for the user to correct: six one-line fields two a row,
// then the notes.
class CampaignDetailsForm : public QWidget {
    Q_OBJECT
public:
    explicit CampaignDetailsForm(QWidget* parent = nullptr);

    // Empty and disabled with no campaign.
    void showDetails(const std::optional<CampaignDetails>& details);
    CampaignDetails details() const;
    // The campaign's history, one event a line, oldest first; read only.
    void showHistory(const QStringList& events);

private:
    QList<QLineEdit*> fields_;
    QPlainTextEdit* notes_ = nullptr;
    QPlainTextEdit* history_ = nullptr;
};

} // namespace nivalis
