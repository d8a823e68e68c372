/*
 * Answers the questions of the serving flow without changing anything: whether the cart differs
 * from the served order, how a question to the cashier is worded, and what typed nights and rates
 * amount to. The functions read what they are given and return a value, so showing dialogs and
 * acting on the answer stay with the callers.
 */
#include "ui/pos/serving_rules.h"

#include <algorithm>
#include <cmath>

#include "core/store/number_text.h"
#include "core/store/text.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

// With no tab served the comparison is not reached, so a walk-in cart gives false here however
// full it is; may_hand_over_till and settle_till ask about such a cart themselves.
bool unsaved_lines(const Session& s) {
    // Compared as written, so every key a line carries counts.
    return s.active_tab_id && cart_to_json(s.cart) != cart_to_json(s.served_cart);
}

std::string served_label(const Session& s) {
    return s.served_label.empty() ? "order" : s.served_label;
}

std::string hold_first_question(const std::string& label) { return "Hold " + label + " first?"; }

std::string walk_in_question(std::size_t lines, const std::string& tab) {
    return "The cart holds " + std::to_string(lines) +
           " line(s) not on any table or room. Add them to " + tab +
           ", park them as a sale, or cancel?";
}

std::string walk_in_to_tab_button(const std::string& tab) { return "Add them to " + tab; }

std::string hand_over_question(std::size_t lines) {
    return "The cart holds " + std::to_string(lines) +
           " line(s) not yet sold. Park them as a sale before you go?";
}

std::string tab_gone_question(const std::string& label) {
    return label + " was settled or closed on another till, so this order was not saved to it. "
                   "The order is still in the cart.\n\nOpen it as a new table?";
}

long long nights_from_text(std::string_view text) {
    std::optional<double> n = read_number(text);
    if (!n) return 1;
    // Far beyond any stay: kept within a whole number's range.
    double whole = std::trunc(std::clamp(*n, -1e9, 1e9));
    // The fraction is dropped before the floor of 1 is applied: 2.9 gives 2, 0.5 becomes 0 and
    // then 1, and -3 gives 1.
    return std::max(1LL, static_cast<long long>(whole));
}

RateReading read_nightly_rate(std::string_view text) {
    // A refused text also carries rate 0, as blank text does, so callers must look at refusal
    // before they use the rate.
    const TypedAmount typed = read_typed_amount(text);
    switch (typed.kind) {
        case TypedAmount::Blank:
            return {};
        case TypedAmount::NotANumber:
            return {0, "Nightly rate must be a number."};
        case TypedAmount::Negative:
            return {0, "Nightly rate cannot be negative."};
        case TypedAmount::Amount:
            break;
    }
    return {typed.value, std::nullopt};
}

std::string checked_in_message(const std::string& guest, const std::string& number, long long nights) {
    return guest + " checked into room " + number + " (" + std::to_string(nights) + " night(s)).";
}

// The list is searched in the order given, so if two folios name the same room the earlier one
// wins.
std::optional<std::int64_t> folio_of_room(const std::vector<TabRecord>& tabs, std::int64_t room_id) {
    for (const TabRecord& t : tabs)
        if (t.tab_kind == "Room" && t.room_id == room_id) return t.id;
    return std::nullopt;
}

}  // namespace duvarin::ui
