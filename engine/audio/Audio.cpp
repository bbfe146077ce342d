#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace eng {

namespace {

struct ChannelBook {
  uint64_t serial = 0;  // the play that owns the channel
  bool mixed = false;   // the mixer plays it; otherwise it counts as playing until endsAt
  double endsAt = 0;    // wall seconds
  float volume = 1;
};

// The mixer plays straight out of this memory, so an entry keeps its clip alive (a one-shot
// rings out even when its source is gone) until the clip is unused and silent.
struct ChunkEntry {
  AudioClip clip;
  Mix_Chunk* chunk = nullptr;
};

std::array<ChannelBook, Audio::kChannels> gBooks;
std::vector<ChunkEntry> gChunks;
uint64_t gSerial = 0;
bool gPlayFailureReported = false;
bool gSubsystemHeld = false;  // SDL audio is up though no device opened

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Busy(int channel) {
  const ChannelBook& book = gBooks[channel];
  if (book.mixed) return Mix_Playing(channel) != 0;
  return book.serial != 0 && WallSeconds() < book.endsAt;
}

bool ChunkPlaying(Mix_Chunk* chunk) {
  for (int ch = 0; ch < Audio::kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
  return false;
}

// Frees the copies of clips nobody holds any more. Runs when a new copy is made, never per frame.
void PruneChunks() {
  std::erase_if(gChunks, [](ChunkEntry& e) {
    if (e.clip.use_count() > 1 || ChunkPlaying(e.chunk)) return false;
    Mix_FreeChunk(e.chunk);
    e.clip->chunk = nullptr;
    return true;
  });
}

Mix_Chunk* ChunkFor(const AudioClip& clip) {
  if (clip->chunk) return static_cast<Mix_Chunk*>(clip->chunk);
  PruneChunks();
  ChunkEntry e;
  e.clip = clip;
  e.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                              static_cast<Uint32>(clip->samples.size() * sizeof(int16_t)));
  if (!e.chunk) {
    std::fprintf(stderr, "audio: the mixer refused clip '%s' (%s); it stays silent\n", clip->name.c_str(),
                 Mix_GetError());
    return nullptr;
  }
  clip->chunk = e.chunk;
  gChunks.push_back(std::move(e));
  return gChunks.back().chunk;
}

// The player's volumes for music and for effects, over every play's own volume.
float gMaster[2] = {1, 1};
float Master(int channel) { return gMaster[channel == Audio::kMusicChannel ? 0 : 1]; }

int PickEffectChannel() {
  int oldest = 1;
  for (int ch = 1; ch < Audio::kChannels; ++ch) {
    if (!Busy(ch)) return ch;
    if (gBooks[ch].serial < gBooks[oldest].serial) oldest = ch;
  }
  return oldest;
}

bool Owns(Voice v) {
  return v.channel >= 0 && v.channel < Audio::kChannels && v.serial != 0 && gBooks[v.channel].serial == v.serial;
}

}  // namespace

void Audio::Init(bool mute) {
  assert(!initialized_ && "Audio::Init twice without Shutdown");
  if (initialized_) return;
  initialized_ = true;
  open_ = false;
  gBooks = {};
  gPlayFailureReported = false;
  if (mute) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "audio: no sound device (%s); carrying on without sound\n", SDL_GetError());
    return;
  }
  // 1024 frames is 23 ms of latency: short enough for a click to follow the press. The mixer
  // keeps our clips' own format and SDL converts for the hardware as it plays, so a device at
  // another rate costs no second copy of every clip.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    std::fprintf(stderr, "audio: the mixer would not open (%s); carrying on without sound\n", Mix_GetError());
    // SDL audio stays up until Shutdown: closing it waits for its device-watching thread, which
    // sleeps in 100 ms steps, and that tenth of a second belongs after the last frame.
    gSubsystemHeld = true;
    return;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // channel 0: effects never take the music's channel
  for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, MIX_MAX_VOLUME);
  open_ = true;
}

void Audio::Shutdown() {
  if (!initialized_) return;
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& e : gChunks) Mix_FreeChunk(e.chunk);
    Mix_CloseAudio();
  }
  if (open_ || gSubsystemHeld) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gSubsystemHeld = false;
  for (auto& e : gChunks) e.clip->chunk = nullptr;
  gChunks.clear();
  gBooks = {};
  open_ = false;
  initialized_ = false;
}

int Audio::MixerVolume(float volume) {
  float v = std::clamp(volume, 0.0f, 1.0f);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

Voice Audio::Play(const AudioClip& clip, bool loop, float volume, bool music) {
  assert(clip && "playing an empty clip handle");
  if (!clip || clip->frames == 0) return {};
  int channel = music ? kMusicChannel : PickEffectChannel();
  ChannelBook& book = gBooks[channel];
  book.serial = ++gSerial;
  book.mixed = false;
  book.volume = std::clamp(volume, 0.0f, 1.0f);
  book.endsAt = loop ? std::numeric_limits<double>::infinity() : WallSeconds() + clip->seconds();
  if (open_) {
    Mix_HaltChannel(channel);  // what played here before is cut, even when this play is silent
    // A clip made while no device was open has no samples; it plays silent like one.
    if (Mix_Chunk* chunk = clip->hasSamples() ? ChunkFor(clip) : nullptr) {
      Mix_Volume(channel, MixerVolume(book.volume * Master(channel)));
      book.mixed = Mix_PlayChannel(channel, chunk, loop ? -1 : 0) >= 0;
      if (!book.mixed && !gPlayFailureReported) {
        gPlayFailureReported = true;  // once: a failing mixer would otherwise report every click
        std::fprintf(stderr, "audio: the mixer could not play '%s' (%s)\n", clip->name.c_str(), Mix_GetError());
      }
    }
  }
  return {channel, book.serial};
}

void Audio::Stop(Voice v) {
  if (!Owns(v)) return;
  gBooks[v.channel].endsAt = 0;
  if (open_) Mix_HaltChannel(v.channel);
}

bool Audio::IsPlaying(Voice v) { return Owns(v) && Busy(v.channel); }

void Audio::SetVolume(Voice v, float volume) {
  if (!Owns(v)) return;
  ChannelBook& book = gBooks[v.channel];
  book.volume = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_Volume(v.channel, MixerVolume(book.volume * Master(v.channel)));
}

void Audio::SetMasterVolumes(float music, float effects) {
  gMaster[0] = std::clamp(music, 0.0f, 1.0f);
  gMaster[1] = std::clamp(effects, 0.0f, 1.0f);
  if (!open_) return;
  for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, MixerVolume(gBooks[ch].volume * Master(ch)));
}

float Audio::MasterVolume(bool music) { return gMaster[music ? 0 : 1]; }

float Audio::ChannelVolume(int channel) {
  assert(channel >= 0 && channel < kChannels);
  if (open_) return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
  return gBooks[channel].volume;
}

}  // namespace eng
