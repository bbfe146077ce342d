/*
 * Advances tweens on objects of one scene and writes their values to transforms, sprites, labels
 * or a caller's setter. A builder fills an Entry and Add gives it a slot; handles find it by slot
 * and generation, because the entry itself may move between and within pending_ and tweens_. Step
 * sends each top-level entry through Advance, which calls Begin once, Apply on the frames between
 * and Finish at the end, while a sequence advances its own children. Ended entries are only marked
 * dead and are removed later, so callbacks may create or kill tweens in mid-frame.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TypingText.h"

namespace eng {

namespace {
// Tween clocks are sums of float frame times; a tween of 1 s must end on frame 60 of 1/60 s
// even when the sum rounds a hair short.
constexpr double kEps = 1e-5;
}  // namespace

TweenSystem::TweenSystem(Scene& scene) : scene_(&scene) {}
TweenSystem::~TweenSystem() = default;

// ---- storage ---------------------------------------------------------------------------------

TweenSystem::Entry TweenSystem::NewEntry(GameObject& target, Kind kind, float duration) {
  assert(duration >= 0 && "a tween needs a duration of zero or more");
  Entry e;
  e.target = Ref<GameObject>(target);
  e.kind = kind;
  // With asserts compiled out, a negative duration becomes zero and the tween ends on its first
  // step after the delay.
  e.duration = std::max(0.0f, duration);
  return e;
}

// Reuses a freed slot when there is one, so slots_ grows only to the largest number of tweens live
// at once. The slot's generation was raised when it was freed, so the new handle differs from
// those of the slot's earlier tweens.
Tween TweenSystem::Add(Entry entry) {
  assert(!inAccessor_ && "a Float tween's getter or setter must not create tweens");
  assert(entry.target && &entry.target->scene() == scene_ && "tween target from another scene");
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  entry.slot = slot;
  Slot& s = slots_[slot];
  s.live = true;
  // While tweens run, new ones wait aside so the list under the running loop never moves.
  s.pending = busy_ > 0;
  auto& list = s.pending ? pending_ : tweens_;
  s.index = static_cast<uint32_t>(list.size());
  list.push_back(std::move(entry));
  ++live_;
  return Tween(*this, slot, s.generation);
}

// The slot must be live: a freed slot keeps its last index, which Compact does not update and
// which may by then point at another entry.
TweenSystem::Entry& TweenSystem::At(uint32_t slot) {
  Slot& s = slots_[slot];
  return s.pending ? pending_[s.index] : tweens_[s.index];
}

TweenSystem::Entry* TweenSystem::Find(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  Slot& s = slots_[slot];
  if (!s.live || s.generation != generation) return nullptr;
  return &At(slot);
}

const TweenSystem::Entry* TweenSystem::Find(uint32_t slot, uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->Find(slot, generation);
}

bool TweenSystem::IsLive(uint32_t slot, uint32_t generation) const {
  const Entry* e = Find(slot, generation);
  // The target can go before Advance notices and drops the entry, so being found is not enough to
  // count as active.
  if (!e || !TargetAlive(*e)) return false;
  // A sequence's tweens go with the sequence's target, which may be another object.
  if (e->parent != kNoParent) return TargetAlive(const_cast<TweenSystem*>(this)->At(e->parent));
  return true;
}

// Frees the slot at once while the dead entry stays in its list. Another tween may then own that
// slot, so check an entry's dead flag before using its slot number.
void TweenSystem::Retire(Entry& e) {
  assert(!e.dead);
  e.dead = true;
  Slot& s = slots_[e.slot];
  // dead_ counts only the entries in tweens_; a dead entry in pending_ is skipped when the lists
  // are merged and never needs compacting.
  if (!s.pending) ++dead_;
  s.live = false;
  ++s.generation;  // every handle to it now reads as inactive
  freeSlots_.push_back(e.slot);
  --live_;
}

// Ends an entry without setting its end value or calling onComplete. A sequence takes its
// remaining children with it; those that ended earlier no longer match their generation and are
// passed over.
void TweenSystem::Drop(Entry& e) {
  if (e.dead) return;
  if (e.sequence)
    for (auto& c : e.sequence->children)
      if (Entry* child = Find(c.slot, c.generation)) Drop(*child);
  Retire(e);
}

// The entries move to new places, so each slot must be pointed at tweens_ and its new index;
// otherwise At would look in the emptied list.
void TweenSystem::MergePending() {
  for (auto& e : pending_) {
    if (e.dead) continue;
    Slot& s = slots_[e.slot];
    s.pending = false;
    s.index = static_cast<uint32_t>(tweens_.size());
    tweens_.push_back(std::move(e));
  }
  pending_.clear();
}

void TweenSystem::Compact() {
  // Entries are large; closing the gaps every frame a few tweens end would move the whole list
  // each time. Waiting until a quarter is dead keeps the moves to a few per ended tween.
  if (dead_ == 0 || dead_ * 4 < tweens_.size()) return;
  size_t w = 0;
  for (size_t r = 0; r < tweens_.size(); ++r) {
    if (tweens_[r].dead) continue;
    if (w != r) tweens_[w] = std::move(tweens_[r]);
    // The index is rewritten even for an entry that did not move, which is harmless and keeps the
    // loop simple.
    slots_[tweens_[w].slot].index = static_cast<uint32_t>(w);
    ++w;
  }
  tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(w), tweens_.end());
  dead_ = 0;
}

// ---- the frame -------------------------------------------------------------------------------

void TweenSystem::Step(float deltaTime, float) {
  {
    BusyScope busy(*this);
    const size_t n = tweens_.size();  // tweens made by callbacks below wait for the next frame
    for (size_t i = 0; i < n; ++i) {
      Entry& e = tweens_[i];
      // A child's clock belongs to its sequence. Advancing it here as well would ignore its place
      // on the timeline.
      if (e.dead || e.parent != kNoParent) continue;
      Advance(e, e.time + deltaTime);
    }
  }
  // Compacting waits until the loop is over, since it shifts entries and would upset both the
  // index and the reference in use there.
  Compact();
}

// A tint, fade or text tween needs its component as well as the object, so it also ends when only
// the component is destroyed.
bool TweenSystem::TargetAlive(const Entry& e) const {
  if (!e.target) return false;
  switch (e.kind) {
    case Kind::Tint:
    case Kind::Fade:
    case Kind::Text: return static_cast<bool>(e.component);
    default: return true;
  }
}

// Here `time` is the entry's whole clock, delay included: for a child it counts from the child's
// start in the sequence, otherwise from the tween's creation.
void TweenSystem::Advance(Entry& e, double time) {
  if (e.dead) return;
  if (!TargetAlive(e)) {
    Drop(e);
    return;
  }
  e.time = time;
  double local = time - e.delay;
  // A delay of 0.5 s reached as 0.499995 counts as over. The tiny negative time left is clamped to
  // 0 by Evaluate.
  if (local < -kEps) return;
  if (!e.started) Begin(e);
  if (e.kind == Kind::Sequence) {
    // Callbacks in the run may kill this sequence, so it is passed by slot and generation, which
    // can be looked up again after each of them.
    RunSequence(e.slot, slots_[e.slot].generation, local);
    return;
  }
  // A zero duration always finishes here, so the division below never has a zero divisor.
  if (local >= e.duration - kEps) {
    Finish(e);
    return;
  }
  Apply(e, Evaluate(e.ease, static_cast<float>(local / e.duration)));
}

// Reads the start values now rather than at creation, so a delayed or appended tween starts from
// what earlier tweens left behind.
void TweenSystem::Begin(Entry& e) {
  e.started = true;
  GameObject& g = *e.target;
  Transform& t = g.transform();
  switch (e.kind) {
    case Kind::Move: e.from = t.position(); break;
    case Kind::MoveLocal: e.from = t.localPosition(); break;
    case Kind::RotateShortest: {
      // Slerp with its angle worked out once, not every frame.
      Quat a = t.rotation(), b = e.rotTo.Normalized();
      float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
      // A quaternion and its negation are the same rotation. A negative dot product means the
      // blend would go the long way round, so the end is negated.
      if (d < 0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        d = -d;
      }
      e.rotFrom = a;
      e.rotWay = b;
      // Above 0.9995 the angle is under about 0.032 radians and its sine, a divisor in Apply,
      // nears zero. An angle of 0 tells Apply to blend linearly instead.
      e.rotAngle = d > 0.9995f ? 0.0f : std::acos(std::min(d, 1.0f));
      break;
    }
    case Kind::RotateEuler: e.from = t.eulerAngles(); break;
    case Kind::Scale: e.from = t.localScale(); break;
    case Kind::Shake:
      e.from = t.localPosition();
      // NextSwing copies `to` into `from`, so clearing `to` first makes the first swing start at
      // the resting position.
      e.shake.swing = 0;
      e.shake.to = {};
      NextSwing(e.shake);
      break;
    case Kind::Tint:
    case Kind::Fade: e.colorFrom = static_cast<SpriteRenderer*>(e.component.get())->color; break;
    case Kind::Float:
      // While the flag is set, Add asserts: a tween made inside the getter or setter is treated as
      // a mistake.
      inAccessor_ = true;
      e.from.x = e.get();
      inAccessor_ = false;
      break;
    case Kind::Text: {
      auto* label = static_cast<TextLabel*>(e.component.get());
      size_t kept = e.keepText ? TypingText::CommonPrefixCharacters(label->text, e.text) : 0;
      // The label is cut to the kept part at once. `shown` and from.x both start at that count, so
      // typing goes on from the next character.
      label->text.assign(e.text, 0, TypingText::PrefixBytes(e.text, kept));
      e.shown = kept;
      e.from.x = static_cast<float>(kept);
      e.to.x = static_cast<float>(TypingText::CharacterCount(e.text));
      break;
    }
    case Kind::Sequence: break;
  }
}

void TweenSystem::NextSwing(ShakeState& s) {
  s.from = s.to;
  // With 5 swings, numbers 0 to 3 head outwards and number 4 returns to zero.
  if (s.swing >= s.swings - 1) {  // the last swing comes home
    s.to = {};
    return;
  }
  // Each swing heads roughly back the way the last one came, turned by up to `randomness`.
  s.angle = s.swing == 0 ? Random::Range(0.0f, 360.0f)
                         : s.angle + 180.0f + Random::Range(-s.randomness, s.randomness);
  // With fadeOut and 10 swings, swing 0 has full strength and swing 5 has half.
  float size = s.fadeOut ? 1.0f - static_cast<float>(s.swing) / static_cast<float>(s.swings) : 1.0f;
  float a = s.angle * kDeg2Rad;
  s.to = {std::cos(a) * s.strength.x * size, std::sin(a) * s.strength.y * size};
}

// Writes the value at eased progress k. An overshooting ease passes k above 1, which the move,
// scale and rotation cases carry through, while shake and text clamp it.
void TweenSystem::Apply(Entry& e, float k) {
  Transform& t = e.target->transform();
  switch (e.kind) {
    case Kind::Move: {
      Vec3 v = Vec3::Lerp(e.from, e.to, k);
      if (e.axes != 7) {
        // One axis alone: the others stay free for other tweens or code.
        Vec3 p = t.position();
        if (e.axes & 1) p.x = v.x;
        if (e.axes & 2) p.y = v.y;
        if (e.axes & 4) p.z = v.z;
        v = p;
      }
      t.SetPosition(v);
      break;
    }
    case Kind::MoveLocal: t.SetLocalPosition(Vec3::Lerp(e.from, e.to, k)); break;
    case Kind::RotateShortest: {
      const Quat &a = e.rotFrom, &b = e.rotWay;
      float wa = 1 - k, wb = k;  // nearly equal: a straight blend, normalised by SetRotation
      // The weights are sin((1-k)A)/sin A and sin(kA)/sin A: k = 0 gives 1 and 0, k = 1 gives 0
      // and 1, and k above 1 turns past the end.
      if (e.rotAngle > 0) {
        float s = std::sin(e.rotAngle);
        wa = std::sin((1 - k) * e.rotAngle) / s;
        wb = std::sin(k * e.rotAngle) / s;
      }
      t.SetRotation({a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb});
      break;
    }
    case Kind::RotateEuler: t.SetEulerAngles(Vec3::Lerp(e.from, e.to, k)); break;
    case Kind::Scale: t.SetLocalScale(Vec3::Lerp(e.from, e.to, k)); break;
    case Kind::Shake: {
      ShakeState& s = e.shake;
      float x = Clamp01(k) * static_cast<float>(s.swings);
      // With 10 swings and k = 0.37, x is 3.7: swing 3, seven tenths of the way along. At k = 1, x
      // is 10, and the limit keeps the last swing, number 9, at its end.
      int swing = std::min(static_cast<int>(x), s.swings - 1);
      // Every swing passed is drawn, so a seed gives the same shake at any frame rate.
      while (s.swing < swing) {
        ++s.swing;
        NextSwing(s);
      }
      float u = Clamp01(x - static_cast<float>(s.swing));
      Vec2 off = s.from + (s.to - s.from) * u;
      t.SetLocalPosition(e.from + Vec3(off.x, off.y, 0));
      break;
    }
    case Kind::Tint:
      static_cast<SpriteRenderer*>(e.component.get())->color = Color::Lerp(e.colorFrom, e.colorTo, k);
      break;
    case Kind::Fade:
      static_cast<SpriteRenderer*>(e.component.get())->color.a = Lerp(e.colorFrom.a, e.colorTo.a, k);
      break;
    case Kind::Float:
      inAccessor_ = true;
      e.set(Lerp(e.from.x, e.to.x, k));
      inAccessor_ = false;
      break;
    case Kind::Text: {
      float span = e.to.x - e.from.x;
      // From 2 to 12 characters at k = 0.35, floor(3.5001) adds 3 and 5 are shown. The small
      // addition lets a product that rounds to 2.99999 count as 3.
      auto n = static_cast<size_t>(e.from.x + std::floor(span * Clamp01(k) + 1e-4f));
      if (n != e.shown) {
        e.shown = n;
        static_cast<TextLabel*>(e.component.get())->text.assign(e.text, 0, TypingText::PrefixBytes(e.text, n));
      }
      break;
    }
    case Kind::Sequence: break;
  }
}

// Writes the stored end values directly instead of calling Apply with 1, so interpolation rounding
// cannot leave the target slightly off. A shake ends at the position it started from.
void TweenSystem::ApplyEnd(Entry& e) {
  Transform& t = e.target->transform();
  switch (e.kind) {
    case Kind::Move:
      if (e.axes == 7) {
        t.SetPosition(e.to);
      } else {
        Vec3 p = t.position();
        if (e.axes & 1) p.x = e.to.x;
        if (e.axes & 2) p.y = e.to.y;
        if (e.axes & 4) p.z = e.to.z;
        t.SetPosition(p);
      }
      break;
    case Kind::MoveLocal: t.SetLocalPosition(e.to); break;
    case Kind::RotateShortest:
    // Both rotation kinds end on the quaternion, so a turn given as 720 degrees finishes at the
    // same orientation as 0.
    case Kind::RotateEuler: t.SetRotation(e.rotTo); break;
    case Kind::Scale: t.SetLocalScale(e.to); break;
    case Kind::Shake: t.SetLocalPosition(e.from); break;
    case Kind::Tint: static_cast<SpriteRenderer*>(e.component.get())->color = e.colorTo; break;
    case Kind::Fade: static_cast<SpriteRenderer*>(e.component.get())->color.a = e.colorTo.a; break;
    case Kind::Float:
      inAccessor_ = true;
      e.set(e.to.x);
      inAccessor_ = false;
      break;
    case Kind::Text: static_cast<TextLabel*>(e.component.get())->text = e.text; break;
    case Kind::Sequence:
      // Every tween in it ends by the sequence's end; any still here was given a later delay.
      for (auto& c : e.sequence->children)
        if (Entry* child = Find(c.slot, c.generation)) Drop(*child);
      break;
  }
}

void TweenSystem::Finish(Entry& e) {
  // The callback is taken out and the entry retired before the call. Inside it the tween already
  // reads as inactive, so killing it there cannot complete it a second time.
  auto callback = std::move(e.onComplete);
  ApplyEnd(e);
  Retire(e);
  if (callback) callback();  // may make tweens (they wait in pending_) or kill others
}

// ---- sequences -------------------------------------------------------------------------------

void TweenSystem::RunSequence(uint32_t slot, uint32_t generation, double local) {
  Entry* self = Find(slot, generation);
  assert(self && self->sequence);
  // The state lives on the heap, so it stays put while callbacks add tweens.
  SequenceState& s = *self->sequence;
  // Tells Kill that a run is on the stack, so that completing from a callback sets finishRequested
  // instead of starting a second run.
  s.running = true;
  double target = local;
  for (;;) {
    // If the callback at 1 s of a 3 s sequence asks to complete it, the target rises from this
    // frame's time to 3 and the loop carries on to the end.
    if (s.finishRequested) target = std::max(target, s.duration);
    if (s.nextCall < s.calls.size() && s.calls[s.nextCall].time <= target + kEps) {
      // Bring the tweens to the callback's own time first, so it sees them as they stand then.
      RunChildren(s, s.calls[s.nextCall].time);
      // A child's own OnComplete may have killed the sequence; the lookup then fails and the run
      // stops without finishing.
      if (!Find(slot, generation)) return;
      // The callback is moved out and counted before it runs, so its place on the timeline is
      // already spent whatever it does.
      auto fn = std::move(s.calls[s.nextCall].fn);
      ++s.nextCall;
      if (fn) fn();
      if (!Find(slot, generation)) return;
      continue;
    }
    RunChildren(s, target);
    if (!Find(slot, generation)) return;
    // The request may come from a child's OnComplete during the last RunChildren, after target was
    // set. Another pass raises the target and fires the callbacks still due.
    if (s.finishRequested && target < s.duration) continue;
    break;
  }
  s.running = false;
  // Finishing needs the clock at the end and no callback left, so an empty sequence finishes on
  // its first run.
  if (target >= s.duration - kEps && s.nextCall == s.calls.size()) Finish(*Find(slot, generation));
}

// Gives each child its own clock: one starting at 2 s gets 0.5 when the sequence is at 2.5.
// Children that have ended are no longer found and are skipped.
void TweenSystem::RunChildren(SequenceState& s, double time) {
  for (size_t i = 0; i < s.children.size(); ++i) {
    SequenceState::Child c = s.children[i];
    if (time - c.start < -kEps) break;  // by start time: the rest start later still
    if (Entry* child = Find(c.slot, c.generation)) Advance(*child, time - c.start);
  }
}

// The length is the latest of three things: the end of the last wait, the latest child end and the
// latest callback. The children alone would lose a trailing wait.
void TweenSystem::RecomputeDuration(SequenceState& s) {
  double d = s.extent;
  for (auto& c : s.children) d = std::max(d, c.end);
  for (auto& c : s.calls) d = std::max(d, c.time);
  s.duration = d;
}

void TweenSystem::SequenceInsert(const Tween& seq, double time, const Tween& child, bool append) {
  assert(child.system() == this || !child.system());
  Entry* s = Find(seq.slot_, seq.generation_);
  Entry* c = child.system() ? Find(child.slot_, child.generation_) : nullptr;
  if (!c) return;
  if (!s) {  // the sequence has gone with its target: its tweens go too
    Drop(*c);
    return;
  }
  assert(!s->started && "fill a sequence before it runs");
  assert(c->kind != Kind::Sequence && "sequences do not nest");
  assert(c->parent == kNoParent && "the tween is in a sequence already");
  assert(!c->started && c->time == 0 && "the tween has run already");
  SequenceState& st = *s->sequence;
  // Appending to a 1 s timeline a tween with a 0.5 s delay and a 2 s duration gives start 1 and
  // end 3.5. A negative insert time becomes 0.
  double start = append ? st.duration : std::max(0.0, time);
  c->parent = s->slot;
  SequenceState::Child entry{c->slot, child.generation_, start, start + c->delay + c->duration};
  // The list must stay sorted by start, since RunChildren stops at the first child not yet due.
  // Equal starts keep the order they were added in, so the later one writes last.
  auto at = std::upper_bound(st.children.begin(), st.children.end(), start,
                             [](double t, const SequenceState::Child& x) { return t < x.start; });
  st.children.insert(at, entry);
  RecomputeDuration(st);
}

void TweenSystem::SequenceInsertCall(const Tween& seq, double time, std::function<void()> fn, bool append) {
  Entry* s = Find(seq.slot_, seq.generation_);
  if (!s) return;
  assert(!s->started && "fill a sequence before it runs");
  SequenceState& st = *s->sequence;
  double at = append ? st.duration : std::max(0.0, time);
  // RunSequence reads the calls front to back by nextCall, so they must stay sorted by time;
  // upper_bound puts a new one after those at the same time.
  auto pos = std::upper_bound(st.calls.begin(), st.calls.end(), at,
                              [](double t, const SequenceState::Call& x) { return t < x.time; });
  st.calls.insert(pos, {at, std::move(fn)});
  RecomputeDuration(st);
}

void TweenSystem::SequenceInterval(const Tween& seq, double seconds) {
  Entry* s = Find(seq.slot_, seq.generation_);
  if (!s) return;
  assert(!s->started && "fill a sequence before it runs");
  // The extent is a point on the timeline, not a sum of waits: 0.5 s after a duration of 1.5 sets
  // it to 2, where the next append starts.
  s->sequence->extent = s->sequence->duration + std::max(0.0, seconds);
  RecomputeDuration(*s->sequence);
}

float TweenSystem::SequenceDuration(const Tween& seq) const {
  const Entry* s = Find(seq.slot_, seq.generation_);
  return s && s->sequence ? static_cast<float>(s->sequence->duration) : 0.0f;
}

// ---- handle operations -----------------------------------------------------------------------

void TweenSystem::SetEase(uint32_t slot, uint32_t generation, Ease ease) {
  if (Entry* e = Find(slot, generation)) e->ease = ease;
}

void TweenSystem::SetDelay(uint32_t slot, uint32_t generation, float seconds) {
  Entry* e = Find(slot, generation);
  if (!e) return;
  e->delay = std::max(0.0f, seconds);
  if (e->parent == kNoParent) return;
  SequenceState& st = *At(e->parent).sequence;
  // Only this child's end moves. Children appended earlier keep their start times, so a longer
  // delay can make them overlap it.
  for (auto& c : st.children)
    if (c.slot == slot) c.end = c.start + e->delay + e->duration;
  RecomputeDuration(st);
}

void TweenSystem::SetOnComplete(uint32_t slot, uint32_t generation, std::function<void()> callback) {
  if (Entry* e = Find(slot, generation)) e->onComplete = std::move(callback);
}

void TweenSystem::Kill(uint32_t slot, uint32_t generation, bool complete) {
  Entry* e = Find(slot, generation);
  if (!e) return;
  // Once the target is gone there is nothing to set to an end value, so even a completing kill
  // drops the tween without its callback.
  if (!complete || !TargetAlive(*e)) {
    Drop(*e);
    return;
  }
  // Kill may be called outside Step. The scope makes Add put new tweens in pending_, so tweens_
  // cannot reallocate under the entry being finished.
  BusyScope busy(*this);
  // The end may depend on the start: a shake returns to the position Begin records, so one killed
  // before it started must still read it.
  if (!e->started) Begin(*e);
  if (e->kind == Kind::Sequence) {
    if (e->sequence->running) {
      e->sequence->finishRequested = true;  // the run on the stack takes it to the end
      return;
    }
    // The time passed is the full length without the delay, so a sequence still waiting completes
    // at once.
    RunSequence(slot, generation, e->sequence->duration);
    return;
  }
  Finish(*e);
}

void TweenSystem::KillAll(GameObject& target, bool complete) {
  if (!complete) {
    // Drop only marks entries and calls no callback, so the lists can be walked directly here.
    for (auto* list : {&tweens_, &pending_})
      for (auto& e : *list)
        if (!e.dead && e.target.get() == &target) Drop(e);
    return;
  }
  // Completing runs callbacks, which may make or kill tweens: work from a list of handles.
  std::vector<std::pair<uint32_t, uint32_t>> doomed;
  for (auto* list : {&tweens_, &pending_})
    for (auto& e : *list)
      if (!e.dead && e.target.get() == &target)
        doomed.emplace_back(e.slot, slots_[e.slot].generation);
  // The generation makes Kill skip a listed tween that an earlier callback already ended, even if
  // its slot has been reused.
  for (auto [slot, generation] : doomed) Kill(slot, generation, true);
}

// ---- builders --------------------------------------------------------------------------------

Tween TweenSystem::Move(GameObject& target, Vec3 to, float duration) {
  Entry e = NewEntry(target, Kind::Move, duration);
  e.to = to;
  return Add(std::move(e));
}

// Sets one bit of the axis mask, so only x is written; a MoveY on the same object can run
// alongside it.
Tween TweenSystem::MoveX(GameObject& target, float x, float duration) {
  Entry e = NewEntry(target, Kind::Move, duration);
  e.to.x = x;
  e.axes = 1;
  return Add(std::move(e));
}

Tween TweenSystem::MoveY(GameObject& target, float y, float duration) {
  Entry e = NewEntry(target, Kind::Move, duration);
  e.to.y = y;
  e.axes = 2;
  return Add(std::move(e));
}

Tween TweenSystem::MoveZ(GameObject& target, float z, float duration) {
  Entry e = NewEntry(target, Kind::Move, duration);
  e.to.z = z;
  e.axes = 4;
  return Add(std::move(e));
}

Tween TweenSystem::MoveLocal(GameObject& target, Vec3 to, float duration) {
  Entry e = NewEntry(target, Kind::MoveLocal, duration);
  e.to = to;
  return Add(std::move(e));
}

Tween TweenSystem::Rotate(GameObject& target, Vec3 euler, float duration, RotatePath path) {
  Entry e = NewEntry(target, path == RotatePath::Shortest ? Kind::RotateShortest : Kind::RotateEuler, duration);
  e.to = euler;
  // The Euler path interpolates `to`, while the shortest path uses only rotTo; both need rotTo for
  // the end.
  e.rotTo = Quat::Euler(euler);
  return Add(std::move(e));
}

Tween TweenSystem::Scale(GameObject& target, Vec3 to, float duration) {
  Entry e = NewEntry(target, Kind::Scale, duration);
  e.to = to;
  return Add(std::move(e));
}

Tween TweenSystem::Shake(GameObject& target, float duration, Vec2 strength, int vibrato, float randomness,
                         bool fadeOut) {
  assert(vibrato > 0);
  Entry e = NewEntry(target, Kind::Shake, duration);
  // Linear progress gives every swing the same length of time.
  e.ease = Ease::Linear;
  e.shake.strength = strength;
  e.shake.randomness = std::clamp(randomness, 0.0f, 180.0f);
  e.shake.fadeOut = fadeOut;
  // Vibrato counts swings per second: 10 over 0.5 s gives 5. Two is the least that shows, since
  // the last swing only returns and a single one would not move at all.
  e.shake.swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  return Add(std::move(e));
}

Tween TweenSystem::Tint(SpriteRenderer& sprite, Color to, float duration) {
  Entry e = NewEntry(sprite.gameObject(), Kind::Tint, duration);
  // The component is held apart from the object, so TargetAlive can end the tween when the sprite
  // alone is destroyed.
  e.component = Ref<Component>(static_cast<Component&>(sprite));
  e.colorTo = to;
  return Add(std::move(e));
}

Tween TweenSystem::Fade(SpriteRenderer& sprite, float alpha, float duration) {
  Entry e = NewEntry(sprite.gameObject(), Kind::Fade, duration);
  e.component = Ref<Component>(static_cast<Component&>(sprite));
  e.colorTo.a = alpha;
  return Add(std::move(e));
}

Tween TweenSystem::Float(GameObject& target, std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) {
  assert(get && set);
  Entry e = NewEntry(target, Kind::Float, duration);
  e.get = std::move(get);
  e.set = std::move(set);
  e.to.x = to;
  return Add(std::move(e));
}

Tween TweenSystem::TypeText(TextLabel& label, std::string text, float duration) {
  Entry e = NewEntry(label.gameObject(), Kind::Text, duration);
  e.component = Ref<Component>(static_cast<Component&>(label));
  e.text = std::move(text);
  e.ease = Ease::Linear;
  return Add(std::move(e));
}

Tween TweenSystem::ContinueText(TextLabel& label, std::string text, float duration) {
  Tween t = TypeText(label, std::move(text), duration);
  // Begin, which reads this flag, has not run yet, and At finds the new entry whichever list Add
  // put it in.
  At(t.slot_).keepText = true;
  return t;
}

Sequence TweenSystem::NewSequence(GameObject& target) {
  // The entry's own duration stays 0 and is not used to end it; the length is kept in
  // SequenceState and grows as the sequence is filled.
  Entry e = NewEntry(target, Kind::Sequence, 0);
  e.sequence = std::make_unique<SequenceState>();
  return Sequence(Add(std::move(e)));
}

}  // namespace eng
