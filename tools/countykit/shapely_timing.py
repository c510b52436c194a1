#!/usr/bin/env python3
"""Prepared-geometry point-in-polygon timing on the kit's outlines, for comparison with the county lookup.

Reads every <code>_Poly.txt of <data>/Polygons, writes <data>/points.txt (a drive of fixes: short steps
from random starting points inside the state, 'latitude,longitude' a line) and times, per fix, an
STRtree query followed by prepared contains on the candidate rings.
usage: shapely_timing.py <data folder>
"""
import glob
import math
import os
import random
import sys
import time

from shapely.geometry import Point, Polygon
from shapely.prepared import prep
from shapely.strtree import STRtree

FIXES = 20000
FIXES_PER_DRIVE = 2000
STEP_DEGREES = 0.001  # about a tenth of a mile


def read_rings(path):
    rings, ring = [], []
    with open(path) as lines:
        for line in lines:
            line = line.strip()
            if line.startswith("COUNTY=") or line == "Longitude,Latitude" or "," not in line:
                continue
            lon, lat = (float(v) for v in line.split(",")[:2])
            if abs(lon) <= 0.0001 and abs(lat) <= 0.0001:
                if len(ring) >= 4:
                    rings.append(ring)
                ring = []
            else:
                ring.append((lon, lat))
    return rings


def main():
    data = sys.argv[1]
    polygons, codes = [], []
    vertices = 0
    for path in sorted(glob.glob(os.path.join(data, "Polygons", "*_Poly.txt"))):
        code = os.path.basename(path)[: -len("_Poly.txt")]
        for ring in read_rings(path):
            polygons.append(Polygon(ring))
            codes.append(code)
            vertices += len(ring)
    counties = len(set(codes))
    tree = STRtree(polygons)
    prepared = [prep(p) for p in polygons]
    index_of = {id(p): i for i, p in enumerate(polygons)}

    def candidates(point):
        found = tree.query(point)
        return [index_of[id(g)] if hasattr(g, "geom_type") else int(g) for g in found]

    def lookup(point):
        return [codes[i] for i in candidates(point) if prepared[i].contains(point)]

    random.seed(43)
    minx = min(p.bounds[0] for p in polygons)
    miny = min(p.bounds[1] for p in polygons)
    maxx = max(p.bounds[2] for p in polygons)
    maxy = max(p.bounds[3] for p in polygons)
    fixes = []
    while len(fixes) < FIXES:
        start = Point(random.uniform(minx, maxx), random.uniform(miny, maxy))
        if not lookup(start):
            continue
        lon, lat = start.x, start.y
        heading = random.uniform(0, 2 * math.pi)
        for _ in range(FIXES_PER_DRIVE):
            heading += random.uniform(-0.3, 0.3)
            lon += STEP_DEGREES * math.cos(heading) / math.cos(math.radians(lat))
            lat += STEP_DEGREES * math.sin(heading)
            fixes.append((lat, lon))
    fixes = fixes[:FIXES]
    with open(os.path.join(data, "points.txt"), "w") as out:
        for lat, lon in fixes:
            out.write("%.6f,%.6f\n" % (lat, lon))

    points = [Point(lon, lat) for lat, lon in fixes]
    found = 0
    begin = time.perf_counter()
    for point in points:
        found += 1 if lookup(point) else 0
    elapsed = time.perf_counter() - begin
    print("shapely: %d counties, %d rings, %d vertices (%.0f a county)" % (counties, len(polygons), vertices,
                                                                          vertices / counties))
    print("shapely: prepared contains with STRtree: %.2f us a fix over %d fixes (%d in a county)" %
          (elapsed / len(points) * 1e6, len(points), found))


if __name__ == "__main__":
    main()
