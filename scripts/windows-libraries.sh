# The libraries the Windows build links, cross-built from Debian's own source packages with
# MinGW-w64: Qt 6.4 (qtbase, qtserialport, with the wine patch in scripts/windows/), SQLite's
# amalgamation for Qt's SQLite driver, OpenSSL 3 (libcrypto, libssl), PostgreSQL's client
# library libpq (with OpenSSL) and Qt's PostgreSQL driver on it, libxlsxwriter (zlib linked
# in). Sourced by scripts/windows.sh.
#
# windows_libraries
#     makes sure the libraries are built and prints their folder. They are kept in a cache
#     outside the clone (NIVALIS_WINDOWS_CACHE, else /var/cache/nivalis-windows for root,
#     else ~/.cache/nivalis-windows), in a folder named by a hash of this recipe (this file,
#     the patches, the toolchain file): a changed recipe builds anew, an unchanged one is
#     reused. A folder is used only once its build has finished. Several branches may share a
#     cache, each with its recipe: a folder is removed only when no build has used it for a
#     fortnight.

windows_cache_root() {
    if [ -n "${NIVALIS_WINDOWS_CACHE:-}" ]; then
        echo "$NIVALIS_WINDOWS_CACHE"
    elif [ "$(id -u)" -eq 0 ]; then
        echo /var/cache/nivalis-windows
    else
        echo "${XDG_CACHE_HOME:-$HOME/.cache}/nivalis-windows"
    fi
}

windows_recipe_hash() {
    cat "$NIVALIS_SOURCE_DIR/scripts/windows-libraries.sh" "$NIVALIS_SOURCE_DIR"/scripts/windows/* \
        "$NIVALIS_SOURCE_DIR/cmake/mingw-w64-x86_64.cmake" | sha256sum | cut -c1-16
}

# The source packages through a list of our own, with the addresses of the machine's apt
# sources: the machine's configuration is left as it is.
windows_fetch_sources() {
    local work="$1" parts="$1/apt/sources.list.d" lists="$1/apt/lists" file
    mkdir -p "$parts" "$lists/partial"
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        sed -e 's/^Types:.*/Types: deb-src/' "$file" >"$parts/$(basename "$file")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list >"$parts/sources.list.list"
    fi
    local apt=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$parts"
        -o "Dir::State::Lists=$lists" -o APT::Sandbox::User=root)
    local packages=(qt6-base qt6-serialport sqlite3 libxlsxwriter openssl postgresql-15)
    say "Fetching the source packages ${packages[*]}"
    apt-get "${apt[@]}" update -qq &&
        (cd "$work" && apt-get "${apt[@]}" source -qq "${packages[@]}" >source.log 2>&1) || {
        tail -n 20 "$work/source.log" >&2 2>/dev/null
        return 1
    }
}

windows_build_libraries() {
    local work="$1" prefix="$2" jobs
    jobs="$(nproc)"
    local toolchain="$NIVALIS_SOURCE_DIR/cmake/mingw-w64-x86_64.cmake"
    local cross=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain"
        -DNIVALIS_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix")
    local qtbase qtserialport sqlite xlsxwriter openssl postgresql
    qtbase="$(echo "$work"/qt6-base-*/)"
    qtserialport="$(echo "$work"/qt6-serialport-*/)"
    sqlite="$(echo "$work"/sqlite3-*/)"
    xlsxwriter="$(echo "$work"/libxlsxwriter-*/)"
    openssl="$(echo "$work"/openssl-*/)"
    postgresql="$(echo "$work"/postgresql-15-*/)"

    # OpenSSL's libraries only (no programs, no tests), as DLLs: libcrypto-3-x64.dll and
    # libssl-3-x64.dll, with the import libraries that CMake's FindOpenSSL and libpq look for.
    say "Building OpenSSL for Windows"
    (cd "$openssl" &&
        ./Configure mingw64 --cross-compile-prefix=x86_64-w64-mingw32- shared no-tests \
            --prefix="$prefix" --libdir=lib &&
        make -j"$jobs" build_libs && make install_dev) >"$work/openssl-build.log" 2>&1 || {
        grep -m 20 -A 8 'error:\|Error ' "$work/openssl-build.log" >&2 ||
            tail -n 40 "$work/openssl-build.log" >&2
        return 1
    }
    # The static copies would be linked in place of the DLLs by whoever finds them first.
    rm -f "$prefix/lib/libcrypto.a" "$prefix/lib/libssl.a"

    # PostgreSQL's client library only, with OpenSSL for the servers that require TLS; its
    # libpq.pc is found through MinGW's pkg-config (the toolchain file points it here).
    say "Building PostgreSQL's libpq for Windows"
    (cd "$postgresql" &&
        ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" --without-readline \
            --without-icu --without-zlib --with-ssl=openssl --with-includes="$prefix/include" \
            --with-libraries="$prefix/lib" &&
        make -j"$jobs" -C src/interfaces/libpq && make -C src/include install &&
        make -C src/interfaces/libpq install) >"$work/libpq-build.log" 2>&1 || {
        grep -m 20 -A 8 'error:\|Error ' "$work/libpq-build.log" >&2 ||
            tail -n 40 "$work/libpq-build.log" >&2
        return 1
    }

    # The +dfsg source has no SQLite amalgamation: it is made from SQLite's own source.
    say "Making SQLite's amalgamation"
    (cd "$sqlite" && ./configure >"$work/sqlite.log" 2>&1 && make sqlite3.c >>"$work/sqlite.log" 2>&1) || {
        tail -n 20 "$work/sqlite.log" >&2
        return 1
    }
    mkdir -p "$qtbase/src/3rdparty/sqlite"
    cp "$sqlite/sqlite3.c" "$sqlite/sqlite3.h" "$qtbase/src/3rdparty/sqlite/"

    # Qt's own copies of its third-party libraries (Debian's are not built for Windows); no
    # tablet events (no wintab header in the +dfsg source); the host's tools (moc, rcc, uic)
    # are Debian's own Qt 6.4.2.
    say "Building qtbase for Windows ($jobs jobs; some 30 minutes of processor time)"
    cmake -S "$qtbase" -B "$work/build-qtbase" "${cross[@]}" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_sql_psql=OFF -DFEATURE_sql_odbc=OFF -DFEATURE_sql_mysql=OFF \
        -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=OFF -DFEATURE_system_zlib=OFF \
        -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_openssl=OFF \
        >"$work/qtbase-configure.log" 2>&1 || {
        tail -n 40 "$work/qtbase-configure.log" >&2
        return 1
    }
    windows_ninja "$work" qtbase "$work/build-qtbase" "$jobs" || return

    # Qt's PostgreSQL driver, built on its own against the Qt just installed and libpq.
    say "Building Qt's PostgreSQL driver for Windows"
    cmake -S "$qtbase/src/plugins/sqldrivers" -B "$work/build-sqldrivers" "${cross[@]}" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DFEATURE_sql_psql=ON -DFEATURE_sql_sqlite=OFF -DFEATURE_sql_odbc=OFF \
        -DFEATURE_sql_mysql=OFF >"$work/sqldrivers-configure.log" 2>&1 &&
        grep -q 'PostgreSQL \.* yes' "$work/build-sqldrivers/config.summary" || {
        tail -n 40 "$work/sqldrivers-configure.log" >&2
        return 1
    }
    windows_ninja "$work" sqldrivers "$work/build-sqldrivers" "$jobs" || return

    # The wine patch: a pending read in place of WaitCommEvent, with SERIALPORT_WINE_POLL=1.
    patch -d "$qtserialport" -p1 -s <"$NIVALIS_SOURCE_DIR/scripts/windows/qtserialport-wine-poll.patch" ||
        return
    say "Building qtserialport for Windows"
    cmake -S "$qtserialport" -B "$work/build-qtserialport" "${cross[@]}" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        >"$work/qtserialport-configure.log" 2>&1 || {
        tail -n 40 "$work/qtserialport-configure.log" >&2
        return 1
    }
    windows_ninja "$work" qtserialport "$work/build-qtserialport" "$jobs" || return

    say "Building libxlsxwriter for Windows"
    local mingw=/usr/x86_64-w64-mingw32
    cmake -S "$xlsxwriter" -B "$work/build-xlsxwriter" "${cross[@]}" -DBUILD_SHARED_LIBS=ON \
        -DZLIB_LIBRARY="$mingw/lib/libz.a" -DZLIB_INCLUDE_DIR="$mingw/include" \
        >"$work/xlsxwriter-configure.log" 2>&1 || {
        tail -n 40 "$work/xlsxwriter-configure.log" >&2
        return 1
    }
    windows_ninja "$work" xlsxwriter "$work/build-xlsxwriter" "$jobs"
}

# windows_ninja WORK NAME BUILD JOBS: builds and installs, the log kept in WORK.
windows_ninja() {
    local work="$1" name="$2" build="$3" jobs="$4"
    { cmake --build "$build" -j"$jobs" && cmake --install "$build"; } >"$work/$name-build.log" 2>&1 || {
        grep -m 20 -A 8 'error:\|FAILED:' "$work/$name-build.log" >&2 ||
            tail -n 40 "$work/$name-build.log" >&2
        return 1
    }
}

windows_libraries() {
    local root hash prefix work
    root="$(windows_cache_root)"
    hash="$(windows_recipe_hash)"
    prefix="$root/libraries-$hash"
    if [ -f "$prefix/.complete" ]; then
        touch "$prefix/.complete"
        say "Windows libraries: $prefix (from the cache)"
        echo "$prefix"
        return 0
    fi
    # Qt's installed CMake files name their folder: the libraries are built in place, and the
    # folder counts only once the mark of a finished build is in it.
    rm -rf "$prefix" "$root/work-$hash"
    work="$root/work-$hash"
    mkdir -p "$work" "$prefix"
    local begin=$SECONDS
    if ! { windows_fetch_sources "$work" && windows_build_libraries "$work" "$prefix"; }; then
        say "The Windows libraries were not built; the logs are in $work"
        return 1
    fi
    # Other recipes' folders that no build has used for a fortnight (the mark is touched at
    # each use), and unfinished builds of other recipes left as long.
    local old
    for old in "$root"/libraries-* "$root"/work-*; do
        [ "$old" = "$prefix" ] && continue
        if [ -z "$(find "$old" -maxdepth 1 -newermt '-14 days' -print -quit)" ]; then
            rm -rf "$old"
        fi
    done
    rm -rf "$work"
    touch "$prefix/.complete"
    say "Windows libraries built in $((SECONDS - begin)) s: $prefix"
    echo "$prefix"
}
