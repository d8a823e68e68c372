/*
 * Connects CLI11 options to the program's own number reader: one function stores an option's value
 * through it, and a separate validator uses it to refuse values below zero.
 */
#include "app/admin/number_option.h"

#include "core/store/number_text.h"

namespace duvarin::admin {

CLI::Option* add_number_option(CLI::App* cmd, const std::string& name, double& target,
                               const std::string& help) {
    CLI::Option* opt = cmd->add_option_function<std::string>(
        name, [&target, name](const std::string& text) { target = require_number(text, name); },
        help);
    opt->type_name("NUMBER");
    return opt;
}

CLI::Validator non_negative_number() {
    return CLI::Validator(
        [](std::string& text) {
            auto n = read_number(text);
            // An empty string is CLI11's sign for accepted. Unreadable text passes too, so that
            // the reader can report it.
            if (!n || *n >= 0) return std::string();
            // The validator takes its text by non-const reference, so it gets a copy.
            std::string refused = text;
            return CLI::NonNegativeNumber(refused);  // CLI11's own sentence, as before
        },
        "NONNEGATIVE");
}

}  // namespace duvarin::admin
