#pragma once

#include "archive/qualitycontrol.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace nivalis {

// The archive window's register of the instruments' calibrations: those entered, each with
// when it falls due, and a form to enter the next one from its certificate. The window asks
// the maintenance password before it is kept.
class InstrumentRegisterPanel : public QWidget {
    Q_OBJECT

public:
    explicit InstrumentRegisterPanel(QWidget* parent = nullptr);

    // Numbers written with the reader's decimal separator; those past due or due soon in red.
    void setCalibrations(const QList<InstrumentCalibration>& all, const QDate& today,
                         QChar decimalSeparator);
    // What a calibration entered without its own interval takes: the laboratory's setting.
    void setDefaultInterval(int months);
    QTableWidget* table() const { return table_; }

    // The calibration as the form gives it; empty, and problem saying which field is wrong,
    // when it cannot be one.
    std::optional<InstrumentCalibration> entered(QString& problem) const;
    // Empties the form once its calibration is kept.
    void clearForm();

signals:
    void enterRequested();

private:
    QTableWidget* table_ = nullptr;
    QLineEdit* instrument_ = nullptr;
    QDateEdit* calibratedOn_ = nullptr;
    QLineEdit* certificate_ = nullptr;
    QLineEdit* facility_ = nullptr;
    QLineEdit* coefficient_ = nullptr;
    QLineEdit* coefficientUncertainty_ = nullptr;
    QLineEdit* background_ = nullptr;
    QLineEdit* backgroundUncertainty_ = nullptr;
    QSpinBox* interval_ = nullptr;
    int defaultInterval_ = 12;
};

} // namespace nivalis
