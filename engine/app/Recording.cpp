/*
 * Turns a run's input log into one line of JSON and back. Save writes the fields as they stand,
 * while Load tests each value's type and range before storing it and stops at the first fault with
 * a message. The two name helpers give both directions one vocabulary for event types. Load fills
 * the object as it reads, so after a non-empty result the object may hold part of the new
 * recording and must not be replayed.
 */
#include "engine/app/Recording.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.h"
#include "engine/save/FileIo.h"

namespace eng {

namespace {
// Each name here must have its twin in TypeFromName, or a saved recording would be refused on
// loading.
const char* TypeName(InputEvent::Type t) {
  switch (t) {
    case InputEvent::Type::PointerDown: return "down";
    case InputEvent::Type::PointerMove: return "move";
    case InputEvent::Type::PointerUp: return "up";
    case InputEvent::Type::KeyDown: return "keydown";
    case InputEvent::Type::KeyUp: return "keyup";
    case InputEvent::Type::Close: return "close";
  }
  return "move";
}
// An unknown name returns false and leaves `t` as it was.
bool TypeFromName(const std::string& s, InputEvent::Type& t) {
  using T = InputEvent::Type;
  if (s == "down") t = T::PointerDown;
  else if (s == "move") t = T::PointerMove;
  else if (s == "up") t = T::PointerUp;
  else if (s == "keydown") t = T::KeyDown;
  else if (s == "keyup") t = T::KeyUp;
  else if (s == "close") t = T::Close;
  else return false;
  return true;
}
// The parser stores non-negative integers as unsigned and negative ones as signed, so each kind is
// compared in its own type. Unsigned goes first because a value above the int64_t range would turn
// negative in the second test. Without the range check, get<Key>() in Load would quietly narrow a
// large number to some other key.
bool FitsKey(const nlohmann::json& v) {
  using limits = std::numeric_limits<Key>;
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(limits::max());
  return v.is_number_integer() && v.get<int64_t>() >= limits::min() && v.get<int64_t>() <= limits::max();
}
}  // namespace

bool Recording::Save(const std::string& path, std::string* why) const {
  nlohmann::json j;
  j["seed"] = seed;
  j["scene"] = scene;
  j["time_scale"] = timeScale;
  j["frame_seconds"] = frameSeconds;
  auto& ev = j["events"] = nlohmann::json::array();
  for (const auto& r : events) {
    nlohmann::json e = {{"frame", r.frame}, {"type", TypeName(r.event.type)}};
    // Key events carry a code, pointer events a position and Close neither; Load expects the same
    // split.
    if (r.event.type == InputEvent::Type::KeyDown || r.event.type == InputEvent::Type::KeyUp)
      e["key"] = r.event.key;
    else if (r.event.type != InputEvent::Type::Close)
      e["x"] = r.event.world.x, e["y"] = r.event.world.y;
    ev.push_back(std::move(e));
  }
  return WriteOutput(path, j.dump() + "\n", why);
}

std::string Recording::Load(const std::string& path) {
  // The user named it: a link is followed, but a FIFO or a device is never waited on.
  const ReadResult read = ReadRegularFile(path, kMaxFileBytes, FollowLinks::Yes);
  if (read.status == ReadResult::Status::NotRegular && read.kind == "a folder") return path + " is a folder, not a recording";
  if (!read.ok()) return "cannot read the recording " + path + ": it " + read.Describe();
  // With exceptions off, broken JSON comes back as a discarded value, which the next line turns
  // into a message.
  nlohmann::json j = nlohmann::json::parse(read.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return path + " is not a recording (not a JSON object)";
  auto bad = [&](const std::string& what) { return path + ": " + what; };
  // 5 passes, while -5 and 5.0 are refused.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return bad("seed must be a non-negative integer");
  seed = j["seed"].get<uint64_t>();
  scene.clear();
  if (j.contains("scene")) {
    const auto& s = j["scene"];
    // The type is tested first because get_ref throws on anything but a string. An empty name is
    // accepted, since Save writes one for a run with no scene.
    if (!s.is_string() || !(s.get_ref<const std::string&>().empty() || ValidSceneName(s.get<std::string>())))
      return bad("scene must be \"0\" to \"3\" or \"sandbox\", not " + s.dump().substr(0, 40));
    scene = s.get<std::string>();
  }
  // Recordings from before the game had speeds have none: they were played at 1x.
  timeScale = 1;
  if (j.contains("time_scale")) {
    const auto& t = j["time_scale"];
    if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0 || t.get<double>() > 16)
      return bad("time_scale must be a number in 0..16");
    timeScale = t.get<float>();
  }
  frameSeconds.clear();
  events.clear();
  if (!j.contains("frame_seconds") || !j["frame_seconds"].is_array()) return bad("frame_seconds must be a list");
  for (auto& f : j["frame_seconds"]) {
    if (!f.is_number() || f.get<double>() < 0 || f.get<double>() > 1) return bad("a frame length is not in 0..1 s");
    frameSeconds.push_back(f.get<float>());
  }
  if (!j.contains("events") || !j["events"].is_array()) return bad("events must be a list");
  for (auto& e : j["events"]) {
    // operator[] on a non-const object adds a missing key, so contains() is asked before each
    // lookup.
    if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_unsigned() || !e.contains("type") ||
        !e["type"].is_string())
      return bad("an event needs a frame and a type");
    RecordedEvent r{e["frame"].get<unsigned long long>(), {}};
    if (!TypeFromName(e["type"].get<std::string>(), r.event.type)) return bad("unknown event type " + e["type"].dump());
    if (r.event.type == InputEvent::Type::KeyDown || r.event.type == InputEvent::Type::KeyUp) {
      if (!e.contains("key") || !FitsKey(e["key"])) return bad("a key event needs a key code");
      r.event.key = e["key"].get<Key>();
    } else if (r.event.type != InputEvent::Type::Close) {
      if (!e.contains("x") || !e.contains("y") || !e["x"].is_number() || !e["y"].is_number())
        return bad("a pointer event needs x and y");
      r.event.world = {e["x"].get<float>(), e["y"].get<float>()};
      // Tested after the narrowing: 1e300 is a finite double in the file but has no finite float.
      if (!std::isfinite(r.event.world.x) || !std::isfinite(r.event.world.y))
        return bad("a pointer event's x and y are out of range");
    }
    events.push_back(r);
  }
  return {};
}

}  // namespace eng
