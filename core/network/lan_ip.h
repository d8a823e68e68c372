#pragma once
// This machine's address on the shop's network, for the settings screen to show.
#include <string>

namespace duvarin {

// The address a UDP socket "connected" to 10.255.255.255 gets (nothing is sent), else the
// address of this machine's host name, else "127.0.0.1".
std::string lan_ip();

}  // namespace duvarin
