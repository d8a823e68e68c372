#pragma once
// A settings file of this device holding one JSON object and readable by its owner only
// (network.json, online.json). Members this version knows are read with their kinds;
// the others, written by a newer version or by hand, are kept and written back.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/store/wire_json.h"

namespace duvarin {

class SettingsFile {
public:
    // Reads the file; a missing or unreadable file, or one that is not a JSON object,
    // reads as empty.
    explicit SettingsFile(std::filesystem::path path);

    // A member of the kind asked for, or nothing when it is missing or of another kind.
    std::optional<std::string> text(std::string_view key) const;
    // true or false, or a number (anything but 0 is true).
    std::optional<bool> flag(std::string_view key) const;
    // A finite JSON number, or text holding one.
    std::optional<double> number(std::string_view key) const;

    // The members not named in `known`, as a JSON object text ("" when there are none).
    std::string others_json(std::initializer_list<std::string_view> known) const;

    // Sets the members of `known` (a JSON object), keeps every other member where it
    // was, new members going last, and replaces the file (created 0600). Throws
    // std::runtime_error when it cannot be written.
    void save(const WireJson& known);

private:
    std::filesystem::path path_;
    WireJson doc_;
};

}  // namespace duvarin
