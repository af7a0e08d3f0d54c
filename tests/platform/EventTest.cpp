#include "platform/Event.h"

#include <gtest/gtest.h>

#include <string>

using railslide::platform::Event;

TEST(Event, RaiseCallsTheHandlersSubscribedWhenItBegan) {
    Event<> event;
    std::string calls;
    int a = 0, b = 0, c = 0;
    event.Add(&a, [&] {
        calls += 'a';
        event.Remove(&a);  // unsubscribes itself
        event.Remove(&b);  // and a later one: still called during this raise
        event.Add(&c, [&] { calls += 'c'; });
    });
    event.Add(&b, [&] { calls += 'b'; });
    event.Raise();
    EXPECT_EQ(calls, "ab");
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, "c");
}

TEST(Event, RemovingAnAbsentHandlerDoesNothing) {
    Event<int> event;
    int owner = 0, other = 0, sum = 0;
    event.Remove(&owner);
    event.Add(&owner, [&](int v) { sum += v; });
    event.Remove(&other);
    event.Raise(5);
    EXPECT_EQ(sum, 5);
    Event<int>().Raise(1);  // no subscribers: nothing happens
}
