#pragma once
// Holding the served tab and leaving it: shared by the serving bar, the Tables and Rooms
// tabs and the shell's sign-out and PIN switch, so no order is dropped unasked.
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

}  // namespace duvarin::ui
