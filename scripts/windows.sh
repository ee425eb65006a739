#!/usr/bin/env bash
# ./test windows: the Windows build, made here and tried under wine.
#   - the libraries for Windows, built once into a cache (scripts/windows-libraries.sh);
#   - the program, the tool, nivalis-password and the tests cross-built with MinGW-w64, warnings
#     as errors, in build-windows/;
#   - the installation folder with what Qt's deployment tool would add (the DLLs the programs
#     import, Qt's plugins, Qt's French texts), stripped, and the NSIS installer made of it;
#   - the installer run silently under wine64 in a prefix of its own (build-windows/wine);
#   - the installed tool against nivalis-sim on a pseudo-terminal seen as COM5, its result file
#     compared byte for byte with the Linux tool's download of the same simulated instrument;
#   - the installed window's start-up search and download on a virtual screen, with screenshots
#     in French and English in build-windows/screenshots/;
#   - the unit tests under wine that do not assume Linux.
# Everything it starts, it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build.sh
. scripts/simulator.sh
. scripts/windows-libraries.sh

linux_build=build
build="$NIVALIS_SOURCE_DIR/build-windows"
stage="$build/stage"
mingw=/usr/x86_64-w64-mingw32
gcc_runtime=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
install_dir="C:\\Program Files\\NivalisP2012"

install_missing_packages "${NIVALIS_PACKAGES[@]}" "${NIVALIS_WINDOWS_PACKAGES[@]}"
prefix="$(windows_libraries)"

# The Linux tool and simulator, for the comparison and the simulated instrument.
configure_and_build --once --quiet "$linux_build" -- --target nivalis nivalis-sim nivalis_languages

say "Cross-building for Windows in $build"
# Libraries found in another recipe's folder are gone with it.
if [ "$(cat "$build/libraries" 2>/dev/null)" != "$prefix" ]; then
    rm -f "$build/CMakeCache.txt"
    mkdir -p "$build"
    echo "$prefix" >"$build/libraries"
fi
# The tests run under wine through ctest, with the DLLs from where they were built.
mkdir -p "$build"
cat >"$build/wine-test" <<WRAPPER
#!/bin/sh
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SERIALPORT_WINE_POLL=1
WINEPATH="\$(winepath -w "$prefix/bin");\$(winepath -w "$gcc_runtime");\$(winepath -w "$mingw/lib")"
export WINEPATH
exec wine "\$@"
WRAPPER
chmod +x "$build/wine-test"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$NIVALIS_SOURCE_DIR/cmake/mingw-w64-x86_64.cmake" \
    -DNIVALIS_WINDOWS_PREFIX="$prefix" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$build/wine-test" -DCMAKE_INSTALL_PREFIX="$stage" >"$build/configure.log" 2>&1 || {
    tail -n 40 "$build/configure.log" >&2
    exit 1
}
cmake --build "$build" -j"$(nproc)" >"$build/build.log" 2>&1 || {
    grep -m 20 -A 10 'error:\|FAILED' "$build/build.log" >&2 || tail -n 40 "$build/build.log" >&2
    exit 1
}

# The folder the installer copies: what Qt's deployment tool would put beside the programs.
say "Gathering the installation in $stage"
rm -rf "$stage"
cmake --install "$build" >/dev/null
mkdir -p "$stage/platforms" "$stage/styles" "$stage/sqldrivers" "$stage/imageformats" \
    "$stage/translations"
cp "$prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$prefix/plugins/sqldrivers/qsqlite.dll" "$prefix/plugins/sqldrivers/qsqlpsql.dll" \
    "$stage/sqldrivers/"
cp "$prefix"/plugins/imageformats/*.dll "$stage/imageformats/"
# Qt's own French texts (its dialogs' buttons), from Debian's translations.
cp /usr/share/qt6/translations/qtbase_fr.qm "$stage/translations/"
# Qt looks for its plugins and texts beside the programs.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$stage/qt.conf"

# Every DLL that a program or a DLL imports, from Qt, libxlsxwriter, OpenSSL, libpq or the
# compiler's runtime, until none is missing; the system's own are left to Windows. Windows
# reads the names regardless of case (libpq's own import names LIBPQ.dll).
deploy_imports() {
    local added=1 file dll found folder
    while [ "$added" -eq 1 ]; do
        added=0
        while IFS= read -r dll; do
            [ -n "$(find "$stage" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
            found=
            for folder in "$prefix/bin" "$prefix/lib" "$gcc_runtime" "$mingw/lib"; do
                found="$(find "$folder" -maxdepth 1 -iname "$dll" -print -quit)"
                [ -n "$found" ] && break
            done
            [ -n "$found" ] || continue
            cp "$found" "$stage/"
            added=1
        done < <(find "$stage" -name '*.exe' -o -name '*.dll' | while IFS= read -r file; do
            x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'
        done | sort -u)
    done
}
deploy_imports
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

version="$(sed -n 's/^project(NivalisP2012 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
installer="$build/NivalisP2012-$version-setup.exe"
say "Making the installer $installer"
makensis -V2 -INPUTCHARSET UTF8 "-XTarget amd64-unicode" -DSTAGE="$stage" -DVERSION="$version" \
    -DOUTFILE="$installer" packaging/windows/nivalisp2012.nsi >"$build/makensis.log" || {
    cat "$build/makensis.log" >&2
    exit 1
}

# wine, in a prefix of its own, on a virtual screen of its own.
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# wine gives a Windows program no QT_ variable: the serial port's wine mode has its own name.
export SERIALPORT_WINE_POLL=1 WINEARCH=win64
unset QT_QPA_PLATFORM
work="$(mktemp -d)"
xvfb_pid=
cleanup() {
    stop_simulators
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"

rm -rf "$WINEPREFIX"
say "Installing under wine64 in $WINEPREFIX"
# One wineserver for the whole run, its output nowhere: one started by a program would keep
# that program's output open.
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1
wine wineboot -i >/dev/null 2>&1
wine "$(winepath -w "$installer")" /S >/dev/null 2>&1
programs="$(winepath -u "$install_dir")"
[ -x "$programs/nivalis.exe" ] && [ -x "$programs/NivalisP2012.exe" ] &&
    [ -e "$programs/uninstall.exe" ] || {
    echo "The installer left no program in $programs" >&2
    exit 1
}

# map_com5 LINK: COM5 is the pseudo-terminal LINK (wine reads its ports when it starts).
map_com5() {
    wine reg add 'HKLM\Software\Wine\Ports' /v COM5 /d "$(readlink -f "$1")" /f >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1
}

# windows_tool ARGUMENT...: the installed tool, its output in $work/out, its status returned.
windows_tool() {
    (cd "$work" && wine "$programs/nivalis.exe" "$@" >"$work/out" 2>"$work/err" </dev/null)
}
expect_tool() {
    local what="$1"
    shift
    if ! windows_tool "$@"; then
        echo "Under wine, nivalis $* failed ($what):" >&2
        cat "$work/out" "$work/err" >&2
        exit 1
    fi
}

# Simulated instruments made alike: each takes its measurements from the hour it starts in, so
# they are started together, within one hour.
start_instruments() {
    local hour tries=3
    while [ "$tries" -gt 0 ]; do
        hour="$(date -u +%Y%m%d%H)"
        start_simulator "$linux_build/nivalis-sim" "$work/ttyLinux"
        start_simulator "$linux_build/nivalis-sim" "$work/ttyTool"
        start_simulator "$linux_build/nivalis-sim" "$work/ttyWindow"
        [ "$(date -u +%Y%m%d%H)" = "$hour" ] && return 0
        stop_simulators
        tries=$((tries - 1))
    done
    return 1
}
start_instruments
# The Linux tool with settings and archive of its own, not the account's.
XDG_DATA_HOME="$work/linux-data" XDG_CONFIG_HOME="$work/linux-config" \
    "$linux_build/nivalis" download --port "$work/ttyLinux" --output "$work/linux.txt" >"$work/linux.log" 2>&1

say "The installed tool under wine against nivalis-sim on COM5"
map_com5 "$work/ttyTool"
expect_tool "ports" ports
grep -q COM5 "$work/out" || {
    echo "Under wine, nivalis ports does not list COM5:" >&2
    cat "$work/out" >&2
    exit 1
}
expect_tool "info" info --port COM5
expect_tool "detect" detect
grep -q COM5 "$work/out" || {
    echo "Under wine, nivalis detect did not find the instrument on COM5:" >&2
    cat "$work/out" >&2
    exit 1
}
# A full path with its drive letter and an accented name, as a technician gives one.
expect_tool "download" download --port COM5 --output "$(winepath -w "$work")\\Été 2026.txt"
cmp "$work/linux.txt" "$work/Été 2026.txt" || {
    echo "The Windows tool's download differs from the Linux tool's" >&2
    exit 1
}
expect_tool "report" report "Été 2026.txt" --output "Été 2026.pdf"
head -c 5 "$work/Été 2026.pdf" | grep -q '%PDF-' || {
    echo "Under wine, nivalis report wrote no PDF" >&2
    exit 1
}
expect_tool "export" export "Été 2026.txt" --output "Été 2026.xlsx"
unzip -tq "$work/Été 2026.xlsx" >/dev/null || {
    echo "Under wine, nivalis export wrote no workbook" >&2
    exit 1
}
say "The Windows tool's download is byte for byte the Linux tool's; report and export written"

. scripts/windows-window.sh

# The unit tests that hold under wine. The others read back what the programs wrote with Unix
# programs (pdftotext, pdfinfo, unzip, Python), which a Windows program under wine cannot run,
# or count pages with Linux's fonts, or rely on window activation, which wine without a window
# manager hands back to another window. tst_simport passes, but its speed check (a long
# download within a second) does not hold under wine on two busy cores.
say "The unit tests under wine"
# The window's program (and the one the language switch started) ended first.
wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
wineserver -p >/dev/null 2>&1
# QtTest writes to the debugger unless told; %TEMP% on Z:, where the tests' own paths are.
mkdir -p "$work/temp"
wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
wine reg add 'HKCU\Environment' /v TEMP /d "$(winepath -w "$work/temp")" /f >/dev/null 2>&1
wine reg add 'HKCU\Environment' /v TMP /d "$(winepath -w "$work/temp")" /f >/dev/null 2>&1
ctest --test-dir "$build" --output-on-failure \
    -R '^(tst_formats_.*|tst_siminstrument|tst_simscenario|test_fuzz_regressions|test_operations|test_wholefile|test_validity|test_link)$'

# A laboratory's shared archive: the installed tool with Qt's PostgreSQL driver and libpq
# against a server of the stage's own, on the loopback (wine has no Unix socket for libpq).
say "The installed tool under wine with a server archive"
cp "$programs/NivalisP2012-install.ini" "$work/install.ini"
pg_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
pg_state="$work/pgserver"
tests/archive/pgserver.sh start "$pg_state" "$pg_port" >/dev/null
server_cleanup() {
    tests/archive/pgserver.sh stop "$pg_state" || true
    cleanup
}
trap server_cleanup EXIT
printf '\r\n[Archive]\r\nBackend=PostgreSQL\r\nHost=127.0.0.1\r\nPort=%s\r\nDatabase=nivalis\r\nUser=nivalis\r\n' \
    "$pg_port" >>"$programs/NivalisP2012-install.ini"
# Without the driver, the tool says so in its own words, and what to do.
mv "$programs/sqldrivers/qsqlpsql.dll" "$work/"
if windows_tool archive list || ! grep -q 'QPSQL.*\[Archive\]' "$work/err"; then
    echo "Under wine, nivalis archive list on a server did not say the driver is missing:" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
fi
mv "$work/qsqlpsql.dll" "$programs/sqldrivers/"
# A download goes into the server's archive; listed, and reported from there.
stop_simulators
start_simulator "$linux_build/nivalis-sim" "$work/ttyServer"
map_com5 "$work/ttyServer"
expect_tool "download into the server archive" download --port COM5 --output "$(winepath -w "$work")\\serveur.txt"
expect_tool "archive list on the server" archive list --json
server_campaigns="$(psql -h "$(cat "$pg_state")" -p "$pg_port" -U nivalis -d nivalis -Atc \
    'SELECT id FROM campaigns ORDER BY id')"
listed="$(python3 -c 'import json, sys; print("\n".join(str(c["id"]) for c in json.load(open(sys.argv[1]))["campaigns"]))' "$work/out")"
[ -n "$server_campaigns" ] && [ "$listed" = "$server_campaigns" ] || {
    echo "Under wine, nivalis archive list shows campaigns ${listed:-none}; the server holds ${server_campaigns:-none}" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
}
expect_tool "report from the server archive" report --archive "${server_campaigns%%$'\n'*}" --output serveur.pdf
head -c 5 "$work/serveur.pdf" | grep -q '%PDF-' || {
    echo "Under wine, nivalis report --archive wrote no PDF" >&2
    exit 1
}
tests/archive/pgserver.sh stop "$pg_state"
trap cleanup EXIT
cp "$work/install.ini" "$programs/NivalisP2012-install.ini"
say "The Windows tool downloaded into a PostgreSQL server's archive, listed and reported it"
# The signature's libcrypto, and libpq's, ship beside the programs.
[ -e "$programs/libcrypto-3-x64.dll" ] && [ -e "$programs/libpq.dll" ] || {
    echo "The installation has no libcrypto-3-x64.dll or libpq.dll" >&2
    exit 1
}

# Uninstalling removes the programs and keeps the user's files. The uninstaller runs from a
# copy of itself, which it starts and leaves to do the work.
say "Uninstalling under wine"
wine "$programs/uninstall.exe" /S >/dev/null 2>&1
for _ in $(seq 150); do
    [ -e "$programs" ] || break
    sleep 0.2
done
[ ! -e "$programs/NivalisP2012.exe" ] && [ ! -e "$programs/nivalis.exe" ] || {
    echo "Under wine, the uninstaller left the programs in $programs" >&2
    exit 1
}
[ -f "$local_data/NivalisP2012/archive.sqlite" ] && [ -f "$saved" ] || {
    echo "Under wine, the uninstaller removed the user's archive or result file" >&2
    exit 1
}
say "./test windows passed"
