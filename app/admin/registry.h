#pragma once
// Subcommands of duvarin-admin register themselves from their own files:
//
//   static const bool registered = duvarin::admin::register_commands([](CLI::App& app) {
//       auto* cmd = app.add_subcommand("receipt", "Print a sale's receipt");
//       cmd->callback([] { ... });
//   });
//
// A callback reports failure by throwing; main prints the message as one sentence and
// exits 1. Throw CLI::RuntimeError(code) to exit with another code without a message.
#include <CLI/CLI.hpp>

#include <functional>

namespace duvarin::admin {

using CommandSetup = std::function<void(CLI::App&)>;

bool register_commands(CommandSetup setup);

}  // namespace duvarin::admin
