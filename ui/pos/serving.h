#pragma once
// Taking a tab up, holding the served tab and leaving it: shared by the serving bar, the
// Tables and Rooms tabs and the shell's sign-out and PIN switch, so no order is dropped
// unasked.
#include <functional>
#include <optional>
#include <string>

#include "core/sales/tabs.h"

class QWidget;

namespace duvarin::ui {

struct Session;

enum class HoldOutcome {
    Held,        // written to the tab; the cart is empty and no tab is served
    Reopened,    // the tab was gone; the order went to a new table of the same label
    KeptInCart,  // the tab was gone; the order stays in the cart, no tab is served
    Failed,      // a failure was shown; nothing changed
};

// Writes the cart to the served tab and frees the Sell tab. When another till has settled
// or discarded the tab, the order stays in the cart and the cashier may open it as a new
// table.
HoldOutcome hold_served(QWidget* parent, Session& s);

// Before the served tab is left: when the cart holds lines not yet written to it, asks
// "Hold {label} first?"; yes holds it, no lets the lines go. False when the cashier
// cancelled or the order is still in the cart: the caller then does nothing.
bool may_leave_served(QWidget* parent, Session& s);

// Before the till changes hands: the served tab as may_leave_served; a walk-in cart is
// offered to be parked (yes parks it, no lets it go). False when the cashier cancelled.
bool may_hand_over_till(QWidget* parent, Session& s);

// Reads the tab to take up as stored now; nothing when it is no longer open.
using TabReader = std::function<std::optional<TabRecord>()>;

struct TakeUp {
    enum Result {
        Served,   // the Sell tab serves the tab as stored after any hold
        Gone,     // the tab was no longer open; nothing was asked or served
        Stopped,  // cancelled, or a failure was shown
    };
    Result result = Stopped;
    // The served tab was held or left, or the cart parked: the page must show it even
    // when nothing was served.
    bool till_changed = false;
};

// The one way a tab is taken up on the Sell tab. First settles what the till holds: the
// served tab (may_leave_served), or a walk-in cart (added to this tab, parked, or the
// whole action cancelled). Only then reads the tab again and serves that read, so an
// order just held to this very tab is what gets served.
TakeUp take_up_tab(QWidget* parent, Session& s, const TabReader& read);

// Opens a new table named `label` and takes it up, settling the till first as above.
TakeUp take_up_new_table(QWidget* parent, Session& s, const std::string& label);

}  // namespace duvarin::ui
