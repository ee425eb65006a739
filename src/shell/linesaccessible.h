#pragma once

namespace nivalis {

// What a screen reader reads of a LinesView: a table, its headings above, each line a row and
// each field a cell. Installed once, by the first view made.
void installLinesAccessible();

} // namespace nivalis
