#!/usr/bin/env bash
# install_host_test.sh BUILD_DIR README CMAKE CXX [CXXFLAGS]
set -euo pipefail
build=$1 readme=$2 cmake=$3 cxx=$4 flags=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "$PWD/install-host.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install_host: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
lib=$(dirname "$(find "$work/prefix" -name libkelda.so | head -n 1)")
[ -f "$lib/libkelda.so" ] && [ -f "$lib/libkelda_platform.so" ] || fail "the two libraries are not installed side by side"
[ -f "$work/prefix/include/kelda/kelda.h" ] || fail "kelda.h is not installed"
runpath=$(readelf -d "$lib/libkelda.so" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = '$ORIGIN' ] || fail "libkelda.so's RUNPATH is '$runpath', not \$ORIGIN"
# The library's functions of C linkage are the header's 41 exports.
exported=$(nm -D --defined-only "$lib/libkelda.so" | awk '$2 == "T" && $3 !~ /^_Z/ { print $3 }' | sort)
declared=$( (printf 'DBSync\nLibExit\nEx_F_OrdemRecebimento\n'
  sed -n 's/^ *X(\([A-Za-z_]*\),.*/\1/p' "$work/prefix/include/kelda/printing_exports.h") | sort)
[ "$(wc -l <<<"$declared")" = 41 ] || fail "the header declares $(wc -l <<<"$declared") exports, not 41"
[ "$exported" = "$declared" ] || fail "the library's C exports differ from the header's: $(diff <(echo "$exported") <(echo "$declared") | tr '\n' ' ')"

# Nothing but the exports, the ERP stand-in's C entries and namespace kelda's names leaves the libraries: a C++
# runtime loaded with them binds to nothing of theirs. The platform library's versions (its names' and its build's)
# are no names to bind to.
erp_entries=$(sed -n 's/^[a-z* ]*\(KeldaErp[A-Za-z]*\)(.*/\1/p' "$work/prefix/include/kelda/erp/kelda_erp.h")
[ -n "$erp_entries" ] || fail "kelda_erp.h declares no C entry"
leaked=$(for so in libkelda.so libkelda_platform.so libkelda_erp.so; do nm -D --defined-only "$lib/$so"; done |
  awk 'NF == 3 && !($2 == "A" && $3 ~ /^KELDA_(PLATFORM|BUILD_[0-9a-f]+)$/) { sub(/@.*/, "", $3); print $3 }' |
  grep -v '5kelda' |
  grep -vxF -e __lsan_default_suppressions -f <(echo "$declared") -f <(echo "$erp_entries") || true)
missing=$(nm -D --defined-only "$lib/libkelda_erp.so" | awk '{ print $3 }' | grep -vxF -f - <(echo "$erp_entries") ||
  true)
[ -z "$missing" ] || fail "libkelda_erp.so does not export $missing"
[ -z "$leaked" ] || fail "the libraries export names not their own: $(head -n 5 <<<"$leaked" | tr '\n' ' ')"

# The header is C too: a host in C declares the same exports.
printf '#include "kelda.h"\nint main(void) {\n  KeldaLibExitProc release = LibExit;\n  (void)release;\n  return 0;\n}\n' \
  >"$work/c_host.c"
cc -std=c11 -Wall -Werror -fsyntax-only -I"$work/prefix/include/kelda" "$work/c_host.c" || fail "kelda.h is not C"

# The README's two files, each an indented block after its name.
mkdir -p "$work/src"
awk -v dir="$work/src" '
  /^## / { in_section = ($0 == "## Writing a host"); file = ""; next }
  !in_section { next }
  /^`[^`]+`:$/ { file = dir "/" substr($0, 2, length($0) - 3); next }
  file != "" && /^    / { print substr($0, 5) > file; next }
  file != "" && /^$/ { print "" > file; next }
  file != "" { file = "" }
' "$readme"
[ -s "$work/src/CMakeLists.txt" ] && [ -s "$work/src/host.cpp" ] || fail "the README has no host example"

"$cmake" -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$flags" >/dev/null || fail "the example does not configure against the installed tree"
"$cmake" --build "$work/build" >/dev/null || fail "the example does not build against the installed tree"
# Both hosts run as hosts do in the plant's language too (pt_BR, a decimal comma): the library gives the same.
locale -a 2>/dev/null | grep -qx 'pt_BR.utf8' || fail "the locale pt_BR.UTF-8 is missing (scripts/install-deps makes it)"
for lang in C pt_BR.UTF-8; do
  output=$(LANG=$lang LC_ALL=$lang "$work/build/host") || fail "the example host failed under $lang"
  [ "$output" = "libkelda.so: Formulário de impressão não informado." ] ||
    fail "the example host printed '$output' under $lang"
done

# A host that stands where the ERP stands, built from the installed tree alone (the package gives the C++ standard):
# the ERP stand-in's database with the demo plant, the receiving-order list modeless and modal, and a certificate
# printed to PDF.
"$cmake" -S "$here/print_host" -B "$work/print-build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" >/dev/null || fail "the print host does not configure"
"$cmake" --build "$work/print-build" >/dev/null || fail "the print host does not build against the installed tree"
printed=$(env -u KELDA_ERP_DIR -u KELDA_DB_SERVER -u KELDA_SETTINGS LANG=C LC_ALL=C "$work/print-build/print_host" \
  "$work/erp-db" "$work/certificate.pdf") || fail "the print host failed: $printed"
in_pt_br=$(env -u KELDA_ERP_DIR -u KELDA_DB_SERVER -u KELDA_SETTINGS LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 \
  "$work/print-build/print_host" "$work/erp-db-pt" "$work/certificate-pt.pdf") || fail "the print host failed: $in_pt_br"
[ "$in_pt_br" = "$printed" ] || fail "the print host saw under pt_BR.UTF-8 '$(tr '\n' '|' <<<"$in_pt_br")'"
[ "$(pdftotext -layout "$work/certificate-pt.pdf" -)" = "$(pdftotext -layout "$work/certificate.pdf" -)" ] ||
  fail "the certificate printed under pt_BR.UTF-8 differs"
expect() { grep -qx -- "$1" <<<"$printed" || fail "the print host did not print '$1': $(tr '\n' '|' <<<"$printed")"; }
expect "erp files: $work/prefix/share/kelda/erp"
# The session's company is the plant's first: its orders are listed, company 2's order 521 is not.
expect "modeless: [1-9][0-9]* orders, 501 listed"
expect "modal: [1-9][0-9]* orders, 521 not listed"
expect "pages: 1"
expect "line 16: the first product at column 8"
expect "batches marked: [1-9][0-9]*"
[ "$(head -c 5 "$work/certificate.pdf")" = "%PDF-" ] || fail "the certificate is not a PDF"

# The faces the pages are laid out for go with the libraries, and the host's machine needs no font of its own: under
# a fontconfig configuration of no font the certificate is drawn in Liberation Mono.
for family in Mono Sans Serif; do
  for style in Regular Bold Italic BoldItalic; do
    [ -f "$work/prefix/share/kelda/fonts/Liberation$family-$style.ttf" ] ||
      fail "the installed tree does not carry Liberation$family-$style.ttf"
  done
done
[ -f "$work/prefix/share/kelda/fonts/LICENSE" ] || fail "the installed fonts come without their licence"
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/fc-cache" >"$work/no-fonts.conf"
printed=$(FONTCONFIG_FILE="$work/no-fonts.conf" env -u KELDA_ERP_DIR -u KELDA_DB_SERVER -u KELDA_SETTINGS \
  -u KELDA_FONTS_DIR "$work/print-build/print_host" "$work/erp-db-no-fonts" "$work/certificate-no-fonts.pdf") ||
  fail "the print host failed on a machine of no fonts: $printed"
faces=$(pdffonts "$work/certificate-no-fonts.pdf" | tail -n +3 | awk '{ print $1 }' | sed 's/^[A-Z]*+//' | sort -u)
[ "$faces" = "LiberationMono" ] || fail "on a machine of no fonts the certificate is drawn in '$faces'"

# The two libraries copied into a plug-ins folder load from there, the platform library beside the plug-in.
mkdir -p "$work/plugins"
cp "$lib/libkelda.so" "$lib/libkelda_platform.so" "$work/plugins/"
# The loader's list read whole first: grep -q stopping at the line would fail ldd on a closed pipe (pipefail).
deps=$(ldd "$work/plugins/libkelda.so")
grep -q "libkelda_platform.so => $work/plugins/libkelda_platform.so" <<<"$deps" ||
  fail "a copied libkelda.so does not find the platform library beside it"
echo "install_host: the installed tree builds and runs the README's host"
