#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/StoredSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// The replacement operators below pair malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations made by this program while counting is switched on.
namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Ticker : public Engine::Behaviour {
public:
    Engine::Event<int> OnTick;
    void Update() override { OnTick.Raise(++ticks); }
    void Observe(int value) { seen += value; }
    int ticks = 0;
    long seen = 0;
};

Engine::Routine Waiting() {
    for (;;) {
        co_await Engine::Wait::GameSeconds(100);
        co_await Engine::Wait::NextFrame();
    }
}

long AllocationsDuring(auto&& work) {
    allocations = 0;
    counting = true;
    work();
    counting = false;
    return allocations;
}

TEST(AllocationTest, IdleFramesAndEventRaisesAllocateNothing) {
    Testing::TestWorld test;
    std::vector<Engine::Ref<Ticker>> tickers;
    for (int i = 0; i < 50; ++i) {
        auto ticker = test.World().CreateObject("Ticker")->AddComponent<Ticker>();
        ticker->OnTick.Subscribe<&Ticker::Observe>(ticker.Get());
        ticker->OnTick.Subscribe<&Ticker::Observe>(ticker.Get());
        ticker->StartRoutine(Waiting());
        tickers.push_back(ticker);
    }
    test.World().Settings().SetInt("Level", 3);  // a dirty store waits for its timer
    test.Frames(5, 0.03f);                       // first-frame hooks and fixed steps have run

    EXPECT_EQ(AllocationsDuring([&] { test.Frames(60, 0.03f); }), 0);
    EXPECT_EQ(AllocationsDuring([&] { tickers[0]->OnTick.Raise(1); }), 0);
    EXPECT_EQ(tickers[0]->seen, 2 * (65 * 66 / 2) + 2);
}

}  // namespace
