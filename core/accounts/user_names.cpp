/*
 * Reads the names of active users straight from the users table, leaving the sorting to the query.
 */
#include "core/accounts/user_names.h"

#include "core/store/db.h"

namespace duvarin {

std::vector<std::string> active_usernames() {
    std::vector<std::string> names;
    for (const Row& r : q("SELECT username FROM users WHERE active=1 ORDER BY username"))
        names.push_back(r.text("username"));
    return names;
}

}  // namespace duvarin
