# Simulated instruments for the scripts; sourced by ./run, bench/run and tests/soak/run.
#
# start_simulator PROGRAM LINK [OPTION...]
#     starts PROGRAM (a nivalis-sim) serving on the pseudo-terminal LINK with the OPTIONs, its
#     output in LINK.log, and returns once it serves. When it ends or stays silent first, its log
#     goes to standard error and the function fails. Its pid is left in SIMULATOR_PID.
# stop_simulators
#     stops every simulator started so far and waits for each (for a trap on EXIT).

SIMULATOR_PIDS=()
SIMULATOR_PID=

start_simulator() {
    local program=$1 link=$2
    shift 2
    "$program" --link "$link" "$@" >"$link.log" 2>&1 &
    SIMULATOR_PID=$!
    SIMULATOR_PIDS+=("$SIMULATOR_PID")
    # Ten seconds: a loaded machine starts a Qt program slowly.
    local tries=200
    while [ "$tries" -gt 0 ]; do
        grep -qs "serving on" "$link.log" && return 0
        kill -0 "$SIMULATOR_PID" 2>/dev/null || break
        sleep 0.05
        tries=$((tries - 1))
    done
    # It may have begun to serve during the last pause.
    grep -qs "serving on" "$link.log" && return 0
    {
        echo "nivalis-sim did not start on $link:"
        cat "$link.log"
    } >&2
    return 1
}

stop_simulators() {
    local pid
    for pid in "${SIMULATOR_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${SIMULATOR_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    SIMULATOR_PIDS=()
    SIMULATOR_PID=
}
