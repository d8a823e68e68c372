/*
 * Checks how printers are listed, how one is preselected and how text is handed to lpr. Pure
 * parsing and choosing are tested with plain strings. Listing and printing run against a private
 * CUPS scheduler where one can be started, and otherwise against small shell scripts placed on
 * PATH, which also allow failures such as a hanging command. A printer list once found is kept for
 * the process, so the fixtures make the code forget it before and after each test.
 */
#include "core/maintenance/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/private_cups.h"

namespace duvarin {
namespace {

namespace fs = std::filesystem;
using duvarin::testing::PrivateCups;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using namespace std::chrono_literals;

// Reads in binary so that line ends are compared as written. A file that does not exist gives an
// empty string.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets an environment variable for one scope.
class EnvScope {
  public:
    // The name is kept as a pointer and used again in the destructor, so it must outlive the
    // object; the callers here pass string literals.
    EnvScope(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned. An empty optional means the variable was not set, which is different from
        // being set to empty text.
        if (const char* v = std::getenv(name)) old_ = v;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvScope() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// PATH holding only shell scripts of the test's own, standing in for the print commands.
class FakeCommands {
  public:
    // The directory has to exist before PATH is pointed at it. On the way out the directory is
    // removed first, and PATH is restored afterwards when path_ is destroyed.
    FakeCommands() : dir_(make_dir()), path_("PATH", dir_.string()) {}
    ~FakeCommands() { fs::remove_all(dir_); }
    void add(const std::string& name, const std::string& body) {
        std::ofstream(dir_ / name) << "#!/bin/sh\n" << body << "\n";
        // The stream above is a temporary, so the script is already written and closed here.
        // Without the execute permission it could not be started as a command.
        fs::permissions(dir_ / name, fs::perms(0755));
    }
    fs::path dir() const { return dir_; }

  private:
    static fs::path make_dir() {
        // mkdtemp replaces the X characters in place, so it needs a string of its own that it may
        // write to.
        std::string t = (fs::temp_directory_path() / "duvarin-fake-XXXXXX").string();
        return ::mkdtemp(t.data());
    }
    // Must stay declared before path_: members are initialised in this order, and path_ takes its
    // value from dir_.
    fs::path dir_;
    EnvScope path_;
};

// Keeps the tests independent of each other, since both the kept list and the time limit live
// outside the fixture.
class PrintersTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_hooks::forget_printers(); }
    void TearDown() override {
        testing_hooks::forget_printers();
        // Clears the short limit that the failure test sets, so that it does not carry over to
        // later tests.
        testing_hooks::set_print_time_limit(0ms);
    }
};

// With a private scheduler running, or skipped with the reason it could not start.
class PrintersWithCups : public PrintersTest {
  protected:
    void SetUp() override {
        // The override replaces the base version, so forgetting the printers has to be called for
        // explicitly.
        PrintersTest::SetUp();
        if (!cups_.ok()) GTEST_SKIP() << cups_.why();
    }
    // Built anew with the fixture for each test, so queues added or a default set in one test are
    // gone in the next.
    PrivateCups cups_;
};

// e holds the names, one to a line, and d holds the line about the default. Only the first colon
// in d separates, so "Back:Office" keeps its own colon. The wording "no system default" wins even
// when a colon and a name follow it.
TEST(PrinterListParse, ReadsTheTwoLpstatOutputs) {
    struct Case {
        const char* what;
        std::string e, d;
        std::vector<std::string> names;
        std::string default_name;
    } cases[] = {
        {"one name a line, blank lines left out", "Counter\n\n  \nKitchen\n",
         "system default destination: Counter\n", {"Counter", "Kitchen"}, "Counter"},
        {"no system default", "Counter\n", "no system default destination\n", {"Counter"}, ""},
        {"no system default in any letter case", "Counter\n", "No System Default destination: x",
         {"Counter"}, ""},
        {"the default after the first colon, trimmed", "", "system default destination:  Back:Office \n",
         {}, "Back:Office"},
        {"no colon: no default", "Counter\n", "Counter", {"Counter"}, ""},
        {"nothing at all", "", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrinterList list = printers_from(c.e, c.d);
        EXPECT_EQ(list.names, c.names);
        EXPECT_EQ(list.default_name, c.default_name);
    }
}

TEST(PrinterChoice, PreselectsTheSettingThenTheDefaultThenTheFirst) {
    // The default is deliberately not the first name, so a choice by default and a choice by
    // position give different answers.
    const PrinterList three{{"Counter", "Kitchen", "Office"}, "Kitchen"};
    struct Case {
        const char* what;
        PrinterList list;
        std::string setting;
        std::string chosen;
    } cases[] = {
        {"the setting, when present", three, "Office", "Office"},
        {"the setting trimmed", three, "  Office \n", "Office"},
        {"a removed printer in the setting: the default", three, "Old Thermal", "Kitchen"},
        {"no setting: the default", three, "", "Kitchen"},
        {"no default: the first", {{"Counter", "Kitchen"}, ""}, "Old Thermal", "Counter"},
        {"a default not in the list: the first", {{"Counter", "Kitchen"}, "Gone"}, "", "Counter"},
        {"an empty list: nothing", {{}, "Gone"}, "Counter", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(preselected_printer(c.list, c.setting), c.chosen);
    }
}

TEST_F(PrintersWithCups, ListsTheQueuesAndTheDefaultAndKeepsAListFound) {
    PrinterList list = list_printers();
    EXPECT_THAT(list.names, UnorderedElementsAre("Counter", "Kitchen"));
    EXPECT_EQ(list.default_name, "");  // "no system default destination"

    // The helper returns an empty string on success, so a failure would show its text here.
    ASSERT_EQ(cups_.set_default("Kitchen"), "");
    ASSERT_EQ(cups_.add_queue("Late"), "");
    list = list_printers();  // kept for the run
    EXPECT_THAT(list.names, UnorderedElementsAre("Counter", "Kitchen"));
    EXPECT_EQ(list.default_name, "");

    // Until this call the new queue and the new default both stay unseen, because names and
    // default are kept together.
    testing_hooks::forget_printers();
    list = list_printers();
    EXPECT_THAT(list.names, UnorderedElementsAre("Counter", "Kitchen", "Late"));
    EXPECT_EQ(list.default_name, "Kitchen");
}

// An empty list is asked for again, so a printer added since shows up without a restart.
TEST_F(PrintersWithCups, AnEmptyListIsLookedUpAgain) {
    {
        // Points the print commands at a socket that does not exist, for this block only. The
        // second lookup succeeds without forget_printers(), which shows that the empty result was
        // not kept.
        EnvScope nowhere("CUPS_SERVER", "/nonexistent/cups.sock");
        EXPECT_TRUE(list_printers().names.empty());
    }
    EXPECT_THAT(list_printers().names, UnorderedElementsAre("Counter", "Kitchen"));
}

TEST_F(PrintersWithCups, ThePrinterReceivesTheTextAndTheCopies) {
    const std::string receipt = "Receipt: S20260630-001\nTOTAL          UGX 10,000";
    PrintOutcome r = print_text(receipt, "Counter", 2);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.info, "Counter");
    // The scheduler handles a job after lpr has returned, so the test has to wait for it to
    // arrive.
    auto jobs = cups_.wait_for_jobs("Counter", 1);
    ASSERT_EQ(jobs.size(), 1u);
    // Three line ends are added after the text, which itself has none at its end.
    EXPECT_EQ(jobs[0].data, receipt + "\n\n\n");
    EXPECT_EQ(jobs[0].copies, 2);

    r = print_text("no copies asked", "Kitchen", 0);  // still once
    EXPECT_TRUE(r.ok);
    jobs = cups_.wait_for_jobs("Kitchen", 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].copies, 1);

    ASSERT_EQ(cups_.set_default("Counter"), "");
    // With an empty name no queue is chosen by the caller, so the outcome says "default printer"
    // and not "Counter".
    r = print_text("to the default", "", 1);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.info, "default printer");
    // The receipt printed earlier still counts as Counter's first job, so the new one is the
    // second.
    jobs = cups_.wait_for_jobs("Counter", 2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[1].data, "to the default\n\n\n");
}

// The reason for a refusal is passed on as lpr gave it, with its "lpr: " prefix but without the
// line end. Only part of each message is compared.
TEST_F(PrintersWithCups, APrinterThatCannotTakeTheJobGivesLprsOwnWords) {
    ASSERT_EQ(cups_.refuse_jobs("Kitchen"), "");
    struct Case {
        const char* what;
        std::string printer;
        std::string says;
    } cases[] = {
        {"no such printer", "Nope", "The printer or class does not exist."},
        {"no printer chosen and no default", "", "No default destination."},
        {"a queue refusing jobs", "Kitchen", "not accepting jobs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintOutcome r = print_text("Receipt", c.printer, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_THAT(r.info, ::testing::StartsWith("lpr: "));
        EXPECT_THAT(r.info, HasSubstr(c.says));
        EXPECT_NE(r.info.back(), '\n');  // trimmed
    }
    // A failed call must not leave a job behind in either queue.
    EXPECT_TRUE(cups_.jobs("Counter").empty());
    EXPECT_TRUE(cups_.jobs("Kitchen").empty());
}

TEST_F(PrintersTest, HandsTheTextToLprOnItsStandardInput) {
    FakeCommands fake;
    const std::string args = (fake.dir() / "args").string(), input = (fake.dir() / "input").string();
    // The script writes each argument on its own line, so a name with a blank that had been split
    // would show as two lines. cat needs its full path because PATH holds nothing but the scripts.
    fake.add("lpr", "for a in \"$@\"; do echo \"$a\" >> " + args + "; done\n/bin/cat > " + input);
    struct Case {
        const char* what;
        std::string printer;
        int copies;
        std::string args;
    } cases[] = {
        {"a named printer and three copies", "Counter", 3, "-P\nCounter\n-#\n3\n"},
        {"the system default, one copy", "", 1, "-#\n1\n"},
        {"a name with blanks stays one argument", "Back Office", -2, "-P\nBack Office\n-#\n1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script appends to this file, so arguments from the previous case would otherwise
        // still be there. The input file is overwritten on each run.
        fs::remove(args);
        PrintOutcome r = print_text("Receipt\nTOTAL 10,000", c.printer, c.copies);
        EXPECT_TRUE(r.ok);
        // Copies below one are raised to one, so -2 arrives as "-# 1". Without a printer name the
        // -P option is left out altogether.
        EXPECT_EQ(read_all(args), c.args);
        EXPECT_EQ(read_all(input), "Receipt\nTOTAL 10,000\n\n\n");
    }
}

TEST_F(PrintersTest, PrintCommandFailuresReadAsSentences) {
    struct Case {
        const char* what;
        std::optional<std::string> lpr;  // nothing: not installed
        std::string info;
    } cases[] = {
        {"lpr not installed", std::nullopt, "The print command (lpr) is not installed on this computer."},
        {"lpr fails without a word", "exit 1", "No printer is set."},
        {"lpr's own message, trimmed", "echo '  lpr: Error - out of paper  ' >&2; exit 1",
         "lpr: Error - out of paper"},
        {"lpr hangs", "exec /bin/sleep 60",
         "The print system did not answer in time. Check the printer, then try again."},
    };
    // Keeps the hanging case short: it would otherwise sleep for 60 seconds.
    testing_hooks::set_print_time_limit(200ms);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new, empty directory for each case. With no script added, lpr cannot be found on PATH,
        // which is how the case of a missing command is made.
        FakeCommands fake;
        if (c.lpr) fake.add("lpr", *c.lpr);
        PrintOutcome r = print_text("Receipt", "Counter", 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.info, c.info);
    }
}

// Covers a missing lpstat first and then one that fails with a message. Both must end in an empty
// list, and the error text must not be taken for a printer name.
TEST_F(PrintersTest, NoPrintCommandsGiveAnEmptyList) {
    FakeCommands fake;
    PrinterList list = list_printers();
    EXPECT_TRUE(list.names.empty());
    EXPECT_EQ(list.default_name, "");
    fake.add("lpstat", "echo 'lpstat: Bad file descriptor' >&2; exit 1");
    testing_hooks::forget_printers();
    EXPECT_TRUE(list_printers().names.empty());
}

}  // namespace
}  // namespace duvarin
