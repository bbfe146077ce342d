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
// A throw: a die of edge 0.8 at the left of the field, velocity (a, b, 2) with a in [50, 75) and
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

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/EnemyDice.h"
#include "game/dice/DieSettle.h"
#include "game/dice/DieThrow.h"
#include "game/events/DiceGrid.h"
#include "game/events/DieManager.h"
#include "game/map/MapDiceLayout.h"

namespace {

using eng::Quat;
using eng::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEdge = 0.8f;
constexpr int kLimitFrames = 20 * 60;

struct Throw {
  Vec3 start;
  Quat rotation;
  Vec3 velocity, spin;
};

Throw RandomThrow(eng::Rng& rng) {
  Throw t;
  t.start = {rng.Range(-8.5f, -6.0f), rng.Range(-4.0f, 4.0f), -1.0f};
  t.rotation = Quat::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f));
  t.velocity = {static_cast<float>(rng.Range(50, 75)), static_cast<float>(rng.Range(-75, 75)), 2.0f};
  bool narrow = rng.Range(0, 2) == 0;
  auto axis = [&] { return static_cast<float>(narrow ? rng.Range(40, 60) : rng.Range(-70, 70)); };
  t.spin = {axis(), axis(), axis()};
  return t;
}

Throw Flick(eng::Rng& rng) {
  Throw t = RandomThrow(rng);
  t.start = {rng.Range(-8.5f, 8.5f), rng.Range(-4.5f, 4.5f), -1.0f};
  float a = rng.Range(0.0f, 2 * eng::kPi);
  float cap = eng::PhysicsWorld::kMaxThrowSpeed;
  t.velocity = {cap * std::cos(a), cap * std::sin(a), rng.Range(0, 2) ? 2.0f : 3.0f};
  return t;
}

bool AtRest(const eng::Rigidbody& rb) { return rb.velocity().Length() < 0.2f && rb.angularVelocity().Length() < 0.004f; }

// Out of the box: beyond a wall, through the lid, or the centre through the table's surface.
bool Inside(Vec3 p) { return std::fabs(p.x) < 9.6f && std::fabs(p.y) < 5.4f && p.z > -6.0f && p.z < kEdge / 2; }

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
  eng::PhysicsTable::Place(scene);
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
};

// Follows the dice of one throw until every thrown die has been read and all sleep (20 s at
// most); readings of the thrown dice, in order.
// `restOnRead`: a die once read lies still and other dice pass through it, as every family's die
// does in the game (a battle die carried to its row, an enemy die laid out between the sides, a
// map, training or revival die left where it lies as a trigger).
std::vector<Reading> Follow(const std::vector<Launch>& launches, Rule rule, float maxSpin, eng::Rng& rng,
                            bool restOnRead = false) {
  eng::Scene scene("bench");
  eng::PhysicsTable::Place(scene);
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
    rb.SetVelocity(l.velocity);
    rb.SetAngularVelocity(l.spin);
    bodies.push_back(&rb);
    boxes.push_back(&box);
  }
  std::vector<Reading> out(bodies.size());
  std::vector<DieSettle> settle(bodies.size(), DieSettle(maxSpin));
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
  const int perThrow = f == Family::Battle ? 16 : f == Family::Revival ? 5 : f == Family::Enemy ? 4 : 1;
  constexpr int kThrows = 10000;
  std::vector<Reading> all;
  for (auto _ : state)
    all = AcrossWorkers(kThrows, perThrow, [&](int i) {
      eng::Rng rng(9000011ull * (i + 1) + static_cast<uint64_t>(f));
      return Follow(FamilyLaunch(f, rng), Rule::SettleEach, maxSpin, rng, /*restOnRead=*/true);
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
    eng::PhysicsTable::Place(*scene);
    for (int i = 0; i < n; ++i) {
      Throw t = RandomThrow(rng);
      auto& die = scene->CreateObject("die");
      die.transform().SetPosition({t.start.x + (i % 4) * 1.2f, -4.0f + (i / 4) * 1.2f, -1.0f});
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
    eng::PhysicsTable::Place(scene);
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

}  // namespace

BENCHMARK_MAIN();
