#!/usr/bin/env bash
# The whole test suite on a fresh Debian 12 machine: installs, builds, runs a Firebird server
# on loopback for the run, runs every test group, and leaves the server as it found it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

export ZV_TEST_ROOT="$PWD/build/testdata"
rm -rf "$ZV_TEST_ROOT"
mkdir -p "$ZV_TEST_ROOT"
chmod 0777 "$ZV_TEST_ROOT"

# The run leaves the machine as it found it: the server as it was, the parents' permissions as
# they were, and no ERP test users left on the server.
started=$(scripts/firebird-server.sh start)
# A cups-pdf queue of this run's own for the printing tests; the machine's printers stay as they are.
export ZV_TEST_PRINTER="ZorvanPrueba_$$"
printing=$(scripts/print-queue.sh start "$ZV_TEST_PRINTER") || {
  echo "test.sh: no test print queue could be made; the printing tests need CUPS (scripts/setup.sh)" >&2
  [ "$started" = "started" ] && scripts/firebird-server.sh stop
  exit 1
}
modes=()
cleanup() {
  [ "$printing" = none ] || scripts/print-queue.sh stop "$ZV_TEST_PRINTER" "$printing"
  # ZV_KEEP_TEST_USERS=1 keeps them for other runs sharing the server at the same time.
  if [ -z "${ZV_KEEP_TEST_USERS:-}" ] && [ -f "$ZV_TEST_ROOT/template/System/Config.fdb" ]; then
    build/src/devdb/devdb --dir "$ZV_TEST_ROOT/template" --host "${ZV_TEST_HOST:-localhost}" \
      --drop-erp-users >/dev/null || echo "test.sh: the ERP test users could not be dropped" >&2
  fi
  for m in "${modes[@]}"; do chmod "${m%% *}" "${m#* }" 2>/dev/null || true; done
  [ "$started" = "started" ] && scripts/firebird-server.sh stop
  return 0
}
trap cleanup EXIT

# The server's user must reach the test folder through every parent.
d="$(dirname "$ZV_TEST_ROOT")"
while [ "$d" != "/" ]; do
  modes+=("$(stat -c '%a' "$d") $d")
  chmod o+x "$d" 2>/dev/null || true
  d=$(dirname "$d")
done

ctest --test-dir build --output-on-failure -j2 "$@"
