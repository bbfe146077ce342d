/*
 * Forwards to Audio with the channel and serial of its latest play, so a stop or volume change
 * does nothing once another sound has taken that channel.
 */
#include "engine/audio/AudioSource.h"

#include <cassert>

#include "engine/audio/Audio.h"

namespace eng {

void AudioSource::Play() {
  assert(clip && "AudioSource::Play without a clip");
  Stop();
  if (!clip) return;
  Voice v = Audio::Play(clip, loop, volume);
  channel_ = v.channel;
  serial_ = v.serial;
  appliedVolume_ = volume;
}

void AudioSource::Stop() { Audio::Stop({channel_, serial_}); }

bool AudioSource::isPlaying() const { return Audio::IsPlaying({channel_, serial_}); }

void AudioSource::SetVolume(float v) {
  volume = v;
  Audio::SetVolume({channel_, serial_}, volume);
  appliedVolume_ = volume;
}

void AudioSource::Update() {
  // Catches code that wrote the public field directly; SetVolume records what was last sent.
  if (volume != appliedVolume_) SetVolume(volume);
}

void AudioSource::OnDestroy() {
  if (loop) Stop();
}

}  // namespace eng
