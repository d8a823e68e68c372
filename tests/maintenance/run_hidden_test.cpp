/*
 * Real commands are started through run_hidden and judged by the RunResult that comes back: exit
 * code, the two captured outputs and whether time ran out. An end by signal appears as the
 * negative signal number, so -15 is SIGTERM and -9 is SIGKILL. The commands need a POSIX system
 * with sh, cat, printf, head and sleep. Several cases would hang rather than fail if the pipes
 * were served in the wrong order.
 */
#include "core/maintenance/run_hidden.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace duvarin {
namespace {

TEST(RunHidden, GivesExitCodeAndBothOutputs) {
    // printf repeats its format for each argument, so five arguments give five pieces ending in a
    // bar. A shell in between would have expanded $HOME and the star, split at the semicolon and
    // removed the quotes.
    struct Case {
        const char* what;
        std::vector<std::string> command;
        int exit_code;
        std::string out, err;
    } cases[] = {
        {"a failing program",
         {"/bin/sh", "-c", "echo out; echo err >&2; exit 3"},
         3,
         "out\n",
         "err\n"},
        {"arguments reach the program as they are, found on PATH",
         {"printf", "%s|", "a b", "$HOME", ";ls", "*", "'q'"},
         0,
         "a b|$HOME|;ls|*|'q'|",
         ""},
        {"standard input is empty, so a reader does not wait", {"cat"}, 0, "", ""},
        {"ended by a signal", {"/bin/sh", "-c", "kill -TERM $$"}, -15, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run_hidden(c.command);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(RunHidden, ReadsLargeOutputOnBothStreamsWithoutStalling) {
    // Both amounts are more than a pipe usually holds. A parent that read standard output to its
    // end before turning to standard error would wait for ever: the child would be stuck on the
    // full second pipe with the first still open.
    RunResult r = run_hidden(
        {"/bin/sh", "-c", "head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2; exit 0"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.size(), 300000u);
    EXPECT_EQ(r.err.size(), 200000u);
}

TEST(RunHidden, WithoutCaptureStillGivesTheExitCode) {
    RunResult r = run_hidden({"/bin/sh", "-c", "exit 4"}, {.capture = false});
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.out, "");
}

TEST(RunHidden, FeedsStandardInput) {
    // The repeated newlines at the end of the first input show that output is not trimmed.
    struct Case {
        const char* what;
        std::vector<std::string> command;
        std::string input, out;
    } cases[] = {
        {"the text reaches the program as it is", {"cat"}, "one\ntwo\n\n\n", "one\ntwo\n\n\n"},
        {"an empty input ends at once", {"cat"}, "", ""},
        // More than a pipe holds, echoed back while it is still being written.
        {"large input and output together", {"cat"}, std::string(500000, 'x'), std::string(500000, 'x')},
        // The child leaves without reading: the rest is dropped and we carry on.
        {"a program that does not read", {"/bin/sh", "-c", "exec >&-; exit 0"}, std::string(500000, 'y'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing to a pipe whose reader has gone raises SIGPIPE, which by default ends the
        // writing process. The case that never reads must instead finish with the child's own exit
        // code 0.
        RunResult r = run_hidden(c.command, {.input = c.input});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_FALSE(r.timed_out);
    }
}

TEST(RunHidden, ATimeLimitEndsTheChildAndWhatItStarted) {
    struct Case {
        const char* what;
        std::vector<std::string> command;
        RunOptions options;
    } cases[] = {
        {"a child that hangs", {"sleep", "60"}, {.time_limit = std::chrono::milliseconds(100)}},
        // The grandchild keeps the output open; it must not keep us waiting.
        {"a child whose own child hangs",
         {"/bin/sh", "-c", "echo started; sleep 60; echo never"},
         {.time_limit = std::chrono::milliseconds(300)}},
        {"fed its input, then hangs",
         {"/bin/sh", "-c", "cat >/dev/null; sleep 60"},
         {.input = "abc", .time_limit = std::chrono::milliseconds(100)}},
        {"without captured output", {"sleep", "60"},
         {.capture = false, .time_limit = std::chrono::milliseconds(100)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run_hidden(c.command, c.options);
        EXPECT_TRUE(r.timed_out);
        // SIGKILL cannot be caught or ignored, so a child cannot outlast its limit by handling the
        // signal.
        EXPECT_EQ(r.exit_code, -9);
        // The word would be printed only if the shell outlived its sleep.
        EXPECT_EQ(r.out.find("never"), std::string::npos);
    }
    // A limit that is not reached leaves the result as it would be without one.
    RunResult quick = run_hidden({"/bin/sh", "-c", "echo done"},
                                 {.time_limit = std::chrono::seconds(30)});
    EXPECT_FALSE(quick.timed_out);
    EXPECT_EQ(quick.exit_code, 0);
    EXPECT_EQ(quick.out, "done\n");
}

TEST(RunHidden, AProgramThatCannotStartFails) {
    try {
        run_hidden({"duvarin-no-such-program", "x"});
        ADD_FAILURE() << "started";
    } catch (const ProgramMissing& e) {
        EXPECT_NE(std::string(e.what()).find("duvarin-no-such-program"), std::string::npos);
    }
    // An empty command names no program to start, so it is refused with an exception too.
    EXPECT_THROW(run_hidden({}), std::runtime_error);
}

}  // namespace
}  // namespace duvarin
