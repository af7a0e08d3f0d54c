#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(Event, HandlersAddedDuringARaiseWaitForTheNextOne) {
    Event<> event;
    int owners[40] = {};
    int called = 0;
    // Enough new subscribers that the list outgrows its storage while the handler runs.
    event.Add(&owners[0], [&] {
        for (int i = 1; i < 40; ++i) event.Add(&owners[i], [&] { ++called; });
        ++called;
    });
    event.Raise();
    EXPECT_EQ(called, 1);
    event.Raise();
    EXPECT_EQ(called, 1 + 40);
    EXPECT_EQ(event.Count(), 40u);
}

TEST(Event, ANestedRaiseCallsWhatWasSubscribedWhenItBegan) {
    Event<int> event;
    int a = 0, b = 0, c = 0;
    std::string calls;
    event.Add(&a, [&](int depth) {
        calls += 'a';
        if (depth > 0) return;
        event.Remove(&b);
        event.Add(&c, [&](int) { calls += 'c'; });
        event.Raise(1);  // without b, with c
    });
    event.Add(&b, [&](int) { calls += 'b'; });
    event.Raise(0);
    EXPECT_EQ(calls, "aacb");  // the outer raise still calls b, removed after it began
}

TEST(Event, RemovedAndAddedAgainIsCalledOncePerRaise) {
    Event<> event;
    int a = 0, b = 0;
    int bCalls = 0;
    event.Add(&a, [&] {
        event.Remove(&b);
        event.Add(&b, [&] { bCalls += 10; });
    });
    event.Add(&b, [&] { bCalls += 1; });
    event.Raise();
    EXPECT_EQ(bCalls, 1);
    event.Raise();  // b was added again after a: the new handler, once
    EXPECT_EQ(bCalls, 11);
}

TEST(Event, ManyOwnersComeAndGoInAnyOrder) {
    Event<> event;
    std::vector<int> owners(500);
    std::vector<int> calls(owners.size());
    for (std::size_t i = 0; i < owners.size(); ++i) event.Add(&owners[i], [&calls, i] { ++calls[i]; });
    // Every third one leaves, front to back as a pool returns them, then a few come back.
    for (std::size_t i = 0; i < owners.size(); i += 3) event.Remove(&owners[i]);
    for (std::size_t i = 0; i < owners.size(); i += 9) event.Add(&owners[i], [&calls, i] { calls[i] += 100; });
    event.Raise();
    for (std::size_t i = 0; i < owners.size(); ++i) {
        const int expected = i % 9 == 0 ? 100 : i % 3 == 0 ? 0 : 1;
        ASSERT_EQ(calls[i], expected) << "owner " << i;
        EXPECT_EQ(event.Contains(&owners[i]), expected != 0);
    }
    event.Clear();
    EXPECT_EQ(event.Count(), 0u);
    event.Raise();
    EXPECT_EQ(calls[1], 1);
}
