#pragma once
// Tables with one row per character, tied to enum_cha: row i must carry the key enum_cha i and
// the table must have exactly as many rows as the kind has characters, or the table does not
// compile. A new character therefore cannot be forgotten in a table, nor a row slip out of place.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "game/model/GameTypes.h"

namespace by_character {

// Named so the compiler's message says what is wrong: called only for a row out of place.
inline void RowKeyIsNotItsIndex() {}

// `Count` rows, row i keyed enum_cha i; checked while compiling.
template <typename Row, std::size_t Count, std::size_t N>
consteval std::array<Row, N> Table(const Row (&rows)[N]) {
  static_assert(N == Count, "one row per character: this table has a row too few or too many");
  std::array<Row, N> table{};
  for (std::size_t i = 0; i < N; ++i) {
    if (ToInt(rows[i].cha) != static_cast<int>(i)) RowKeyIsNotItsIndex();
    table[i] = rows[i];
  }
  return table;
}

// The row of `cha`, none past the table.
template <typename Row, std::size_t N>
constexpr const Row* Find(const std::array<Row, N>& table, enum_cha cha) {
  const int i = ToInt(cha);
  return i >= 0 && i < static_cast<int>(N) ? &table[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace by_character

// Up to four cost colours, in slot order, as a table row can hold them.
struct Colours {
  std::array<enum_CostEle, 4> at{};
  int count = 0;

  constexpr Colours() = default;
  constexpr Colours(std::initializer_list<enum_CostEle> list) {
    for (enum_CostEle c : list) at[static_cast<std::size_t>(count++)] = c;
  }
  std::vector<enum_CostEle> List() const { return {at.begin(), at.begin() + count}; }
};
