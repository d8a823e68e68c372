#pragma once
// A private CUPS scheduler for printing tests: its own folder and socket, CUPS_SERVER
// pointing at it for this process, and queues whose jobs land as files in folders of
// their own. When it cannot start, ok() is false and why() says what went wrong; tests
// skip with that sentence.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace duvarin::testing {

struct PrintedJob {
    std::string data;  // what the queue received
    int copies = 0;    // the copies it was asked for
};

class PrivateCups {
  public:
    // Starts the scheduler with the queues "Counter" and "Kitchen", no default set.
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }

    // A raw queue whose jobs land in its own folder. Empty text when it worked, else why.
    std::string add_queue(const std::string& name);
    std::string set_default(const std::string& name);
    // A queue that refuses new jobs (lpr then fails with its own message), and back.
    std::string refuse_jobs(const std::string& name);
    std::string accept_jobs(const std::string& name);

    // The jobs the queue has received so far, oldest first.
    std::vector<PrintedJob> jobs(const std::string& queue) const;
    // Waits (polling, up to 15 seconds) until the queue has received `count` jobs.
    std::vector<PrintedJob> wait_for_jobs(const std::string& queue, std::size_t count) const;

  private:
    std::string start();
    std::string admin(const std::vector<std::string>& command);
    void stop();

    std::filesystem::path dir_;
    pid_t pid_ = 0;
    std::string why_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
};

}  // namespace duvarin::testing
