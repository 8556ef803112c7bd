#!/usr/bin/env bash
# cmake --install lays the game out as Debian lays out a game, for a package's
# prefix, a local one and any other: the programs in PREFIX/games, their
# manual pages gzipped without a time stamp in section 6, the copyright
# notice in the documentation folder, and a menu entry that starts the game
# by its installed path.
#   install_layout.sh BUILD_DIR SOURCE_DIR [--desktop]
set -euo pipefail
build_dir=$1 source_dir=$2
desktop=false
[[ ${3-} == --desktop ]] && desktop=true

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

# Gzip as Debian wants it: the best compression, and no name or time in the
# header (bytes 4 to 7 hold the time; flag bit 3 says a name follows).
packed_for_debian() {
  local header
  header=$(od -An -tx1 -N10 "$1" | tr -d ' \n')
  [[ ${header:0:6} == 1f8b08 && ${header:8:8} == 00000000 && ${header:16:2} == 02 ]] &&
    (((16#${header:6:2} & 8) == 0)) && gzip -t "$1"
}

programs=(ostravel-sim)
$desktop && programs+=(ostravel)
for prefix in /usr /usr/local "/opt/a \$pecial \"place\""; do
  root="$scratch/root"
  rm -rf "$root"
  DESTDIR="$root" cmake --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" ||
    { cat "$scratch/install.log"; exit 1; }
  here="$root$prefix"
  echo "== --prefix $prefix"
  for program in "${programs[@]}"; do
    check "$program in $prefix/games" test -x "$here/games/$program"
    check "its manual page in section 6, packed for Debian" packed_for_debian "$here/share/man/man6/$program.6.gz"
    check "the page is data/man/$program.6" cmp -s <(gzip -dc "$here/share/man/man6/$program.6.gz") \
      "$source_dir/data/man/$program.6"
  done
  check "nothing in $prefix/bin" test ! -e "$here/bin"
  check "the copyright notice in $prefix/share/doc/ostravel" cmp -s "$here/share/doc/ostravel/copyright" \
    "$source_dir/debian/copyright"
  check "Debian's changelog only in the package" test ! -e "$here/share/doc/ostravel/changelog.Debian.gz"
  if $desktop; then
    entry="$here/share/applications/org.ostravel.Ostravel.desktop"
    check "the menu entry validates" desktop-file-validate "$entry"
    exec_line=$(grep '^Exec=' "$entry")
    # shellcheck disable=SC2016 # a literal $ in the last path
    case $prefix in
      /usr | /usr/local) want="Exec=$prefix/games/ostravel" ;;
      # Quoted with ", ` , $ and \ escaped, then each \ doubled as in any string value.
      *) want='Exec="/opt/a \\$pecial \\"place\\"/games/ostravel"' ;;
    esac
    check "the menu entry starts $prefix/games/ostravel ($exec_line)" test "$exec_line" = "$want"
  fi
done

[[ $failures -eq 0 ]] || { echo "$failures checks failed"; exit 1; }
