// serve, net and online: the till network and the owner dashboard from the command line.
// `serve` is a headless Main till for a back-office box with no screen.
#include <pthread.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/admin/number_option.h"
#include "app/admin/registry.h"
#include "core/network/lan_ip.h"
#include "core/network/left_in_doubt.h"
#include "core/network/net_config.h"
#include "core/network/online_config.h"
#include "core/network/online_push.h"
#include "core/network/online_sync.h"
#include "core/network/rpc.h"
#include "core/network/till_server.h"
#include "core/sales/sale.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/schema.h"

namespace duvarin::admin {
namespace {

// "-" reads the secret from standard input, so it stays out of the shell history.
std::string secret_arg(const std::string& given) {
    // Anything but a lone "-" is the secret itself, so standard input is read only on request.
    if (given != "-") return given;
    std::string line;
    // Only the first line is taken. If the input is already closed, line stays empty and an empty
    // secret is returned.
    std::getline(std::cin, line);
    // Input with Windows line ends leaves a carriage return after getline, which would otherwise
    // become part of the secret.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void print_net(const NetConfig& c) {
    std::cout << "Network mode: " << mode_label(c.mode) << "\n";
    // The host matters only to a till that connects to another one; in the other modes the port
    // alone is shown.
    if (c.mode == "client")
        std::cout << "Main till: " << c.host << ":" << c.port << "\n";
    else
        std::cout << "Port: " << c.port << "\n";
    // The password itself is never shown.
    std::cout << "Network password: " << (c.token.empty() ? "not set" : "set") << "\n";
}

struct ServeOptions {
    // Left empty unless --port was given, which keeps "use the configured port" apart from an
    // explicit 0, meaning any free port.
    std::optional<int> port;
    std::string bind = "0.0.0.0";
};

// Runs in a fixed order: refuse an unfit setup, block the stop signals, prepare the database,
// start the server and then the online sync, and wait. The refusals come first so that nothing has
// to be stopped again when one applies.
void serve(const ServeOptions& o) {
    if (is_demo_run()) throw std::runtime_error("A demo run does not serve other tills.");
    NetConfig c = net_config();
    if (c.mode != "server")
        throw std::runtime_error(
            "This device is not set up as the Main till. Set it up first: duvarin-admin net set "
            "--mode server --token …");
    if (c.token.empty())
        throw std::runtime_error(
            "Set a network password first (every request would be refused): duvarin-admin net "
            "set --token …");

    // Every thread started below inherits the block; the signals arrive only at sigwait.
    // A shell starts background jobs with SIGINT ignored, which sigwait would never see.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // This has to come before the first thread is started. A thread created earlier would keep the
    // signals unblocked, and a SIGTERM delivered to it would end the process without the orderly
    // stop below.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    // The database is made ready before the server can receive a request from another till.
    init_db();
    TillServer& server = start_server(o.port, o.bind);
    start_online_sync();
    // The port is read back from the server, so with --port 0 the line shows the port really in
    // use. The endl flushes, so the address shows at once even when output goes to a file or pipe.
    std::cout << "Main till serving on " << server.address() << ":" << server.port() << "\n"
              << "Other tills connect to: " << lan_ip() << ":" << server.port() << std::endl;
    int sig = 0;
    // The main thread sleeps here until SIGINT or SIGTERM arrives, and the other threads do the
    // work meanwhile.
    sigwait(&stop_signals, &sig);
    // Stops in the reverse order of starting: the sync first, then the server.
    stop_online_sync();
    stop_server();
    std::cout << "Stopped." << std::endl;
}

// Used by both set and ping. An empty optional means the option was not typed, which differs from
// an option given with an empty text.
struct NetSet {
    std::optional<std::string> mode, host, token;
    std::optional<int> port;
};

// Takes each value from the command line or else from the current settings. For example, "net set
// --port 9000" changes the port and passes the mode, host and password on as they were.
void net_set(const NetSet& o) {
    NetConfig c = net_config();
    // secret_arg is called only when --token was given, so a run without it does not wait for
    // standard input. What set_net_config returns is what gets printed.
    NetConfig n = set_net_config(o.mode.value_or(c.mode), o.host.value_or(c.host),
                                 o.port.value_or(c.port), o.token ? secret_arg(*o.token) : c.token);
    print_net(n);
}

void net_ping(const NetSet& o) {
    // The options replace configured values for this one test; nothing is stored here.
    NetConfig c = net_config();
    auto [ok, message] = ping_server(o.host.value_or(c.host), o.port.value_or(c.port),
                                     o.token ? secret_arg(*o.token) : c.token);
    // Thrown so that a failed test goes to standard error with exit code 1, which lets a script
    // rely on the exit code.
    if (!ok) throw std::runtime_error(message);
    std::cout << message << "\n";
}

// The quantity and the amount tendered apply to each sale, not to the run: a count of 3 with 5000
// paid tenders 5000 three times.
struct Sell {
    std::int64_t product = 0;
    double qty = 1;
    int count = 1;
    double paid = 0;
    std::string by = "admin";
};

// Sales of one product, one after another, as a till would make them (a load driver).
void net_sell(const Sell& o) {
    // A client till skips init_db and goes straight to the lookup.
    if (!is_client()) init_db();
    // The product is read once, so every sale of the run uses the name, unit and price found at
    // the start, even if the price is changed meanwhile.
    auto p = q1("SELECT name, unit, selling_price, vat_applicable FROM products WHERE id=?",
                {o.product});
    if (!p) throw std::runtime_error("No product has the id " + std::to_string(o.product) + ".");
    CartLine line = make_product_line(o.product, p->text("name"), p->text("unit"), o.qty,
                                      p->real("selling_price"), p->integer("vat_applicable") != 0);
    SaleDetails d;
    d.paid = o.paid;
    d.served_by = o.by;
    try {
        // Each sale is completed by its own call, and its reference is flushed at once. If the
        // fourth sale fails, the references of the first three are already printed.
        for (int i = 0; i < o.count; ++i) std::cout << complete_sale({line}, d).ref << std::endl;
    } catch (const OutcomeUnknown& e) {
        // The call is kept in this device's file: the same command sends it again.
        throw std::runtime_error(std::string(e.what()) +
                                 " Run the same command again, or ask what became of it once "
                                 "this program has stopped: duvarin-admin net in-doubt");
    }
}

// What became of the calls a stopped program of this device left waiting for an answer.
void net_in_doubt() {
    // Settles first and prints afterwards, one line for each call that had been left waiting.
    auto left = settle_left_in_doubt();
    if (left.empty()) std::cout << "Nothing is waiting for the Main till's answer.\n";
    for (const LeftInDoubt& c : left) std::cout << left_in_doubt_text(c, false) << "\n";
}

struct OnlineSet {
    std::optional<bool> enabled;
    // The interval is kept as typed text, not converted by CLI11.
    std::optional<std::string> server, shop, token, interval;
};

void print_online(const OnlineConfig& c) {
    std::cout << "Owner dashboard: " << (c.enabled ? "on" : "off") << "\n"
              << "Server: " << c.server << "\n"
              << "Shop ID: " << c.shop << "\n"
              << "Push token: " << (c.token.empty() ? "not set" : "set") << "\n"
              << "Every " << c.interval << " minute(s)\n";
}

void online_set(const OnlineSet& o) {
    OnlineConfig c = online_config();
    // Value carries either the typed text or the stored number, so one call to set_online_config
    // serves both cases.
    Value interval = o.interval ? Value(*o.interval) : Value(c.interval);
    print_online(set_online_config(o.enabled.value_or(c.enabled), o.server.value_or(c.server),
                                   o.shop.value_or(c.shop),
                                   o.token ? secret_arg(*o.token) : c.token, interval));
}

const bool registered = register_commands([](CLI::App& app) {
    // Static because the options are bound by reference and the callbacks run after this setup.
    // Set and ping each have their own NetSet.
    static ServeOptions serve_o;
    static NetSet net_o, ping_o;
    static Sell sell_o;
    static OnlineSet online_o;

    auto* s = app.add_subcommand("serve", "Run as the headless Main till until interrupted");
    s->add_option("--port", serve_o.port,
                  "Port to listen on (default: the configured one; 0: any free port)")
        ->check(CLI::Range(0, 65535));
    s->add_option("--bind", serve_o.bind, "Address to listen on")->capture_default_str();
    s->callback([] { serve(serve_o); });

    auto* net = app.add_subcommand("net", "The till network settings of this device");
    net->require_subcommand(1);
    auto* set =
        net->add_subcommand("set", "Change network.json (options left out keep their value)");
    // A mode outside these three is refused while parsing, before net_set runs.
    set->add_option("--mode", net_o.mode, "standalone, server (Main till) or client")
        ->check(CLI::IsMember({"standalone", "server", "client"}));
    set->add_option("--host", net_o.host, "The Main till's address (client tills)");
    set->add_option("--port", net_o.port, "The Main till's port (0: 8770)")
        ->check(CLI::Range(0, 65535));
    set->add_option("--token", net_o.token,
                    "The network password (- reads it from standard input)");
    set->callback([] { net_set(net_o); });

    auto* ping = net->add_subcommand("ping", "Test the Main till");
    ping->add_option("--host", ping_o.host, "Instead of the configured host");
    // The range starts at 1 here, unlike for set, because 0 is no port a till can connect to.
    ping->add_option("--port", ping_o.port, "Instead of the configured port")
        ->check(CLI::Range(1, 65535));
    ping->add_option("--token", ping_o.token, "Instead of the configured password (- reads stdin)");
    ping->callback([] { net_ping(ping_o); });

    auto* sell = net->add_subcommand("sell", "Complete sales of one product (load driver)");
    // An empty group name hides the command from the help, but it can still be typed.
    sell->group("");  // not for everyday use
    sell->add_option("--product", sell_o.product, "Product id")->required();
    add_number_option(sell, "--qty", sell_o.qty, "Quantity per sale");
    sell->add_option("--count", sell_o.count, "How many sales")->check(CLI::Range(1, 1000000));
    add_number_option(sell, "--paid", sell_o.paid, "Amount tendered per sale");
    sell->add_option("--by", sell_o.by, "Served by");
    sell->callback([] { net_sell(sell_o); });

    net->add_subcommand("in-doubt",
                        "Ask the Main till what became of calls a stopped program left waiting")
        ->callback(net_in_doubt);

    auto* online = app.add_subcommand("online", "The owner dashboard push of this device");
    online->require_subcommand(1);
    auto* oset =
        online->add_subcommand("set", "Change online.json (options left out keep their value)");
    // One flag with two spellings: --enabled stores true and --disabled stores false. With
    // neither, the optional stays empty and online_set keeps the current state.
    oset->add_flag("--enabled,!--disabled", online_o.enabled, "Push or not");
    oset->add_option("--server", online_o.server, "The service's address, as https://host[:port]");
    oset->add_option("--shop", online_o.shop, "The shop's id at the service");
    oset->add_option("--token", online_o.token, "The push token (- reads it from standard input)");
    oset->add_option("--interval", online_o.interval, "Minutes between pushes");
    oset->callback([] { online_set(online_o); });
    online->add_subcommand("push", "Push today's figures now")->callback([] {
        // Follows the same rule as net_sell: only a till that is not a client prepares its own
        // database.
        if (!is_client()) init_db();
        auto [ok, message] = push_online();
        if (!ok) throw std::runtime_error(message);
        std::cout << message << "\n";
    });
});

}  // namespace
}  // namespace duvarin::admin
