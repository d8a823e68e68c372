// duvarin-admin: the back-office command line (and a headless Main till).
#include <exception>
#include <iostream>
#include <vector>

#include "app/admin/registry.h"

namespace duvarin::admin {

namespace {
// The list lives inside a function so that it is built on first use. Registrations run while
// globals of other source files are being initialised, in no fixed order between files, and a
// plain global might not exist yet.
std::vector<CommandSetup>& setups() {
    static std::vector<CommandSetup> all;
    return all;
}
}  // namespace

// The result is always true; it exists so that a namespace-level constant can make the call in its
// initialiser.
bool register_commands(CommandSetup setup) {
    setups().push_back(std::move(setup));
    return true;
}

}  // namespace duvarin::admin

int main(int argc, char** argv) {
    CLI::App app{"Duvarin Business Manager - back office"};
    app.require_subcommand(1);
    for (const auto& setup : duvarin::admin::setups()) setup(app);
    try {
        // Parsing also runs the chosen command's callback, so errors thrown by the commands arrive
        // at the handlers below.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // ParseError is itself a std::exception, so it must be caught first. It covers help
        // requests and CLI::RuntimeError too, and exit turns each into its own code.
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "duvarin-admin: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
