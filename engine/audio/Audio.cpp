#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace eng {

namespace {

struct ChannelBook {
  uint64_t serial = 0;  // the play that owns the channel
  double endsAt = 0;    // wall seconds; only read when there is no device
  float volume = 1;
};

// The mixer plays straight out of this memory, so an entry keeps its clip alive (a one-shot
// rings out even when its source is gone) until the clip is unused and silent.
struct ChunkEntry {
  AudioClip clip;
  Mix_Chunk* chunk = nullptr;
  std::vector<Uint8> converted;  // the samples in the device's format, when it differs from ours
};

std::array<ChannelBook, Audio::kChannels> gBooks;
std::vector<ChunkEntry> gChunks;
uint64_t gSerial = 0;
int gDeviceRate = 0, gDeviceChannels = 0;
Uint16 gDeviceFormat = 0;
bool gPlayFailureReported = false;

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Busy(int channel) {
  if (Audio::open()) return Mix_Playing(channel) != 0;
  return gBooks[channel].serial != 0 && WallSeconds() < gBooks[channel].endsAt;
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
  Uint8* bytes = reinterpret_cast<Uint8*>(clip->samples.data());
  Uint32 length = static_cast<Uint32>(clip->samples.size() * sizeof(int16_t));
  if (gDeviceRate != AudioClipData::kRate || gDeviceFormat != AUDIO_S16SYS || gDeviceChannels != 2) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, AudioClipData::kRate, gDeviceFormat,
                          static_cast<Uint8>(gDeviceChannels), gDeviceRate) < 0) {
      std::fprintf(stderr, "audio: cannot convert clip '%s' to the device's format (%s); it stays silent\n",
                   clip->name.c_str(), SDL_GetError());
      return nullptr;
    }
    e.converted.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(e.converted.data(), bytes, length);
    cvt.buf = e.converted.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
      std::fprintf(stderr, "audio: cannot convert clip '%s' (%s); it stays silent\n", clip->name.c_str(),
                   SDL_GetError());
      return nullptr;
    }
    e.converted.resize(static_cast<size_t>(cvt.len_cvt));
    bytes = e.converted.data();
    length = static_cast<Uint32>(e.converted.size());
  }
  e.chunk = Mix_QuickLoad_RAW(bytes, length);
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
  // 1024 frames is 23 ms of latency: short enough for a click to follow the press.
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "audio: the mixer would not open (%s); carrying on without sound\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int channels = 0;
  Mix_QuerySpec(&gDeviceRate, &gDeviceFormat, &channels);
  gDeviceChannels = channels;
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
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
  if (!clip || clip->samples.empty()) return {};
  int channel = music ? kMusicChannel : PickEffectChannel();
  ChannelBook& book = gBooks[channel];
  book.serial = ++gSerial;
  book.volume = std::clamp(volume, 0.0f, 1.0f);
  book.endsAt = loop ? std::numeric_limits<double>::infinity() : WallSeconds() + clip->seconds();
  if (open_) {
    if (Mix_Chunk* chunk = ChunkFor(clip)) {
      Mix_Volume(channel, MixerVolume(book.volume * Master(channel)));
      if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0 && !gPlayFailureReported) {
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
