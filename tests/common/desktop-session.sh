#!/bin/sh
# Runs a command as a screen reader's test needs it: a D-Bus session and a virtual screen of its
# own, and a runtime folder of its own. Without that folder the accessibility bus puts its socket
# in ~/.cache/at-spi, shared by every session of the account, and two such tests running at once
# (two checkouts' suites, say) take each other's bus.
runtime=$(mktemp -d) || exit 1
XDG_RUNTIME_DIR=$runtime
export XDG_RUNTIME_DIR
dbus-run-session -- xvfb-run -a "$@"
status=$?
rm -rf "$runtime"
exit $status
