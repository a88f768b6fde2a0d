#!/usr/bin/env bash
# The whole test suite on a fresh Debian 12 machine: installs, builds, runs a Firebird server
# on loopback for the run, runs every test group, and leaves the server as it found it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

started=$(scripts/firebird-server.sh start)
# A cups-pdf queue of this run's own for the printing tests; the machine's printers stay as they are.
export ZV_TEST_PRINTER="ZorvanPrueba_$$"
printing=$(scripts/print-queue.sh start "$ZV_TEST_PRINTER") || { echo "printing tests will be skipped" >&2; printing=none; }
cleanup() {
  [ "$printing" = none ] || scripts/print-queue.sh stop "$ZV_TEST_PRINTER" "$printing"
  [ "$started" = "started" ] && scripts/firebird-server.sh stop
  return 0
}
trap cleanup EXIT

export ZV_TEST_ROOT="$PWD/build/testdata"
rm -rf "$ZV_TEST_ROOT"
mkdir -p "$ZV_TEST_ROOT"
chmod 0777 "$ZV_TEST_ROOT"
# The server's user must reach the test folder through every parent.
d="$ZV_TEST_ROOT"; while [ "$d" != "/" ]; do chmod o+x "$d" 2>/dev/null || true; d=$(dirname "$d"); done

ctest --test-dir build --output-on-failure -j2 "$@"
