// The client till as a program of its own (duvarin-admin), killed or answered by nobody
// while its sale waits, then run again: the sale is stored once.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tests/network/fake_server.h"
#include "tests/network/lan_fixture.h"
#include "tests/network/raw_http.h"
#include "tests/support/shop.h"

extern char** environ;

namespace duvarin {
namespace {

using namespace duvarin::testing;
namespace fs = std::filesystem;

// Passes requests to the Main till; while holding, the answer of a "/call" waits (after the
// Main till has done it) until released, and when losing it is replaced by an error.
class HoldingProxy {
  public:
    explicit HoldingProxy(int main_port)
        : main_port_(main_port), server_([this](const std::string& path, const std::string& body) {
              // The request is passed on before the lock is taken, so by the time answered_ goes
              // up the Main till has done the work, and hold() or lose() never wait for it.
              RawReply r = raw_exchange(main_port_, post_bytes(path, body));
              // Other paths are neither counted, held nor lost, so only operations use up the
              // numbers given to lose() and wait_answered().
              if (path != "/call") return FakeAnswer{r.status, r.body};
              std::unique_lock lock(mutex_);
              ++answered_;
              changed_.notify_all();
              if (lose_ > 0) {
                  --lose_;
                  return FakeAnswer{502, "lost"};
              }
              // Waiting gives the mutex back, so release() can get in. Losing is checked first, so
              // a lost answer is never held.
              changed_.wait(lock, [&] { return !holding_; });
              return FakeAnswer{r.status, r.body};
          }) {}
    // Runs before the members are destroyed. A handler still waiting for the release would
    // otherwise keep the server from finishing.
    ~HoldingProxy() { release(); }
    int port() const { return server_.port(); }
    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void lose(int n) {
        std::lock_guard lock(mutex_);
        lose_ = n;
    }
    void release() {
        std::lock_guard lock(mutex_);
        holding_ = false;
        changed_.notify_all();
    }
    // Waits (at most 20 s) until `n` calls were done by the Main till.
    bool wait_answered(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return answered_ >= n; });
    }

  private:
    int main_port_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    int lose_ = 0;
    int answered_ = 0;
    FakeServer server_;  // last: answers only once the members above exist
};

struct Ran {
    // The raw status from waitpid(), so 0 means a normal exit with code 0, and both an error exit
    // and a kill give something else.
    int status = -1;
    std::string out, err;
};

// The second till is a real program in a folder of its own, so it can be killed and started again
// as a till would be. Its runs share no memory with each other or with the test; what carries over
// from one run to the next lies outside the process.
class RestartedClientTest : public LanTest {
  protected:
    fs::path till_;
    std::int64_t soda_ = 0;
    void SetUp() override {
        LanTest::SetUp();
        soda_ = add_product({.name = "Soda", .price = 1500, .stock = 20});
        till_ = store_.dir() / "till2";
        fs::create_directories(till_);
        // A copy of its own: the program keeps its settings beside itself.
        fs::copy_file(DUVARIN_ADMIN, till_ / "duvarin-admin");
    }
    // Starts the program without waiting for it; finish() must follow to collect it. Input and
    // output go through fixed file names in the till's folder, so one run has to be finished
    // before the next starts, or their output would mix.
    pid_t spawn(const std::vector<std::string>& args, const std::string& input = "") {
        // The child gets only these two variables, so nothing set for the test program reaches it,
        // and its home is the till's own folder.
        std::vector<std::string> env = {"HOME=" + till_.string(), "PATH=/usr/bin:/bin"};
        std::vector<char*> envp, argv;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = (till_ / "duvarin-admin").string();
        argv.push_back(program.data());
        // The argument list holds pointers into these strings, so the copy must stay alive and
        // unchanged until the program has been started. It also supplies the writable characters
        // that the call asks for.
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The temporary stream closes at the end of this statement, so the input is on disk before
        // the child opens it.
        std::ofstream(till_ / "in") << input;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, (till_ / "in").c_str(), O_RDONLY, 0);
        // Files instead of pipes: the child can write any amount without anyone reading meanwhile,
        // and what it wrote before a kill can still be read. Truncating them keeps one run's
        // output out of the next.
        posix_spawn_file_actions_addopen(&files, 1, (till_ / "out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, (till_ / "err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&files);
        return pid;
    }
    Ran finish(pid_t pid) {
        Ran r;
        // Waits for the end before reading, so the output is complete, and collects the child so
        // that it does not linger as a zombie.
        waitpid(pid, &r.status, 0);
        auto text = [&](const char* name) {
            std::ifstream in(till_ / name);
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        };
        r.out = text("out");
        r.err = text("err");
        return r;
    }
    Ran admin(const std::vector<std::string>& args, const std::string& input = "") {
        return finish(spawn(args, input));
    }
    // The "-" makes the program read the token from its input, which is why the token is passed
    // there with a line end.
    void point_till_at(int port) {
        Ran r = admin({"net", "set", "--mode", "client", "--host", "127.0.0.1", "--port",
                       std::to_string(port), "--token", "-"},
                      std::string(kToken) + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // The same command each time, as a cashier would repeat it. The 2000 paid covers the price of
    // 1500.
    std::vector<std::string> sell() {
        return {"net", "sell", "--product", std::to_string(soda_), "--paid", "2000", "--by", "till2"};
    }
    std::int64_t sales() {
        return on_main([] { return count_rows("sales"); });
    }
    // A sale the Main till did while its till program was killed waiting for the answer.
    void sale_killed_while_waiting(HoldingProxy& proxy) {
        point_till_at(proxy.port());
        proxy.hold();
        pid_t seller = spawn(sell());
        ASSERT_TRUE(proxy.wait_answered(1));
        ::kill(seller, SIGKILL);
        finish(seller);
        proxy.release();
        ASSERT_EQ(sales(), 1);
    }
};

TEST_F(RestartedClientTest, KilledWhileItsSaleWaitsThenRunAgainTheSaleIsStoredOnce) {
    HoldingProxy proxy(port_);
    sale_killed_while_waiting(proxy);

    // The new process asks for the same sale and gets the first reference, where a new sale would
    // have been S20260630-002.
    Ran again = admin(sell());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "S20260630-001\n");
    EXPECT_EQ(sales(), 1);
    // Getting the result also settles the open question, so there is nothing left to ask about.
    EXPECT_EQ(admin({"net", "in-doubt"}).out, "Nothing is waiting for the Main till's answer.\n");
    // 20 less the one sold: the repeat did not take a second Soda.
    EXPECT_EQ(on_main([&] { return stock_of(soda_); }), 19);
}

TEST_F(RestartedClientTest, KilledThenAskedAtTheNextStartTheTillIsToldItWasRecorded) {
    HoldingProxy proxy(port_);
    sale_killed_while_waiting(proxy);

    // Here the sale is not tried again. The till only asks what became of it, and the Main till's
    // record gives the answer.
    Ran asked = admin({"net", "in-doubt"});
    EXPECT_EQ(asked.status, 0) << asked.err;
    EXPECT_EQ(asked.out,
              "When this till last stopped, it was waiting for the Main till's answer to a "
              "sale.\n\nThe sale S20260630-001 was recorded.\n");
    // Having been told once, the till forgets the question. The count below shows that asking did
    // not sell anything.
    EXPECT_EQ(admin({"net", "in-doubt"}).out, "Nothing is waiting for the Main till's answer.\n");
    EXPECT_EQ(sales(), 1);
}

TEST_F(RestartedClientTest, ALostAnswerSaysTheSameCommandIsSafeAndItIs) {
    HoldingProxy proxy(port_);
    point_till_at(proxy.port());
    // One loss for the first attempt and one for the program's own repeat. With a single loss the
    // command would have succeeded.
    proxy.lose(2);
    Ran lost = admin(sell());
    // The sale was stored, yet the command must fail and print no reference, since the program
    // cannot know the outcome.
    EXPECT_NE(lost.status, 0);
    EXPECT_EQ(lost.out, "");
    EXPECT_EQ(lost.err,
              "duvarin-admin: The Main till did not answer, so it is not known whether this went "
              "through. Trying it again is safe: it will not be done twice. Run the same command "
              "again, or ask what became of it once this program has stopped: duvarin-admin net "
              "in-doubt\n");
    // This time the program ended by itself instead of being killed, and the request must still be
    // remembered for the next run to get the first result.
    Ran again = admin(sell());
    EXPECT_EQ(again.out, "S20260630-001\n") << again.err;
    EXPECT_EQ(sales(), 1);
}

}  // namespace
}  // namespace duvarin
