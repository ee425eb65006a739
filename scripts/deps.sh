# Debian packages the build, the tests and the demo need; sourced by ./test and ./run.
NIVALIS_PACKAGES=(cmake g++ make qt6-base-dev qt6-serialport-dev qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools libgl-dev libxlsxwriter-dev xvfb xauth procps poppler-utils unzip)
# Only ./test fuzz needs them: libFuzzer comes with clang's runtime libraries.
NIVALIS_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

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
