/*
 * This runs a real cupsd in a temporary folder and collects what it prints as files. The
 * constructor builds the folder, points the CUPS environment variables at the new socket, starts
 * the scheduler, waits for its answer and then adds two queues. Each queue's URI names an output
 * folder, where the backend script leaves a data file and a copies file per job for jobs() to
 * read. stop() ends the process, restores the environment and deletes the folder. The environment
 * belongs to the whole process, so two live instances would disturb each other.
 */
#include "tests/support/private_cups.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/maintenance/run_hidden.h"

extern char** environ;

namespace duvarin::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Called with no arguments it introduces itself; for a job it gets the job id, user,
// title, copies, options and maybe a file, and writes the data and the copies into the
// folder its URI names (the data last, so a job is whole once its .data file is there).
constexpr const char* BACKEND = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct duvtest "Unknown" "Duvarin test printer"'; exit 0; fi
umask 022
dir="${DEVICE_URI#duvtest:}"
if [ -n "$6" ]; then cat "$6" > "$dir/.job-$1" || exit 1; else cat > "$dir/.job-$1" || exit 1; fi
echo "$4" > "$dir/job-$1.copies"
mv "$dir/.job-$1" "$dir/job-$1.data"
)";

// The program's path on PATH or in the usual system folders; empty when it is not there.
std::string find_program(const std::string& name) {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The system folders are added because administration programs such as cupsd are often not on
    // an ordinary user's PATH.
    std::istringstream dirs(path + ":/usr/sbin:/sbin:/usr/local/sbin");
    for (std::string d; std::getline(dirs, d, ':');) {
        // An empty PATH entry stands for the current folder by convention; here it is passed over.
        if (d.empty()) continue;
        fs::path p = fs::path(d) / name;
        if (::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

void write_file(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string last_lines(const std::string& text, std::size_t n) {
    std::size_t pos = text.size();
    while (n-- > 0 && pos > 0) {
        // Each step moves back to the previous newline. For "a\nb\nc" with n = 2, pos goes from 5
        // to 3 to 1, and the text after it is "b\nc".
        pos = text.rfind('\n', pos - 1);
        if (pos == std::string::npos) return text;
    }
    return text.substr(pos + 1);
}

}  // namespace

PrivateCups::PrivateCups() {
    // Catching exceptions here lets the construction finish, so the destructor still runs and
    // stop() cleans up whatever start() had already made or changed.
    try {
        why_ = start();
        if (why_.empty()) why_ = add_queue("Counter");
        if (why_.empty()) why_ = add_queue("Kitchen");
    } catch (const std::exception& e) {
        why_ = e.what();
    }
    if (!why_.empty()) why_ = "The private print scheduler (cupsd) could not start: " + why_;
}

PrivateCups::~PrivateCups() { stop(); }

std::string PrivateCups::start() {
    std::string cupsd = find_program("cupsd");
    if (cupsd.empty() || find_program("lpadmin").empty() || find_program("lpr").empty())
        return "cupsd, lpadmin or lpr is not installed (packages cups-daemon cups-client "
               "cups-bsd).";
    if (!fs::is_directory("/usr/lib/cups")) return "/usr/lib/cups is missing.";

    std::string tmpl = (fs::temp_directory_path() / "duvarin-cups-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable string. dir_ is
    // set only after success, and stop() deletes nothing while it is empty.
    if (!::mkdtemp(tmpl.data())) return "no temporary folder could be made.";
    dir_ = tmpl;
    // The scheduler's helpers run as lp and must reach everything here.
    fs::permissions(dir_, fs::perms(0755));
    for (const char* d : {"bin/backend", "spool", "cache", "state", "tmp", "log", "out"})
        fs::create_directories(dir_ / d);
    // ServerBin will point at this bin folder, so the installed helpers are linked into it. The
    // backend folder is left out and stays a real one, which makes duvtest the only backend this
    // scheduler can find.
    for (const auto& e : fs::directory_iterator("/usr/lib/cups"))
        if (e.path().filename() != "backend")
            fs::create_symlink(e.path(), dir_ / "bin" / e.path().filename());
    write_file(dir_ / "bin/backend/duvtest", BACKEND);
    fs::permissions(dir_ / "bin/backend/duvtest", fs::perms(0755));

    const std::string d = dir_.string();
    write_file(dir_ / "cupsd.conf", "Listen " + d + "/cups.sock\nLogLevel warn\nBrowsing No\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    // cupsd refuses to run its helpers as root.
    std::string user = ::geteuid() == 0 ? "User lp\nGroup lp\n" : "";
    // Spool, cache, state, temporary files and logs all stay under the private folder, away from
    // any system scheduler, and disappear with it.
    write_file(dir_ / "cups-files.conf",
               user + "ServerRoot " + d + "\nServerBin " + d + "/bin\nRequestRoot " + d +
                   "/spool\nCacheDir " + d + "/cache\nStateDir " + d + "/state\nTempDir " + d +
                   "/tmp\nAccessLog " + d + "/log/access_log\nErrorLog " + d +
                   "/log/error_log\nPageLog " + d + "/log/page_log\n");

    // Every print command of this process talks to this scheduler, and no user choice of
    // destination gets in the way.
    for (const char* name : {"CUPS_SERVER", "LPDEST", "PRINTER"}) {
        // The old value is copied before the variable is removed. An empty optional records that
        // it was not set at all, which differs from being set to empty text.
        const char* v = std::getenv(name);
        saved_env_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        ::unsetenv(name);
    }
    ::setenv("CUPS_SERVER", (d + "/cups.sock").c_str(), 1);

    // With -f cupsd stays in the foreground, so pid_ remains the scheduler itself and can be
    // waited for and signalled.
    std::vector<std::string> args{cupsd, "-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn.
    // The list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, (d + "/cupsd.out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: standard output is opened first, then standard
    // error is made to follow it into the same file.
    posix_spawn_file_actions_adddup2(&fa, STDOUT_FILENO, STDERR_FILENO);
    int rc = ::posix_spawn(&pid_, cupsd.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // posix_spawn returns the error number instead of setting errno. Its pid is not meaningful on
    // failure, so it is zeroed to keep stop() from signalling it.
    if (rc != 0) {
        pid_ = 0;
        return "cupsd could not be run (" + std::generic_category().message(rc) + ").";
    }

    // Ready once it answers on its socket.
    auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // With WNOHANG this gives 0 while cupsd runs and its pid once it has ended. That call also
        // reaps the process, so pid_ is cleared before the number can be reused.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            return "cupsd stopped at once: " +
                   last_lines(read_file(dir_ / "cupsd.out") + read_file(dir_ / "log/error_log"), 5);
        }
        try {
            // lpstat finds the scheduler through CUPS_SERVER, set above. The short limit keeps one
            // stuck probe from using up the whole wait.
            RunResult r = run_hidden({"lpstat", "-r"}, {.time_limit = 2s});
            if (r.exit_code == 0 && r.out.find("scheduler is running") != std::string::npos)
                return {};
        } catch (const std::exception& e) {
            return e.what();
        }
        std::this_thread::sleep_for(20ms);
    }
    return "cupsd did not answer within 15 seconds: " +
           last_lines(read_file(dir_ / "log/error_log"), 5);
}

std::string PrivateCups::admin(const std::vector<std::string>& command) {
    try {
        RunResult r = run_hidden(command, {.time_limit = 10s});
        // The timeout is checked before the exit code, so a command that ran too long is reported
        // as such.
        if (r.timed_out) return command.front() + " did not finish.";
        if (r.exit_code != 0) return command.front() + " failed: " + r.err;
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string PrivateCups::add_queue(const std::string& name) {
    fs::path out = dir_ / "out" / name;
    fs::create_directories(out);
    fs::permissions(out, fs::perms(0777));
    // The raw model passes jobs on unfiltered, so the files hold the bytes that were sent. -E
    // after -p enables the queue and lets it accept jobs.
    return admin({"lpadmin", "-p", name, "-E", "-v", "duvtest:" + out.string(), "-m", "raw"});
}

std::string PrivateCups::set_default(const std::string& name) { return admin({"lpadmin", "-d", name}); }
std::string PrivateCups::refuse_jobs(const std::string& name) { return admin({"cupsreject", name}); }
std::string PrivateCups::accept_jobs(const std::string& name) { return admin({"cupsaccept", name}); }

std::vector<PrintedJob> PrivateCups::jobs(const std::string& queue) const {
    std::vector<std::pair<long, fs::path>> found;
    // With an error code, a queue folder that does not exist yields an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_ / "out" / queue, ec)) {
        const std::string f = e.path().filename().string();
        // The backend's unfinished files start with a dot and so do not match. For "job-12.data"
        // the number is read from "12.data" and stops at the dot, giving 12.
        if (f.starts_with("job-") && f.ends_with(".data"))
            found.emplace_back(std::atol(f.c_str() + 4), e.path());
    }
    // Sorting by the numeric id puts job 9 before job 10, which sorting by file name would
    // reverse.
    std::sort(found.begin(), found.end());
    std::vector<PrintedJob> jobs;
    for (const auto& [id, data] : found) {
        fs::path copies = data;
        // The copies file is written before the data file gets its final name, so it is already
        // there for each job found.
        copies.replace_extension(".copies");
        jobs.push_back({read_file(data), std::atoi(read_file(copies).c_str())});
    }
    return jobs;
}

std::vector<PrintedJob> PrivateCups::wait_for_jobs(const std::string& queue, std::size_t count) const {
    auto deadline = std::chrono::steady_clock::now() + 15s;
    std::vector<PrintedJob> got = jobs(queue);
    // After the deadline the jobs seen so far are returned, so a caller must check the size; there
    // can also be more than count.
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        got = jobs(queue);
    }
    return got;
}

// The scheduler has to end before its folder is deleted. Each part resets its own state, so a
// second call finds nothing to do.
void PrivateCups::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + 5s;
        int status = 0;
        // A result of 0 means still running. After five seconds a kill that cannot be ignored
        // follows, and the blocking wait then reaps the process.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        pid_ = 0;
    }
    for (const auto& [name, value] : saved_env_) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    saved_env_.clear();
    if (!dir_.empty()) {
        // The error code keeps a failed removal from throwing, since this runs from the
        // destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        dir_.clear();
    }
}

}  // namespace duvarin::testing
