#pragma once

#include <QString>
#include <stdexcept>

namespace nivalis {

// A text that cannot be stored in its field of the parameter block or the clock. The field
// lets the caller name it in the user's language; what() is an English detail for logs.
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
