#!/usr/bin/env bash
# Builds and runs the benchmarks against a Firebird server on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The benchmarks are built only when asked for; the test command leaves them out.
cmake -S . -B build -DZV_BUILD_BENCH=ON >/dev/null
scripts/build.sh
started=$(scripts/firebird-server.sh start)
cleanup() { [ "$started" = "started" ] && scripts/firebird-server.sh stop; return 0; }
trap cleanup EXIT
root="$PWD/build/benchdata"
mkdir -p "$root"; chmod 0777 "$root"
d="$root"; while [ "$d" != "/" ]; do chmod o+x "$d" 2>/dev/null || true; d=$(dirname "$d"); done
rm -f "$root/bench_db.fdb"
echo "== data layer against the bare client"
build/bench/db/bench_db "localhost:$root/bench_db.fdb" 5000
for b in build/bench/*/bench_*; do
  case "$b" in */bench_db) continue ;; esac
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  ZV_BENCH_ROOT="$root" "$b"
done
