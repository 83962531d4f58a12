#!/usr/bin/env bash
# integrator_test.sh BUILD_DIR README CMAKE CXX CC [FLAGS]
# The installed tree as an integrator meets it, from the prefix alone: every installed header compiles on its own,
# the README's host in C builds with the C compiler linking nothing but -ldl and runs (twice in one process) in the C
# locale and in the plant's, and a host that keeps the platform loaded unloads and loads the ERP stand-in again.
set -euo pipefail
build=$1 readme=$2 cmake=$3 cxx=$4 cc=$5 flags=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "$PWD/integrator.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "integrator: $*" >&2; exit 1; }
prefix=$work/prefix
include=$prefix/include/kelda
read -r -a sanitize <<<"$flags"

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
lib=$(dirname "$(find "$prefix" -name libkelda.so | head -n 1)")

# Each header alone, as a host includes it with what the package gives (the include folder, C++20); the two C
# headers as C too. The sanitizer build lays the same headers: the optimised build's run compiles them.
if [ -z "$flags" ]; then
  headers=$(cd "$include" && find . -name '*.h' | sed 's|^\./||' | sort)
  [ "$(wc -l <<<"$headers")" -gt 50 ] || fail "only $(wc -l <<<"$headers") headers are installed"
  failed=$(xargs -P "${KELDA_JOBS:-2}" -I{} sh -c '
    printf "#include \"%s\"\n" "$1" | "$2" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$3" -x c++ - \
      2>/dev/null || echo "$1"' sh {} "$cxx" "$include" <<<"$headers")
  [ -z "$failed" ] || fail "installed headers that do not compile on their own: $(tr '\n' ' ' <<<"$failed")"
fi
for header in kelda.h erp/kelda_erp.h; do
  printf '#include "%s"\n' "$header" | "$cc" -std=c11 -Wall -Wextra -Werror -pedantic -fsyntax-only -I"$include" \
    -x c - || fail "$header is not C"
done

# The README's host in C: the fenced c block of "Writing a host" that holds main.
awk '
  /^## / { in_section = ($0 == "## Writing a host"); next }
  in_section && /^```c$/ { block = ""; in_block = 1; next }
  in_block && /^```$/ { in_block = 0; if (block ~ /int main\(/) { printf "%s", block; exit } ; next }
  in_block { block = block $0 "\n" }
' "$readme" >"$work/host.c"
[ -s "$work/host.c" ] || fail "the README's \"Writing a host\" has no C host"
"$cc" -std=c11 -Wall -Wextra -Werror "${sanitize[@]}" -I"$include" "$work/host.c" -ldl -o "$work/host" ||
  fail "the README's C host does not build against the installed tree"
run_c_host() {
  local lang=$1 folder=$2
  env -u KELDA_DB_SERVER -u KELDA_SETTINGS -u KELDA_ROLE_PASSWORD -u KELDA_ERP_DIR LANG="$lang" LC_ALL="$lang" \
    "$work/host" "$lib" "$folder" >"$work/out" 2>"$work/err" || fail "the C host failed under $lang: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "the C host wrote on its error output under $lang: $(cat "$work/err")"
  [ "$(cat "$work/out")" = "round 1: the receiving-order list opened and released
round 2: the receiving-order list opened and released" ] || fail "the C host printed under $lang: $(cat "$work/out")"
}
# A new folder, made into the demo database; then the same folder, whose database it keeps.
run_c_host C "$work/demo-db"
[ -f "$work/demo-db/kelda.db" ] || fail "the C host's demo database is not in its folder"
ls -a "$work" | grep -q '\.kelda-demo-' && fail "the demo database's temporary folder was left"
run_c_host C "$work/demo-db"
if locale -a 2>/dev/null | grep -qx 'pt_BR.utf8'; then
  run_c_host pt_BR.UTF-8 "$work/demo-db-pt"
else
  echo "integrator: the locale pt_BR.UTF-8 is not installed: the C host ran in the C locale only (skipped pt_BR)"
fi

# The ERP stand-in loaded, registered, unloaded and loaded and registered again while the platform stays.
"$cmake" -S "$here/erp_reload" -B "$work/erp-reload" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" >/dev/null || fail "the reloading host does not configure"
"$cmake" --build "$work/erp-reload" >/dev/null || fail "the reloading host does not build against the installed tree"
reloaded=$(env -u KELDA_ERP_DIR "$work/erp-reload/erp_reload" 2>&1) || fail "the reloading host failed: $reloaded"
gone='ORA-00904: "KELDA.PKG_ERRO.MENSAGEM_ERRO": invalid identifier'
[ "$reloaded" = "round 1 loaded: Pedido bloqueado
round 1 unloaded: 0 routines, $gone
round 2 loaded: Pedido bloqueado
round 2 unloaded: 0 routines, $gone" ] || fail "the reloading host saw: $(tr '\n' '|' <<<"$reloaded")"
echo "integrator: headers alone, the README's C host and the ERP stand-in reloaded, from the installed tree"
