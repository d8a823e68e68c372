#pragma once
// Amounts on the command line are read as the screens read them ("1,500,000"), with
// the one number reader rather than CLI11's own conversion.
#include <CLI/CLI.hpp>

#include <string>

namespace duvarin::admin {

// An option whose text is read into `target`; text that is not a number fails with the
// reader's sentence naming the option ("GROSS must be a number.").
CLI::Option* add_number_option(CLI::App* cmd, const std::string& name, double& target,
                               const std::string& help);

// Refuses a number below 0 in CLI11's words (text that is not a number is left to the
// reader).
CLI::Validator non_negative_number();

}  // namespace duvarin::admin
