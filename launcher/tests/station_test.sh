#!/usr/bin/env bash
# The station road, on temporary folders only: an installation laid out as `cmake --install` lays it
# out (a copy of bin/ under lib/tovra beside the launcher), the program started through the launcher
# on the offscreen platform and closed by itself (--quit-after-start). The first start makes the
# station; the operator's setting, message and key assignment survive a newer installation and a
# second start; a data file new in the installation appears, one the operator left alone is taken,
# a module is taken afresh; the files not taken are named once. A second station is kept apart. Two
# launchers started at once on a new station both end well and leave it whole; a station inside the
# installation (or around it) is refused; a file the installation no longer has stays in the station,
# named once, and one the demo no longer has goes from the build's bin/. On a small file system of its
# own (a tmpfs mounted in a mount namespace of the test's): a refresh without room leaves the station as
# it was and starts it, and a read-only station starts with nothing written.
#   station_test.sh LAUNCHER BIN_DIR SOURCE_DIR
set -uo pipefail
launcher=${1:?launcher} bin=${2:?bin folder} source=${3:?source folder}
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
# Every file of a folder with its hash, the launcher's lock file aside; with "laid", only the files the
# installation lays out (the program itself writes the others).
folder_print() {
  if [ "${2:-}" = laid ]; then
    (cd "$installation" && find . -type f -print0 | sort -z) | (cd "$1" && xargs -0 sha256sum)
  else
    (cd "$1" && find . -type f ! -name .tovra-lock -print0 | sort -z | xargs -0 sha256sum)
  fi
  [ ! -e "$1/.tovra-stage" ] || echo "a stage is left"
}
# The station holds each file of the installation as it is there, and nothing half-done.
expect_whole() {
  local name
  while IFS= read -r -d '' name; do
    cmp -s "$installation/$name" "$1/$name" || { fail "$2: $name differs from the installation's"; return; }
  done < <(cd "$installation" && find . -type f -print0)
  [ -z "$(find "$1" -name '*.tovra-new' -o -name .tovra-stage)" ] || fail "$2: half-done files are left"
}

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

# The installation itself is no station, nor a folder inside it or around it: one sentence says so,
# and nothing is made.
fingerprint >"$tmp/installation.before"
for way in itself inside around; do
  case $way in
    itself) folder=$installation words="cannot be the installation itself" ;;
    inside) folder=$installation/station words="lies inside the installation" ;;
    around) folder=$tmp/prefix words="lies inside the station" ;;
  esac
  if "$tmp/prefix/bin/tovra" --station "$folder" --quit-after-start >"$tmp/out" 2>&1; then
    fail "the launcher ran the program with the station $way the installation"
  fi
  grep -qF "$words" "$tmp/out" || fail "a station $way the installation is refused in words: $(cat "$tmp/out")"
  [ "$(wc -l <"$tmp/out")" = 1 ] || fail "a station $way the installation is refused in one sentence: $(cat "$tmp/out")"
done
fingerprint | cmp -s - "$tmp/installation.before" || fail "a refused station wrote into the installation"
[ ! -e "$installation/station" ] || fail "a station inside the installation was made"

# Two launchers started at once on a new station (a double-click does this): one makes it, the other
# waits for it; both end well and the station is whole. The second program finds the first running,
# or starts after it.
for round in 1 2 3; do
  twin=$tmp/twin-$round
  for n in 1 2; do
    timeout 120 "$tmp/prefix/bin/tovra" --station "$twin" --quit-after-start >"$tmp/twin$n.out" 2>&1 &
    eval "twin_pid$n=$!"
  done
  for n in 1 2; do
    eval "wait \$twin_pid$n" || fail "round $round: launcher $n of two at once ended with $?: $(cat "$tmp/twin$n.out")"
    grep -qE '^started: |already running' "$tmp/twin$n.out" ||
      fail "round $round: launcher $n of two at once did not start the program: $(cat "$tmp/twin$n.out")"
  done
  [ "$(cat "$tmp/twin1.out" "$tmp/twin2.out" | grep -c '^Made the station')" = 1 ] ||
    fail "round $round: two launchers at once say once that they made the station"
  expect_whole "$twin" "round $round of two launchers at once"
done

# A second station started while the first runs: the first comes forward and says that the second was
# not started; the second says on its standard output that the first is running.
coproc running { timeout 120 "$tmp/prefix/bin/tovra" --quit-when-brought-forward 2>"$tmp/running.err"; }
running_pid=$running_PID
# Bash drops the coprocess's descriptors once it has ended, which it may do as soon as it came forward:
# its output is read through a copy of our own.
exec {running_out}<&"${running[0]}"
while IFS= read -r -t 120 -u "$running_out" line && [ "${line#started: }" = "$line" ]; do :; done
timeout 120 "$tmp/prefix/bin/tovra" --station "$tmp/other-option" >"$tmp/out" 2>&1 || fail "the second station's start ended with $?"
expect_line "$tmp/out" "Tovra is already running on the station $station; its window was brought forward, and this station ($tmp/other-option) was not started: close the running one first to start this one." "a second station says that the first is running"
cat <&"$running_out" >"$tmp/running.out"
exec {running_out}<&-
wait "$running_pid" || fail "the running station ended with $?"
expect_line "$tmp/running.out" "brought forward" "the running station comes forward"
grep -qF "Tovra was started on the station $tmp/other-option while this station ($station) is running" "$tmp/running.err" ||
  fail "the running station says that the other was not started: $(cat "$tmp/running.err")"

# A file the installation no longer has stays in the station, named once.
rm "$installation/Phonetics.txt"
start
expect_line "$tmp/out" "  Phonetics.txt" "a file the installation no longer has is named"
[ -f "$station/Phonetics.txt" ] || fail "a file the installation no longer has was taken from the station"
start
! grep -q 'Phonetics.txt' "$tmp/out" || fail "a file the installation no longer has is named again: $(cat "$tmp/out")"

# The build's bin/ mirrors the demo: a file gone from the demo goes from bin/ at the next build, a built
# module stays (on copies: a small demo and a bin/ of its own).
demo=$tmp/demo-copy built=$tmp/bin-copy
mkdir -p "$demo/Folder" "$built"
echo "kept" >"$demo/Kept.txt"
echo "going" >"$demo/Folder/Going.txt"
cp "$bin/Ambry.so" "$built/"
lay_out() { cmake -DDEMO="$demo" -DBIN="$built" -DRECORD="$tmp/demo-record" -P "$source/cmake/LayOutDemo.cmake" >/dev/null; }
lay_out && [ -f "$built/Folder/Going.txt" ] || fail "the demo is laid out in bin/"
rm -r "$demo/Folder"
lay_out
[ ! -e "$built/Folder" ] || fail "a file the demo no longer has stays in bin/"
[ -f "$built/Ambry.so" ] || fail "laying out the demo removed a built module"
"$source/scripts/check-bin-layout" "$built" "$demo" >"$tmp/out" || fail "bin/ does not mirror the demo: $(cat "$tmp/out")"

# A small file system of its own: a tmpfs just larger than a station, in a mount namespace of this
# test, so that nothing outside sees it.
small_disk_checks() {
  local small=$tmp/small
  mkdir -p "$small"
  mount -t tmpfs -o size=$((station_kb + 4096))k,mode=755 tovra-test "$small" || return 2
  local st=$small/station
  start --station "$st"
  grep -q '^Made the station' "$tmp/out" || fail "a station is made on the small disk: $(cat "$tmp/out" "$tmp/err")"
  # A newer build whose programs do not fit beside the old ones.
  head -c $((8 * 1024 * 1024)) /dev/zero >>"$installation/Vindle.so"
  folder_print "$st" laid >"$tmp/small.before"
  start --station "$st"
  grep -q "no room on the disk for the station's programs, [0-9]* MB needed" "$tmp/err" ||
    fail "a refresh without room says what was short: $(cat "$tmp/out" "$tmp/err")"
  folder_print "$st" laid | cmp -s - "$tmp/small.before" || fail "a refresh without room changed the station"
  # Room enough by size but not by files: the copies fail while they are staged.
  mount -o remount,size=$((2 * station_kb + 32768))k,nr_inodes=$(($(find "$small" | wc -l) + 2)) "$small" || return 2
  start --station "$st"
  grep -q "no room on the disk for the station's programs" "$tmp/err" ||
    fail "a refresh that runs out of room while it copies says so: $(cat "$tmp/out" "$tmp/err")"
  folder_print "$st" laid | cmp -s - "$tmp/small.before" || fail "a refresh that ran out of room changed the station"
  # A read-only station starts as it is, and says what that stops.
  mount -o remount,ro "$small" || return 2
  folder_print "$st" >"$tmp/small.before"
  start --station "$st"
  grep -q "the station $st is read-only: .* cannot save" "$tmp/out" ||
    fail "a read-only station says so: $(cat "$tmp/out" "$tmp/err")"
  folder_print "$st" | cmp -s - "$tmp/small.before" || fail "a start wrote into the read-only station"
  umount "$small"
  return 0
}
station_kb=$(du -sk "$installation" | cut -f1)
if unshare -m true 2>/dev/null; then
  export -f small_disk_checks start fail folder_print
  export tmp installation station_kb failures
  unshare -m bash -c 'small_disk_checks; status=$?; echo "failures=$failures" >"$tmp/small.result"; exit $status'
  status=$?
  if [ $status -eq 2 ]; then
    echo "not checked here: no small file system can be mounted"
  fi
  small_failures=$(sed -n 's/^failures=//p' "$tmp/small.result" 2>/dev/null)
  failures=${small_failures:-$((failures + 1))}
else
  echo "not checked here: no mount namespace can be made (unshare -m)"
fi

[ $failures -eq 0 ] && echo "station road: all checks passed"
exit $((failures > 0))
