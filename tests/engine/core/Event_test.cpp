/*
 * Tests who hears an Event when subscribers come and go, even in the middle of a raise. Handlers
 * are tied to an address, to a component or to a Connection, and each tie has its own way of
 * ending.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

TEST(Event, RaiseWithNoSubscribersDoesNothing) {
  eng::Event<int> e;
  e.Raise(3);
  EXPECT_EQ(e.subscriberCount(), 0u);
}

TEST(Event, HandlersMayUnsubscribeThemselvesAndOthersDuringARaise) {
  eng::Event<> e;
  std::vector<std::string> calls;
  // Only the addresses serve, as subscriber keys; the values are never read.
  int a, b, c;
  e.Subscribe(&a, [&] { calls.push_back("a"); e.Unsubscribe(&a); e.Unsubscribe(&b); });
  e.Subscribe(&b, [&] { calls.push_back("b"); });
  e.Subscribe(&c, [&] { calls.push_back("c"); e.Subscribe(&a, [&] { calls.push_back("late"); }); });
  e.Raise();
  // Everyone present at the start is called once, in order; the late subscriber waits.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  calls.clear();
  // In this raise c subscribes another "late" handler, which again has to wait, so only the one
  // from the first raise is heard.
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "late"}));
}

TEST(Event, SubscriberOfADestroyedOwnerIsSkipped) {
  eng::Scene scene;
  auto& obj = scene.CreateObject("o");
  struct Listener : eng::Component {};
  auto& listener = obj.AddComponent<Listener>();
  eng::Event<int> e;
  int got = 0;
  e.Subscribe(listener, [&](int v) { got += v; });
  e.Raise(2);
  scene.Destroy(obj);
  // Destroy takes effect at the end of a frame, so a frame must pass before the raise of 5;
  // otherwise got could reach 7.
  scene.Frame(0.016f, 0.016f);
  e.Raise(5);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(e.subscriberCount(), 0u);
}

TEST(Event, ConnectionEndsItsSubscription) {
  eng::Event<int> e;
  std::vector<int> got;
  auto a = std::make_unique<eng::Connection>(e.Connect([&](int v) { got.push_back(v); }));
  eng::Connection b = e.Connect([&](int v) { got.push_back(10 * v); });
  e.Raise(1);
  a.reset();         // destroyed with its owner
  e.Raise(2);
  b.Disconnect();
  e.Raise(3);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
  EXPECT_EQ(e.subscriberCount(), 0u);

  // A connection that outlives its event is harmless; one ended during a raise still hears it.
  eng::Connection late;
  {
    eng::Event<> gone;
    late = gone.Connect([] {});
    eng::Connection self;
    int heard = 0;
    // Captures self by reference because the connection is assigned only after the handler is
    // built.
    self = gone.Connect([&] { ++heard; self.Disconnect(); });
    gone.Raise();
    gone.Raise();
    EXPECT_EQ(heard, 1);
  }
  late.Disconnect();
}

}  // namespace
