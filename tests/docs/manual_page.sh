#!/usr/bin/env bash
# A program's manual page and its --help name the same options: every option
# that --help lists has an entry under OPTIONS in the page, and every entry
# there is an option --help lists. The page also renders without a warning
# from man, as lintian renders it.
#   manual_page.sh PROGRAM PAGE SOURCE_DIR
set -euo pipefail
program=$1 page=$2 source_dir=$3
name=$(basename "$program")
page_name=${page#"$source_dir"/}

# The options --help lists: lines that start with an option, after the indent.
help_options() {
  "$program" --help | sed -nE 's/^ +(--[a-z][a-z0-9-]*).*/\1/p' | sort -u
}

# The options of the page's OPTIONS section: the first option on the line
# after each .TP, with troff's \- read as a dash.
page_options() {
  awk '/^\.SH / { in_options = ($0 ~ /^\.SH "?OPTIONS"?$/); next }
       in_options && tag { print; tag = 0; next }
       in_options && /^\.TP/ { tag = 1 }' "$page" |
    sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u || true
}

help=$(help_options)
documented=$(page_options)
[[ -n $help ]] || { echo "FAIL: $name --help lists no option"; exit 1; }
[[ -n $documented ]] || { echo "FAIL: $page_name has no option under .SH OPTIONS"; exit 1; }

# Where the help text lives, for the messages.
help_source=$(grep -rlF --include='*.cpp' -e "usage: $name " "$source_dir/app" | head -n 1 || true)
help_source=${help_source#"$source_dir"/}

failures=0
while read -r option; do
  [[ -n $option ]] || continue
  line=$("$program" --help | grep -m1 -E -- "^ +$option( |$)")
  value=$(awk '{ print $2 }' <<<"$line")
  [[ $value =~ ^[[:upper:][:punct:]]+$ ]] || value=""
  echo "FAIL: $name --help lists $option, but $page_name does not."
  echo "      Add an entry under .SH OPTIONS in $page_name, where --help has it:"
  echo "        .TP"
  printf '        \\fB%s\\fR%s\n' "${option//-/\\-}" "${value:+ \\fI$value\\fR}"
  said=${line#*"$option"}
  said=${said#" $value"}
  echo "        (what it does; --help says: $(tr -s ' ' <<<"$said" | sed 's/^ //'))"
  failures=$((failures + 1))
done < <(comm -23 <(echo "$help") <(echo "$documented"))
while read -r option; do
  [[ -n $option ]] || continue
  echo "FAIL: $page_name documents $option under OPTIONS, but $name --help does not list it."
  echo "      Add it to the help text${help_source:+ in $help_source} or remove its entry from $page_name."
  failures=$((failures + 1))
done < <(comm -13 <(echo "$help") <(echo "$documented"))

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
if [[ -n $warnings ]]; then
  echo "FAIL: man warns about $page_name:"
  echo "$warnings"
  failures=$((failures + 1))
fi

if [[ $failures -ne 0 ]]; then
  exit 1
fi
echo "ok: $page_name and $name --help name the same options: $(tr '\n' ' ' <<<"$help")"
