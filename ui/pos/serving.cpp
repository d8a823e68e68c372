#include "ui/pos/serving.h"

#include <QString>
#include <algorithm>

#include "ui/pos/cart_rules.h"
#include "ui/pos/serving_rules.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

HoldOutcome hold_served(QWidget* parent, Session& s) {
    if (!s.active_tab_id) {
        s.cart.clear();
        return HoldOutcome::Held;
    }
    const std::int64_t id = *s.active_tab_id;
    std::optional<bool> held = guarded_value(parent, [&] { return hold_tab(id, s.cart); });
    if (!held) return HoldOutcome::Failed;
    if (*held) {
        s.end_serving();
        s.cart.clear();
        return HoldOutcome::Held;
    }
    const std::string label = served_label(s);
    if (!s.cart.empty() && dialogs().ask_yes_no(parent, qs(tab_gone_question(label)))) {
        if (!guarded_value(parent, [&] { return open_tab(label, s.cart); })) return HoldOutcome::Failed;
        s.end_serving();
        s.cart.clear();
        return HoldOutcome::Reopened;
    }
    // Serving a tab that is gone would only be refused at checkout: the order is now an
    // ordinary cart the cashier can sell, park or hold as a new table.
    s.end_serving();
    return s.cart.empty() ? HoldOutcome::Held : HoldOutcome::KeptInCart;
}

bool may_leave_served(QWidget* parent, Session& s) {
    if (!unsaved_lines(s)) return true;
    switch (dialogs().ask_yes_no_cancel(parent, qs(hold_first_question(served_label(s))))) {
        case DialogService::Answer::Yes: {
            HoldOutcome o = hold_served(parent, s);
            return o == HoldOutcome::Held || o == HoldOutcome::Reopened;
        }
        case DialogService::Answer::No:
            return true;
        case DialogService::Answer::Cancelled:
            return false;
    }
    return false;
}

namespace {
// Parks a walk-in cart as the Park button does (the customer entry is not at hand: "Walk-in").
// A sentence may come with the lines parked all the same; true when they left the cart.
bool park_walk_in(QWidget* parent, Session& s) {
    if (auto said = park_sale(s, "", park_time())) dialogs().warning(parent, qs(*said));
    return s.cart.empty();
}
}  // namespace

bool may_hand_over_till(QWidget* parent, Session& s) {
    if (s.active_tab_id) return may_leave_served(parent, s);
    if (s.cart.empty()) return true;
    switch (dialogs().ask_yes_no_cancel(parent, qs(hand_over_question(s.cart.size())))) {
        case DialogService::Answer::Yes:
            return park_walk_in(parent, s);
        case DialogService::Answer::No:
            return true;
        case DialogService::Answer::Cancelled:
            return false;
    }
    return false;
}

namespace {

// Settles what the till holds before the tab named `tab` is taken up. Nothing: stop. Else
// the walk-in lines the cashier chose to add to that tab (none in every other case).
std::optional<Cart> settle_till(QWidget* parent, Session& s, const std::string& tab) {
    if (s.active_tab_id) {
        if (!may_leave_served(parent, s)) return std::nullopt;
        return Cart{};
    }
    if (s.cart.empty()) return Cart{};
    switch (dialogs().ask_choice(parent, qs(walk_in_question(s.cart.size(), tab)),
                                 qs(walk_in_to_tab_button(tab)), WALK_IN_PARK_BUTTON)) {
        case DialogService::Answer::Yes:
            return s.cart;
        case DialogService::Answer::No:
            if (!park_walk_in(parent, s)) return std::nullopt;
            return Cart{};
        case DialogService::Answer::Cancelled:
            return std::nullopt;
    }
    return std::nullopt;
}

// The tab becomes the served one; walk-in lines carried over stay unsaved until it is
// held. A product already on the tab has its line raised, as adding it again would: two
// lines of one product would each pass the stock check at checkout on their own.
void serve_with(Session& s, const TabRecord& tab, const Cart& carried) {
    s.serve(tab.id, tab.label, tab.items);
    for (const CartLine& l : carried) {
        auto same = std::find_if(s.cart.begin(), s.cart.end(), [&](const CartLine& c) {
            return l.product_id && c.product_id == l.product_id;
        });
        if (same == s.cart.end())
            s.cart.push_back(l);
        else  // no stock read: both quantities were checked when rung up; checkout checks the sum
            set_line_qty(s.cart, std::size_t(same - s.cart.begin()), same->qty + l.qty, std::nullopt);
    }
}

// Settles the till, then gives the tab `read` finds (or makes) after that, served.
TakeUp settle_then_serve(QWidget* parent, Session& s, const std::string& name,
                         const TabReader& read) {
    const auto served_before = s.active_tab_id;
    const std::size_t parked_before = s.held.size();
    TakeUp out;
    if (std::optional<Cart> carried = settle_till(parent, s, name)) {
        auto tab = guarded_value(parent, read);
        if (tab && *tab) {
            serve_with(s, **tab, *carried);
            out.result = TakeUp::Served;
        } else if (tab) {
            out.result = TakeUp::Gone;
        }
    }
    out.till_changed = s.active_tab_id != served_before || s.held.size() != parked_before;
    return out;
}

}  // namespace

TakeUp take_up_tab(QWidget* parent, Session& s, const TabReader& read) {
    // A look first, so a tab closed elsewhere is reported before any question.
    auto first = guarded_value(parent, read);
    if (!first) return {};
    if (!*first) return {TakeUp::Gone, false};
    return settle_then_serve(parent, s, (*first)->label, read);
}

TakeUp take_up_new_table(QWidget* parent, Session& s, const std::string& label) {
    return settle_then_serve(parent, s, label, [&label] { return get_tab(open_tab(label)); });
}

}  // namespace duvarin::ui
