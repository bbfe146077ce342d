// Background work runs on threads where the build has them, and in pieces between frames where it
// has none; the frame loop gives the pieces their turns.
#include "engine/core/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using namespace eng;

struct Workers : ::testing::Test {
  Workers() { workers::DropSlices(); }
  ~Workers() override {
    workers::DropSlices();
    workers::UseThreads(true);
  }
};

TEST_F(Workers, QueuedWorkTakesTurnsAPieceAtATime) {
  std::string order;
  int a = 3, b = 2;
  workers::AddSlices([&] { return order += 'a', --a > 0; });
  workers::AddSlices([&] { return order += 'b', --b > 0; });
  EXPECT_TRUE(workers::RunSlices(0)) << "no time left still runs one piece";
  EXPECT_EQ(order, "a");
  EXPECT_TRUE(workers::HasSlices());
  EXPECT_FALSE(workers::RunSlices(10)) << "all done well within the time";
  EXPECT_EQ(order, "ababa");
  EXPECT_FALSE(workers::HasSlices());
  EXPECT_FALSE(workers::RunSlices(0)) << "nothing to run";
  EXPECT_EQ(order, "ababa");
}

TEST_F(Workers, APieceMayQueueMoreWorkAndTheTimeIsKept) {
  std::string order;
  workers::AddSlices([&] {
    order += 'x';
    workers::AddSlices([&] { return order += 'y', false; });
    return false;
  });
  EXPECT_FALSE(workers::RunSlices(10));
  EXPECT_EQ(order, "xy");

  // Pieces of 5 ms in 12 ms: the loop stops at the first turn after the time is up.
  int pieces = 0;
  workers::AddSlices([&] {
    ++pieces;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
  });
  EXPECT_TRUE(workers::RunSlices(0.012));
  EXPECT_GE(pieces, 2);
  EXPECT_LE(pieces, 4);
}

TEST_F(Workers, WithoutThreadsNoneStartsAndTheCallerDoesTheWork) {
  workers::UseThreads(false);
  EXPECT_FALSE(workers::Threaded());
  EXPECT_EQ(workers::Threads(2, 8), 1u);
  std::thread t;
  std::atomic<bool> ran{false};
  EXPECT_FALSE(workers::Spawn(t, [&] { ran = true; }));
  EXPECT_FALSE(t.joinable());
  EXPECT_FALSE(ran);

  workers::UseThreads(true);
  if (!workers::Threaded()) GTEST_SKIP() << "a build without threads";
  EXPECT_GE(workers::Threads(2, 8), 2u);
  EXPECT_LE(workers::Threads(1, 3), 3u);
  ASSERT_TRUE(workers::Spawn(t, [&] { ran = true; }));
  t.join();
  EXPECT_TRUE(ran);
}

}  // namespace
