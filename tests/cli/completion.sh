#!/usr/bin/env bash
# tests/cli/completion.sh TOOL COMPLETION: the bash completion of nivalis, run by bash itself as
# the shell runs it (COMP_WORDS, COMP_CWORD, the function the file registers), against the tool
# built. Each case: the words typed, the cursor on the last; the words offered, sorted.
set -euo pipefail
export LC_ALL=C
tool="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p campaigns
touch campaign.txt campaigns/NivP1.txt
export NIVALIS_EXTRA_PORTS="$work/ttyNivalis"
failed=0

# The completion's own function, found through complete -p as bash finds it.
offered() {
    bash -c '. "$1"; shift
             function=$(complete -p nivalis | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
             COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
             "$function" nivalis "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
             printf "%s\n" "${COMPREPLY[@]}"' _ "$script" "$tool" "$@" | sed '/^$/d' | sort | tr '\n' ' '
}

expect() {
    local wanted="$1"
    shift
    local got
    got="$(offered "$@")"
    if [ "$got" != "$wanted" ]; then
        echo "nivalis $* <TAB>: offered '$got', expected '$wanted'" >&2
        failed=1
    fi
}

# Commands, those with commands of their own too.
expect "archive " ar
expect "detect download " d
expect "list " archive l
expect "--help check delete details export history import instruments list show " archive ""
expect "delete details " archive de
expect "qa " q
expect "--help chart compare list summary " qa ""
expect "--instrument " qa chart --i
expect "--from --help --json --to " qa summary --
expect "--help --json " qa compare 1 2 --
expect "import instruments " archive i
# A command's options: those it takes and nothing else.
expect "--client --from --help --instrument --json --site --technician --to --unit " archive list --
expect "" archive list --r
expect "" archive list --no
expect "" archive list --ou
expect "--output " archive export 1 --o
expect "--address --client --closed-since --fan-since --help --moved --notes --occupancy --placed-at --placed-by --placed-where --retrieved-at --retrieved-by --room --seal --site --technician " archive details 3 --
expect "--site --skip-hours " survey --s
expect "--calibration-uncertainty --closed-since " stats --c
expect "--fan-started " report --f
expect "add " seasonal a
expect "--port " info --po
expect "--all " detect --a
expect "--output-dir " download --all --output-
expect "--json " detect --all --j
# Values.
expect "$work/ttyNivalis " info --port "$work/tty"
expect "15 30 5 60 " init --period ""
expect "5 " init --period 5
expect "now " clock --set n
expect "csv xlsx " export campaign.txt --format ""
expect "campaign.txt campaigns " stats c
expect "campaign.txt campaigns " download --output c
expect "campaigns " download --all --output-dir c
expect "campaigns " archive import campaigns
expect "--help --json --unit " archive show ""
expect "Bq/m3 pCi/L " stats campaign.txt --unit ""
expect "pCi/L " report campaign.txt --unit p
expect "" frobnicate --

[ "$failed" -eq 0 ] && echo "completion: every case passed"
exit "$failed"
