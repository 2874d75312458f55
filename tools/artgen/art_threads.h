// Work spread over a few threads, for pictures that do not depend on one another: what each
// item writes is its own, so the results never depend on the order the threads finish in.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "art_canvas.h"

// Runs work(i) for i in 0 … count - 1 on `threads` threads; the results do not depend on the order.
// The first failure stops the rest and is raised again once every thread has finished.
template <typename Work>
void parallelFor(size_t count, int threads, Work work)
{
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::string failure;
    auto run = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (const std::exception& e) {
                std::lock_guard guard(lock);
                if (failure.empty())
                    failure = e.what();
                next = count;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& t : pool)
        t.join();
    if (!failure.empty())
        throw ArtError(failure);
}
