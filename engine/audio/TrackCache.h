#pragma once
// Music tracks as RenderScore made them, kept on disk between runs so a start reads a track in
// a fraction of a millisecond instead of drawing it for 10-30 ms and holding its float drawing.
//
// A file is named by a hash of the track's recipe: every field of its score, and what the
// synthesizer makes of a short probe score that uses each of its sounds. A change to a score or
// to the synthesizer's code thus asks for a new file, never an old sound.
#include <cstdint>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Score.h"

namespace eng {

class TrackCache {
 public:
  // Files go in `folder`, made when first written to; an empty path keeps nothing.
  explicit TrackCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The music folder of the user's cache (MusicCache); empty when nothing is cached.
  static std::filesystem::path DefaultFolder();

  // The hash that names the score's file.
  static uint64_t RecipeHash(const Score& score);

  std::filesystem::path FileOf(const Score& score) const;
  // True when the folder holds a file of this recipe and length (its samples are proved only
  // when it is loaded: a start need not read every track).
  bool Has(const Score& score) const;
  // The track RenderScore(score) makes, read back; null without a whole file of its recipe
  // whose checksum holds (a bad one is named in a line, and the next Store replaces it).
  AudioClip Load(const Score& score) const;
  // Writes RenderScore(score)'s `clip`; false when the folder will not take it. Other runs never
  // see half a file. Of the track's files of other recipes the one used last stays (another
  // build sharing the cache plays it) and older ones go.
  bool Store(const Score& score, const AudioClipData& clip) const;
  // At a start: removes the temporaries of killed writers and the tracks no build has played
  // for a month.
  void Tidy() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace eng
