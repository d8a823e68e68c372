#pragma once
// The HTTP server's task queue: each connection on a thread of its own, so a slow client
// never makes another wait, with a cap on the threads; beyond it connections wait their turn.
// A thread that has served its connection waits a while for the next one: each thread keeps
// its database connection and prepared statements, and opening them per request would cost
// the tills most of their speed.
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
    std::condition_variable work_;
    std::deque<std::function<void()>> waiting_;
    std::size_t idle_ = 0;  // waiting threads not yet promised a connection
    bool stopping_ = false;
    std::map<std::thread::id, std::thread> threads_;
    std::vector<std::thread::id> finished_;
};

}  // namespace duvarin
