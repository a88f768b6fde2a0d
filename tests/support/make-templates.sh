#!/bin/sh
# Builds the run's template databases with devdb, once; test groups copy them.
set -eu
devdb="$1"
root="${ZV_TEST_ROOT:?}"
mkdir -p "$root"
chmod 0777 "$root"
# template: the ERP as devdb always declares it; template-reordered: its procedures declare
# their parameters in another order, with more outputs.
for shape in standard reordered; do
  dir="$root/template"
  [ "$shape" = reordered ] && dir="$root/template-reordered"
  rm -rf "$dir"
  mkdir -p "$dir"
  chmod 0777 "$dir"
  "$devdb" --dir "$dir" --host "${ZV_TEST_HOST:-localhost}" --erp-shape "$shape"
done
