/*
 * Sends hand-built HTTP requests to a running Main till server and compares its replies as exact
 * text, then looks at the database for what really changed. Most tests go through post, which
 * sends a body to the fixture's port_, and with_token, which writes that body with the right
 * password in it. Server and test share one process, so a test can read stock, change settings or
 * hold DB_LOCK directly while the server is answering. Replies are compared byte for byte, so key
 * order, number format and wording are part of what is tested. A test that restarts the server
 * must store the new port in port_ before it posts again.
 */
#include "core/network/till_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "tests/network/fake_server.h"
#include "tests/network/lan_fixture.h"
#include "core/network/lan_ip.h"
#include "core/network/request_handler.h"
#include "core/network/rpc.h"
#include "tests/network/raw_http.h"
#include "core/store/lock.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Adds request helpers to the LAN fixture. They read port_ at each call, so they follow a server
// that was restarted on another port.
class TillServerTest : public LanTest {
  protected:
    RawReply post(const std::string& path, const std::string& body) {
        return raw_exchange(port_, post_bytes(path, body));
    }
    // Takes the inside of a JSON object without its braces and puts the token in front: "sql": 5
    // becomes {"token": "...", "sql": 5}, and empty text leaves the token alone with no trailing
    // comma. The text is pasted in unescaped, which lets a case send values a JSON writer would
    // not produce, such as 1e999.
    std::string with_token(const std::string& members) {
        return std::string(R"({"token": ")") + kToken + "\"" + (members.empty() ? "" : ", ") +
               members + "}";
    }
};

// Every reply: status 200, JSON, an exact length, and the connection closed.
void expect_json_reply(const RawReply& r, const std::string& context) {
    EXPECT_EQ(r.status, 200) << context;
    // Header names are looked up in lower case, and at() throws when one is missing, so an absent
    // header fails the test as well.
    EXPECT_EQ(r.headers.at("content-type"), "application/json") << context;
    EXPECT_EQ(r.headers.at("content-length"), std::to_string(r.body.size())) << context;
    EXPECT_EQ(r.headers.at("connection"), "close") << context;
}

// Refusals travel as status 200 with ok false, so a client has to look at the body and not at the
// status to know whether its request was done.
TEST_F(TillServerTest, RefusalsAndFailuresAnswerExactly) {
    // The cases show which check speaks first. A body that is not a valid JSON object is a bad
    // request, while an empty one counts as a missing token. Paths match whole, so a query string
    // or capitals make them unknown. Numbers have several limits: 1e999 does not fit a double and
    // spoils the whole body, whereas 18446744073709551615 is read but is above the signed 64-bit
    // maximum, so it is refused by name. Text is not turned into a number: "1" is no product id.
    // The last case has an accepted login, so it gets as far as the missing sale.
    struct Case {
        std::string path, body, reply;
    } cases[] = {
        {"/ping", "", R"({"ok":false,"error":"unauthorized"})"},
        {"/ping", "{}", R"({"ok":false,"error":"unauthorized"})"},
        {"/ping", R"({"token": "wrong"})", R"({"ok":false,"error":"unauthorized"})"},
        {"/ping", R"({"token": "s3cret-till-net "})", R"({"ok":false,"error":"unauthorized"})"},
        {"/ping", R"({"token": "s3cret"})", R"({"ok":false,"error":"unauthorized"})"},
        {"/ping", R"({"token": 5})", R"({"ok":false,"error":"unauthorized"})"},
        {"/q", R"({"token": "wrong", "sql": "SELECT 1"})",
         R"({"ok":false,"error":"unauthorized"})"},
        {"/ping", R"({"token": "s3cret-till-net")", R"({"ok":false,"error":"bad request"})"},
        {"/ping", "not json", R"({"ok":false,"error":"bad request"})"},
        {"/ping", R"(["s3cret-till-net"])", R"({"ok":false,"error":"bad request"})"},
        {"/ping", "{\"token\": \"s3cret-till-net\", \"x\": \"\xc3\x28\"}",
         R"({"ok":false,"error":"bad request"})"},
        {"/ping", std::string(5000, '[') + std::string(5000, ']'),
         R"({"ok":false,"error":"bad request"})"},
        {"/nowhere", with_token(""), R"({"ok":false,"error":"unknown path"})"},
        {"/ping?x=1", with_token(""), R"({"ok":false,"error":"unknown path"})"},
        {"/PING", with_token(""), R"({"ok":false,"error":"unknown path"})"},
        {"/call", with_token(R"("fn": "erase_data")"), R"({"ok":false,"error":"not allowed"})"},
        {"/call", with_token(""), R"({"ok":false,"error":"not allowed"})"},
        {"/call", with_token(R"("fn": ["complete_sale"])"),
         R"({"ok":false,"error":"not allowed"})"},
        {"/q", with_token(""), R"({"ok":false,"error":"The request has no sql."})"},
        {"/x", with_token(R"("sql": 5)"),
         R"({"ok":false,"error":"The request's sql must be text."})"},
        {"/q", with_token(R"("sql": "SELECT x FROM nowhere")"),
         R"({"ok":false,"error":"no such table: nowhere"})"},
        {"/q", with_token(R"("sql": "SELECT ?", "params": {"a": 1})"),
         R"({"ok":false,"error":"The statement's params must be a list."})"},
        {"/q", with_token(R"("sql": "SELECT ?")"),
         R"({"ok":false,"error":"Incorrect number of bindings supplied. The current statement uses 1, and there are 0 supplied."})"},
        {"/x", with_token(R"("sql": "UPDATE products SET stock_qty=?", "params": [1e999])"),
         R"({"ok":false,"error":"bad request"})"},
        {"/x",
         with_token(
             R"("sql": "UPDATE products SET stock_qty=?", "params": [18446744073709551615])"),
         R"({"ok":false,"error":"Parameter 1 is too large a whole number."})"},
        {"/call", with_token(R"("fn": "complete_sale", "args": "cart")"),
         R"({"ok":false,"error":"The call's args must be a list."})"},
        {"/call", with_token(R"("fn": "add_stock", "args": ["1", 2])"),
         R"({"ok":false,"error":"add_stock: argument 1 (product_id) must be a whole number."})"},
        {"/call", with_token(R"("fn": "add_stock", "args": [1e30, 2])"),
         R"({"ok":false,"error":"add_stock: argument 1 (product_id) must be a whole number."})"},
        {"/call", with_token(R"("fn": "add_stock", "args": [1, "two"])"),
         R"({"ok":false,"error":"add_stock: argument 2 (qty) must be a number."})"},
        {"/call", with_token(R"("fn": "add_stock", "args": [1])"),
         R"({"ok":false,"error":"add_stock needs at least 2 arguments (1 given)."})"},
        {"/call", with_token(R"("fn": "void_sale", "args": [1, "r", "m", "pw", "amina", "extra"])"),
         R"({"ok":false,"error":"void_sale takes at most 5 arguments (6 given)."})"},
        {"/call", with_token(R"("fn": "void_sale", "args": [1, {"r": 1}, "m", "pw"])"),
         R"({"ok":false,"error":"void_sale: argument 2 (reason) must be text."})"},
        // A void on a name alone, as tills of before sent it, is refused.
        {"/call", with_token(R"("fn": "void_sale", "args": [1, "wrong", "boss"])"),
         R"({"ok":false,"error":"void_sale needs at least 4 arguments (3 given)."})"},
        {"/call", with_token(R"("fn": "void_sale", "args": [1, "wrong", "admin", "guess"])"),
         R"({"ok":false,"error":"Not a valid manager/admin login."})"},
        {"/call",
         with_token(
             R"("fn": "complete_sale", "args": [[{"product_id": 1}], "Walk-in", "Cash", 0, "amina"])"),
         R"({"ok":false,"error":"The quantity of a cart line is missing or not a number."})"},
        {"/call", with_token(R"("fn": "apply_stock_take", "args": [[[1, "ten"]]])"),
         R"({"ok":false,"error":"apply_stock_take: argument 1 (counts) must be a list of [product id, count] pairs."})"},
        {"/call", with_token(R"("fn": "day_close_float", "args": [{"three": 1}])"),
         R"({"ok":false,"error":"day_close_float: argument 1 (actuals): \"three\" is not an account id."})"},
        {"/call", with_token(R"("fn": "record_debt_payment", "args": [1, 18446744073709551615])"),
         R"({"ok":false,"error":"record_debt_payment: argument 2 (amount) is too large a whole number."})"},
        {"/call", with_token(R"("fn": "void_sale", "args": [999, "wrong", "admin", "kiosk507"])"),
         R"({"ok":false,"error":"Sale not found."})"},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters because one body is 10,000 brackets long and would flood the
        // failure message.
        std::string context = c.path + " " + c.body.substr(0, 80);
        RawReply r = post(c.path, c.body);
        expect_json_reply(r, context);
        EXPECT_EQ(r.body, c.reply) << context;
    }
}

TEST_F(TillServerTest, ReadsNeverWriteAndWritesCannotReachOtherFilesOrOutliveTheRequest) {
    // Has to be the first product added, because the write at the end of the test picks it by id
    // 1. Its stock of 10 also shows whether a refused UPDATE got through.
    std::int64_t soda = add_product({.name = "Soda", .stock = 10});
    std::string before = std::to_string(count_rows("products"));
    // A file that must not exist when the test starts, since its absence afterwards is the proof
    // that neither ATTACH nor VACUUM INTO created it.
    std::string outside =
        (std::filesystem::temp_directory_path() / "duvarin-never-written.db").string();
    struct Case {
        const char* path;
        std::string sql;
        const char* error;
    } cases[] = {
        {"/q", "DELETE FROM products", "Only statements that read may be sent to /q."},
        {"/q", "UPDATE products SET stock_qty=0", "Only statements that read may be sent to /q."},
        {"/q", "INSERT INTO products(name) VALUES('x') RETURNING id",
         "Only statements that read may be sent to /q."},
        {"/q", "BEGIN IMMEDIATE", "not authorized"},
        {"/q", "ATTACH '" + outside + "' AS o", "not authorized"},
        {"/x", "BEGIN", "not authorized"},
        {"/x", "SAVEPOINT s", "not authorized"},
        {"/x", "ATTACH '" + outside + "' AS o", "not authorized"},
        {"/x", "VACUUM INTO '" + outside + "'", "authorization denied"},
        {"/x", "VACUUM", "authorization denied"},
        {"/x", "PRAGMA journal_mode=DELETE", "not authorized"},
        {"/x", "DELETE FROM products; DELETE FROM sales",
         "You can only execute one statement at a time."},
        {"/q", "SELECT 1; DELETE FROM products", "You can only execute one statement at a time."},
    };
    for (const auto& c : cases) {
        // Dumping the statement as JSON escapes any quotes or backslashes in it, including those a
        // temporary path may bring.
        RawReply r = post(c.path, with_token(R"("sql": )" + WireJson(c.sql).dump()));
        // The pairs are given in the order ok, error because the dumped text is compared, not the
        // parsed values.
        EXPECT_EQ(r.body, WireJson({{"ok", false}, {"error", c.error}}).dump()) << c.sql;
    }
    // The refusal texts alone would not show that nothing ran, so the file, the row count and the
    // stock are checked too.
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(std::to_string(count_rows("products")), before);
    EXPECT_EQ(stock_of(soda), 10);
    // The server's connections were left outside any transaction: a write goes through.
    RawReply r = post("/x", with_token(R"("sql": "UPDATE products SET stock_qty=4 WHERE id=1")"));
    // An UPDATE creates no row, so lastrowid is null even though a product was inserted earlier.
    EXPECT_EQ(r.body, R"({"ok":true,"lastrowid":null})");
    EXPECT_EQ(stock_of(soda), 4);
}

TEST_F(TillServerTest, ReadsKeepKindsAndColumnOrderAndWritesGiveTheNewRowId) {
    // The raw string needs its own delimiter, j, because the SQL contains a closing bracket
    // followed by a quote, which would end a plain one early.
    RawReply x = post(
        "/x",
        with_token(
            R"j("sql": "INSERT INTO products(name, selling_price, stock_qty, unit) VALUES(?,?,?,?)", "params": ["Soap — bar", 2500, 3.5, null])j"));
    EXPECT_EQ(x.body, R"({"ok":true,"lastrowid":1})");
    RawReply q = post(
        "/q",
        with_token(R"("sql": "SELECT unit, stock_qty, id, name, selling_price FROM products")"));
    expect_json_reply(q, "/q");
    // Columns come back in the order of the SELECT, not of the table. The price was sent as 2500
    // and reads back as 2500.0, while the null unit stays null and does not become empty text.
    EXPECT_EQ(
        q.body,
        R"({"ok":true,"rows":[{"unit":null,"stock_qty":3.5,"id":1,"name":"Soap — bar","selling_price":2500.0}]})");
    // No rows gives an empty list, not an error or a missing member. An empty params list is
    // accepted just like leaving params out, as the query above does.
    RawReply none = post("/q", with_token(R"("sql": "SELECT * FROM sales", "params": [])"));
    EXPECT_EQ(none.body, R"({"ok":true,"rows":[]})");
}

TEST_F(TillServerTest, PingNamesTheBusinessOrMainTill) {
    // Without this row the server has no business name and falls back to "Main till". The name set
    // below shows up without a restart, so it is not fixed when the server starts.
    ex("DELETE FROM settings WHERE key='company_name'");
    EXPECT_EQ(post("/ping", with_token("")).body, R"({"ok":true,"name":"Main till"})");
    EXPECT_EQ(ping_server("127.0.0.1", port_, kToken),
              std::make_pair(true, std::string("Connected to: Main till")));
    set_setting("company_name", "Mama Rose Shop");
    EXPECT_EQ(ping_server("127.0.0.1", port_, kToken),
              std::make_pair(true, std::string("Connected to: Mama Rose Shop")));
    // On a refusal the second value is the server's own error text, without the "Connected to"
    // prefix.
    EXPECT_EQ(ping_server("127.0.0.1", port_, "guess"),
              std::make_pair(false, std::string("unauthorized")));
}

TEST_F(TillServerTest, AMainTillWithoutAPasswordRefusesEverything) {
    // The running server has to stop first: start_server hands back the one already running and
    // would not start another.
    stop_server();
    set_net_config("server", "", 0, "");
    // Port 0 lets the system choose a free port, so port_ must be replaced or post would still
    // call the stopped server.
    port_ = start_server(0, "127.0.0.1").port();
    EXPECT_EQ(post("/ping", R"({"token": ""})").body, R"({"ok":false,"error":"unauthorized"})");
    EXPECT_EQ(post("/ping", "").body, R"({"ok":false,"error":"unauthorized"})");
    EXPECT_EQ(ping_server("127.0.0.1", port_, ""),
              std::make_pair(false, std::string("unauthorized")));
}

TEST_F(TillServerTest, TheBodyIsReadByItsLengthAndCappedAtOneMebibyte) {
    // Writes the headers itself so that a case can leave out the length or lie about it. Each line
    // in head must bring its own line ending; the lambda adds the blank line that ends the
    // headers.
    auto raw = [&](const std::string& head, const std::string& body = "", bool half_close = false) {
        return raw_exchange(port_, "POST /ping HTTP/1.1\r\nHost: x\r\n" + head + "\r\n" + body,
                            half_close);
    };
    std::string ping = with_token("");
    // The exchanges run while this array is being built, so every reply is in before the loop
    // below checks the first. A missing length and a length of 0 both mean an empty body, hence
    // unauthorized and not bad request. One byte over the cap is refused from the header alone, as
    // the body is never sent. In the last case, reading past the announced length would take in
    // "garbage" and break the JSON.
    struct Case {
        const char* name;
        RawReply reply;
        const char* body;
    } cases[] = {
        {"no length", raw(""), R"({"ok":false,"error":"unauthorized"})"},
        {"length 0", raw("Content-Length: 0\r\n"), R"({"ok":false,"error":"unauthorized"})"},
        {"length not a number", raw("Content-Length: abc\r\n", ping),
         R"({"ok":false,"error":"bad request"})"},
        {"length with a sign", raw("Content-Length: +5\r\n", ping),
         R"({"ok":false,"error":"bad request"})"},
        {"length over the cap, body unsent",
         raw("Content-Length: " + std::to_string(MAX_REQUEST_BODY + 1) + "\r\n"),
         R"({"ok":false,"error":"bad request"})"},
        {"length beyond any file", raw("Content-Length: 99999999999999999999999\r\n"),
         R"({"ok":false,"error":"bad request"})"},
        {"only the length is read",
         raw("Content-Length: " + std::to_string(ping.size()) + "\r\n", ping + "garbage"),
         R"({"ok":true,"name":"My Business"})"},
    };
    for (const auto& c : cases) {
        expect_json_reply(c.reply, c.name);
        EXPECT_EQ(c.reply.body, c.body) << c.name;
    }

    // A client gone before its body was complete gets nothing, and the server carries on.
    raw("Content-Length: 100\r\n", ping, /*half_close=*/true);
    EXPECT_EQ(post("/ping", ping).body, R"({"ok":true,"name":"My Business"})");

    // Exactly at the cap is still read.
    std::string head = std::string(R"({"token": ")") + kToken + R"(", "pad": ")";
    // The 2 is for the closing quote and brace added after the padding, which brings the total to
    // exactly MAX_REQUEST_BODY.
    std::string full = head + std::string(MAX_REQUEST_BODY - head.size() - 2, 'x') + "\"}";
    ASSERT_EQ(full.size(), MAX_REQUEST_BODY);
    EXPECT_EQ(post("/ping", full).body, R"({"ok":true,"name":"My Business"})");
}

// Other methods get a bare 501 without a JSON body, so expect_json_reply does not apply here. BREW
// stands for a method the server has never heard of.
TEST_F(TillServerTest, OnlyPostIsServed) {
    for (const char* method : {"GET", "PUT", "DELETE", "OPTIONS", "PATCH", "BREW"}) {
        RawReply r = raw_exchange(
            port_, std::string(method) + " /ping HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
        EXPECT_EQ(r.status, 501) << method;
        EXPECT_EQ(r.body, "") << method;
        EXPECT_EQ(r.headers.count("content-type"), 0u) << method;
    }
}

// The token is right in each case, so only the path can cause the refusal. 8000 characters are
// still read and looked up, while 9000 are too many to read, yet the reply keeps the usual JSON
// form.
TEST_F(TillServerTest, APathTooLongForTheServerIsRefusedInJson) {
    struct Case {
        std::size_t length;
        const char* reply;
    } cases[] = {
        {8000, R"({"ok":false,"error":"unknown path"})"},
        {9000, R"({"ok":false,"error":"bad request"})"},
        {100000, R"({"ok":false,"error":"bad request"})"},
    };
    for (const auto& c : cases) {
        RawReply r = post("/" + std::string(c.length, 'p'), with_token(""));
        expect_json_reply(r, std::to_string(c.length));
        EXPECT_EQ(r.body, c.reply) << c.length;
    }
}

TEST_F(TillServerTest, ReadsPassWhileAWriteWaitsForTheLock) {
    std::int64_t soda = add_product({.name = "Soda", .stock = 10});
    // Declared outside the block on purpose. The destructor of a future from std::async waits for
    // its task, so inside the block it could wait for a write that is itself waiting for the lock
    // still held there.
    std::future<RawReply> write;
    {
        std::unique_lock lock(DB_LOCK());
        write = std::async(std::launch::async, [&] {
            return post(
                "/x",
                with_token(R"("sql": "UPDATE products SET stock_qty=3 WHERE id=?", "params": [)" +
                           std::to_string(soda) + "]"));
        });
        // Sent from the thread that holds the lock: if reads needed it too, this call would never
        // return.
        RawReply read = post("/q", with_token(R"("sql": "SELECT stock_qty FROM products")"));
        EXPECT_EQ(read.body, R"({"ok":true,"rows":[{"stock_qty":10.0}]})");
        // A wait of zero only peeks: the write must still be unanswered while the lock is held.
        EXPECT_EQ(write.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    }
    EXPECT_EQ(write.get().body, R"({"ok":true,"lastrowid":null})");
    EXPECT_EQ(stock_of(soda), 3);
}

TEST_F(TillServerTest, AcceptedConnectionsSendWithoutDelay) {
    OpenConnection conn(port_);
    // The headers are left unfinished so the server keeps waiting for the rest and its socket
    // stays there to inspect.
    conn.send("POST /ping HTTP/1.1\r\n");  // the server now holds the connection open
    int nodelay = -1;
    // The server accepts in its own time, so this asks again every 5 ms, for about 10 s at most.
    // Below 0 means the socket was not found yet; a 0 ends the loop at once and fails the check.
    for (int i = 0; i < 2000 && nodelay < 0; ++i) {
        nodelay = nodelay_of_socket(port_, conn.local_port());
        if (nodelay < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(nodelay, 1);
}

TEST_F(TillServerTest, StartsOnceAndReportsAPortInUse) {
    // The fixture's server is already running, so both calls must return that same object,
    // whatever arguments they are given.
    EXPECT_EQ(&start_server(0, "127.0.0.1"), &start_server());
    try {
        // The constructor itself has to bind the port and throw, not leave the failure for a later
        // call.
        TillServer second("127.0.0.1", port_, kToken);
        ADD_FAILURE() << "bound a port in use";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Address already in use");
    }
}

TEST(LanIp, GivesAnIPv4AddressToShow) {
    std::string ip = lan_ip();
    in_addr parsed{};
    // inet_pton gives 1 only for a well-formed dotted address, so empty text, a host name or an
    // IPv6 address would fail.
    EXPECT_EQ(::inet_pton(AF_INET, ip.c_str(), &parsed), 1) << ip;
}

}  // namespace
}  // namespace duvarin
