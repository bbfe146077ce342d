/*
 * Drives the music channel through Audio, remembering the track and the serial of its last play to
 * tell whether that play still owns the channel.
 */
#include "engine/audio/MusicSource.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/Audio.h"

namespace eng {

void MusicSource::Play(const AudioClip& track) {
  assert(track && "MusicSource::Play without a track");
  if (!track) return;
  // Compares handles, not contents; after Stop the same track fails isPlaying and starts over.
  if (track == track_ && isPlaying()) return;
  track_ = track;
  Voice v = Audio::Play(track_, true, volume_, true);
  channel_ = v.channel;
  serial_ = v.serial;
}

void MusicSource::Stop() { Audio::Stop({channel_, serial_}); }

bool MusicSource::isPlaying() const { return Audio::IsPlaying({channel_, serial_}); }

void MusicSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  Audio::SetVolume({channel_, serial_}, volume_);
}

void MusicSource::OnDestroy() { Stop(); }

}  // namespace eng
