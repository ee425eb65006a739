#pragma once

#include <QString>
#include <optional>

namespace nivalis {

// Whether standard input is an interactive terminal.
bool inputIsTerminal();
// One line of standard input without its line end; on a terminal the typed characters are not
// echoed. Empty optional at end of input.
std::optional<QString> readInputLine(bool hidden);

} // namespace nivalis
