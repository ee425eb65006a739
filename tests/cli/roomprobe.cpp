// A program linked with one room alone (the figures, or the documents), as the tool links it:
// what the room pulls in shows in its ldd, which the test tool_links_no_widgets reads.

#include "figures/verdict.h"
#ifdef NIVALIS_PROBE_DOCUMENTS
#include "documents/report.h"
#endif

int main() {
    int length = int(nivalis::verdictWords(nivalis::ReferenceVerdict::Above).size());
#ifdef NIVALIS_PROBE_DOCUMENTS
    length += int(nivalis::reportTitle().size());
#endif
    return length > 0 ? 0 : 1;
}
