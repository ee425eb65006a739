/*
 * Shows the instruments' calibrations in a table and reads a new one from the form below it. The
 * owner fills the table with setCalibrations, which rebuilds it whole on each call. A click on the
 * button only emits enterRequested: the panel itself stores nothing and adds no row. Whoever
 * listens can call entered to get the checked calibration or the reason it was refused, and
 * clearForm once it has been kept. The default interval is shared by the spin box and clearForm,
 * so it outlasts each entry.
 */
#include "instrumentregister.h"

#include "figures/statistics.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace nivalis {

namespace {

// Makes the texts of this panel belong to the translation context ArchiveWindow, so a translation
// filed under the panel's own class name would not be found.
struct RegisterText {
    Q_DECLARE_TR_FUNCTIONS(ArchiveWindow)
};

// A number as a technician types it, with a decimal comma or point; empty when it is none.
std::optional<double> typedNumber(const QString& text) {
    bool ok = false;
    const double value = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString shown(const std::optional<double>& value, QChar decimalSeparator) {
    // Six significant digits, with the point swapped afterwards: 0.01234567 shows as "0,0123457"
    // with a comma as separator. A missing value gets a dash, which keeps it distinct from a
    // measured 0.
    return value ? QString::number(*value, 'g', 6).replace(u'.', decimalSeparator)
                 : QStringLiteral("—");
}

} // namespace

InstrumentRegisterPanel::InstrumentRegisterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InstrumentRegister"));
    auto* layout = new QVBoxLayout(this);
    // The nine columns, their headers and the cells built in setCalibrations go by position, so a
    // change to one must be made in all three.
    table_ = new QTableWidget(0, 9, this);
    table_->setObjectName(QStringLiteral("TableEtalonnages"));
    table_->setHorizontalHeaderLabels(
        {RegisterText::tr("Instrument"), RegisterText::tr("Étalonné le"),
         RegisterText::tr("Certificat"), RegisterText::tr("Laboratoire d'étalonnage"),
         RegisterText::tr("Coefficient"), RegisterText::tr("u coefficient (%)"),
         RegisterText::tr("Bruit de fond (c/h)"), RegisterText::tr("u bruit de fond (c/h)"),
         RegisterText::tr("Échéance")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    layout->addWidget(table_, 1);

    auto* form = new QGridLayout;
    // Places a label and its field as a pair of grid columns: form column 2 takes grid columns 4
    // and 5. The button added further down at grid column 5 therefore lines up with the interval's
    // spin box. The object name is set here too, so each field needs only one call.
    const auto field = [&](const QString& name, const QString& text, QWidget* edit, int row,
                           int column) {
        edit->setObjectName(name);
        auto* said = new QLabel(text, this);
        said->setBuddy(edit);
        form->addWidget(said, row, column * 2);
        form->addWidget(edit, row, column * 2 + 1);
    };
    instrument_ = new QLineEdit(this);
    calibratedOn_ = new QDateEdit(QDate::currentDate(), this);
    calibratedOn_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    calibratedOn_->setCalendarPopup(true);
    certificate_ = new QLineEdit(this);
    facility_ = new QLineEdit(this);
    coefficient_ = new QLineEdit(this);
    coefficientUncertainty_ = new QLineEdit(this);
    background_ = new QLineEdit(this);
    backgroundUncertainty_ = new QLineEdit(this);
    interval_ = new QSpinBox(this);
    interval_->setRange(calibrationLimits::MinIntervalMonths, calibrationLimits::MaxIntervalMonths);
    interval_->setValue(defaultInterval_);
    interval_->setSuffix(RegisterText::tr(" mois"));
    field(QStringLiteral("EditEtalonnageInstrument"), RegisterText::tr("Instrument n°"),
          instrument_, 0, 0);
    field(QStringLiteral("DateEtalonnage"), RegisterText::tr("Étalonné le"), calibratedOn_, 0, 1);
    field(QStringLiteral("SpinEtalonnageIntervalle"), RegisterText::tr("Valable"), interval_, 0, 2);
    field(QStringLiteral("EditEtalonnageCertificat"), RegisterText::tr("Certificat n°"),
          certificate_, 1, 0);
    field(QStringLiteral("EditEtalonnageLaboratoire"), RegisterText::tr("Laboratoire d'étalonnage"),
          facility_, 1, 1);
    field(QStringLiteral("EditEtalonnageCoefficient"), RegisterText::tr("Coefficient trouvé"),
          coefficient_, 2, 0);
    field(QStringLiteral("EditEtalonnageIncertitudeCoefficient"),
          RegisterText::tr("Son incertitude (%, k = 1)"), coefficientUncertainty_, 2, 1);
    field(QStringLiteral("EditEtalonnageBruitDeFond"), RegisterText::tr("Bruit de fond (c/h)"),
          background_, 3, 0);
    field(QStringLiteral("EditEtalonnageIncertitudeBruitDeFond"),
          RegisterText::tr("Son incertitude (c/h, k = 1)"), backgroundUncertainty_, 3, 1);
    auto* enter = new QPushButton(RegisterText::tr("Enregistrer l'étalonnage…"), this);
    enter->setObjectName(QStringLiteral("ButtonEnregistrerEtalonnage"));
    enter->setToolTip(RegisterText::tr("Demande le mot de passe de maintenance"));
    form->addWidget(enter, 3, 5);
    // Signal to signal: the click is passed on without the form being checked, so the listener has
    // to call entered itself.
    connect(enter, &QPushButton::clicked, this, &InstrumentRegisterPanel::enterRequested);
    layout->addLayout(form);
}

void InstrumentRegisterPanel::setDefaultInterval(int months) {
    // Clamped here as well as by the spin box, because clearForm uses the stored number again
    // later. The call also replaces whatever interval is in the form at that moment.
    defaultInterval_ = std::clamp(months, calibrationLimits::MinIntervalMonths,
                                  calibrationLimits::MaxIntervalMonths);
    interval_->setValue(defaultInterval_);
}

void InstrumentRegisterPanel::setCalibrations(const QList<InstrumentCalibration>& all,
                                              const QDate& today, QChar decimalSeparator) {
    // Dropping all the rows deletes their items, so repeated calls don't pile up duplicates.
    table_->setRowCount(0);
    // The latest first: the one in force is what the laboratory looks for.
    QList<InstrumentCalibration> sorted = all;
    // On equal dates the higher id comes first. Ids 4 and 7 of 3 May and id 5 of 1 June come out
    // as 5, 7, 4.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.calibratedOn != b.calibratedOn ? a.calibratedOn > b.calibratedOn : a.id > b.id;
    });
    // Collected by id because the rows follow a different order, and the same instrument can
    // appear in several of them.
    QSet<qint64> latest;
    for (const InstrumentCalibration& c : latestCalibrations(all))
        latest.insert(c.id);
    for (const InstrumentCalibration& c : sorted) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        // An empty text means there is nothing to warn of; otherwise it becomes the tooltip of the
        // whole row.
        const QString due = calibrationDueText(c, today);
        const QStringList cells{c.instrument,
                                c.calibratedOn.toString(QStringLiteral("dd/MM/yyyy")),
                                c.certificate,
                                c.facility,
                                shown(c.coefficient, decimalSeparator),
                                shown(c.coefficientUncertainty, decimalSeparator),
                                shown(c.background, decimalSeparator),
                                shown(c.backgroundUncertainty, decimalSeparator),
                                c.dueOn().toString(QStringLiteral("dd/MM/yyyy"))};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            // Only the latest of an instrument falls due: an older one was replaced.
            if (!due.isEmpty() && latest.contains(c.id)) {
                item->setToolTip(due);
                item->setForeground(QColor(0xb4, 0x23, 0x18));
            }
            // The table takes ownership of the item.
            table_->setItem(row, column, item);
        }
    }
    // Done after the last row, so that the widths fit the longest cell of each column.
    table_->resizeColumnsToContents();
}

// Checks the fields one after another and stops at the first that fails, so problem names a single
// field. On success problem is left as the caller passed it: the result, not the text, tells
// whether the entry was accepted. The id is not set here.
std::optional<InstrumentCalibration> InstrumentRegisterPanel::entered(QString& problem) const {
    InstrumentCalibration c;
    c.instrument = instrument_->text().trimmed();
    c.calibratedOn = calibratedOn_->date();
    c.certificate = certificate_->text().trimmed();
    c.facility = facility_->text().trimmed();
    c.intervalMonths = interval_->value();
    const auto required = [&problem](const QString& text, const QString& what) {
        if (text.isEmpty())
            problem = RegisterText::tr("Indiquez %1.").arg(what);
        return !text.isEmpty();
    };
    // The || stops at the first empty field, so a later one cannot overwrite its message. The
    // texts were trimmed above, so blanks alone count as empty.
    if (!required(c.instrument, RegisterText::tr("le numéro de l'instrument")) ||
        !required(c.certificate, RegisterText::tr("le numéro du certificat")) ||
        !required(c.facility, RegisterText::tr("le laboratoire d'étalonnage")))
        return std::nullopt;
    // A calibration dated today is accepted; tomorrow's is not.
    if (c.calibratedOn > QDate::currentDate()) {
        problem = RegisterText::tr("L'étalonnage du %1 est à venir : indiquez la date du "
                                   "certificat.")
                      .arg(c.calibratedOn.toString(QStringLiteral("dd/MM/yyyy")));
        return std::nullopt;
    }
    // The same ranges as the tool's options.
    const auto number = [&problem](const QLineEdit* edit, const QString& what, double low,
                                   double high,
                                   bool optional) -> std::optional<std::optional<double>> {
        // Two optionals are nested here. An empty outer one means the entry was refused; a filled
        // outer one around an empty inner one means an optional field was left blank, which is
        // allowed.
        if (optional && edit->text().trimmed().isEmpty())
            return std::optional<double>();
        const std::optional<double> value = typedNumber(edit->text());
        // Both bounds are themselves accepted, so a background of 0 passes.
        if (!value || *value < low || *value > high) {
            problem = RegisterText::tr("Valeur impossible pour %1 : %2 (de %3 à %4)")
                          .arg(what, edit->text().trimmed(), QLocale().toString(low),
                               QLocale().toString(high));
            return std::nullopt;
        }
        return value;
    };
    const auto coefficient =
        number(coefficient_, RegisterText::tr("le coefficient"), calibrationLimits::MinCoefficient,
               calibrationLimits::MaxCoefficient, false);
    if (!coefficient)
        return std::nullopt;
    const auto background = number(background_, RegisterText::tr("le bruit de fond"), 0,
                                   calibrationLimits::MaxBackground, false);
    if (!background)
        return std::nullopt;
    const auto coefficientU =
        number(coefficientUncertainty_, RegisterText::tr("l'incertitude du coefficient"), 0,
               MaxCalibrationUncertainty, true);
    if (!coefficientU)
        return std::nullopt;
    const auto backgroundU =
        number(backgroundUncertainty_, RegisterText::tr("l'incertitude du bruit de fond"), 0,
               calibrationLimits::MaxBackground, true);
    if (!backgroundU)
        return std::nullopt;
    // Both layers can be opened without a check: the outer ones were tested above, and a field
    // that is not optional never yields an empty inner value.
    c.coefficient = **coefficient;
    c.background = **background;
    // Only the outer layer is opened, so a blank uncertainty stays unknown instead of turning into
    // 0, while a typed "0" is kept as 0.
    c.coefficientUncertainty = *coefficientU;
    c.backgroundUncertainty = *backgroundU;
    return c;
}

// Leaves the table alone; the date returns to today and the interval to the laboratory's default,
// not to the last one typed.
void InstrumentRegisterPanel::clearForm() {
    for (QLineEdit* edit : {instrument_, certificate_, facility_, coefficient_,
                            coefficientUncertainty_, background_, backgroundUncertainty_})
        edit->clear();
    calibratedOn_->setDate(QDate::currentDate());
    interval_->setValue(defaultInterval_);
}

} // namespace nivalis
