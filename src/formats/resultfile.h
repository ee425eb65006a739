#pragma once

#include "formats/header.h"

#include <QByteArray>
#include <QStringList>

namespace nivalis {

// The content of a result file: the instrument's identity and settings, the number of stored
// measurements, the column header and one row per downloaded line, every row ended by CR LF,
// in Windows-1252 without byte-order mark. The labels are texts of the "ResultFile" context,
// so the file follows the user-interface language.
QByteArray buildResultFile(const InstrumentHeader& header, const QStringList& lines);

} // namespace nivalis
