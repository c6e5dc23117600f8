#!/usr/bin/env bash
# Capture benchmark: N notification texts (default 1,000) captured one after another
# into an ebay.mdb of SIZE auctions (default 100,000) with view 1 shown; reports the
# time per capture (parser, duplicate check, insert, reload of the view) as a ratio to
# one LoadView of the same view. Goal: at most 1.5.
# The work folder is made under $TMPDIR: TMPDIR=/dev/shm takes the disk's commit
# latency (fsync) out of the figure and leaves the program's own work.
#   bench/run-capture-bench.sh BUILD_DIR [SIZE] [N]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
size=${2:-100000}
n=${3:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/defaults/ebay.mdb" "$work/ebay.mdb"
"$build/gavel-gen-auctions" "$work/ebay.mdb" "$size"
echo "== $n captures into $size auctions ($(du -h "$work/ebay.mdb" | cut -f1))"
"$build/gavel-bench-capture" "$work/ebay.mdb" "$build/defaults/PlatzhalterListe.mdb" "$n"
