#pragma once
// The user roles with their stored labels (users.role), and what each may decide.
#include <array>
#include <optional>
#include <string_view>

namespace duvarin {

enum class Role { Admin, Manager, Cashier };

struct RoleEntry {
    Role role;
    const char* label;  // as stored and shown
};

inline constexpr std::array<RoleEntry, 3> ROLE_TABLE = {{
    {Role::Admin, "Admin"},
    {Role::Manager, "Manager"},
    {Role::Cashier, "Cashier"},
}};

constexpr const char* label_of(Role r) {
    for (const auto& e : ROLE_TABLE)
        if (e.role == r) return e.label;
    return "";
}

// The role whose label is exactly this stored text; nothing for any other text (such a
// user gets a cashier's pages and approves nothing).
constexpr std::optional<Role> parse_role(std::string_view stored) {
    for (const auto& e : ROLE_TABLE)
        if (stored == e.label) return e.role;
    return std::nullopt;
}

// Admins and managers approve discounts and voids, see the back office and close the day.
constexpr bool is_manager(std::optional<Role> r) { return r == Role::Admin || r == Role::Manager; }
constexpr bool is_admin(std::optional<Role> r) { return r == Role::Admin; }

}  // namespace duvarin
