#pragma once
// What the Tables and Rooms tabs and the serving bar decide, without Qt: whether leaving
// the served tab would lose lines, how typed nights and rates are read, and their texts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sales/tabs.h"

namespace duvarin::ui {

struct Session;

// True while a tab is served and the cart differs from what was last written to it.
bool unsaved_lines(const Session& s);

// The served tab's label, "order" when it is not known.
std::string served_label(const Session& s);

// "Hold {label} first?"
std::string hold_first_question(const std::string& label);

// Asked before a tab is taken up while the cart holds `lines` lines of no tab.
std::string walk_in_question(std::size_t lines, const std::string& tab);
// Its two answers besides Cancel: the lines go to the tab, or are parked as a sale.
std::string walk_in_to_tab_button(const std::string& tab);
inline constexpr const char* WALK_IN_PARK_BUTTON = "Park them";

// Asked before the till changes hands (sign-out, PIN switch) while the cart holds
// `lines` lines of no tab.
std::string hand_over_question(std::size_t lines);

// Asked when a hold finds the tab settled or discarded on another till.
std::string tab_gone_question(const std::string& label);

// Nights typed at check-in: the whole part of the number, at least 1; empty text or text
// that is not a number counts as 1.
long long nights_from_text(std::string_view text);

// A nightly rate typed for a new room: empty counts as 0; text that is not a number, or
// a negative rate, is refused with the sentence.
struct RateReading {
    double rate = 0;
    std::optional<std::string> refusal;
};
RateReading read_nightly_rate(std::string_view text);

// "{guest} checked into room {number} ({n} night(s))."
std::string checked_in_message(const std::string& guest, const std::string& number, long long nights);

// The first open folio of the room, or nothing.
std::optional<std::int64_t> folio_of_room(const std::vector<TabRecord>& tabs, std::int64_t room_id);

}  // namespace duvarin::ui
