/*
 * Checks that threads racing for the first access to a singleton get the same object, built once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Plinth/Singleton.h"

namespace {

std::atomic<int> registryConstructions{0};

class Registry : public Marlow::Plinth::Singleton<Registry> {
public:
    Registry() { ++registryConstructions; }
    int value = 0;
};

TEST(SingletonTest, ConcurrentFirstAccessMakesOneInstance) {
    std::vector<std::thread> threads;
    std::vector<Registry*> seen(8, nullptr);
    // The index is captured by value because the loop goes on changing it. Each thread writes its
    // own slot, so the vector needs no lock.
    for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &Registry::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(registryConstructions.load(), 1);
    for (Registry* r : seen) EXPECT_EQ(r, &Registry::Instance());

    Registry::Instance().value = 5;
    EXPECT_EQ(Registry::Instance().value, 5) << "state lives as long as the process";
}

}  // namespace
