/*
 * Gives the targets one shared Qt application and ends the process when a promise is broken.
 */
#include "targets.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace nivalis::fuzz {

void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    // Has to precede the application, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps referring to argc and argv.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

void check(bool ok, const char* promise, const QString& detail) {
    if (ok)
        return;
    std::fprintf(stderr, "fuzz: broken promise: %s %s\n", promise, qUtf8Printable(detail));
    std::abort();
}

} // namespace nivalis::fuzz
