// The rules a bot run's report keeps, whichever build wrote it, and how two reports compare.
// The same checks pass on the desktop's report (web-test runs them on both), so a rule that
// fails on the browser's alone points at the browser build.

const NODE_TYPES = new Set(['敌人', '队员', '宝藏', '改造', '训练', '精英', 'end']);
const BATTLES = new Set(['敌人', '精英']);
const EVENTS = new Set(['队员', '宝藏', '改造', '训练']);
const FACES = new Set(['Red', 'Green', 'Blue', 'Yellow']);
const OUTCOMES = new Set(['ending', 'gameover']);
// Wall-clock figures: they differ from run to run, and from machine to machine.
const TIMES = ['wall_seconds', 'startup_seconds'];

const isInt = (v) => Number.isInteger(v);

function partyProblems(p, where) {
  const out = [];
  if (!p || typeof p !== 'object') return [where + ' is not a party'];
  if (!isInt(p.teamHp)) out.push(where + '.teamHp is not a whole number');
  if (!Array.isArray(p.members) || p.members.length < 1 || p.members.length > 4) out.push(where + '.members: 1 to 4 expected');
  else p.members.forEach((m, i) => {
    if (typeof m.cha !== 'string' || !isInt(m.Attack)) out.push(`${where}.members[${i}] is not a member`);
  });
  if (!Array.isArray(p.dice) || p.dice.length < 1) out.push(where + '.dice: at least one die expected');
  else p.dice.forEach((d, i) => {
    if (!Array.isArray(d) || d.length !== 6 || !d.every((f) => FACES.has(f))) out.push(`${where}.dice[${i}] is not six faces`);
  });
  return out;
}

function battleProblems(b, where) {
  const out = [];
  if (b.result !== 'won' && b.result !== 'lost') out.push(where + '.result is ' + JSON.stringify(b.result));
  if (!isInt(b.turns) || b.turns < 1) out.push(where + '.turns is not a positive number');
  if (!Array.isArray(b.actions)) return out.concat([where + '.actions is not a list']);
  b.actions.forEach((a, i) => {
    const at = `${where}.actions[${i}]`;
    if (a.side !== 'party' && a.side !== 'enemy') out.push(at + '.side is ' + JSON.stringify(a.side));
    if (typeof a.cha !== 'string') out.push(at + '.cha is not a name');
    if (!isInt(a.turn) || a.turn < 1 || a.turn > b.turns) out.push(at + '.turn is outside the battle\'s turns');
    if (!isInt(a.moved) || !isInt(a.stuns)) out.push(at + ': moved and stuns are whole numbers');
    // What the badge and card showed is what the health moved by (or inside the range shown).
    if ('shown_min' in a) {
      if (!(a.moved >= a.shown_min && a.moved <= a.shown_max)) out.push(`${at} moved ${a.moved} outside ${a.shown_min}..${a.shown_max}`);
    } else if (a.moved !== (a.shown === null ? 0 : a.shown)) {
      out.push(`${at} moved ${a.moved} but showed ${a.shown}`);
    }
  });
  return out;
}

// Every problem found, as lines; none for a report that keeps every rule.
export function checkRules(r) {
  const out = [];
  if (!r || typeof r !== 'object') return ['the report is not an object'];
  if (!OUTCOMES.has(r.outcome)) out.push('no outcome reached: ' + JSON.stringify(r.outcome));
  if (!isInt(r.frames) || r.frames < 1) out.push('frames is not a positive number');
  if (!Array.isArray(r.maps) || r.maps.length < 1) return out.concat(['no maps']);
  if (!Array.isArray(r.steps) || r.steps.length < 1) return out.concat(['no steps']);
  r.steps.forEach((s, i) => {
    const at = `steps[${i}]`;
    const last = i === r.steps.length - 1;
    if (!NODE_TYPES.has(s.type)) out.push(at + '.type is ' + JSON.stringify(s.type));
    if (!isInt(s.map) || s.map < 1 || s.map > r.maps.length) return out.push(at + '.map is not one of the maps');
    if (i > 0 && s.map < r.steps[i - 1].map) out.push(at + ' goes back to an earlier map');
    const node = Array.isArray(s.node) && s.node.length === 2 ? r.maps[s.map - 1].layers?.[s.node[0]]?.[s.node[1]] : null;
    if (!node) out.push(at + '.node is not a node of its map');
    else if (node.type !== s.type || node.used !== true) out.push(`${at} is a ${s.type} on a ${node.type} node (used ${node.used})`);
    out.push(...partyProblems(s.before, at + '.before'));
    // Closed once: every event but the run's last hands back to the map with the party after it.
    if (s.after === null || s.after === undefined) {
      if (!last) out.push(at + ' never closed (no party after it)');
    } else {
      out.push(...partyProblems(s.after, at + '.after'));
    }
    if (BATTLES.has(s.type) && !s.battle) out.push(at + ' has no battle');
    if (EVENTS.has(s.type) && s.battle) out.push(at + ' is an event with a battle');
    if (s.battle) out.push(...battleProblems(s.battle, at + '.battle'));
    // A node comes again only when its battle was just lost and the party revived for another go.
    const same = (t) => t.map === s.map && t.node?.[0] === s.node?.[0] && t.node?.[1] === s.node?.[1];
    const prev = r.steps[i - 1];
    if (r.steps.slice(0, i).some(same) && !(same(prev) && prev.battle?.result === 'lost'))
      out.push(`${at} enters node ${JSON.stringify(s.node)} of map ${s.map} again without losing its battle just before`);
  });
  return out;
}

export function withoutTimes(r) {
  const copy = { ...r };
  for (const k of TIMES) delete copy[k];
  return copy;
}

// Keys sorted, so the text and its hash depend on the values alone.
function canonical(v) {
  if (Array.isArray(v)) return '[' + v.map(canonical).join(',') + ']';
  if (v && typeof v === 'object') return '{' + Object.keys(v).sort().map((k) => JSON.stringify(k) + ':' + canonical(v[k])).join(',') + '}';
  return JSON.stringify(v);
}

// FNV-1a over the canonical text's UTF-8 bytes, without the times.
export function reportHash(r) {
  let h = 14695981039346656037n;
  for (const byte of Buffer.from(canonical(withoutTimes(r)), 'utf8')) h = ((h ^ BigInt(byte)) * 1099511628211n) & 0xffffffffffffffffn;
  return h.toString(16).padStart(16, '0');
}

// The first place where `a` and `b` part, as a path and both values.
function firstDifference(a, b, at) {
  if (canonical(a) === canonical(b)) return null;
  if (Array.isArray(a) && Array.isArray(b)) {
    for (let i = 0; i < Math.min(a.length, b.length); i++) {
      const d = firstDifference(a[i], b[i], `${at}[${i}]`);
      if (d) return d;
    }
    return { at: at + '.length', a: a.length, b: b.length };
  }
  if (a && b && typeof a === 'object' && typeof b === 'object' && !Array.isArray(a) && !Array.isArray(b)) {
    for (const k of [...new Set([...Object.keys(a), ...Object.keys(b)])].sort()) {
      const d = firstDifference(a[k], b[k], `${at}.${k}`);
      if (d) return d;
    }
  }
  return { at, a, b };
}

// null when the two agree on `keys`; otherwise where they first part, and around it.
export function compareReports(a, b, keys) {
  for (const k of keys) {
    const d = firstDifference(a[k], b[k], k);
    if (!d) continue;
    const short = (v) => { const t = JSON.stringify(v); return t && t.length > 240 ? t.slice(0, 240) + '…' : t; };
    let where = '';
    const m = /^steps\[(\d+)\]/.exec(d.at);
    if (m) {
      const s = a.steps[+m[1]] || b.steps[+m[1]];
      where = ` (map ${s.map}, a ${s.type} node ${JSON.stringify(s.node)})`;
    }
    const outcomes = k === 'outcome' ? '' : `\noutcomes: ${a.outcome} and ${b.outcome}; ${a.steps?.length} and ${b.steps?.length} steps`;
    return `first difference at ${d.at}${where}:\n  ${short(d.a)}\n  ${short(d.b)}${outcomes}`;
  }
  return null;
}
