// user add|list|role|reset|deactivate|unlock: the sign-in accounts, through the same operations
// and audit entries as the Users page, so a shop can be set up by a script.
#include <iomanip>
#include <iostream>
#include <string>

#include "app/admin/registry.h"
#include "core/accounts/sign_in_lock.h"
#include "core/accounts/user_admin.h"
#include "core/store/schema.h"
#include "core/store/text.h"

namespace duvarin::admin {
namespace {

// The name the audit log gives what is done here: no one is signed in.
constexpr const char* kActing = "duvarin-admin";

// The password is read from standard input, never from the command line, where other
// users of the computer and the shell's history could read it.
std::string password_from_input() {
    std::string line;
    if (!std::getline(std::cin, line)) line.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void list_users() {
    init_db();
    std::cout << std::left << std::setw(20) << "Username" << std::setw(26) << "Full name"
              << std::setw(10) << "Role" << "Status\n";
    for (const UserAccount& u : load_user_accounts_view().users)
        std::cout << std::setw(20) << u.username << std::setw(26) << u.full_name << std::setw(10)
                  << u.role << (u.active ? "Active" : "Inactive") << "\n";
}

const bool registered = register_commands([](CLI::App& app) {
    static std::string name, role = "Cashier", full_name;
    auto* user = app.add_subcommand("user", "Sign-in accounts: add, list, role, reset, deactivate, unlock");
    user->require_subcommand(1);

    auto* add = user->add_subcommand(
        "add", "Add an account; its password is the first line of standard input");
    add->add_option("USERNAME", name)->required();
    add->add_option("--role", role, "Admin, Manager or Cashier")->capture_default_str();
    add->add_option("--full-name", full_name, "The person's name");
    add->callback([] {
        init_db();
        create_account({name, full_name, role, password_from_input()}, kActing);
        std::cout << "Account created: " << trimmed(name) << " (" << role << ")\n";
    });

    user->add_subcommand("list", "List the accounts by role, then name")->callback(list_users);

    static std::string new_role;
    auto* change = user->add_subcommand("role", "Give an account another role");
    change->add_option("USERNAME", name)->required();
    change->add_option("ROLE", new_role, "Admin, Manager or Cashier")->required();
    change->callback([] {
        init_db();
        change_role(name, new_role, kActing);
        std::cout << name << " is now " << new_role << ".\n";
    });

    auto* reset = user->add_subcommand(
        "reset", "Set an account's password to the first line of standard input");
    reset->add_option("USERNAME", name)->required();
    reset->callback([] {
        init_db();
        reset_password(name, password_from_input(), kActing);
        std::cout << "Password reset for " << name << ".\n";
    });

    auto* deactivate = user->add_subcommand("deactivate", "Stop an account from signing in");
    deactivate->add_option("USERNAME", name)->required();
    deactivate->callback([] {
        init_db();
        deactivate_account(name, kActing);
        std::cout << name << " can no longer sign in.\n";
    });

    auto* unlock = user->add_subcommand("unlock", "Let a user locked after wrong tries try again");
    unlock->add_option("USERNAME", name)->required();
    unlock->callback([] {
        init_db();
        unlock_account(name, kActing);
        std::cout << name << " may sign in again.\n";
    });
});

}  // namespace
}  // namespace duvarin::admin
