// backup, auto-backup, restore, erase, check, demo: keeping the shop's one file safe and whole.
#include <iostream>
#include <string>

#include "app/admin/registry.h"
#include "core/maintenance/backup.h"
#include "core/maintenance/demo_shop.h"
#include "core/maintenance/erase.h"
#include "core/maintenance/restore.h"
#include "core/store/errors.h"
#include "core/store/sale_totals.h"
#include "core/store/schema.h"
#include "core/store/text.h"

namespace duvarin::admin {
namespace {

// Shared by the check before a restore and by the restore itself, so both refusals read the same.
constexpr const char* kNotABackup = "That file is not a valid Duvarin backup. Nothing changed.";

// A yes typed on standard input; anything else, or nothing, is a no.
bool confirmed(const std::string& question) {
    // The question ends without a newline, so it is flushed to be visible before the program waits
    // for input.
    std::cout << question << " [y/N] " << std::flush;
    std::string answer;
    // A closed or empty input counts as a refusal, so a script without --yes cannot confirm by
    // accident.
    if (!std::getline(std::cin, answer)) return false;
    // Lowering the case first lets "Y" and "YES" pass as well.
    answer = lower_ascii(answer);
    return answer == "y" || answer == "yes";
}

const bool registered = register_commands([](CLI::App& app) {
    // Backup and restore share path, and restore and erase share yes. That works because main
    // requires exactly one subcommand, so one run fills them for one command. They are static
    // because the callbacks run after this setup has returned.
    static std::string path, erase_user, demo_user = "admin";
    static bool yes = false, full = false;

    auto* backup = app.add_subcommand("backup", "Copy the database to a file");
    backup->add_option("DEST", path, "Where to write the copy")->required();
    backup->callback([] { std::cout << "Backup saved:\n" << backup_to(path).string() << "\n"; });

    app.add_subcommand("auto-backup", "Make today's automatic copy, keeping the newest seven")
        ->callback([] {
            // An empty result is a normal outcome, so it prints a sentence and the command still
            // exits 0.
            if (auto copy = auto_backup())
                std::cout << copy->string() << "\n";
            else
                std::cout << "No copy made: today's copy exists, or this till works on the Main "
                             "till's data.\n";
        });

    auto* restore = app.add_subcommand("restore", "Replace all data with a backup");
    restore->add_option("SRC", path, "A backup file")->required();
    restore->add_flag("--yes", yes, "Do not ask for confirmation");
    restore->callback([] {
        // The file is checked before the question, so nobody is asked to confirm a restore that
        // cannot happen.
        if (!is_valid_backup(path)) throw UserError(kNotABackup);
        // With --yes the && stops before confirmed, so standard input is not read at all.
        if (!yes && !confirmed("This REPLACES all current data with the backup. Continue?"))
            throw UserError("Restore cancelled. Nothing changed.");
        // The restore can still refuse the file after the first check, and its false must become
        // an error or the success line would be printed.
        if (!restore_from(path)) throw UserError(kNotABackup);
        std::cout << "Data restored.\n";
    });

    auto* erase = app.add_subcommand("erase", "Clear the activity (and with --full the catalogue)");
    erase->add_flag("--full", full, "Delete products and suppliers too (blank slate)");
    erase->add_flag("--yes", yes, "Confirm the erase (required)");
    erase->add_option("--user", erase_user, "User name for the audit log");
    erase->callback([] {
        // Unlike restore, erase never asks. Without --yes it stops here before touching anything.
        if (!yes)
            throw UserError(
                "Add --yes to erase: this clears the shop's activity (a safety "
                "backup is saved first).");
        // The flag is turned round: a plain erase passes true and --full passes false. The call
        // returns where the safety backup went, which is printed so that the user can find it
        // again.
        auto safety = erase_data(!full, erase_user);
        std::cout << "Data erased. The system is fresh.\n\nSafety backup saved:\n"
                  << safety.string() << "\n";
    });

    static bool rebuild = false;
    auto* check = app.add_subcommand(
        "check", "Recount the running totals of sales from the sale lines; any difference exits 1");
    check->add_flag("--rebuild", rebuild, "Build the totals again from the lines when they differ");
    check->callback([] {
        init_db();
        // An empty list means agreement and ends with exit 0; otherwise each difference is printed
        // before anything is changed.
        const std::vector<std::string> differences = sale_totals_differences();
        if (differences.empty()) {
            std::cout << "The running totals agree with the sale lines.\n";
            return;
        }
        for (const std::string& d : differences) std::cout << d << "\n";
        // Exits 1 without a further message, since the differences are already on the screen.
        if (!rebuild) throw CLI::RuntimeError(1);
        rebuild_sale_totals();
        // The totals are counted again after the rebuild, so success is reported only when nothing
        // differs any more. In that case the command exits 0 although differences were found at
        // first.
        if (!sale_totals_differences().empty()) throw CLI::RuntimeError(1);
        std::cout << "The running totals were built again from the sale lines.\n";
    });

    auto* demo = app.add_subcommand("demo", "Load the sample shop into an empty database");
    // The default has to be in demo_user before this line, because capture_default_str copies it
    // into the help text at this moment.
    demo->add_option("--user", demo_user, "Cashier of the sample sales")->capture_default_str();
    demo->callback([] {
        // The tables must be ready before the sample shop is written into them.
        init_db();
        seed_demo_shop(demo_user);
        std::cout << "Demo shop loaded!\n";
    });
});

}  // namespace
}  // namespace duvarin::admin
