/*
 * Keeps one JSON object in memory: the constructor loads it, the typed getters answer from that
 * copy, and save merges new members into it and writes the whole back. The disk is read just once,
 * so a change made to the file by something else afterwards goes unseen and the next save
 * overwrites it.
 */
#include "core/network/settings_file.h"

#include <algorithm>
#include <cmath>

#include "core/network/private_file.h"
#include "core/store/number_text.h"

namespace duvarin {

SettingsFile::SettingsFile(std::filesystem::path path)
    : path_(std::move(path)), doc_(WireJson::object()) {
    auto text = read_small_file(path_);
    if (!text) return;
    auto j = parse_wire(*text);
    if (j && j->is_object()) doc_ = std::move(*j);
}

std::optional<std::string> SettingsFile::text(std::string_view key) const {
    auto it = doc_.find(key);
    if (it == doc_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<bool> SettingsFile::flag(std::string_view key) const {
    auto it = doc_.find(key);
    if (it == doc_.end()) return std::nullopt;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return std::nullopt;
}

std::optional<double> SettingsFile::number(std::string_view key) const {
    auto it = doc_.find(key);
    if (it == doc_.end()) return std::nullopt;
    if (it->is_number()) {
        double d = it->get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (it->is_string()) return parse_number(it->get<std::string>());
    return std::nullopt;
}

std::string SettingsFile::others_json(std::initializer_list<std::string_view> known) const {
    WireJson others = WireJson::object();
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            others[it.key()] = it.value();
    return others.empty() ? "" : wire_text(others);
}

void SettingsFile::save(const WireJson& known) {
    WireJson out = doc_;
    for (auto it = known.begin(); it != known.end(); ++it) out[it.key()] = it.value();
    // The replace handler swaps invalid UTF-8 for the replacement character; the default one would
    // throw and the save would be lost.
    write_private_file(path_, out.dump(2, ' ', false, WireJson::error_handler_t::replace));
    // Memory follows only once the write has returned, so after a throw the getters still give the
    // old values.
    doc_ = std::move(out);
}

}  // namespace duvarin
