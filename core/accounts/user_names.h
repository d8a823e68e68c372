#pragma once
// User names offered where someone picks who they are (the PIN switch).
#include <string>
#include <vector>

namespace duvarin {

// Names of all active users, sorted by name; users without a PIN are included.
std::vector<std::string> active_usernames();

}  // namespace duvarin
