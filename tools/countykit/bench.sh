#!/usr/bin/env bash
# Times the per-fix county lookup on a state of 254 counties from the kit, densified to 1,000+ vertices
# a county: the party module's warm near search and full search and the program's PointIsInCounty (Google Benchmark),
# next to a prepared-geometry point-in-polygon test (python3-shapely, STRtree) on the same outlines and
# the same positions. Not a test; run it after a build.  usage: tools/countykit/bench.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
data=$build/countykit-texas
rm -rf "$data"
node "$root/tools/countykit/countykit.js" --state TX --cq 4 --itu 7 --utc 6 --prefix TX --densify 1000 --out "$data"
"$build/tools/countyxy" "$data/Polygons"
# The Debian package serves the system's interpreter, whatever python3 comes first on the path.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
"$python" -c "import shapely" 2>/dev/null || {
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq --no-install-recommends python3-shapely >/dev/null
}
"$python" "$root/tools/countykit/shapely_timing.py" "$data"
export TOVRA_COUNTY_BENCH_DIR=$data
"$build/bench/vindle_polygon_bench"
"$build/bench/countypolygons_bench"
# A whole activity web site run over a state of 100 counties.
nc=$build/countykit-nc
rm -rf "$nc"
node "$root/tools/countykit/countykit.js" --state NC --cq 5 --itu 8 --utc 5 --prefix NC --out "$nc"
"$build/tools/countyxy" "$nc/Polygons"
TOVRA_COUNTY_BENCH_DIR=$nc "$build/bench/vindle_map_bench"
TOVRA_COUNTY_BENCH_DIR=$nc "$build/bench/vindle_kmlmaps_bench"
TOVRA_COUNTY_BENCH_DIR=$nc "$build/bench/vindle_activity_bench"
