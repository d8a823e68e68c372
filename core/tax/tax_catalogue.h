#pragma once
// The business's tax list: refreshing it from the default list or a country preset, the
// plain add/update/delete, the names offered for a new tax, and the authority's name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/accounts/approval.h"

namespace duvarin {

// Offered, not imposed, when a tax is added by hand.
// clang-format off
inline constexpr std::array<const char*, 12> TAX_NAME_SUGGESTIONS = {
    "VAT", "Income Tax", "Corporation Tax", "Withholding Tax", "Local Service Tax",
    "Trading License", "Rental Income Tax", "Presumptive Tax", "PAYE", "NSSF", "Excise Duty",
    "Other"};
// clang-format on

// Setting tax_authority, or "your tax authority" when it is empty or missing.
std::string tax_authority();

// For each default row: a row of the same name (ignoring case) gets the default's note
// and keeps the user's figures; a missing one is added. Returns (added, updated).
std::pair<int, int> apply_default_taxes();

// Writes the preset's settings, replaces the tax list (or, with keep_custom, adds to it)
// and logs "Country preset" by `username`, all in one transaction. Once the shop's quick
// setup is done this changes what every sale charges, so it needs a manager's approval
// (approval.h). Unknown names are refused before anything is written.
void apply_country_preset(const std::string& country, bool keep_custom = false,
                          const Approval& approval = {}, const std::string& username = "");

// Adding, changing and deleting a tax are audited ("Tax added", "Tax changed", "Tax
// deleted") by `acting`.

// The new row's id. Refuses a blank name.
std::int64_t add_tax(const std::string& name, const std::string& calc = "custom", double rate = 0,
                     double amount = 0, const std::string& period = "Monthly",
                     const std::string& notes = "", const std::string& acting = "");

// What is left out keeps its current value. A blank name is refused; a missing id too.
void update_tax(std::int64_t tax_id, std::optional<double> rate = std::nullopt,
                std::optional<double> amount = std::nullopt,
                std::optional<std::string> period = std::nullopt,
                std::optional<std::string> name = std::nullopt,
                std::optional<std::string> calc = std::nullopt,
                std::optional<std::string> notes = std::nullopt, const std::string& acting = "");

// A missing id is no error.
void delete_tax(std::int64_t tax_id, const std::string& acting = "");

}  // namespace duvarin
