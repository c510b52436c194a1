#!/usr/bin/env bash
# The station road, on temporary folders only: an installation laid out as `cmake --install` lays it
# out (a copy of bin/ under lib/tovra beside the launcher), the program started through the launcher
# on the offscreen platform and closed by itself (--quit-after-start). The first start makes the
# station; the operator's setting, message and key assignment survive a newer installation and a
# second start; a data file new in the installation appears, one the operator left alone is taken,
# a module is taken afresh; the files not taken are named once. A second station is kept apart.
#   station_test.sh LAUNCHER BIN_DIR
set -uo pipefail
launcher=${1:?launcher} bin=${2:?bin folder}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
expect_same() { cmp -s "$1" "$2" || fail "$3"; }
expect_line() { grep -qxF -- "$2" "$1" || fail "$3 (no line \"$2\" in $1)"; }

export QT_QPA_PLATFORM=offscreen HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
unset TOVRA_STATION
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$tmp/prefix/bin" "$tmp/prefix/lib"
chmod 700 "$XDG_RUNTIME_DIR"
install -m 755 "$launcher" "$tmp/prefix/bin/tovra"
installation=$tmp/prefix/lib/tovra
cp -r "$bin" "$installation"
station=$XDG_DATA_HOME/tovra/station

# Starts the program through the launcher; its standard output lands in $tmp/out.
start() {
  timeout 120 "$tmp/prefix/bin/tovra" "$@" --quit-after-start >"$tmp/out" 2>"$tmp/err" ||
    { fail "the start ($*) ended with $?"; cat "$tmp/err"; }
  grep -q '^started: ' "$tmp/out" || fail "the program did not start ($*): $(cat "$tmp/out" "$tmp/err")"
}
# The installation's files with their hashes: no start writes there.
fingerprint() { (cd "$installation" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# The first start makes the station from the installation and runs the program there.
fingerprint >"$tmp/installation.before"
start
expect_line "$tmp/out" "Made the station $station from $installation." "the first start says where it made the station"
[ -f "$station/TovraClient.rst" ] || fail "the program did not run in the station (no restart file there)"
expect_same "$station/TovraKeyAssigns.dat" "$installation/TovraKeyAssigns.dat" "the station holds the demo's files"
expect_same "$station/libtovraplatform.so" "$installation/libtovraplatform.so" "the station holds the platform library"
fingerprint | cmp -s - "$tmp/installation.before" || fail "the first start wrote into the installation"

# The operator changes a setting, a message and a key assignment.
message=ContestDefns/DE_QSOParty/DE_Msgs_Outside.msg
echo "CALL=K9OPS" >>"$station/TovraClient.ini"
sed -i 's/^MSG=CQ,F1,.*/MSG=CQ,F1,CQ TEST K9OPS/' "$station/$message"
echo "ASSIGN_KEY=F12,Wipe," >>"$station/TovraKeyAssigns.dat"
cp "$station/TovraClient.ini" "$tmp/ini.operator"
cp "$station/$message" "$tmp/msg.operator"
cp "$station/TovraKeyAssigns.dat" "$tmp/keys.operator"
# A start from the same installation keeps them and has nothing newer to name.
start
! grep -q 'not taken' "$tmp/out" || fail "a start without a newer installation names files: $(cat "$tmp/out")"
expect_same "$station/TovraClient.ini" "$tmp/ini.operator" "the operator's setting survives a start"

# A rebuild: a newer installation whose demo changed those three files, changed one the operator left
# alone, brings a new one, and a module built anew.
echo "NEWER_SETTING=1" >>"$installation/TovraClient.ini"
echo "MSG=QRZ,F9,QRZ" >>"$installation/$message"
echo "ASSIGN_KEY=F11,,"  >>"$installation/TovraKeyAssigns.dat"
echo "Newer words" >>"$installation/Phonetics.txt"
echo "A contest new in this version" >"$installation/ContestDefns/NewContest.def"
module=ContestDefns/Vindle.so
printf 'built anew' >>"$installation/$module"

fingerprint >"$tmp/installation.before"
start
expect_same "$station/TovraClient.ini" "$tmp/ini.operator" "the operator's setting survives"
expect_same "$station/$message" "$tmp/msg.operator" "the operator's message survives"
expect_same "$station/TovraKeyAssigns.dat" "$tmp/keys.operator" "the operator's key assignment survives"
expect_same "$station/Phonetics.txt" "$installation/Phonetics.txt" "a demo file the operator left alone is taken"
expect_same "$station/ContestDefns/NewContest.def" "$installation/ContestDefns/NewContest.def" "a new demo file appears"
expect_same "$station/$module" "$installation/$module" "a module is taken afresh"
# Named once, together: exactly the three files of the operator's.
sed -n '/^Newer demo files not taken/,$p' "$tmp/out" | grep '^  ' | sort >"$tmp/kept"
printf '  %s\n' "$message" TovraClient.ini TovraKeyAssigns.dat | sort | diff - "$tmp/kept" >/dev/null ||
  fail "the second start names the files not taken: $(cat "$tmp/out")"
[ "$(grep -c '^Newer demo files not taken' "$tmp/out")" = 1 ] || fail "the files not taken are named in one message"

# A third start from the same installation says nothing of them again, and keeps them.
start
! grep -q 'not taken' "$tmp/out" || fail "the files not taken are named again: $(cat "$tmp/out")"
expect_same "$station/TovraClient.ini" "$tmp/ini.operator" "the operator's setting survives a third start"
fingerprint | cmp -s - "$tmp/installation.before" || fail "a later start wrote into the installation"

# A file the operator changed back to the demo's is the demo's again: the next version's copy is taken.
cp "$installation/TovraKeyAssigns.dat" "$station/TovraKeyAssigns.dat"
start
echo "ASSIGN_KEY=F10,,"  >>"$installation/TovraKeyAssigns.dat"
start
expect_same "$station/TovraKeyAssigns.dat" "$installation/TovraKeyAssigns.dat" "a file back at the demo's copy is taken again"

# A second station, by the environment and by the option, kept apart from the first.
for way in env option; do
  other=$tmp/other-$way
  if [ $way = env ]; then TOVRA_STATION=$other start; else start --station "$other"; fi
  [ -f "$other/.tovra-manifest" ] && [ -f "$other/TovraClient.rst" ] || fail "the station by $way was not made and run"
  expect_same "$other/TovraClient.ini" "$installation/TovraClient.ini" "the station by $way starts from the demo"
done
expect_same "$station/TovraClient.ini" "$tmp/ini.operator" "the first station is left alone by a second one"

# A folder with the operator's files but no manifest (a station kept by hand): what differs from the
# installation is theirs.
kept=$tmp/kept-by-hand
mkdir -p "$kept"
cp "$tmp/ini.operator" "$kept/TovraClient.ini"
start --station "$kept"
expect_same "$kept/TovraClient.ini" "$tmp/ini.operator" "a station without a manifest keeps the operator's file"
expect_line "$tmp/out" "  TovraClient.ini" "a station without a manifest names the file not taken"
expect_same "$kept/TovraKeyAssigns.dat" "$installation/TovraKeyAssigns.dat" "a station without a manifest gets what it lacks"

# The installation itself is no station.
if "$tmp/prefix/bin/tovra" --station "$installation" --quit-after-start >"$tmp/out" 2>&1; then
  fail "the launcher ran the program in the installation"
fi

[ $failures -eq 0 ] && echo "station road: all checks passed"
exit $((failures > 0))
