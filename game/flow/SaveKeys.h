#pragma once
// The keys of the save file, for the code that writes it (SaveData.cpp) and the screens that read
// what a save holds (the title says what continue resumes).
#include <array>
#include <string>

namespace savekeys {

inline constexpr const char* kMapLevel = "mapLevel";
inline constexpr const char* kTeamHp = "teamHP";
inline constexpr const char* kDeadDiceAmount = "deadDiceAmount";
inline constexpr std::array<const char*, 4> kMembers = {"firCha", "secCha", "thrCha", "forCha"};
inline constexpr std::array<const char*, 4> kAttacks = {"firChaAtk", "secChaAtk", "thrChaAtk", "forChaAtk"};

// Die index in decimal, then the face (one digit): "dice101" is die 10, face 1, and no two
// dice share a key however many the party holds.
inline std::string Dice(size_t die, int face) { return "dice" + std::to_string(die) + std::to_string(face); }

}  // namespace savekeys
