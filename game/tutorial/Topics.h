#pragma once
// The tutorial's topics and their cards: which cards each topic shows, in order. The cards'
// pictures and the manager that shows them both read this one table.
#include <array>

// Topics, indexing QAmanager::list_QAisComplete.
enum class enum_QAisComplete : int {
  map = 0,
  battle = 1,
  changeDice = 2,
  newMenber = 3,
  buff = 4,
};

namespace tutorial {

constexpr int kTopicCount = 5;
constexpr int kCardCount = 10;

struct Topic {
  enum_QAisComplete topic;
  int firstCard, lastCard;
};

// Cards of one topic follow each other; together the topics hold every card once.
constexpr std::array<Topic, kTopicCount> kTopics = {{
    {enum_QAisComplete::map, 0, 0},
    {enum_QAisComplete::battle, 1, 2},
    {enum_QAisComplete::changeDice, 3, 5},
    {enum_QAisComplete::newMenber, 6, 8},
    {enum_QAisComplete::buff, 9, 9},
}};

constexpr bool TopicsInOrder() {
  int next = 0;
  for (int t = 0; t < kTopicCount; ++t) {
    if (static_cast<int>(kTopics[t].topic) != t || kTopics[t].firstCard != next || kTopics[t].lastCard < next) return false;
    next = kTopics[t].lastCard + 1;
  }
  return next == kCardCount;
}
static_assert(TopicsInOrder());

// The last card of its topic: passing it closes the tutorial.
constexpr bool IsLastCard(int card) {
  for (const Topic& t : kTopics)
    if (t.lastCard == card) return true;
  return false;
}

// First card of a topic; -1 for a value that is no topic.
constexpr int FirstCard(int topic) {
  return topic >= 0 && topic < kTopicCount ? kTopics[topic].firstCard : -1;
}

}  // namespace tutorial
