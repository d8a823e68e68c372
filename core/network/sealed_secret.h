#pragma once
// The network password and the push token as the settings files keep them: sealed with a
// random key of this computer (libsodium's secretbox), kept in its own file (device.key,
// readable by its owner only) beside them, so a copy of network.json or online.json alone
// does not give the secret away. A desktop keyring would keep the key better, but a till
// runs without a desktop session, where the keyring service is not there to ask.
#include <filesystem>
#include <string>
#include <string_view>

namespace duvarin {

// "sealed:1:" and the nonce and sealed bytes in base64; "" stays "".
std::string seal_secret(std::string_view plain);

// The secret a stored text holds: a sealed one opened with this computer's key; a text
// from before sealing as it is (sealed at the next save); "" when it was sealed with a
// key this computer does not have (the settings file was copied from another one).
std::string open_secret(std::string_view stored);

// The key file: in the data folder, made on first use.
std::filesystem::path device_key_path();

}  // namespace duvarin
