#pragma once
// Ids no other till will make: 128 random bits as 32 hex digits.
#include <string>

namespace duvarin {

// Throws std::runtime_error when the system has no random source.
std::string random_id();

}  // namespace duvarin
