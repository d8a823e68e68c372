#pragma once
// The HTTP server's task queue: each connection on a thread of its own, so a slow client
// never makes another wait, with a cap on the threads; beyond it connections wait their turn.
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace duvarin {

class ConnectionThreads : public httplib::TaskQueue {
  public:
    explicit ConnectionThreads(std::size_t max_threads);
    ~ConnectionThreads() override;

    void enqueue(std::function<void()> fn) override;
    // Returns once every connection handed over has been served and its thread joined.
    void shutdown() override;

  private:
    void run(std::function<void()> fn);
    void join_finished();  // with mutex_ held

    const std::size_t max_threads_;
    std::mutex mutex_;
    std::condition_variable all_done_;
    std::deque<std::function<void()>> waiting_;
    std::map<std::thread::id, std::thread> threads_;
    std::vector<std::thread::id> finished_;
};

}  // namespace duvarin
