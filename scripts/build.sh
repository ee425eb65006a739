# The one way the scripts configure and build; sourced by ./test, ./run, bench/run,
# tests/soak/run and packaging/check. It brings the Debian package lists and
# install_missing_packages with it (scripts/deps.sh).
#
# configure_and_build [--once] [--quiet] BUILD [CMAKE_OPTION...] [-- BUILD_OPTION...]
#     configures BUILD from the sources (RelWithDebInfo unless a CMAKE_OPTION sets
#     CMAKE_BUILD_TYPE) and builds it, a job per processor; BUILD_OPTIONs go to the build
#     (--target NAME...). --once configures only a folder not configured yet, keeping the
#     choices made there; --quiet keeps the build's progress off the terminal (its errors
#     still show). Each step is said on standard error. CC and CXX choose the compilers, as
#     for cmake itself.
# say TEXT...
#     one line on standard error: what a long script is doing.

. "$(dirname "${BASH_SOURCE[0]}")/deps.sh"
NIVALIS_SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

say() {
    echo "$*" >&2
}

configure_and_build() {
    local once=0 quiet=0
    while [ $# -gt 0 ]; do
        case "$1" in
        --once) once=1 ;;
        --quiet) quiet=1 ;;
        *) break ;;
        esac
        shift
    done
    local build="${1:?configure_and_build: no build folder}"
    shift
    local configure=() options=() option
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        configure+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    options=("$@")
    local type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    for option in "${configure[@]}"; do
        [[ "$option" == -DCMAKE_BUILD_TYPE=* ]] && type=()
    done
    if [ "$once" -eq 0 ] || [ ! -f "$build/CMakeCache.txt" ]; then
        say "Configuring $build" "${type[@]}" "${configure[@]}"
        cmake -S "$NIVALIS_SOURCE_DIR" -B "$build" "${type[@]}" "${configure[@]}" >/dev/null ||
            return
    fi
    say "Building in $build" "${options[@]}" "(the first build takes a few minutes)"
    if [ "$quiet" -eq 1 ]; then
        cmake --build "$build" -j"$(nproc)" "${options[@]}" >/dev/null
    else
        cmake --build "$build" -j"$(nproc)" "${options[@]}"
    fi
}
