/*
 * Turns the calls that stopped programs left unanswered into outcomes and into words for the
 * cashier. settle_left_in_doubt asks the Main till about each kept call, read_outcome turns the
 * answer into a LeftInDoubt, and only then is the kept call forgotten. left_in_doubt_text words
 * one such record afterwards; it needs only the record and whether the caller put the cart lines
 * back.
 */
#include "core/network/left_in_doubt.h"

#include <nlohmann/json.hpp>

#include "core/network/in_doubt_calls.h"
#include "core/network/net_config.h"
#include "core/network/rpc.h"
#include "core/sales/cart_json.h"
#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/store/clock.h"
#include "core/store/errors.h"

namespace duvarin {

namespace {

bool is_sale(const std::string& fn) {
    return fn == "complete_checkout" || fn == "complete_sale" || fn == "settle_tab";
}

// A state other than "done" or "not done", a missing one included, leaves out.state at its
// default, Unknown. A result that cannot be read costs only the reference, not the Done state.
LeftInDoubt read_outcome(const in_doubt::KeptCall& call, const WireJson& outcome) {
    LeftInDoubt out;
    out.fn = call.fn;
    out.sale = is_sale(call.fn);
    const std::string state = outcome.value("state", "");
    if (state == "done") {
        out.state = LeftInDoubt::State::Done;
        if (out.sale) {
            try {
                out.ref = result_from_wire(outcome.at("result"), std::type_identity<SaleResult>{}).ref;
            } catch (const std::exception&) {
                // Recorded all the same; only its reference is not known.
            }
        } else if (call.fn == "return_sale") {
            try {
                out.ref = result_from_wire(outcome.at("result"), std::type_identity<ReturnResult>{}).ref;
            } catch (const std::exception&) {
            }
        }
    } else if (state == "not done") {
        out.state = LeftInDoubt::State::NotDone;
        // The order stays open at its table, so its lines must not go back in a cart as well.
        // settle_tab is such a call by itself; complete_checkout is one when its argument 12,
        // counted from 0, is present and not null.
        out.from_tab = call.fn == "settle_tab" ||
                       (call.fn == "complete_checkout" && call.args.is_array() &&
                        call.args.size() > 12 && !call.args[12].is_null());
        if (out.sale && !out.from_tab && call.args.is_array() && !call.args.empty()) {
            try {
                // The first argument holds the cart lines; dumping and parsing again carries them
                // from WireJson to the JSON type the cart reader is handed.
                out.cart = cart_from_json_value(nlohmann::json::parse(call.args[0].dump()));
            } catch (const std::exception&) {
                out.cart.clear();  // not put back; the cashier rings it again
            }
        }
    }
    return out;
}

}  // namespace

std::vector<LeftInDoubt> settle_left_in_doubt() {
    std::vector<LeftInDoubt> out;
    if (!is_client()) return out;  // only a client till sends calls
    for (const in_doubt::KeptCall& call : in_doubt::left_by_stopped_programs()) {
        WireJson reply;
        try {
            // An age is sent rather than a time, so the two computers' clocks need not agree: sent
            // at 1000 and asked at 1600 gives 600.
            reply = _rpc("/outcome", {{"request_id", call.id},
                                      {"age_seconds", clock::seconds_now() - call.sent_at}});
        } catch (const NetworkError&) {
            // Leaves before the forget below, so this call is still kept for a later start.
            throw;
        } catch (const UserError&) {
            // A Main till too old to be asked: it cannot say, so neither can we.
            reply = {{"outcome", {{"state", "unknown"}}}};
        }
        auto it = reply.find("outcome");
        out.push_back(read_outcome(call, it != reply.end() ? *it : WireJson::object()));
        // Forgotten even when the state is unknown, so the cashier is told once.
        in_doubt::forget(call.id);
    }
    return out;
}

std::string left_in_doubt_text(const LeftInDoubt& c, bool cart_back) {
    using State = LeftInDoubt::State;
    const bool a_return = c.fn == "return_sale";
    const std::string what = c.sale       ? "a sale"
                             : a_return ? "a return"
                                        : "a change (" + c.fn + ")";
    std::string text = "When this till last stopped, it was waiting for the Main till's answer to " +
                       what + ".\n\n";
    switch (c.state) {
        case State::Done:
            // A return has sale false, so it must be tested before the !c.sale line, or it would
            // get the wording for other changes.
            if (a_return)
                return text + (c.ref ? "The return " + *c.ref + " was recorded." : "It was recorded.");
            if (!c.sale) return text + "It was done.";
            return text + (c.ref ? "The sale " + *c.ref + " was recorded." : "It was recorded.");
        case State::NotDone:
            if (a_return)
                return text + "It was not recorded and nothing was given back. Take the goods "
                              "back again if the customer still returns them.";
            if (!c.sale) return text + "It was not done. Do it again if it is still wanted.";
            if (c.from_tab) return text + "It was not recorded; the order is still open.";
            if (cart_back) return text + "It was not recorded; the cart is back.";
            return text + "It was not recorded. Ring it up again if the customer still wants it.";
        case State::Unknown:
            break;
    }
    return text +
           "It is not known whether it went through: the Main till no longer remembers it (it "
           "is more than a day old, or the Main till's data was restored or erased since). "
           "Look for it among the day's " +
           (c.sale ? std::string("sales") : a_return ? std::string("returns") : std::string("records")) +
           " before doing it again.";
}

}  // namespace duvarin
