// duvarin-admin: the back-office command line (and, later, a headless Main till).
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "network/net_config.h"
#include "store/paths.h"
#include "store/schema.h"

using namespace duvarin;

namespace {

int run_init() {
    init_db();
    std::cout << db_path().string() << "\n";
    return 0;
}

int run_info() {
    // The configuration's mode is left untouched here, so the demo check is made twice: once for
    // the label and once for the Main till address.
    NetConfig net = net_config();
    std::cout << "Data directory: " << data_dir().string() << "\n"
              << "Database: " << db_path().string() << "\n"
              << "Network mode: " << mode_label(is_demo_run() ? "standalone" : net.mode);
    if (net.mode == "client" && !is_demo_run())
        std::cout << " (Main till " << net.host << ":" << net.port << ")";
    std::cout << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Duvarin Business Manager - back office"};
    // Running the program with no subcommand is a parse error, handled below like any other.
    app.require_subcommand(1);
    auto* init = app.add_subcommand("init", "Create or migrate the database and print its path");
    auto* info = app.add_subcommand("info", "Show the data directory, database and network mode");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as an exception; exit prints the fitting text and
        // returns the matching code, zero for help.
        return app.exit(e);
    }
    try {
        // A subcommand converts to true when it was given on the command line. Work starts only
        // after parsing, so its failures reach the handler below and end with code 1.
        if (*init) return run_init();
        if (*info) return run_info();
    } catch (const std::exception& e) {
        std::cerr << "duvarin-admin: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
