#!/bin/sh
# Builds the run's template databases with devdb, once; test groups copy them.
set -eu
devdb="$1"
root="${ZV_TEST_ROOT:?}"
mkdir -p "$root"
chmod 0777 "$root"
rm -rf "$root/template"
mkdir -p "$root/template"
chmod 0777 "$root/template"
exec "$devdb" --dir "$root/template" --host "${ZV_TEST_HOST:-localhost}"
