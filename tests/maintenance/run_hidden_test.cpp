#include "maintenance/run_hidden.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace duvarin {
namespace {

TEST(RunHidden, GivesExitCodeAndBothOutputs) {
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

TEST(RunHidden, AProgramThatCannotStartFails) {
    try {
        run_hidden({"duvarin-no-such-program", "x"});
        ADD_FAILURE() << "started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("duvarin-no-such-program"), std::string::npos);
    }
    EXPECT_THROW(run_hidden({}), std::runtime_error);
}

}  // namespace
}  // namespace duvarin
