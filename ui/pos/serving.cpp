#include "ui/pos/serving.h"

#include <QString>

#include "ui/pos/serving_rules.h"
#include "core/sales/tabs.h"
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

}  // namespace duvarin::ui
