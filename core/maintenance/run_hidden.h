#pragma once
// Running another program to completion (the printing commands), its output captured.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace duvarin {

struct RunOptions {
    // Capture standard output and error; when off, the child writes where we write.
    bool capture = true;
    // Written to the child's standard input, which then ends; nothing: it is empty.
    std::optional<std::string> input;
    // Longer than this and the child (with anything it started) is killed; 0: no limit.
    std::chrono::milliseconds time_limit{0};
};

struct RunResult {
    int exit_code = 0;  // minus the signal number when a signal ended the child
    std::string out;
    std::string err;
    bool timed_out = false;  // killed at the time limit; out and err hold what came before
};

// The program to run is not there (not found on PATH, or no such file).
struct ProgramMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs `command` (the program, found on PATH when it has no slash, then its arguments,
// each passed as it is: no shell is involved) and waits for it. A non-zero exit code is a
// result, not a failure; a program that cannot be started throws std::runtime_error
// naming it (ProgramMissing when it is not there).
RunResult run_hidden(const std::vector<std::string>& command, const RunOptions& options = {});

}  // namespace duvarin
