# Debian packages the build, the tests and the demo need; sourced by ./test and ./run. The
# archive's drivers; the PostgreSQL server only for the archive's tests, which start their own;
# the accessibility bus and its Python bindings for the test of what a screen reader reads; Python
# and poppler's pdftotext for the test that runs every command and reads its outputs back.
NIVALIS_PACKAGES=(cmake g++ make qt6-base-dev qt6-serialport-dev qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools qt6-translations-l10n libgl-dev libxlsxwriter-dev xvfb xauth procps
    poppler-utils unzip libqt6sql6-sqlite libqt6sql6-psql postgresql libpq-dev pkg-config
    dbus at-spi2-core python3 python3-pyatspi)
# Only ./test package needs them: the Debian package is made (manual pages, icons), checked and
# run unpacked.
NIVALIS_PACKAGING_PACKAGES=(help2man librsvg2-bin dpkg-dev file lintian desktop-file-utils
    appstream strace debootstrap)
# Only ./test fuzz needs them: libFuzzer comes with clang's runtime libraries.
NIVALIS_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# Only bench/run needs it: sqlite3's own JSON is the floor of the listing's.
NIVALIS_BENCH_PACKAGES=(sqlite3)
# Only ./test format needs it.
NIVALIS_FORMAT_PACKAGES=(clang-format)
# Only ./test windows needs them: the MinGW-w64 cross-compiler, wine, NSIS, what builds Qt from
# Debian's source packages (ninja, tcl for SQLite's amalgamation, dpkg-source), and the
# screenshots of the window on the virtual screen (xwd, netpbm).
NIVALIS_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine64
    wine nsis ninja-build tcl8.6 dpkg-dev patch x11-apps netpbm xdotool)

# install_missing_packages [PACKAGE...]: NIVALIS_PACKAGES when none is named.
install_missing_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${NIVALIS_PACKAGES[@]}")
    local missing=()
    local p
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages: ${missing[*]} (run as root to install them)" >&2
        return 1
    fi
    echo "Installing ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}
