// Throws dice the way the game does and reports how they end: how many came to rest, how long
// the slowest took, and whether any left the field (none may); for dice thrown together, how
// the old rest test and the settle rule read them, and why the dice still unread at 5 s are
// slow; the same for each family's own launch. Also the cost of a frame with dice in flight and
// of a fresh world.
//
//   build/bench_physics_throws
//   build/bench_physics_throws --benchmark_filter=Together    # the reading rules only
//   build/bench_physics_throws --benchmark_filter=Family      # each family's launch
//
// A throw: a die of edge 0.8 at the left of the field, halfway up between the felt and the lid
// (where a die turned any way touches neither), velocity (a, b, 2) with a in [50, 75) and
// b in [-75, 75), spin with every axis in [40, 60) or every axis in [-70, 70). A flick: planar
// speed at the cap in any direction, z 2 or 3. At rest: |v| < 0.2 and |w| < 0.004.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/art/Art.h"
#include "game/battle/BattleManager.h"
#include "game/battle/DiceController.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/EnemyDice.h"
#include "game/battle/EnemyView.h"
#include "game/bot/BotClock.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/DieSettle.h"
#include "game/dice/DieThrow.h"
#include "game/events/DiceGrid.h"
#include "game/events/DiceInBuff.h"
#include "game/events/DieDice.h"
#include "game/events/DieManager.h"
#include "game/events/GetNewDice.h"
#include "game/map/DiceInMap.h"
#include "game/map/MapDiceLayout.h"

namespace {

using eng::Quat;
using eng::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEdge = 0.8f;
constexpr int kLimitFrames = 20 * 60;
// Halfway between the felt (+0.4) and the game's lid: a die's corners reach 0.69 from its centre,
// so it starts clear of both, however it is turned. Dice started at -1.0 began inside the lid
// once it came down to -1.2, and Bullet pushed them out of it before the throw began.
const float kStartZ = (kEdge / 2 + DiceTableLayout().lidZ) / 2;

struct Throw {
  Vec3 start;
  Quat rotation;
  Vec3 velocity, spin;
};

Throw RandomThrow(eng::Rng& rng) {
  Throw t;
  t.start = {rng.Range(-8.5f, -6.0f), rng.Range(-4.0f, 4.0f), kStartZ};
  t.rotation = Quat::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f));
  t.velocity = {static_cast<float>(rng.Range(50, 75)), static_cast<float>(rng.Range(-75, 75)), 2.0f};
  bool narrow = rng.Range(0, 2) == 0;
  auto axis = [&] { return static_cast<float>(narrow ? rng.Range(40, 60) : rng.Range(-70, 70)); };
  t.spin = {axis(), axis(), axis()};
  return t;
}

Throw Flick(eng::Rng& rng) {
  Throw t = RandomThrow(rng);
  t.start = {rng.Range(-8.5f, 8.5f), rng.Range(-4.5f, 4.5f), kStartZ};
  float a = rng.Range(0.0f, 2 * eng::kPi);
  float cap = eng::PhysicsWorld::kMaxThrowSpeed;
  t.velocity = {cap * std::cos(a), cap * std::sin(a), rng.Range(0, 2) ? 2.0f : 3.0f};
  return t;
}

bool AtRest(const eng::Rigidbody& rb) { return rb.velocity().Length() < 0.2f && rb.angularVelocity().Length() < 0.004f; }

// Out of the box: beyond a wall, through the lid, or the centre through the table's surface.
bool Inside(Vec3 p) {
  return std::fabs(p.x) < 9.6f && std::fabs(p.y) < 5.4f && p.z > DiceTableLayout().lidZ && p.z < kEdge / 2;
}

bool Flat(Quat q) {
  float best = 0;
  for (Vec3 a : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) best = std::max(best, std::fabs(q.Rotate(a).z));
  return best > std::cos(1.0f * eng::kDeg2Rad);
}

struct Figures {
  int throws = 0, dice = 0, settled = 0, left = 0;
  int movedOn = 0;   // at rest by the test above, then moved on (paused on an edge, knocked by a die)
  int notFlat = 0;   // asleep in the end, but not lying flat on the table (on another die, say)
  float deepest = 0; // how far a die's centre was ever pushed below its resting height
  std::vector<float> settleSeconds;

  void Add(const Figures& o) {
    throws += o.throws, dice += o.dice, settled += o.settled, left += o.left;
    movedOn += o.movedOn, notFlat += o.notFlat, deepest = std::max(deepest, o.deepest);
    settleSeconds.insert(settleSeconds.end(), o.settleSeconds.begin(), o.settleSeconds.end());
  }
};

eng::Rigidbody& PlaceThrownDie(eng::Scene& scene, const Throw& t) {
  auto& die = scene.CreateObject("die");
  die.transform().SetPosition(t.start);
  die.transform().SetRotation(t.rotation);
  die.AddComponent<eng::BoxCollider>().SetSize({kEdge, kEdge, kEdge});
  auto& rb = die.AddComponent<eng::Rigidbody>();
  rb.SetVelocity(t.velocity);
  rb.SetAngularVelocity(t.spin);
  return rb;
}

// Throws the dice together into a fresh scene and follows them until they all sleep.
Figures RunThrow(const std::vector<Throw>& throws) {
  eng::Scene scene("bench");
  eng::PhysicsTable::Place(scene, DiceTableLayout());
  std::vector<eng::Rigidbody*> bodies;
  for (const Throw& t : throws) bodies.push_back(&PlaceThrownDie(scene, t));
  Figures f;
  f.throws = 1;
  f.dice = static_cast<int>(bodies.size());
  std::vector<int> restFrame(bodies.size(), -1);
  std::vector<Vec3> restPos(bodies.size());
  std::vector<char> left(bodies.size(), 0);
  for (int frame = 1; frame <= kLimitFrames; ++frame) {
    scene.Frame(kFrame, kFrame);
    bool allAsleep = true;
    for (size_t i = 0; i < bodies.size(); ++i) {
      eng::Rigidbody& rb = *bodies[i];
      Vec3 p = rb.transform().position();
      if (!Inside(p)) left[i] = 1;
      f.deepest = std::max(f.deepest, p.z);
      if (restFrame[i] < 0 && AtRest(rb)) {
        restFrame[i] = frame;
        restPos[i] = p;
      }
      allAsleep = allAsleep && rb.IsSleeping();
    }
    if (allAsleep) break;
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    eng::Rigidbody& rb = *bodies[i];
    f.left += left[i];
    if (restFrame[i] > 0) {
      ++f.settled;
      f.settleSeconds.push_back(restFrame[i] * kFrame);
      if ((rb.transform().position() - restPos[i]).Length() > 0.01f) ++f.movedOn;
    }
    if (!Flat(rb.transform().rotation()) || std::fabs(rb.transform().position().z) > 0.01f) ++f.notFlat;
  }
  return f;
}

void Report(benchmark::State& state, const char* what, Figures& f) {
  std::sort(f.settleSeconds.begin(), f.settleSeconds.end());
  auto at = [&](double q) {
    return f.settleSeconds.empty() ? 0.0 : f.settleSeconds[static_cast<size_t>(q * (f.settleSeconds.size() - 1))];
  };
  double mean = 0;
  for (float s : f.settleSeconds) mean += s;
  mean = f.settleSeconds.empty() ? 0 : mean / f.settleSeconds.size();
  state.counters["dice"] = f.dice;
  state.counters["settled"] = f.settled;
  state.counters["left_field"] = f.left;
  state.counters["slowest_s"] = at(1.0);
  state.counters["p99_s"] = at(0.99);
  state.counters["mean_s"] = mean;
  state.counters["moved_on"] = f.movedOn;
  state.counters["deepest"] = f.deepest;
  state.counters["not_flat"] = f.notFlat;
  std::printf("%s: %d throws, %d dice, %d settled, %d left the field; settle mean %.2f s, median %.2f s, "
              "99%% %.2f s, slowest %.2f s; %d at rest for a moment and then moved on, %d not flat on the table in the "
              "end; deepest %.3f into the table\n",
              what, f.throws, f.dice, f.settled, f.left, mean, at(0.5), at(0.99), at(1.0), f.movedOn, f.notFlat,
              f.deepest);
}

template <class Make>
void Throws(benchmark::State& state, const char* what, int count, int dicePerThrow, Make make) {
  Figures all;
  for (auto _ : state) {
    eng::Rng rng(20240611);
    all = {};
    for (int i = 0; i < count; ++i) {
      std::vector<Throw> throws;
      for (int d = 0; d < dicePerThrow; ++d) {
        Throw t = make(rng);
        if (dicePerThrow > 1) t.start.y = 1.6f * (d - dicePerThrow / 2);  // a column, not overlapping
        throws.push_back(t);
      }
      all.Add(RunThrow(throws));
    }
  }
  Report(state, what, all);
}

void BM_RandomThrows(benchmark::State& state) { Throws(state, "random throws", 10000, 1, RandomThrow); }
void BM_FlicksAtTheCap(benchmark::State& state) { Throws(state, "flicks at the cap", 2000, 1, Flick); }
void BM_FiveDiceAtOnce(benchmark::State& state) { Throws(state, "five dice at once", 2000, 5, RandomThrow); }

// ---- Dice thrown together, and when each is read -------------------------------------------
//
// n random throws at once, from columns of up to six dice at the left of the field, 10,000
// times, every die read by one of three rules:
//   rest test:         the first frame it meets the rest test alone (what the game read before);
//   settle, each:      the first frame its own DieSettle allows (0.1 s still and flat, a nudge
//                      when cocked), whatever the other dice do;
//   settle, together:  AllSettled: every die of the throw at the frame all of them allow it.
// A throw runs until every die has been read and all sleep, 20 s at most; a die read is left to
// the physics like the others. For every die: when it was read, whether it was cocked then
// (tilted more than DieSettle::kFlatDegrees), whether it moved more than 0.01 after, and
// whether another face came up after (the reading was wrong).
// The settle rule reads a die from the moment it can no longer tip over, before it is asleep,
// and counts on its caller to hold it still from then on, as every family does (see the family
// rows, which read 0 and 0). Left lying as here, a die read while it still slid, or lay pressed
// by a neighbour or on another die, moves on a little, and one read early can be struck by one
// that rolls on; reading together waits for the slowest die of the throw. So these rows measure
// the rule with nothing holding the dice, which the game never does. The low lid is not the
// cause: with the lid up at -6 more dice are read and then moved, and more of 16 are read late.

enum class Rule { RestTest, SettleEach, SettleTogether };
const char* Name(Rule r) {
  return r == Rule::RestTest ? "rest test" : r == Rule::SettleEach ? "settle rule, each die" : "settle rule, read together";
}

struct Reading {
  float seconds = -1;  // when it was read; -1: not within the limit
  int frame = -1;      // the frame it was read in: whole frames tell "after 5 s" without float rounding
  float tilt = 0;      // degrees, when it was read
  int nudges = 0;
  bool movedAfter = false;
  bool turnedAfter = false;
  bool left = false;
  // How a die still unread at 5 s stood then, to tell why it was slow.
  enum class Late : unsigned char { No, Cocked, CockedAtWall, FlatCreeping, FlatOnDie, Moving } late = Late::No;
  int nudgesAt5s = 0;
};

constexpr int kLateFrame = 5 * 60;

// Cocked (and whether against a wall), flat but turning too fast for the rest test (and whether
// it lies on another die), or still moving fast.
Reading::Late Classify(const eng::Rigidbody& rb) {
  const Vec3 p = rb.transform().position();
  const bool flat = DieTilt(rb.transform().rotation()) <= DieSettle::kFlatDegrees;
  const bool atWall = std::fabs(p.x) > 9.6f - kEdge || std::fabs(p.y) > 5.4f - kEdge;
  if (rb.velocity().Length() >= 0.2f) return Reading::Late::Moving;
  if (!flat) return atWall ? Reading::Late::CockedAtWall : Reading::Late::Cocked;
  return p.z < -0.1f ? Reading::Late::FlatOnDie : Reading::Late::FlatCreeping;
}

// Which face looks at the camera: the local axis (1..3, negative for its opposite face) whose
// world direction is nearest -z.
int UpFace(Quat q) {
  int face = 0;
  float best = 2;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    float z = q.Rotate(axes[a]).z;
    if (z < best) best = z, face = a + 1;
    if (-z < best) best = -z, face = -(a + 1);
  }
  return face;
}

// A die of a throw: where it waits, how it is sent off, and its size. A die not thrown waits
// beside the others as the families' waiting dice do: a floating trigger, passed through.
struct Launch {
  Vec3 start;
  Quat rotation;
  Vec3 velocity, spin;
  float edge = kEdge;
  bool thrown = true;
  float restitution = eng::Rigidbody{}.restitution;
};

// Follows the dice of one throw until every thrown die has been read and all sleep (20 s at
// most); readings of the thrown dice, in order.
// `restOnRead`: a die once read lies still and other dice pass through it, as every family's die
// does in the game (a battle die carried to its row, an enemy die laid out between the sides, a
// map, training or revival die left where it lies as a trigger).
std::vector<Reading> Follow(const std::vector<Launch>& launches, Rule rule, float maxSpin, eng::Rng& rng,
                            bool restOnRead = false, DieSettle::Slide slide = DieSettle::Slide::WaitForTheStop) {
  eng::Scene scene("bench");
  eng::PhysicsTable::Place(scene, DiceTableLayout());
  std::vector<eng::Rigidbody*> bodies;
  std::vector<eng::BoxCollider*> boxes;
  for (const Launch& l : launches) {
    auto& die = scene.CreateObject("die");
    die.transform().SetPosition(l.start);
    die.transform().SetRotation(l.rotation);
    auto& box = die.AddComponent<eng::BoxCollider>();
    box.SetSize({l.edge, l.edge, l.edge});
    auto& rb = die.AddComponent<eng::Rigidbody>();
    if (!l.thrown) {
      box.SetTrigger(true);
      rb.useGravity = false;
      continue;
    }
    rb.restitution = l.restitution;
    rb.SetVelocity(l.velocity);
    rb.SetAngularVelocity(l.spin);
    bodies.push_back(&rb);
    boxes.push_back(&box);
  }
  std::vector<Reading> out(bodies.size());
  std::vector<DieSettle> settle(bodies.size(), DieSettle(maxSpin, slide));
  std::vector<Vec3> readAt(bodies.size());
  std::vector<int> readFace(bodies.size());
  auto read = [&](size_t i, int frame) {
    out[i].seconds = static_cast<float>(frame) * kFrame;
    out[i].frame = frame;
    out[i].tilt = DieTilt(bodies[i]->transform().rotation());
    readAt[i] = bodies[i]->transform().position();
    readFace[i] = UpFace(bodies[i]->transform().rotation());
    if (restOnRead) RestDie(*bodies[i], *boxes[i]);
  };
  bool readTogether = false;
  for (int frame = 1; frame <= kLimitFrames; ++frame) {
    scene.Frame(kFrame, kFrame);
    if (rule == Rule::SettleTogether && !readTogether && AllSettled(settle, bodies, kFrame, rng)) {
      readTogether = true;
      for (size_t i = 0; i < bodies.size(); ++i) read(i, frame);
    }
    bool done = true;
    for (size_t i = 0; i < bodies.size(); ++i) {
      eng::Rigidbody& rb = *bodies[i];
      out[i].left = out[i].left || !Inside(rb.transform().position());
      if (out[i].seconds < 0) {
        if (rule == Rule::RestTest && AtRest(rb)) read(i, frame);
        if (rule == Rule::SettleEach && settle[i].Update(rb, kFrame, rng)) read(i, frame);
      }
      const bool waiting = rule == Rule::SettleTogether ? !settle[i].settled() : out[i].seconds < 0;
      if (frame == kLateFrame && waiting) {
        out[i].late = Classify(rb);
        out[i].nudgesAt5s = settle[i].nudges();
      }
      done = done && out[i].seconds >= 0 && rb.IsSleeping();
    }
    if (done) break;
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    out[i].movedAfter = out[i].seconds >= 0 && (bodies[i]->transform().position() - readAt[i]).Length() > 0.01f;
    out[i].turnedAfter = out[i].seconds >= 0 && UpFace(bodies[i]->transform().rotation()) != readFace[i];
    out[i].nudges = settle[i].nudges();
  }
  return out;
}

std::vector<Reading> ThrowTogether(int n, uint64_t seed, Rule rule) {
  eng::Rng rng(seed);
  std::vector<Launch> launches;
  const int columns = (n + 5) / 6;
  for (int d = 0; d < n; ++d) {
    Throw t = RandomThrow(rng);
    const int column = d / 6, rows = std::min(6, n - column * 6);
    t.start.x = -8.3f + 1.6f * static_cast<float>(columns - 1 - column);
    t.start.y = 1.6f * (static_cast<float>(d % 6) - static_cast<float>(rows - 1) / 2);
    launches.push_back({t.start, t.rotation, t.velocity, t.spin});
  }
  return Follow(launches, rule, kRestSpin, rng);
}

// Runs throws 0..count-1 on worker processes (Bullet keeps counters in globals, so threads would
// race) and returns their readings in throw order. Each throw has its own seed, so the figures
// do not depend on the number of workers.
std::vector<Reading> AcrossWorkers(int count, int perThrow, const std::function<std::vector<Reading>(int)>& run) {
  const int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  struct Worker {
    pid_t pid;
    int fd;
    int from, to;
  };
  std::vector<Worker> started;
  for (int w = 0; w < workers; ++w) {
    int from = count * w / workers, to = count * (w + 1) / workers;
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      std::vector<Reading> mine;
      for (int i = from; i < to; ++i)
        for (const Reading& r : run(i)) mine.push_back(r);
      const char* p = reinterpret_cast<const char*>(mine.data());
      size_t left = mine.size() * sizeof(Reading);
      while (left > 0) {
        ssize_t put = write(fds[1], p, left);
        if (put <= 0) _exit(1);
        p += put;
        left -= static_cast<size_t>(put);
      }
      _exit(0);
    }
    close(fds[1]);
    started.push_back({pid, fds[0], from, to});
  }
  std::vector<Reading> all(static_cast<size_t>(count) * perThrow);
  for (const Worker& w : started) {
    char* p = reinterpret_cast<char*>(all.data() + static_cast<size_t>(w.from) * perThrow);
    size_t left = static_cast<size_t>(w.to - w.from) * perThrow * sizeof(Reading);
    while (left > 0) {
      ssize_t got = read(w.fd, p, left);
      if (got <= 0) std::abort();
      p += got;
      left -= static_cast<size_t>(got);
    }
    close(w.fd);
    int status = 0;
    waitpid(w.pid, &status, 0);
  }
  return all;
}

void ReportReadings(benchmark::State& state, const char* what, const char* rule, int throws,
                    const std::vector<Reading>& all) {
  int unread = 0, cocked = 0, moved = 0, turned = 0, late = 0, left = 0, nudged = 0, nudges = 0;
  int lateKinds[6] = {}, lateNudges = 0;
  float steepest = 0;
  std::vector<float> seconds;
  for (const Reading& r : all) {
    ++lateKinds[static_cast<int>(r.late)];
    if (r.late != Reading::Late::No) lateNudges += r.nudgesAt5s;
    left += r.left;
    nudged += r.nudges > 0;
    nudges += r.nudges;
    if (r.seconds < 0) {
      ++unread;
      continue;
    }
    seconds.push_back(r.seconds);
    cocked += r.tilt > DieSettle::kFlatDegrees;
    moved += r.movedAfter;
    turned += r.turnedAfter;
    late += r.frame > kLateFrame;
    steepest = std::max(steepest, r.tilt);
  }
  std::sort(seconds.begin(), seconds.end());
  double mean = 0;
  for (float s : seconds) mean += s;
  mean = seconds.empty() ? 0 : mean / static_cast<double>(seconds.size());
  auto at = [&](double q) { return seconds.empty() ? 0.0f : seconds[static_cast<size_t>(q * static_cast<double>(seconds.size() - 1))]; };
  state.counters["dice"] = static_cast<double>(all.size());
  state.counters["unread"] = unread;
  state.counters["read_cocked"] = cocked;
  state.counters["read_then_moved"] = moved;
  state.counters["read_then_turned"] = turned;
  state.counters["read_after_5s"] = late;
  state.counters["left_field"] = left;
  state.counters["mean_s"] = mean;
  state.counters["p99_s"] = at(0.99);
  state.counters["slowest_s"] = at(1.0);
  state.counters["nudged"] = nudged;
  std::printf("%s, %s: %d throws, %zu dice; %d not read within %d s; read while cocked %d (%.2f %%), "
              "read and then moved %d (%.2f %%), of them showing another face %d; read after mean %.2f s, 99%% %.2f s, "
              "slowest %.2f s, %d dice after 5 s; steepest read %.1f deg; %d dice nudged (%d nudges); %d left the field\n",
              what, rule, throws, all.size(), unread, kLimitFrames / 60, cocked,
              100.0 * cocked / static_cast<double>(all.size()), moved, 100.0 * moved / static_cast<double>(all.size()),
              turned, mean, at(0.99), at(1.0), late, steepest, nudged, nudges, left);
  std::printf("  waiting at 5 s: %d cocked (%d of them at a wall), %d flat but turning, %d flat on another die, "
              "%d still moving; %d nudges among them by then\n",
              lateKinds[1] + lateKinds[2], lateKinds[2], lateKinds[3], lateKinds[4], lateKinds[5], lateNudges);
}

void BM_DiceThrownTogether(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Rule rule = static_cast<Rule>(state.range(1));
  constexpr int kThrows = 10000;
  std::vector<Reading> all;
  for (auto _ : state)
    all = AcrossWorkers(kThrows, n, [&](int i) { return ThrowTogether(n, 7000003ull * (i + 1), rule); });
  const std::string what = std::to_string(n) + " dice together";
  ReportReadings(state, what.c_str(), Name(rule), kThrows, all);
  if (rule != Rule::RestTest)
    std::printf("  (dice left lying once read: the game holds each die still from the frame it is read, as the "
                "family rows do)\n");
}

// ---- Each family's own launch, 10,000 times, every die read by its own settle rule ---------
//
//   battle:   16 dice waiting in the battle's rows, all rolled at once: (R(50..74), R(-75..74), 2),
//             spin R(40..59) per axis;
//   map:      six map dice (scaled to 0.65) laid out as the map lays them; one is flicked, the
//             others wait;
//   training: six dice in the training event's grid; one is flicked;
//   revival:  the first revival game's five dice in their row, all flicked in the same frame;
//   enemy:    four dice at the enemy side's spawn, all thrown at once: (R(-75..-51), R(-75..74),
//             2), spin R(-70..69), and their rest test's spin 0.005.
// A flick: planar speed anywhere up to the cap in any direction, z R(2..3), spin R(-70..69).
// A die once read leaves the table's play, as in the game: a battle die goes to its row, an enemy
// die to its column, and a map, training or revival die stays where it lies with other dice
// passing through it.
enum class Family { Battle, Map, Training, Revival, Enemy };
const char* Name(Family f) {
  switch (f) {
    case Family::Battle: return "battle dice, 16 rolled";
    case Family::Map: return "map dice, one of six flicked";
    case Family::Training: return "training dice, one of six flicked";
    case Family::Revival: return "revival dice, five flicked";
    case Family::Enemy: return "enemy dice, four thrown";
  }
  return "";
}

Vec3 Spin(eng::Rng& rng, int lo, int hi) {
  auto axis = [&] { return static_cast<float>(rng.Range(lo, hi + 1)); };
  return {axis(), axis(), axis()};
}

// A waiting die has turned about (1, 1, 0) for a while.
Quat IdleRotation(eng::Rng& rng) { return Quat::AngleAxis(rng.Range(0.0f, 360.0f), {1, 1, 0}); }

Launch Flicked(eng::Rng& rng, eng::Vec2 at, float edge) {
  const float a = rng.Range(0.0f, 2 * eng::kPi), speed = rng.Range(0.0f, eng::PhysicsWorld::kMaxThrowSpeed);
  const Vec3 v{speed * std::cos(a), speed * std::sin(a), static_cast<float>(rng.Range(2, 4))};
  return {{at.x, at.y, 0}, IdleRotation(rng), v, Spin(rng, -70, 69), edge};
}

std::vector<Launch> FamilyLaunch(Family f, eng::Rng& rng) {
  std::vector<Launch> l;
  // Where the views put the waiting dice (the map's column starts right of the face summaries).
  const MapDiceLayout map{{-7.6f, 4.5f}, -4.9f};
  const Vec3 training{5.6f, 3.3f, 0};
  switch (f) {
    case Family::Battle:
      for (int i = 0; i < 16; ++i) {
        const eng::Vec2 at = battle::BattleManager::WaitingPlace(i);
        const Vec3 v{static_cast<float>(rng.Range(50, 75)), static_cast<float>(rng.Range(-75, 75)), 2.0f};
        l.push_back({{at.x, at.y, 0}, IdleRotation(rng), v, Spin(rng, 40, 59)});
        l.back().restitution = battle::DiceController::kBounce;
      }
      break;
    case Family::Map:
    case Family::Training: {
      const int flicked = rng.Range(0, 6);
      const float edge = f == Family::Map ? kEdge * 0.65f : kEdge;
      for (int i = 0; i < 6; ++i) {
        const eng::Vec2 at = f == Family::Map ? map.Place(i) : node::DiceGridPosition(training, i, 6, 1.6f, 1.3f, -4.6f).xy();
        l.push_back(Flicked(rng, at, edge));
        l.back().thrown = i == flicked;
      }
      break;
    }
    case Family::Revival:
      for (int i = 0; i < 5; ++i) l.push_back(Flicked(rng, {node::DieManager::DiceX(i, 5), 0}, kEdge));
      break;
    case Family::Enemy:
      for (int i = 0; i < 4; ++i) {
        const float y = rng.Range(-battle::EnemyControl::kDiceSpreadY, battle::EnemyControl::kDiceSpreadY);
        const Vec3 v{static_cast<float>(rng.Range(-75, -50)), static_cast<float>(rng.Range(-75, 75)), 2.0f};
        l.push_back({{battle::EnemyControl::kDiceX, y, 0}, IdleRotation(rng), v, Spin(rng, -70, 69)});
        l.back().restitution = battle::EnemyDice::kBounce;
      }
      break;
  }
  return l;
}

// A battle die can be placed on a slot from the frame it is read: from the roll to then, for
// each die, and for a whole roll, until its first and its last die can be placed.
void ReportPlaceable(benchmark::State& state, const std::vector<Reading>& all, int perRoll) {
  std::vector<float> each, first, last;
  for (size_t r = 0; r + static_cast<size_t>(perRoll) <= all.size(); r += static_cast<size_t>(perRoll)) {
    float lo = 1e9f, hi = 0;
    for (int d = 0; d < perRoll; ++d) {
      const float s = all[r + static_cast<size_t>(d)].seconds;
      const float t = s < 0 ? static_cast<float>(kLimitFrames) / 60 : s;  // never read: the limit
      each.push_back(t);
      lo = std::min(lo, t);
      hi = std::max(hi, t);
    }
    first.push_back(lo);
    last.push_back(hi);
  }
  struct Figure {
    double mean, p99;
  };
  auto figure = [](std::vector<float>& v) {
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (float x : v) sum += x;
    return v.empty() ? Figure{0, 0}
                     : Figure{sum / static_cast<double>(v.size()), v[static_cast<size_t>(0.99 * static_cast<double>(v.size() - 1))]};
  };
  const Figure e = figure(each), f = figure(first), l = figure(last);
  state.counters["placeable_mean_s"] = e.mean;
  state.counters["placeable_p99_s"] = e.p99;
  state.counters["roll_all_placeable_p99_s"] = l.p99;
  std::printf("  roll to placeable: each die mean %.2f s, 99%% %.2f s; a roll's first die mean %.2f s, 99%% %.2f s; "
              "its last die mean %.2f s, 99%% %.2f s\n",
              e.mean, e.p99, f.mean, f.p99, l.mean, l.p99);
}

void BM_FamilyThrows(benchmark::State& state) {
  const Family f = static_cast<Family>(state.range(0));
  const float maxSpin = f == Family::Enemy ? battle::EnemyDice::kMaxSpin : kRestSpin;
  const auto slide = f == Family::Battle || f == Family::Enemy ? DieSettle::Slide::ReadOnTheWay : DieSettle::Slide::WaitForTheStop;
  const int perThrow = f == Family::Battle ? 16 : f == Family::Revival ? 5 : f == Family::Enemy ? 4 : 1;
  constexpr int kThrows = 10000;
  std::vector<Reading> all;
  for (auto _ : state)
    all = AcrossWorkers(kThrows, perThrow, [&](int i) {
      eng::Rng rng(9000011ull * (i + 1) + static_cast<uint64_t>(f));
      return Follow(FamilyLaunch(f, rng), Rule::SettleEach, maxSpin, rng, /*restOnRead=*/true, slide);
    });
  ReportReadings(state, Name(f), "settle rule, each die", kThrows, all);
  if (f == Family::Battle) ReportPlaceable(state, all, perThrow);
}

// One frame (two steps) with `n` dice in flight, on average over their first two seconds.
void BM_FrameWithDiceInFlight(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<eng::Scene> scene;
  eng::Rng rng(5);
  int frame = 0;
  auto rethrow = [&] {
    scene = std::make_unique<eng::Scene>("bench");
    eng::PhysicsTable::Place(*scene, DiceTableLayout());
    for (int i = 0; i < n; ++i) {
      Throw t = RandomThrow(rng);
      auto& die = scene->CreateObject("die");
      die.transform().SetPosition({t.start.x + (i % 4) * 1.2f, -4.0f + (i / 4) * 1.2f, kStartZ});
      die.AddComponent<eng::BoxCollider>().SetSize({kEdge, kEdge, kEdge});
      auto& rb = die.AddComponent<eng::Rigidbody>();
      rb.SetVelocity(t.velocity);
      rb.SetAngularVelocity(t.spin);
    }
    frame = 0;
  };
  rethrow();
  for (auto _ : state) {
    if (++frame > 120) {
      state.PauseTiming();
      rethrow();
      state.ResumeTiming();
    }
    scene->Frame(kFrame, kFrame);
  }
}

// What a scene load costs the physics: a fresh world, the table and one die.
void BM_FreshWorldWithTable(benchmark::State& state) {
  for (auto _ : state) {
    eng::Scene scene("bench");
    eng::PhysicsTable::Place(scene, DiceTableLayout());
    scene.CreateObject("die").AddComponent<eng::BoxCollider>();
    scene.Frame(kFrame, kFrame);
    benchmark::DoNotOptimize(scene.FindSystem<eng::PhysicsWorld>());
  }
}

BENCHMARK(BM_RandomThrows)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FlicksAtTheCap)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FiveDiceAtOnce)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DiceThrownTogether)
    ->ArgNames({"dice", "rule"})
    ->ArgsProduct({{5, 6, 16}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_FamilyThrows)->ArgName("family")->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FrameWithDiceInFlight)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreshWorldWithTable)->Unit(benchmark::kMicrosecond);


// ---- How often each colour comes up ------------------------------------------------------------
//
//   build/bench_physics_throws --benchmark_filter=Fairness
//
// Each family's own die, as its view builds it (the die's parts and the family's component, with
// the family's throw, settle rule and reading), in a headless app, laid out where the view lays
// it, left turning while it waits, thrown, and read when it reports: one of six map or training
// dice flicked, six battle dice rolled, the first revival game's five dice flicked one after
// another, four enemy dice. Per family and way of throwing, 10,000 dice read:
//   bot:   as the automatic player throws: its release (InjectFlick, its drag step) from the
//          first moment it acts after the dice appear, one die a plan;
//   hands: pressed at a random moment of the idle turning (a whole turn takes 8 s), held, then
//          flicked over the last frames at a speed, in a direction and after a hold drawn as a
//          mouse's or a finger's are; a finger may stop for a frame before it lifts.
// The bot rolls the battle dice by the button; a hand presses it or flicks one die, half each.
// An enemy die throws itself, so it has a bot row only. A map, training or battle die has six
// faces dealt as the roster deals them, a treasure die as the chest draws them (thrown as a map
// die); the expected count of a colour adds up each read die's share of it. Face counts (each
// face a sixth) show the physics apart from the colours. Chi-square and its p value for both;
// how long after its throw each die was read, and how many were read while cocked. The re-roll
// row rolls the six battle dice, lets them lie face up in the row, and rolls them again, as a
// skill does: how often a die came up again with the face it showed (a sixth, when fair).

enum class FairFamily { Map, Battle, Reroll, Training, Treasure, Revival, Enemy };
constexpr FairFamily kFairFamilies[] = {FairFamily::Map,      FairFamily::Battle,  FairFamily::Reroll, FairFamily::Training,
                                        FairFamily::Treasure, FairFamily::Revival, FairFamily::Enemy};
const char* Name(FairFamily f) {
  switch (f) {
    case FairFamily::Map: return "map";
    case FairFamily::Battle: return "battle";
    case FairFamily::Reroll: return "re-roll";
    case FairFamily::Training: return "training";
    case FairFamily::Treasure: return "treasure";
    case FairFamily::Revival: return "revival";
    case FairFamily::Enemy: return "enemy";
  }
  return "";
}
enum class Thrower { Bot, Hands };

struct Tally {
  int colors[kDiceColorCount] = {};
  double expected[kDiceColorCount] = {};
  int faces[6] = {};
  int unread = 0;
  int cocked = 0;  // read while tilted past DieSettle::kFlatDegrees
  int again = 0;   // dice rolled again that came up with the face they showed before
  int readAfter[kLimitFrames + 1] = {};  // dice read so many frames after they were thrown
  void Add(const Tally& o) {
    for (int c = 0; c < kDiceColorCount; ++c) colors[c] += o.colors[c], expected[c] += o.expected[c];
    for (int k = 0; k < 6; ++k) faces[k] += o.faces[k];
    for (int f = 0; f <= kLimitFrames; ++f) readAfter[f] += o.readAfter[f];
    unread += o.unread;
    cocked += o.cocked;
    again += o.again;
  }
  // Seconds from the throw to the reading: the mean, and the share q of dice read by then.
  double meanSeconds() const {
    double sum = 0;
    for (int f = 0; f <= kLimitFrames; ++f) sum += static_cast<double>(f) * readAfter[f];
    return read() ? sum * kFrame / read() : 0;
  }
  double secondsAt(double q) const {
    int seen = 0;
    for (int f = 0; f <= kLimitFrames; ++f)
      if ((seen += readAfter[f]) >= q * read()) return f * kFrame;
    return kLimitFrames * kFrame;
  }
  int read() const {
    int n = 0;
    for (int k : faces) n += k;
    return n;
  }
};

// The upper tail of the chi-square distribution: Q(dof / 2, x / 2), the regularised incomplete
// gamma function, by its series below a + 1 and its continued fraction above.
double ChiSquareP(double x, int dof) {
  if (x <= 0 || dof <= 0) return 1;
  const double a = dof / 2.0, z = x / 2.0, lga = std::lgamma(a);
  if (z < a + 1) {
    double term = 1 / a, sum = term;
    for (int n = 1; n < 500 && std::fabs(term) > 1e-15 * std::fabs(sum); ++n) sum += term *= z / (a + n);
    return 1 - sum * std::exp(-z + a * std::log(z) - lga);
  }
  double b = z + 1 - a, c = 1e300, d = 1 / b, h = d;
  for (int i = 1; i < 500; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    d = std::fabs(d) < 1e-300 ? 1e-300 : d;
    c = b + an / c;
    c = std::fabs(c) < 1e-300 ? 1e-300 : c;
    d = 1 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1) < 1e-15) break;
  }
  return std::exp(-z + a * std::log(z) - lga) * h;
}

// Chi-square of counts against expected counts over the categories expected at all.
std::pair<double, int> ChiSquare(const int* counts, const double* expected, int n) {
  double chi = 0;
  int used = 0;
  for (int i = 0; i < n; ++i) {
    if (expected[i] <= 0) continue;
    chi += (counts[i] - expected[i]) * (counts[i] - expected[i]) / expected[i];
    ++used;
  }
  return {chi, used - 1};
}

std::vector<DiceColor> PartyFaces(eng::Rng& rng) {
  std::vector<DiceColor> faces{DiceColor::Red, DiceColor::Green, DiceColor::Blue, DiceColor::Yellow};
  for (int k = 0; k < 2; ++k) {
    const int r = rng.Range(0, 6);
    faces.push_back(r <= 1 ? DiceColor::Red : r <= 3 ? DiceColor::Green : r == 4 ? DiceColor::Yellow : DiceColor::Blue);
  }
  return faces;
}

std::vector<DiceColor> TreasureFaces(eng::Rng& rng) {
  std::vector<DiceColor> faces(6);
  for (DiceColor& f : faces) f = node::GetNewDice::FaceFor(rng.Range(0, 6));
  return faces;
}

// A battle die follows the hand and is flicked by it only during a battle, which this bare scene
// does not run: this does for it what its own drag and release do then.
struct BattleHand : eng::Component {
  void OnPointerDrag() override {
    auto* die = GetComponent<battle::DiceController>();
    if (!die || die->state != DiceState::Idle) return;
    const eng::Vec2 p = eng::Input::pointerWorld();
    transform().SetPosition({p.x, p.y, transform().position().z});
  }
  void OnPointerUp() override {
    auto* die = GetComponent<battle::DiceController>();
    if (die && die->state == DiceState::Idle) die->eject(FlickVelocity());
  }
};

// One die of a throw: its object, the family component that reads it, and its faces.
struct FairDie {
  eng::GameObject* object = nullptr;  // what a hand presses: the die itself
  std::function<DiceState()> state;
  std::function<int()> upFaceIndex;
  std::function<DiceColor()> upFace;
  std::vector<DiceColor> faces;
  bool thrown = false;
  int thrownAt = -1, readAt = -1;  // frames of the throw
  bool cocked = false;              // when it was read
  int before = 0;                   // a die rolled again: the face it showed
};

template <class C>
void Reads(FairDie& d, C& c) {
  d.state = [&c] { return c.state; };
  d.upFaceIndex = [&c] { return c.upFaceIndex; };
  d.upFace = [&c] { return c.upFace; };
}

std::vector<eng::Sprite> FacePictures() {
  std::vector<eng::Sprite> faces;
  for (int c = 0; c < kDiceColorCount; ++c) faces.push_back(Art::DieFace(c));
  return faces;
}

// Lays out one throw's dice as the family's view does; returns the roots to destroy after.
std::vector<eng::GameObject*> LayOut(FairFamily f, eng::Scene& scene, eng::Rng& rng, std::vector<FairDie>& dice) {
  static const std::vector<eng::Sprite> pictures = FacePictures();
  std::vector<eng::GameObject*> roots;
  auto faces = [&] { return f == FairFamily::Treasure ? TreasureFaces(rng) : PartyFaces(rng); };
  switch (f) {
    case FairFamily::Map:
    case FairFamily::Treasure: {
      const MapDiceLayout map{{-7.6f, 4.5f}, -4.9f};
      for (int i = 0; i < 6; ++i) {
        eng::GameObject& root = scene.CreateObject("map die");
        root.transform().SetPosition({map.Place(i).x, map.Place(i).y, 0});
        eng::GameObject& obj = scene.CreateObject("die", &root);
        BuildDie(obj);
        obj.transform().SetLocalScale({0.65f, 0.65f, 0.65f});
        auto& die = obj.AddComponent<DiceInMap>();
        die.list_planPic = pictures;
        FairDie d{&obj};
        d.faces = faces();
        die.list_diceFaces = std::make_shared<std::vector<DiceColor>>(d.faces);
        die.canRote = true;
        Reads(d, die);
        dice.push_back(std::move(d));
        roots.push_back(&root);
      }
      break;
    }
    case FairFamily::Training:
      for (int i = 0; i < 6; ++i) {
        eng::GameObject& root = scene.CreateObject("training die");
        root.transform().SetPosition(node::DiceGridPosition({5.6f, 3.3f, 0}, i, 6, 1.6f, 1.3f, -4.6f));
        eng::GameObject& obj = scene.CreateObject("die", &root);
        BuildDie(obj);
        auto& die = obj.AddComponent<node::DiceInBuff>();
        die.list_planPic = pictures;
        FairDie d{&obj};
        d.faces = faces();
        die.list_diceFaces = std::make_shared<std::vector<DiceColor>>(d.faces);
        die.canRote = true;
        Reads(d, die);
        dice.push_back(std::move(d));
        roots.push_back(&root);
      }
      break;
    case FairFamily::Battle:
    case FairFamily::Reroll:
      for (int i = 0; i < 6; ++i) {
        const eng::Vec2 at = battle::BattleManager::WaitingPlace(i);
        eng::GameObject& obj = scene.CreateObject("battle die");
        obj.transform().SetPosition({at.x, at.y, 0});
        BuildDie(obj);
        auto& die = obj.AddComponent<battle::DiceController>();
        die.list_planPic = pictures;
        obj.AddComponent<BattleHand>();
        FairDie d{&obj};
        d.faces = faces();
        die.list_diceFaces = std::make_shared<std::vector<DiceColor>>(d.faces);
        Reads(d, die);
        dice.push_back(std::move(d));
        roots.push_back(&obj);
      }
      break;
    case FairFamily::Revival:
      for (int i = 0; i < node::DieManager::kFirstGameDice; ++i) {
        eng::GameObject& obj = scene.CreateObject("revival die");
        obj.transform().SetPosition({node::DieManager::DiceX(i, node::DieManager::kFirstGameDice), 0, 0});
        BuildDie(obj);
        auto& die = obj.AddComponent<node::DieDice>();
        die.list_planPic = pictures;
        FairDie d{&obj};
        d.faces.assign(node::DieManager::kFaces.begin(), node::DieManager::kFaces.end());
        die.list_diceFaces = std::make_shared<std::vector<DiceColor>>(d.faces);
        Reads(d, die);
        dice.push_back(std::move(d));
        roots.push_back(&obj);
      }
      break;
    case FairFamily::Enemy:
      for (int i = 0; i < 4; ++i) {
        const float y = rng.Range(-battle::EnemyControl::kDiceSpreadY, battle::EnemyControl::kDiceSpreadY);
        eng::GameObject& obj =
            scene.Instantiate(battle::EnemyDieTemplate(), nullptr, {battle::EnemyControl::kDiceX, y, 0}, Quat::Identity(), "die");
        auto& die = *obj.GetComponent<battle::EnemyDice>();
        FairDie d{&obj};
        d.faces = die.list_diceFaces;
        d.thrown = true;
        Reads(d, die);
        dice.push_back(std::move(d));
        roots.push_back(&obj);
      }
      break;
  }
  return roots;
}

// A hand's flick of the die at `from`: held for a while, then moved over the last frames at the
// release speed, in the app's own frames.
void HandFlick(eng::App& app, eng::Rng& rng, eng::Vec2 from, const std::function<void()>& step) {
  const bool finger = rng.Range(0, 2) == 0;
  // Release speeds in units a second of the pointer, spread evenly on a log scale: a mouse
  // flicks from a lazy 3 to a hard 40, a finger from 2 to 25.
  const float lo = finger ? 2.0f : 3.0f, hi = finger ? 25.0f : 40.0f;
  const float speed = lo * std::pow(hi / lo, rng.Range(0.0f, 1.0f));
  const float a = rng.Range(0.0f, 2 * eng::kPi);
  const eng::Vec2 dir{std::cos(a), std::sin(a)};
  const int holdFrames = rng.Range(6, 48);   // 0.1 s to 0.8 s held before the flick
  const int flickFrames = rng.Range(3, 9);   // the flick itself: 0.05 s to 0.15 s
  const bool stopsFirst = finger && rng.Range(0, 2) == 0;
  auto inField = [](eng::Vec2 p) { return eng::Vec2{std::clamp(p.x, -9.0f, 9.0f), std::clamp(p.y, -4.9f, 4.9f)}; };
  app.InjectNextFrame(eng::InputEvent::Down(from));
  step();
  eng::Vec2 at = from;
  for (int i = 0; i < holdFrames; ++i) {
    at = inField(at + eng::Vec2{rng.Range(-0.01f, 0.01f), rng.Range(-0.01f, 0.01f)});
    app.InjectNextFrame(eng::InputEvent::Move(at));
    step();
  }
  for (int i = 0; i < flickFrames; ++i) {
    at = inField(at + dir * (speed * eng::App::kFixedFrame * static_cast<float>(i + 1) / static_cast<float>(flickFrames)));
    app.InjectNextFrame(eng::InputEvent::Move(at));
    step();
  }
  if (stopsFirst) step();
  app.InjectNextFrame(eng::InputEvent::Up(at));
}

// The bot's steps: the map's flick (Bot::FlickMapDie) and the events' (training and revival).
eng::Vec2 BotStep(FairFamily f, eng::Rng& rng, eng::Vec2 from) {
  if (f == FairFamily::Map || f == FairFamily::Treasure) return {rng.Range(0.15f, 0.45f), rng.Range(-0.3f, 0.3f)};
  const float up = from.y > 0 ? -1.0f : 1.0f;
  return {rng.Range(-0.05f, 0.05f), up * rng.Range(0.1f, 0.25f)};
}

constexpr int kBotPlanFrames = 24;  // the bot's next plan after a flick: 20 frames, in whole ticks

// One throw of the family in `app`: its dice laid out, thrown, read, removed.
Tally FairThrow(eng::App& app, FairFamily f, Thrower who, uint64_t seed) {
  eng::Rng rng(seed);
  eng::Random::Seed(seed ^ 0x9e3779b97f4a7c15ull);
  eng::Scene& scene = app.scene();
  std::vector<FairDie> dice;
  std::vector<eng::GameObject*> roots = LayOut(f, scene, rng, dice);
  int frame = 0;
  const std::function<void()> step = [&] {
    app.Step();
    ++frame;
    for (FairDie& d : dice) {
      if (d.thrownAt < 0 && d.state() != DiceState::Idle) d.thrownAt = frame;
      if (d.readAt < 0 && d.state() == DiceState::Back) {
        d.readAt = frame;
        d.cocked = DieTilt(d.object->transform().rotation()) > DieSettle::kFlatDegrees;
      }
    }
  };
  step();  // their first frame: idle, turning
  // A press that lands on a die lying over this one (a thrown die stays where it lies) is
  // tried again, as a player would.
  auto throwOne = [&](FairDie& d) {
    d.thrown = true;
    for (int attempt = 0; attempt < 3 && d.state() == DiceState::Idle; ++attempt) {
      const eng::Vec2 from = d.object->transform().position().xy();
      if (who == Thrower::Bot) {
        InjectFlick(app, from, BotStep(f, rng, from));
        for (int i = 0; i < kBotPlanFrames; ++i) step();
      } else {
        HandFlick(app, rng, from, step);
        step();
      }
    }
  };
  const bool hands = who == Thrower::Hands;
  auto idle = [&] {
    const int frames = hands ? rng.Range(0, 8 * 60) : bot_clock::FramesPerTick() - 1;
    for (int i = 0; i < frames; ++i) step();
  };
  switch (f) {
    case FairFamily::Map:
    case FairFamily::Treasure:
    case FairFamily::Training:
      idle();
      throwOne(dice[static_cast<size_t>(rng.Range(0, static_cast<int>(dice.size())))]);
      break;
    case FairFamily::Revival:
      idle();
      for (FairDie& d : dice) {
        if (hands) idle();
        throwOne(d);
      }
      break;
    case FairFamily::Battle:
      idle();
      if (hands && rng.Range(0, 2) == 0) {
        throwOne(dice[static_cast<size_t>(rng.Range(0, static_cast<int>(dice.size())))]);
      } else {
        for (FairDie& d : dice) {
          d.thrown = true;
          d.object->GetComponent<battle::DiceController>()->eject();
        }
      }
      break;
    case FairFamily::Reroll:
      // Rolled, read and laid face up in the row, then rolled again where they lie, as a skill
      // rolls the party's thrown dice again: the second reading counts.
      idle();
      for (FairDie& d : dice) d.object->GetComponent<battle::DiceController>()->eject();
      for (int wait = 0; wait < kLimitFrames; ++wait) {
        bool all = true;
        for (FairDie& d : dice) all = all && d.state() == DiceState::Back;
        if (all) break;
        step();
      }
      for (int i = 0; i < 60; ++i) step();  // turned face up on the way to the row
      for (FairDie& d : dice) {
        d.before = d.upFaceIndex();
        d.thrown = true;
        d.thrownAt = d.readAt = -1;
        d.object->GetComponent<battle::DiceController>()->eject();
      }
      break;
    case FairFamily::Enemy:
      break;  // thrown on their first frame
  }
  Tally t;
  for (int wait = 0; wait < kLimitFrames; ++wait) {
    bool all = true;
    for (FairDie& d : dice) all = all && (!d.thrown || d.state() == DiceState::Back);
    if (all) break;
    step();
  }
  for (FairDie& d : dice) {
    if (!d.thrown) continue;
    if (d.state() != DiceState::Back) {
      ++t.unread;
      continue;
    }
    ++t.faces[std::clamp(d.upFaceIndex(), 1, 6) - 1];
    ++t.readAfter[std::clamp(d.readAt - std::max(d.thrownAt, 0), 0, kLimitFrames)];
    t.cocked += d.cocked;
    t.again += d.before == d.upFaceIndex();
    ++t.colors[ToInt(d.upFace())];
    for (DiceColor c : d.faces) t.expected[ToInt(c)] += 1.0 / 6;
  }
  for (eng::GameObject* r : roots) scene.Destroy(*r);
  app.Step();
  return t;
}

// `count` dice of the family read, the throws spread over worker processes (each with its own
// app: Bullet keeps counters in globals). Every throw has its own seed, so the figures do not
// depend on the number of workers.
Tally FairTally(FairFamily f, Thrower who, int count) {
  const int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::pair<pid_t, int>> started;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      eng::App app([] {
        eng::AppOptions o;
        o.headless = true;
        return o;
      }());
      eng::PhysicsTable::Place(app.scene(), DiceTableLayout());
      app.scene().System<eng::PhysicsWorld>().SetGravity({0, 0, 9.81f});
      Tally mine;
      // Throw i goes to worker i mod workers until the worker's share of dice is read.
      const int share = count / workers + (w < count % workers ? 1 : 0);
      for (uint64_t i = static_cast<uint64_t>(w); mine.read() + mine.unread < share; i += static_cast<uint64_t>(workers))
        mine.Add(FairThrow(app, f, who, 1000003ull * (i + 1) + 97ull * static_cast<uint64_t>(f) + static_cast<uint64_t>(who)));
      const char* p = reinterpret_cast<const char*>(&mine);
      for (size_t left = sizeof mine; left > 0;) {
        const ssize_t put = write(fds[1], p, left);
        if (put <= 0) _exit(1);
        p += put;
        left -= static_cast<size_t>(put);
      }
      _exit(0);
    }
    close(fds[1]);
    started.emplace_back(pid, fds[0]);
  }
  Tally all;
  for (auto [pid, fd] : started) {
    auto t = std::make_unique<Tally>();
    char* p = reinterpret_cast<char*>(t.get());
    for (size_t left = sizeof(Tally); left > 0;) {
      const ssize_t got = read(fd, p, left);
      if (got <= 0) std::abort();
      p += got;
      left -= static_cast<size_t>(got);
    }
    all.Add(*t);
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return all;
}

void BM_Fairness(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  struct Row {
    FairFamily family;
    Thrower who;
    Tally tally;
  };
  std::vector<Row> rows;
  rows.reserve(std::size(kFairFamilies) * 2);
  for (auto _ : state) {
    rows.clear();
    for (FairFamily f : kFairFamilies)
      for (Thrower who : {Thrower::Bot, Thrower::Hands})
        if ((f != FairFamily::Enemy && f != FairFamily::Reroll) || who == Thrower::Bot) rows.push_back({f, who, FairTally(f, who, count)});
  }
  std::printf("\n%-9s %-5s %6s %13s %13s %13s %13s  %8s %9s  %-35s %8s %9s  %s\n", "family", "by", "read", "red",
              "yellow", "green", "blue", "chi2", "p", "faces 1-6", "chi2", "p", "read after: mean, 99 %, slowest (s); cocked; same face again");
  double worst = 1;
  for (Row& r : rows) {
    const Tally& t = r.tally;
    const auto [chi, dof] = ChiSquare(t.colors, t.expected, kDiceColorCount);
    const double p = ChiSquareP(chi, dof);
    double even[6];
    std::fill(std::begin(even), std::end(even), t.read() / 6.0);
    const auto [faceChi, faceDof] = ChiSquare(t.faces, even, 6);
    const double faceP = ChiSquareP(faceChi, faceDof);
    worst = std::min({worst, p, faceP});
    char faces[64];
    std::snprintf(faces, sizeof faces, "%d %d %d %d %d %d", t.faces[0], t.faces[1], t.faces[2], t.faces[3], t.faces[4],
                  t.faces[5]);
    auto shown = [&](int c) { return std::to_string(t.colors[c]) + "/" + std::to_string(static_cast<int>(std::lround(t.expected[c]))); };
    // A fair die comes up with any face a sixth of the time, the one it showed included.
    char againText[32] = "";
    if (r.family == FairFamily::Reroll)
      std::snprintf(againText, sizeof againText, "; %.1f %%", 100.0 * t.again / std::max(1, t.read()));
    const std::string again = againText;
    auto pText = [](double v) {
      char b[16];
      if (v < 1e-300) return std::string("<1e-300");
      std::snprintf(b, sizeof b, "%.3g", v);
      return std::string(b);
    };
    std::printf("%-9s %-5s %6d %13s %13s %13s %13s  %8.2f %9s  %-35s %8.2f %9s  %.2f %.2f %.2f; %d%s%s\n",
                Name(r.family), r.who == Thrower::Bot ? "bot" : "hands", t.read(), shown(0).c_str(), shown(1).c_str(),
                shown(2).c_str(), shown(3).c_str(), chi, pText(p).c_str(), faces, faceChi, pText(faceP).c_str(), t.meanSeconds(), t.secondsAt(0.99),
                t.secondsAt(1.0), t.cocked, again.c_str(), t.unread ? " (some unread)" : "");
    state.counters[std::string(Name(r.family)) + (r.who == Thrower::Bot ? "_bot_p" : "_hands_p")] = p;
  }
  std::printf("colours as read/expected; the smallest p is %.3g\n", worst);
  state.counters["smallest_p"] = worst;
}
BENCHMARK(BM_Fairness)->ArgName("dice")->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
