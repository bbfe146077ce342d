#pragma once
// The game's five music loops, written as scores: each has its own key, tempo and mood.
#include <array>
#include <string_view>

#include "engine/audio/Score.h"

namespace eng {

enum class MusicTrack : unsigned char { Map, Battle, Recruit, Event, Death };

inline constexpr std::array<MusicTrack, 5> kMusicTracks{MusicTrack::Map, MusicTrack::Battle, MusicTrack::Recruit,
                                                        MusicTrack::Event, MusicTrack::Death};

std::string_view MusicTrackName(MusicTrack track);  // "map", "battle", ...
Score ComposeTrack(MusicTrack track);

}  // namespace eng
