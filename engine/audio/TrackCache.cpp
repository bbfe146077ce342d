#include "engine/audio/TrackCache.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>

#include "engine/core/Program.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'F', 'R', 'M', 'U', 'S', 'I', 'C', '1'};

struct Header {
  char magic[8];
  uint64_t recipe;
  uint64_t frames;
};
static_assert(sizeof(Header) == 24 && std::is_trivially_copyable_v<Header>);

// FNV-1a over each field's value, never over a struct's bytes: padding holds no value.
struct Hasher {
  uint64_t h = 14695981039346656037ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(T v) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    Bytes(&v, sizeof v);
  }
  void Add(const std::string& s) {
    Add(s.size());
    Bytes(s.data(), s.size());
  }
};

// A field added to these is a field the hash must read: the sizes stop the build until it does.
static_assert(sizeof(Instrument) == 60, "hash the new field of Instrument in HashScore");
static_assert(sizeof(ScoreNote) == 32, "hash the new field of ScoreNote in HashScore");
static_assert(sizeof(ScoreHit) == 24, "hash the new field of ScoreHit in HashScore");

void HashScore(Hasher& h, const Score& s) {
  h.Add(s.name);
  h.Add(s.bpm);
  h.Add(s.beatsPerBar);
  h.Add(s.bars);
  h.Add(s.tonic);
  for (int step : s.scale) h.Add(step);
  h.Add(s.voices.size());
  for (const Instrument& in : s.voices) {
    h.Add(in.wave);
    h.Add(in.env.attack), h.Add(in.env.decay), h.Add(in.env.sustain), h.Add(in.env.release);
    h.Add(in.gain), h.Add(in.duty), h.Add(in.cutoffHz), h.Add(in.vibratoHz), h.Add(in.vibratoCents);
    h.Add(in.vibratoDelay), h.Add(in.detuneCents), h.Add(in.fade), h.Add(in.pan), h.Add(in.echo);
  }
  h.Add(s.notes.size());
  for (const ScoreNote& n : s.notes) h.Add(n.beat), h.Add(n.beats), h.Add(n.midi), h.Add(n.voice), h.Add(n.gain);
  h.Add(s.hits.size());
  for (const ScoreHit& x : s.hits) h.Add(x.beat), h.Add(x.drum), h.Add(x.gain), h.Add(x.pan);
  h.Add(s.echoBeats);
  h.Add(s.echoFeedback);
  h.Add(s.noiseSeed);
}

// One bar that sounds every wave with and without each of its options, every drum, the echo and
// the loudness limiter: a change to how any of them is drawn changes this clip.
Score Probe() {
  Score s;
  s.name = "probe";
  s.bpm = 240;
  s.bars = 1;
  s.noiseSeed = 7;
  s.echoBeats = 0.5;
  ScoreWriter w(s);
  w.Chords("1");
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
    int plain = w.Voice({.wave = wave});
    int full = w.Voice({.wave = wave, .env = {0.01f, 0.05f, 0.5f, 0.05f}, .gain = 0.5f, .duty = 0.3f, .cutoffHz = 1500,
                        .vibratoHz = 6, .vibratoCents = 20, .vibratoDelay = 0.02f, .detuneCents = 9, .fade = 3,
                        .pan = 0.4f, .echo = 0.3f});
    w.Pattern(plain, "R 5", 48, 2);
    w.Pattern(full, "c 3'", 60, 2);
  }
  for (int d = 0; d < kDrumCount; ++d) w.Drums(static_cast<Drum>(d), "x...", 1, 0.5f, 0.2f * static_cast<float>(d % 3 - 1));
  return s;
}

uint64_t SynthFingerprint() {
  static const uint64_t fingerprint = [] {
    AudioClip probe = RenderScore(Probe());
    Hasher h;
    h.Bytes(probe->samples.data(), probe->samples.size() * sizeof(int16_t));
    return h.h;
  }();
  return fingerprint;
}

uint64_t FileBytes(size_t frames) { return sizeof(Header) + static_cast<uint64_t>(frames) * 2 * sizeof(int16_t); }

// "music:theme" -> "music-theme": a file name on any system.
std::string Stem(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
  return out;
}

}  // namespace

fs::path TrackCache::DefaultFolder() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".cache";
  else return {};
  return base / Program().title / "music";
}

uint64_t TrackCache::RecipeHash(const Score& score) {
  Hasher h;
  HashScore(h, score);
  h.Add(SynthFingerprint());
  return h.h;
}

fs::path TrackCache::FileOf(const Score& score) const {
  if (folder_.empty()) return {};
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(RecipeHash(score)));
  return folder_ / (Stem(score.name) + "-" + hex + ".pcm");
}

bool TrackCache::Has(const Score& score) const {
  if (folder_.empty()) return false;
  std::error_code ec;
  return fs::file_size(FileOf(score), ec) == FileBytes(score.frames()) && !ec;
}

AudioClip TrackCache::Load(const Score& score) const {
  if (folder_.empty()) return nullptr;
  const fs::path file = FileOf(score);
  std::error_code ec;
  const size_t frames = score.frames();
  if (fs::file_size(file, ec) != FileBytes(frames) || ec) return nullptr;
  std::ifstream in(file, std::ios::binary);
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.recipe != RecipeHash(score) || h.frames != frames)
    return nullptr;
  auto clip = std::make_shared<AudioClipData>();
  clip->name = score.name;
  clip->frames = frames;
  clip->samples.resize(2 * frames);
  if (!in.read(reinterpret_cast<char*>(clip->samples.data()),
               static_cast<std::streamsize>(clip->samples.size() * sizeof(int16_t))))
    return nullptr;
  return clip;
}

bool TrackCache::Store(const Score& score, const AudioClipData& clip) const {
  if (folder_.empty() || clip.frames != score.frames() || clip.samples.size() != 2 * clip.frames) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path file = FileOf(score);
  // Written beside its place under a name of this thread's own, then renamed over it at once.
  const auto unique = std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
                      static_cast<size_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  fs::path part = file;
  part += ".part" + std::to_string(unique);
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.recipe = RecipeHash(score);
    h.frames = clip.frames;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(clip.samples.data()),
              static_cast<std::streamsize>(clip.samples.size() * sizeof(int16_t)));
    out.close();
    if (!out) {
      fs::remove(part, ec);
      return false;
    }
  }
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    return false;
  }
  // The track's files of older recipes are never read again.
  const std::string prefix = Stem(score.name) + "-";
  const size_t length = file.filename().string().size();
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == length && name.rfind(prefix, 0) == 0 && entry.path().extension() == ".pcm" &&
        entry.path() != file) {
      std::error_code ignored;
      fs::remove(entry.path(), ignored);
    }
  }
  return true;
}

}  // namespace eng
