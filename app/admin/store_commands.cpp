// init and info: the database and where things live.
#include <iostream>

#include "app/admin/registry.h"
#include "core/network/net_config.h"
#include "core/store/paths.h"
#include "core/store/schema.h"

namespace duvarin::admin {
namespace {

void info() {
    // A demo run is reported as standalone whatever mode the configuration holds. Because the
    // override lands in the mode variable, a demo run on a till configured as client also skips
    // the Main till address below.
    NetConfig net = net_config();
    std::string mode = is_demo_run() ? "standalone" : net.mode;
    std::cout << "Data directory: " << data_dir().string() << "\n"
              << "Database: " << db_path().string() << "\n"
              << "Network mode: " << mode_label(mode);
    if (mode == "client") std::cout << " (Main till " << net.host << ":" << net.port << ")";
    std::cout << "\n";
}

const bool registered = register_commands([](CLI::App& app) {
    app.add_subcommand("init", "Create or migrate the database and print its path")
        ->callback([] {
            // This comes before the print, so a database that fails to open or migrate leaves no
            // path on standard output.
            init_db();
            std::cout << db_path().string() << "\n";
        });
    app.add_subcommand("info", "Show the data directory, database and network mode")
        ->callback(info);
});

}  // namespace
}  // namespace duvarin::admin
