#pragma once

#include <QCoreApplication>
#include <QString>
#include <stdexcept>

namespace nivalis {

// The details of refused entries in the user's language: EncodeText::tr("...").
struct EncodeText {
    Q_DECLARE_TR_FUNCTIONS(EncodeError)
};

// A text that cannot be stored in its field of the parameter block or the clock. The field
// lets the caller name it in the user's language; the detail says what is wrong with the text, in
// the user's language too.
class EncodeError : public std::runtime_error {
public:
    enum class Field {
        Number,
        Type,
        StartDateTime,
        MaintenanceDate,
        Period,
        Coefficient,
        Background,
        BackgroundTime,
        Comment,
        Clock,
    };

    EncodeError(Field field, const QString& detail);

    Field field() const noexcept { return field_; }
    QString detail() const { return QString::fromUtf8(what()); }

private:
    Field field_;
};

} // namespace nivalis
