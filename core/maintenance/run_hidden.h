#pragma once
// Running another program to completion (the printing commands), its output captured.
#include <string>
#include <vector>

namespace duvarin {

struct RunOptions {
    // Capture standard output and error; when off, the child writes where we write.
    bool capture = true;
};

struct RunResult {
    int exit_code = 0;  // minus the signal number when a signal ended the child
    std::string out;
    std::string err;
};

// Runs `command` (the program, found on PATH when it has no slash, then its arguments,
// each passed as it is: no shell is involved) with standard input empty, and waits for
// it. A non-zero exit code is a result, not a failure; a program that cannot be started
// throws std::runtime_error naming it.
RunResult run_hidden(const std::vector<std::string>& command, const RunOptions& options = {});

}  // namespace duvarin
