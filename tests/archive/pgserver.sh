#!/usr/bin/env bash
# pgserver.sh start|stop STATE [PORT]: a throwaway PostgreSQL server for the archive's tests, in
# a temporary folder, listening only on a Unix socket there, with a database "nivalis" that the
# user "nivalis" reaches without a password. STATE holds the folder, which is also the socket's.
# With PORT it listens on 127.0.0.1:PORT too, for a client that has no Unix socket (the Windows
# build under wine). The server refuses to run as root: as root it runs as nobody.
set -euo pipefail
action="$1"
state="$2"
tcp=
[ -n "${3:-}" ] && tcp="127.0.0.1"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$bin/initdb" ] || { echo "PostgreSQL's server is not installed (Debian: postgresql)" >&2; exit 1; }

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

stop() {
    [ -f "$state" ] || return 0
    local dir
    dir="$(cat "$state")"
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir" "$state"
}

case "$action" in
start)
    stop
    dir="$(mktemp -d "${TMPDIR:-/tmp}/nivalis-pg.XXXXXX")"
    [ "$(id -u)" -eq 0 ] && chown nobody "$dir"
    echo "$dir" >"$state"
    as_owner "$bin/initdb" -D "$dir/data" -U nivalis --auth=trust -E UTF8 --no-locale \
        >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    # fsync off: the cluster is thrown away at the end, and the tests run faster.
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses=$tcp -k $dir -p ${3:-5432} -c fsync=off -c max_connections=60" start \
        >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    as_owner "$bin/createdb" -h "$dir" -p "${3:-5432}" -U nivalis nivalis
    ;;
stop)
    stop
    ;;
*)
    echo "usage: pgserver.sh start|stop STATE" >&2
    exit 2
    ;;
esac
