// Hand-written over posix_spawn, pipes and poll: no library here runs a child with its
// input fed, both outputs read and a time limit.
#include "core/maintenance/run_hidden.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace duvarin {

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec keeps these ends out of other programs started meanwhile; a stray copy of
        // a write end would hold back the end of file that exchange waits for.
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
        read = fds[0];
        write = fds[1];
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        close_read();
        close_write();
    }
    void close_read() {
        if (read >= 0) ::close(read);
        // Setting -1 makes a second close harmless and tells exchange that this end is finished.
        read = -1;
    }
    void close_write() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

struct SpawnAttr {
    posix_spawnattr_t attr;
    SpawnAttr() { posix_spawnattr_init(&attr); }
    ~SpawnAttr() { posix_spawnattr_destroy(&attr); }
};

// Writing to a child that stopped reading gives EPIPE here instead of ending the program.
class QuietSigpipe {
  public:
    QuietSigpipe() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE that was already waiting belongs to someone else, so the destructor must leave
        // it pending.
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &set_, &old_);
    }
    ~QuietSigpipe() {
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE raised by our own writes is taken off the queue before the old mask returns;
        // otherwise unblocking would deliver it and could end the program.
        if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
            timespec zero{};
            sigtimedwait(&set_, nullptr, &zero);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

  private:
    sigset_t set_, old_;
    bool was_pending_ = false;
};

// Milliseconds left before the deadline (-1: none); false when it has passed.
bool time_left(const std::optional<Clock::time_point>& deadline, int& ms) {
    ms = -1;
    if (!deadline) return true;
    // Rounded up, so 0.4 ms left becomes a wait of 1 ms instead of counting as already passed.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    if (left <= 0) return false;
    ms = static_cast<int>(left);
    return true;
}

// Feeds standard input and reads both outputs together until the outputs close, so no
// pipe can fill up and stall the child; false when the deadline came first.
bool exchange(Pipe* in, const std::string& input, Pipe& out, Pipe& err, RunResult& result,
              const std::optional<Clock::time_point>& deadline) {
    std::size_t written = 0;
    // With nothing to send, closing at once gives the child its end of input.
    if (in && input.empty()) in->close_write();
    char buf[8192];
    while (true) {
        pollfd fds[3];
        nfds_t n = 0;
        if (out.read >= 0) fds[n++] = {out.read, POLLIN, 0};
        if (err.read >= 0) fds[n++] = {err.read, POLLIN, 0};
        if (in && in->write >= 0) fds[n++] = {in->write, POLLOUT, 0};
        // Both outputs and the input are closed, so there is nothing left to move; the child
        // itself may still be running.
        if (n == 0) return true;
        int wait_ms = -1;
        if (!time_left(deadline, wait_ms)) return false;
        if (::poll(fds, n, wait_ms) < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category());
        }
        // When poll runs out of time every revents is 0, so this loop does nothing and time_left
        // ends the exchange on the next round.
        for (nfds_t i = 0; i < n; ++i) {
            if (fds[i].revents == 0) continue;
            if (in && fds[i].fd == in->write) {
                // May take only part of the rest; written remembers how far it got, and the next
                // round continues from there.
                ssize_t w = ::write(in->write, input.data() + written, input.size() - written);
                if (w > 0) {
                    written += static_cast<std::size_t>(w);
                    if (written == input.size()) in->close_write();
                } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
                    in->close_write();  // the child stopped reading: the rest is not wanted
                }
                continue;
            }
            // An output that closed earlier in this round has read = -1, which matches no polled
            // descriptor, so the other one is still picked correctly.
            Pipe& p = fds[i].fd == out.read ? out : err;
            ssize_t r = ::read(p.read, buf, sizeof buf);
            if (r > 0)
                (&p == &out ? result.out : result.err).append(buf, static_cast<std::size_t>(r));
            else if (r == 0 || (errno != EINTR && errno != EAGAIN))
                p.close_read();
        }
    }
}

int exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by a signal gives the negative signal number, so SIGKILL (9) is reported as -9
    // and cannot be confused with an exit code.
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw std::system_error(errno, std::generic_category());
    return exit_code_of(status);
}

// The exit code, or nothing when the deadline came first.
std::optional<int> wait_until(pid_t pid, Clock::time_point deadline) {
    while (true) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // Looked at before the clock, so a child that has already exited gives its real code even
        // when the deadline has just passed.
        if (r == pid) return exit_code_of(status);
        if (r < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category());
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

RunResult run_hidden(const std::vector<std::string>& command, const RunOptions& options) {
    if (command.empty() || command.front().empty())
        throw std::runtime_error("No program was given to run.");
    std::vector<char*> argv;
    // The pointers borrow from command, which outlives the spawn; the const_cast is there because
    // posix_spawnp takes char* const[].
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const bool limited = options.time_limit.count() > 0;
    std::optional<Clock::time_point> deadline;
    if (limited) deadline = Clock::now() + options.time_limit;

    Pipe out, err;
    std::optional<Pipe> in;
    SpawnActions fa;
    if (options.input) {
        in.emplace();
        posix_spawn_file_actions_adddup2(&fa.actions, in->read, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&fa.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    // dup2 clears close-on-exec on the new descriptor, so the child keeps its standard streams
    // while the original pipe ends close at exec. Without capture the child keeps our outputs, and
    // both pipes reach their end at once.
    if (options.capture) {
        posix_spawn_file_actions_adddup2(&fa.actions, out.write, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&fa.actions, err.write, STDERR_FILENO);
    }
    // A group of its own, so a time-out ends whatever the child started as well.
    SpawnAttr attr;
    if (limited) {
        posix_spawnattr_setflags(&attr.attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr.attr, 0);
    }
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, argv[0], &fa.actions, &attr.attr, argv.data(), environ);
    if (rc == ENOENT) throw ProgramMissing(command.front() + " is not installed.");
    if (rc != 0)
        throw std::runtime_error("Could not start " + command.front() + " (" +
                                 std::generic_category().message(rc) + ").");
    // The parent must give up its own write ends, or reading would never see the end of the
    // outputs.
    out.close_write();
    err.close_write();
    // Only the parent's end becomes non-blocking. POLLOUT promises some room, not room for all the
    // input, and a blocked write would stop the outputs from being read while the child waits for
    // that.
    if (in) {
        in->close_read();
        ::fcntl(in->write, F_SETFL, ::fcntl(in->write, F_GETFL) | O_NONBLOCK);
    }
    // A negative pid addresses the whole group, which exists only when a time limit put the child
    // in one of its own.
    auto kill_child = [&] { ::kill(limited ? -pid : pid, SIGKILL); };

    RunResult result;
    bool finished = false;
    try {
        // Created after the spawn, so the child does not inherit the blocked SIGPIPE.
        QuietSigpipe quiet;
        finished = exchange(in ? &*in : nullptr, options.input.value_or(""), out, err, result,
                            deadline);
    } catch (...) {
        // The child is ended and reaped before the error goes on, so no running or zombie process
        // stays behind.
        kill_child();
        wait_for(pid);
        throw;
    }
    if (finished && !limited) {
        result.exit_code = wait_for(pid);
        return result;
    }
    // A child may close its outputs and keep running, so the time limit also covers the wait for
    // its exit.
    if (finished) {
        if (auto code = wait_until(pid, *deadline)) {
            result.exit_code = *code;
            return result;
        }
    }
    // The child has not been reaped at this point, so its pid cannot have passed to another
    // process. The wait after the kill collects it, and what was read before the time-out stays in
    // the result.
    kill_child();
    result.exit_code = wait_for(pid);
    result.timed_out = true;
    return result;
}

}  // namespace duvarin
