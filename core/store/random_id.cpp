/*
 * Turns 16 bytes from libsodium's random generator into hex text.
 */
#include "core/store/random_id.h"

#include <sodium.h>

#include <stdexcept>

namespace duvarin {

std::string random_id() {
    // A repeated sodium_init returns 1, so only a negative result fails.
    if (sodium_init() < 0) throw std::runtime_error("no random source for an id");
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

}  // namespace duvarin
