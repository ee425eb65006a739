/*
 * Stores the detail as UTF-8 bytes, which detail() turns back into text.
 */
#include "formats/encodeerror.h"

namespace nivalis {

EncodeError::EncodeError(Field field, const QString& detail)
    : std::runtime_error(detail.toStdString()), field_(field) {}

} // namespace nivalis
