/*
 * Keeps one background thread that pushes the dashboard figures, waits, and pushes again until it
 * is told to stop. Starting, stopping, asking and waking all go through one mutex-guarded slot
 * that owns the thread. The loop reads the configuration afresh each round, so a changed setting
 * counts from the next round without a restart.
 */
#include "core/network/online_sync.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/network/net_config.h"
#include "core/network/online_push.h"

namespace duvarin {

namespace {

class Pusher {
  public:
    Pusher() : thread_([this] { run(); }) {}
    ~Pusher() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        cancel_push_in_flight();
        thread_.join();
    }
    void wake() {
        {
            std::lock_guard lock(mutex_);
            woken_ = true;
        }
        wake_.notify_all();
    }

  private:
    void run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            // The mutex is free during the push, so wake() and the destructor can set their flags
            // without waiting for the network.
            lock.unlock();
            OnlineConfig c = online_config();
            if (c.enabled) push_online();  // never throws
            lock.lock();
            // The condition is tested before sleeping, so a flag set while the push ran ends this
            // wait at once.
            wake_.wait_for(lock, push_delay(c), [this] { return stop_ || woken_; });
            woken_ = false;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool woken_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

struct Slot {
    std::mutex mutex;
    std::unique_ptr<Pusher> pusher;
};

Slot& slot() {
    // What the pusher thread uses is made before the slot, so it outlives the thread.
    online_status();
    static Slot s;
    return s;
}

}  // namespace

std::chrono::seconds push_delay(const OnlineConfig& c) {
    if (!c.enabled) return std::chrono::seconds(30);
    // An interval of 5 gives 300 s; 0 gives the floor of 60 s.
    return std::chrono::seconds(std::max<long long>(60, static_cast<long long>(c.interval) * 60));
}

void start_online_sync() {
    if (is_client() || is_demo_run()) return;
    Slot& s = slot();
    std::lock_guard lock(s.mutex);
    if (!s.pusher) s.pusher = std::make_unique<Pusher>();
}

void stop_online_sync() {
    Slot& s = slot();
    std::unique_ptr<Pusher> p;
    {
        std::lock_guard lock(s.mutex);
        // Moved out under the lock but destroyed after it, so joining the thread does not block
        // other users of the slot.
        p = std::move(s.pusher);
    }
    p.reset();
}

bool online_sync_running() {
    Slot& s = slot();
    std::lock_guard lock(s.mutex);
    return s.pusher != nullptr;
}

namespace testing_hooks {
void wake_online_sync() {
    Slot& s = slot();
    std::lock_guard lock(s.mutex);
    if (s.pusher) s.pusher->wake();
}
}  // namespace testing_hooks

}  // namespace duvarin
