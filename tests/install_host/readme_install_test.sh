#!/usr/bin/env bash
# readme_install_test.sh SOURCE_DIR BUILD_DIR
# The README's own sequence for an integrator, on a fresh clone of the checkout's commit (what is not committed is
# not in it): `scripts/demo`, then `cmake --install build/release --prefix PREFIX`. The install succeeds and lays
# what the install of a whole build lays, file for file: the libraries, the headers and the CMake package.
set -euo pipefail
source=$1 build=$2
work=$(mktemp -d "$PWD/readme-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "readme_install: $*" >&2; exit 1; }

git clone -q "$source" "$work/clone"
(cd "$work/clone" && KELDA_JOBS=${KELDA_JOBS:-2} scripts/demo >"$work/demo.log" 2>&1) ||
  fail "scripts/demo failed on a fresh clone: $(tail -n 5 "$work/demo.log")"
(cd "$work/clone" && cmake --install build/release --prefix "$work/prefix" >"$work/install.log" 2>&1) ||
  fail "the install after scripts/demo failed: $(tail -n 3 "$work/install.log")"
for laid in include/kelda/kelda.h include/kelda/erp/kelda_erp.h lib/libkelda_erp.so lib/cmake/kelda/keldaConfig.cmake; do
  [ -e "$work/prefix/$laid" ] || fail "the install after scripts/demo did not lay $laid"
done
cmake --install "$build" --prefix "$work/whole" >/dev/null
differ=$(diff <(cd "$work/prefix" && find . | sort) <(cd "$work/whole" && find . | sort) || true)
[ -z "$differ" ] || fail "the install after scripts/demo differs from a whole build's: $(head -n 5 <<<"$differ" | tr '\n' ' ')"
echo "readme_install: scripts/demo then cmake --install on a fresh clone laid $(cd "$work/prefix" && find . -type f | wc -l) files"
