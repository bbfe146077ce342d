#pragma once
// The party characters, one row each: what every screen shows of a character and what the
// battle, the events, the art and the bot read about it. The texts themselves are in the
// catalogues (game/model/Texts.h), the rows hold their keys; what the skills do is the battle's
// (FriendSkillManager). A new party character is a new enum_cha member, a row here, its texts
// and its skill function.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/ByCharacter.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"

// How a member's cost slots are made each party turn.
enum class PartyCost {
  Fixed,      // the row's colours
  DrawnPair,  // two slots of one colour, drawn anew each time (Ninja)
  RedPerDie,  // one red per party die on the field (Berserker); the recruit shows the row's one red
};

// The number a member's description and badge show.
enum class PartyShown {
  Attack,           // its attack
  StunnedTimes,     // attack × (stunned enemies + 1), its own stun counted
  HitPerStunned,    // attack, once more for every stunned enemy: the blows' sum
  DamageIfRed,      // its attack while its second slot is red, else (not damage) negated
  RedsPerSlot,      // (attack + its slots) × its slots
  Heal,             // its attack, negated: a heal
  Nothing,          // its skill moves no health: no number
  Chance,           // its attack or nothing, by a draw: the range 0 to attack
};

// What training does for a member: a rise of its attack or of the party's shared health.
struct TrainingGain {
  int attack = 0;  // added to the member's Attack
  int teamHp = 0;  // added to the party's shared health
};

// An effect the battle's EffectManager plays around a member.
enum class PartyEffect { None, Volley };

struct PartyRow {
  enum_cha cha;
  PartyCost cost;
  Colours colours;           // Fixed: its slots; RedPerDie: the recruit's icons
  PartyShown shown;
  // Texts: the description ("*" where the number goes). A description in pieces has a middle
  // by the colour of the second slot and a tail; without that colour it is the head alone.
  const char* skill;
  const char* middle[4];     // by enum_CostEle Red..Blue; empty unless in pieces
  const char* tail;          // null unless in pieces
  const char* recruit;       // what the recruit event says of it
  int recruitAttack;         // the attack a recruit joins with
  TrainingGain training;
  const char* trainingLine;  // the training card's line
  std::string_view emoji;    // its portrait: a face on a background of its own hue
  float hue;                 // degrees
  PartyEffect effect;
  int botWorth;              // how much the bot thinks it helps the party, base attack aside
  const char* name;          // what it is called where it stands
};

// Every party character's row, in enum_cha order.
std::span<const PartyRow> PartyRows();
// The row of `cha`; none for a value that is no party character.
const PartyRow* PartyRowOf(enum_cha cha);

// The cost colours, in slot order; none for a value that is no party character. The Ninja's
// two slots share one colour drawn here (a new draw per call); the Berserker asks one red per
// party die on the field.
std::optional<std::vector<enum_CostEle>> PartyCostList(enum_cha cha, int diceOnField);

// What the number in a description depends on, besides the attack.
struct DamageField {
  int stunnedEnemies = 0;
  int idleEnemies = 0;                       // enemies a stun can still take
  int slots = 0;                             // the member's slots, a stun slot included
  std::optional<enum_CostEle> secondSlot;    // colour of the member's second slot, if it has two
};

// The number a member's description and badge show: the health its skill moves. A heal, or an
// effect other than damage, comes out negative: the text shows its size, the badge hides. A
// skill that moves no health shows 0; one that moves its attack or nothing shows its attack
// (ShownRange gives the range).
int ShownDamage(enum_cha cha, int attack, const DamageField& field);
// Whether the health the skill moves is drawn at random between 0 and its shown number.
bool ShownRange(enum_cha cha);
// Whether that number changes with the member's slots and the field, so the description is
// redrawn with every new cost.
bool ShownFollowsField(enum_cha cha);

// The description with "*" where the number goes; none for a value that is no party character.
// The Ninja's text depends on its slot colour: without one (before its first slots) it is the
// head alone.
std::optional<std::string> PartyDescription(enum_cha cha, Lang lang,
                                            std::optional<enum_CostEle> ninjaColour = std::nullopt);

// Every "*" replaced by the decimal of |damage|.
std::string FillDescription(const std::string& des, int damage);
