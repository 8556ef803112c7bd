#!/usr/bin/env bash
# debian/copyright is machine-readable and carries LICENSE's notice word for
# word: its Expat licence is LICENSE's text after the copyright line, with
# the paragraph breaks written " .".
#   copyright.sh SOURCE_DIR
set -euo pipefail
cd "$1"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
[[ $(head -n 1 debian/copyright) == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
  fail "debian/copyright does not start with the machine-readable Format line"
grep -qx 'License: Expat' debian/copyright || fail "debian/copyright has no License: Expat paragraph"

# LICENSE's holder and year are the copyright file's.
holder=$(sed -nE 's/^Copyright \(c\) (.*)$/\1/p' LICENSE)
grep -qxF "Copyright: $holder" debian/copyright || fail "debian/copyright does not say Copyright: $holder"

licence_text=$(sed -n '/^Permission is hereby granted/,$p' LICENSE)
packaged_text=$(awk '/^License: Expat$/ { n++ } n == 2 && /^ / { print }' debian/copyright |
  sed -E 's/^ \.$//; s/^ //')
[[ $licence_text == "$packaged_text" ]] || {
  fail "the Expat licence in debian/copyright differs from LICENSE:"
  diff <(echo "$licence_text") <(echo "$packaged_text") || true
}
[[ $failures -eq 0 ]] || exit 1
echo "ok: debian/copyright carries LICENSE's notice"
