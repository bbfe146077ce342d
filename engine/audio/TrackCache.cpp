#include "engine/audio/TrackCache.h"

#include <sys/stat.h>

#include <algorithm>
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
#include <utility>
#include <vector>

#include "engine/core/Program.h"
#include "engine/save/CacheFiles.h"
#include "engine/save/FileIo.h"
#include "engine/save/UserFolders.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// A file: the header, then the samples. The checksum covers the header (its own field zero) and
// the samples, so flipped samples are drawn anew, never played.
constexpr char kMagic[8] = {'F', 'R', 'M', 'U', 'S', 'I', 'C', '2'};

struct Header {
  char magic[8];
  uint64_t recipe;
  uint64_t frames;
  uint64_t checksum;
};
static_assert(sizeof(Header) == 32 && std::is_trivially_copyable_v<Header>);

// A few minutes of music; a file larger than this is no track of ours.
constexpr size_t kLargestTrack = 256u << 20;

// Two 16-bit channels take 4 bytes a frame, so 1000 frames give 24 + 4000 = 4024 bytes.
uint64_t FileBytes(size_t frames) { return sizeof(Header) + static_cast<uint64_t>(frames) * 2 * sizeof(int16_t); }

uint64_t Sum(Header h, const std::vector<int16_t>& samples) {
  h.checksum = 0;
  return cache::Checksum(samples.data(), samples.size() * sizeof(int16_t), cache::Checksum(&h, sizeof h));
}

// FNV-1a over each field's value, never over a struct's bytes: padding holds no value.
struct Hasher {
  uint64_t h = 14695981039346656037ull;
  // Xor first, then multiply, wrapping modulo 2^64. Each byte depends on all before it, so
  // changing the order of the Add calls changes every hash and orphans the files already stored.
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
    // The length goes in first so that neighbouring fields cannot run together: "ab" then "c"
    // hashes differently from "a" then "bc".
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
  // The pan cycles with d % 3 - 1, giving -0.2, 0, 0.2 and then again, so drums are drawn left,
  // centre and right.
  for (int d = 0; d < kDrumCount; ++d) w.Drums(static_cast<Drum>(d), "x...", 1, 0.5f, 0.2f * static_cast<float>(d % 3 - 1));
  return s;
}

// Renders the probe once per process, on first use, and hashes its finished 16-bit samples. The
// static's initialisation is thread-safe, so concurrent first callers wait for one render. A
// synthesizer change that leaves every probe sample the same keeps the old files valid.
uint64_t SynthFingerprint() {
  static const uint64_t fingerprint = [] {
    AudioClip probe = RenderScore(Probe());
    Hasher h;
    h.Bytes(probe->samples.data(), probe->samples.size() * sizeof(int16_t));
    return h.h;
  }();
  return fingerprint;
}

// "music:theme" -> "music-theme": a file name on any system.
std::string Stem(const std::string& name) {
  std::string out = name;
  // One character replaces one, so the length stays the same. The cast is needed because isalnum
  // is undefined for negative char values.
  for (char& c : out)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
  return out;
}

void SayRemade(const fs::path& file, const std::string& why) {
  std::fprintf(stderr, "%s: %s %s; the track is made anew\n", ProgramName(), file.c_str(), why.c_str());
}

bool OfThisFormat(const fs::path& file) {
  const ReadResult r = ReadRegularFile(file, kLargestTrack);
  return r.ok() && r.bytes.size() >= sizeof kMagic && std::memcmp(r.bytes.data(), kMagic, sizeof kMagic) == 0;
}

}  // namespace

fs::path TrackCache::DefaultFolder() { return MusicCache(); }

uint64_t TrackCache::RecipeHash(const Score& score) {
  Hasher h;
  h.Bytes(kMagic, sizeof kMagic);  // files of another format have other names
  HashScore(h, score);
  h.Add(SynthFingerprint());
  return h.h;
}

fs::path TrackCache::FileOf(const Score& score) const {
  if (folder_.empty()) return {};
  // Sixteen digits and the terminator. Zero padding gives every hash the same width, which Store's
  // cleanup relies on when it compares name lengths.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(RecipeHash(score)));
  return folder_ / (Stem(score.name) + "-" + hex + ".pcm");
}

bool TrackCache::Has(const Score& score) const {
  if (folder_.empty()) return false;
  // The size alone, without reading: the worker asks at every start, for every track.
  struct stat st {};
  const fs::path file = FileOf(score);
  if (::lstat(file.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    // Named here, since the worker then replaces it and Load never meets it.
    if (const ReadResult r = ReadRegularFile(file, 0); r.status != ReadResult::Status::Absent) SayRemade(file, r.Describe());
    return false;
  }
  return static_cast<uint64_t>(st.st_size) == FileBytes(score.frames());
}

AudioClip TrackCache::Load(const Score& score) const {
  if (folder_.empty()) return nullptr;
  const fs::path file = FileOf(score);
  const size_t frames = score.frames();
  const ReadResult r = ReadRegularFile(file, FileBytes(frames));
  if (r.status == ReadResult::Status::Absent) return nullptr;
  if (!r.ok()) {
    SayRemade(file, r.Describe());
    return nullptr;
  }
  Header h{};
  if (r.bytes.size() == FileBytes(frames)) std::memcpy(&h, r.bytes.data(), sizeof h);
  if (r.bytes.size() != FileBytes(frames) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
      h.recipe != RecipeHash(score) || h.frames != frames) {
    SayRemade(file, "is not a whole track of its recipe");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClipData>();
  clip->name = score.name;
  clip->frames = frames;
  clip->samples.resize(2 * frames);
  std::memcpy(clip->samples.data(), r.bytes.data() + sizeof h, clip->samples.size() * sizeof(int16_t));
  if (Sum(h, clip->samples) != h.checksum) {
    SayRemade(file, "does not match its checksum");
    return nullptr;
  }
  cache::MarkUsed(file);
  return clip;
}

bool TrackCache::Store(const Score& score, const AudioClipData& clip) const {
  if (folder_.empty() || clip.frames != score.frames() || clip.samples.size() != 2 * clip.frames) return false;
  const fs::path file = FileOf(score);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.recipe = RecipeHash(score);
  h.frames = clip.frames;
  h.checksum = Sum(h, clip.samples);
  std::string bytes;
  bytes.reserve(FileBytes(clip.frames));
  bytes.append(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append(reinterpret_cast<const char*>(clip.samples.data()), clip.samples.size() * sizeof(int16_t));
  if (!cache::WriteCacheFile(file, bytes)) return false;
  // The track's files of other recipes: the one used last may be another build's sharing the
  // cache, and stays; older ones and those of an older format are never read again.
  const std::string prefix = Stem(score.name) + "-";
  const size_t length = file.filename().string().size();
  std::vector<std::pair<fs::file_time_type, fs::path>> others;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == length && name.rfind(prefix, 0) == 0 && entry.path().extension() == ".pcm" &&
        entry.path() != file) {
      if (OfThisFormat(entry.path())) others.emplace_back(cache::LastUsed(entry.path()), entry.path());
      else fs::remove(entry.path(), ec);
    }
  }
  std::sort(others.begin(), others.end(), std::greater<>());
  for (size_t i = 1; i < others.size(); ++i) fs::remove(others[i].second, ec);
  return true;
}

void TrackCache::Tidy() const {
  if (folder_.empty()) return;
  cache::RemoveLeftTemporaries(folder_);
  const auto now = fs::file_time_type::clock::now();
  std::vector<fs::path> unused;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".pcm" && now - cache::LastUsed(it->path()) > cache::kUnusedAge)
      unused.push_back(it->path());
  for (const fs::path& file : unused) fs::remove(file, ec);
}

}  // namespace eng
