#pragma once

#include "documents/report.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace nivalis {

// Where and for whom a campaign was measured, and by whom: what the report names and the
// archive keeps with the campaign.
class DetailsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DetailsDialog(const ReportDetails& details, QWidget* parent = nullptr);
    // The details as entered; the laboratory's are those given.
    ReportDetails details() const;

    // Refused while the schedule typed cannot be read: the dialog says why and stays open.
    void accept() override;

private:
    ReportDetails given_;
    QLineEdit* site_;
    QPlainTextEdit* address_;
    QLineEdit* room_;
    QPlainTextEdit* client_;
    QLineEdit* technician_;
    QPlainTextEdit* notes_;
    QLineEdit* occupancy_;
    QLabel* occupancyProblem_;
    QLineEdit* placedAt_;
    QLineEdit* placedBy_;
    QLineEdit* placedWhere_;
    QLineEdit* closedSince_;
    QLineEdit* fanSince_;
    QLineEdit* retrievedAt_;
    QLineEdit* retrievedBy_;
    QComboBox* found_;
    QComboBox* seal_;
};

} // namespace nivalis
