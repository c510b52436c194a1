#!/usr/bin/env node
// The county data kit: turns one state of the US county atlas (us-atlas counties-10m.json) into the
// files a state QSO party needs: one "<abbreviation>_Poly.txt" outline per county, a county
// multiplier source with the adjacency taken from shared borders, the definition's MAX_* lines, and
// the state ranges and state-name files. The plane files ("_PolyXY.txt") come from countyxy.
'use strict';

const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');

const USAGE = 'usage: countykit.js --state <abbreviation> --cq <zone> --itu <zone> --utc <hours> --out <folder>\n' +
  '                    [--densify <vertices a county>] [--prefix <text before each abbreviation>]';

// FIPS code, abbreviation and name of every state the atlas holds.
const STATES = [
  ['01', 'AL', 'Alabama'], ['02', 'AK', 'Alaska'], ['04', 'AZ', 'Arizona'], ['05', 'AR', 'Arkansas'],
  ['06', 'CA', 'California'], ['08', 'CO', 'Colorado'], ['09', 'CT', 'Connecticut'], ['10', 'DE', 'Delaware'],
  ['11', 'DC', 'District of Columbia'], ['12', 'FL', 'Florida'], ['13', 'GA', 'Georgia'], ['15', 'HI', 'Hawaii'],
  ['16', 'ID', 'Idaho'], ['17', 'IL', 'Illinois'], ['18', 'IN', 'Indiana'], ['19', 'IA', 'Iowa'],
  ['20', 'KS', 'Kansas'], ['21', 'KY', 'Kentucky'], ['22', 'LA', 'Louisiana'], ['23', 'ME', 'Maine'],
  ['24', 'MD', 'Maryland'], ['25', 'MA', 'Massachusetts'], ['26', 'MI', 'Michigan'], ['27', 'MN', 'Minnesota'],
  ['28', 'MS', 'Mississippi'], ['29', 'MO', 'Missouri'], ['30', 'MT', 'Montana'], ['31', 'NE', 'Nebraska'],
  ['32', 'NV', 'Nevada'], ['33', 'NH', 'New Hampshire'], ['34', 'NJ', 'New Jersey'], ['35', 'NM', 'New Mexico'],
  ['36', 'NY', 'New York'], ['37', 'NC', 'North Carolina'], ['38', 'ND', 'North Dakota'], ['39', 'OH', 'Ohio'],
  ['40', 'OK', 'Oklahoma'], ['41', 'OR', 'Oregon'], ['42', 'PA', 'Pennsylvania'], ['44', 'RI', 'Rhode Island'],
  ['45', 'SC', 'South Carolina'], ['46', 'SD', 'South Dakota'], ['47', 'TN', 'Tennessee'], ['48', 'TX', 'Texas'],
  ['49', 'UT', 'Utah'], ['50', 'VT', 'Vermont'], ['51', 'VA', 'Virginia'], ['53', 'WA', 'Washington'],
  ['54', 'WV', 'West Virginia'], ['55', 'WI', 'Wisconsin'], ['56', 'WY', 'Wyoming'],
];

function fail(message) {
  process.stderr.write(message + '\n');
  process.exit(2);
}

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i];
    if (!key.startsWith('--') || i + 1 >= argv.length) fail(USAGE);
    options[key.slice(2)] = argv[i + 1];
  }
  for (const key of ['state', 'cq', 'itu', 'utc', 'out']) if (options[key] === undefined) fail(USAGE);
  return options;
}

// Decimal degrees as the polygon files hold them.
const degrees = (value) => value.toFixed(6);

// What the county is called in the multiplier source: "Kent County", "Orleans Parish", "Fairfax City".
function longName(stateFips, countyFips, name) {
  if (stateFips === '22') return name + ' Parish';
  if (stateFips === '02') return name;
  if (Number(countyFips.slice(2)) >= 510 && !/ City$/.test(name)) return name + ' City';
  return name + ' County';
}

// A three-letter abbreviation: the first letters of a one-word name, the initials of a longer name
// followed by the kind's initial (New Castle County: NCC). Clashes take other letters in order.
function abbreviate(name, kind, taken) {
  const words = name.toUpperCase().replace(/[^A-Z ]/g, '').split(/ +/).filter((w) => w.length > 0);
  const letters = words.join('');
  const candidates = [];
  if (words.length === 1) candidates.push(letters.slice(0, 3));
  else candidates.push((words.map((w) => w[0]).join('') + kind).slice(0, 3));
  for (let i = 1; i < letters.length; ++i)
    for (let j = i + 1; j < letters.length; ++j) candidates.push(letters[0] + letters[i] + letters[j]);
  for (let n = 4; n <= Math.min(6, letters.length); ++n) candidates.push(letters.slice(0, n));
  for (const candidate of candidates) if (candidate.length >= 3 && !taken.has(candidate)) return candidate;
  for (let n = 2; ; ++n) if (!taken.has(letters.slice(0, 3) + n)) return letters.slice(0, 3) + n;
}

// The rings of a county as text lines, without repeated points and without rings that enclose nothing.
function ringsOf(geometry) {
  const polygons = geometry.type === 'Polygon' ? [geometry.coordinates] : geometry.coordinates;
  const rings = [];
  for (const polygon of polygons) for (const ring of polygon) rings.push(ring);
  return rings;
}

function area(ring) {
  let sum = 0;
  for (let i = 0; i + 1 < ring.length; ++i) sum += ring[i][0] * ring[i + 1][1] - ring[i + 1][0] * ring[i][1];
  return sum / 2;
}

function perimeter(rings) {
  let length = 0;
  for (const ring of rings)
    for (let i = 0; i + 1 < ring.length; ++i) length += Math.hypot(ring[i + 1][0] - ring[i][0], ring[i + 1][1] - ring[i][1]);
  return length;
}

// Points along every edge at most step apart. A shared edge is cut from its lesser end, so both counties
// of a border get the same points.
function densify(ring, step) {
  const out = [ring[0]];
  for (let i = 0; i + 1 < ring.length; ++i) {
    const a = ring[i];
    const b = ring[i + 1];
    const parts = Math.ceil(Math.hypot(b[0] - a[0], b[1] - a[1]) / step);
    const forward = a[0] < b[0] || (a[0] === b[0] && a[1] <= b[1]);
    const [p, q] = forward ? [a, b] : [b, a];
    const inner = [];
    for (let k = 1; k < parts; ++k) inner.push([p[0] + ((q[0] - p[0]) * k) / parts, p[1] + ((q[1] - p[1]) * k) / parts]);
    if (!forward) inner.reverse();
    out.push(...inner, b);
  }
  return out;
}

function textLines(ring) {
  const lines = [];
  for (const [lon, lat] of ring) {
    const line = degrees(lon) + ',' + degrees(lat);
    if (lines.length === 0 || lines[lines.length - 1] !== line) lines.push(line);
  }
  return lines;
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const state = STATES.find((s) => s[1] === options.state.toUpperCase() || s[0] === options.state);
  if (!state) fail('countykit: unknown state ' + options.state);
  const [stateFips, stateAbbreviation, stateName] = state;
  const atlas = JSON.parse(fs.readFileSync(require.resolve('us-atlas/counties-10m.json'), 'utf8'));
  const geometries = atlas.objects.counties.geometries.filter((g) => g.id.slice(0, 2) === stateFips);
  if (geometries.length === 0) fail('countykit: no counties for ' + stateName);
  const neighbours = topojson.neighbors(geometries);

  const counties = geometries.map((g, index) => {
    const name = longName(stateFips, g.id, g.properties.name);
    return { index, name, rings: ringsOf(topojson.feature(atlas, g).geometry).filter((r) => area(r) !== 0) };
  });
  counties.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  const taken = new Set();
  for (const county of counties) {
    const kind = county.name.slice(county.name.lastIndexOf(' ') + 1)[0];
    const bare = county.name.replace(/ (County|Parish|City)$/, '');
    const abbreviation = abbreviate(bare, kind, taken);
    taken.add(abbreviation);
    // County-hunter lists begin every county code with its state (TXHAR).
    county.abbreviation = (options.prefix || '') + abbreviation;
  }
  const byIndex = new Map(counties.map((c) => [c.index, c]));

  if (options.densify) {
    const wanted = Number(options.densify);
    const step = Math.min(...counties.map((c) => perimeter(c.rings) / wanted));
    for (const county of counties) county.rings = county.rings.map((ring) => densify(ring, step));
  }

  const polygonFolder = path.join(options.out, 'Polygons');
  fs.mkdirSync(polygonFolder, { recursive: true });
  let west = Infinity, east = -Infinity, south = Infinity, north = -Infinity;
  const source = [];
  for (const county of counties) {
    const lines = ['COUNTY=' + county.name, 'Longitude,Latitude'];
    let cw = Infinity, ce = -Infinity, cs = Infinity, cn = -Infinity;
    for (const ring of county.rings) {
      const ringLines = textLines(ring);
      if (ringLines.length < 4) continue;
      if (ringLines[ringLines.length - 1] !== ringLines[0]) ringLines.push(ringLines[0]);
      lines.push('0.0,0.0', ...ringLines);
      for (const [lon, lat] of ring) {
        cw = Math.min(cw, lon); ce = Math.max(ce, lon); cs = Math.min(cs, lat); cn = Math.max(cn, lat);
      }
    }
    lines.push('0.0,0.0');
    fs.writeFileSync(path.join(polygonFolder, county.abbreviation + '_Poly.txt'), lines.join('\n') + '\n');
    west = Math.min(west, cw); east = Math.max(east, ce); south = Math.min(south, cs); north = Math.max(north, cn);

    const alias = county.name.replace(/ (County|Parish|City)$/, '').toUpperCase().replace(/[^A-Z0-9]/g, '');
    source.push([county.name, options.cq, options.itu, stateAbbreviation + '-Counties', ((cs + cn) / 2).toFixed(2),
      ((cw + ce) / 2).toFixed(2), options.utc, county.abbreviation, ''].join(':'));
    source.push((alias === county.abbreviation ? county.abbreviation : county.abbreviation + ',' + alias) + ';');
    const adjacent = neighbours[county.index].map((i) => byIndex.get(i).name).sort();
    if (adjacent.length > 0) source.push('=adj=' + adjacent.join(',') + ';');
  }
  fs.writeFileSync(path.join(options.out, stateAbbreviation + '_Counties.txt'), source.join('\n') + '\n');

  // The state's box, a hundredth of a degree outside its outlines.
  const box = {
    north: (Math.ceil(north * 100) / 100 + 0.01).toFixed(2),
    south: (Math.floor(south * 100) / 100 - 0.01).toFixed(2),
    east: (Math.ceil(east * 100) / 100 + 0.01).toFixed(2),
    west: (Math.floor(west * 100) / 100 - 0.01).toFixed(2),
  };
  fs.writeFileSync(path.join(options.out, stateAbbreviation + '_MaxLines.txt'),
    `MAX_WEST=${box.west}\nMAX_EAST=${box.east}\nMAX_NORTH=${box.north}\nMAX_SOUTH=${box.south}\n`);
  fs.writeFileSync(path.join(options.out, 'StateRanges.txt'),
    `${stateName}=${box.north},${box.south},${box.east},${box.west}\n`);
  fs.writeFileSync(path.join(options.out, 'StateAbbrevs.txt'), `${stateName}=${stateAbbreviation}\n`);
  process.stdout.write(`countykit: ${counties.length} counties of ${stateName} in ${polygonFolder}\n`);
}

main();
