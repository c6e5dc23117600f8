#!/usr/bin/env bash
# Store benchmark: view 1, view 6 and a search on 100,000 and 1,000,000 auctions,
# each against the sqlite3 tool running the same query to completion on the same
# file; `gavelbook list --view 1` against sqlite3 printing the same rows; and the
# resident memory of the program showing view 1 of the largest file.
#   bench/run-store-bench.sh BUILD_DIR [SIZES...]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shift || true
sizes=("${@:-100000 1000000}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

best_of_3() { # prints the best wall time in ms of the command
    local best=
    for _ in 1 2 3; do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null
        t1=$(date +%s%N)
        local ms=$(( (t1 - t0) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }

for n in ${sizes[@]}; do
    db="$work/ebay-$n.mdb"
    cp "$build/defaults/ebay.mdb" "$db"
    "$build/gavel-gen-auctions" "$db" "$n"
    echo "== $n auctions ($(du -h "$db" | cut -f1))"
    for spec in "1" "6" "10:müller_1"; do
        view=${spec%%:*}
        term=""
        [ "$view" = 10 ] && term=${spec#*:}
        read -r ms rows < <("$build/gavel-bench-views" "$db" "$view" "$term" 3)
        sql=$("$build/gavel-bench-views" --print-sql "$view" "$term")
        ref=$(best_of_3 sqlite3 "$db" "$sql")
        echo "view $view${term:+ (search \"$term\")}: $rows rows, program ${ms} ms, sqlite3 ${ref} ms, ratio $(ratio "$ms" "$ref")"
    done
    sql=$("$build/gavel-bench-views" --print-sql 1 "")
    mkdir -p "$work/d-$n" && cp "$db" "$work/d-$n/ebay.mdb" && cp "$build/defaults/PlatzhalterListe.mdb" "$work/d-$n/"
    ours=$(best_of_3 "$build/gavelbook" --data-dir "$work/d-$n" --config-dir "$work/c" list --view 1)
    ref=$(best_of_3 sqlite3 -separator $'\t' "$db" "$sql")
    echo "list --view 1: program ${ours} ms, sqlite3 ${ref} ms, ratio $(ratio "$ours" "$ref")"
done

# Resident memory of the window showing view 1 of the last file.
last=${sizes[-1]}
QT_QPA_PLATFORM=offscreen "$build/gavelbook" --data-dir "$work/d-$last" --config-dir "$work/c" >/dev/null 2>&1 &
pid=$!
sleep 8
rss=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "window with view 1 of $last auctions: peak resident $((rss / 1024)) MB"
