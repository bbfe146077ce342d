#pragma once

namespace eng {

// Answers to "the first item that is a T" remembered per type, for a list that changes rarely
// and is asked the same questions every frame: one remembered answer costs a few compares where
// a search costs a dynamic_cast (and its type-name compares) per item. The owner forgets them
// all whenever its list changes; past N types the oldest answer goes.
template <unsigned char N>
class TypeLookups {
 public:
  template <class T>
  static const void* KeyOf() {
    return &kKey<T>;
  }
  // Whether the answer for `key` is remembered (null is an answer: none).
  bool Find(const void* key, void*& found) const {
    for (const Entry& e : entries_)
      if (e.key == key) {
        found = e.found;
        return true;
      }
    return false;
  }
  void Remember(const void* key, void* found) {
    entries_[next_] = Entry{key, found};
    next_ = static_cast<unsigned char>((next_ + 1) % N);
  }
  void Forget() {
    for (Entry& e : entries_) e = Entry{};
  }

 private:
  // One address per type: never written, and not const, so no two can share one.
  template <class T>
  static inline char kKey = 0;
  struct Entry {
    const void* key = nullptr;
    void* found = nullptr;
  };
  Entry entries_[N];
  unsigned char next_ = 0;
};

}  // namespace eng
