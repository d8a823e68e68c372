#include "core/network/connection_threads.h"

#include <chrono>

namespace duvarin {

namespace {
constexpr auto kIdleKeep = std::chrono::seconds(60);
}  // namespace

ConnectionThreads::ConnectionThreads(std::size_t max_threads) : max_threads_(max_threads) {}

ConnectionThreads::~ConnectionThreads() {
    shutdown();
}

void ConnectionThreads::enqueue(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    join_finished();
    if (idle_ > 0) {
        // Promised to one waiting thread, so the next connection never queues behind it.
        --idle_;
        waiting_.push_back(std::move(fn));
        work_.notify_one();
        return;
    }
    if (threads_.size() >= max_threads_) {
        waiting_.push_back(std::move(fn));
        return;
    }
    std::thread t([this, fn = std::move(fn)]() mutable { run(std::move(fn)); });
    auto id = t.get_id();
    threads_.emplace(id, std::move(t));
}

void ConnectionThreads::shutdown() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    work_.notify_all();
    all_done_.wait(lock, [&] { return waiting_.empty() && finished_.size() == threads_.size(); });
    join_finished();
}

void ConnectionThreads::run(std::function<void()> fn) {
    for (;;) {
        try {
            fn();
        } catch (...) {
            // One connection's failure must not end the program.
        }
        std::unique_lock lock(mutex_);
        if (waiting_.empty() && !stopping_) {
            ++idle_;
            bool woken = work_.wait_for(lock, kIdleKeep,
                                        [&] { return !waiting_.empty() || stopping_; });
            // A connection handed over has already taken this thread off the idle count.
            if (!woken || waiting_.empty()) --idle_;
        }
        if (waiting_.empty()) {
            finished_.push_back(std::this_thread::get_id());
            all_done_.notify_all();
            return;
        }
        fn = std::move(waiting_.front());
        waiting_.pop_front();
    }
}

void ConnectionThreads::join_finished() {
    // A finished thread only has to return; joining under the lock is brief.
    for (auto id : finished_) {
        auto it = threads_.find(id);
        it->second.join();
        threads_.erase(it);
    }
    finished_.clear();
}

}  // namespace duvarin
