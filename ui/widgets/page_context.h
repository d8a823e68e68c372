#pragma once
// What a page and its tabs are built from: the session, a way to open another page and a
// way to build the current page again. Pages never see the main window.
#include <functional>

namespace duvarin::ui {

struct Session;

enum class Page { Agency, Dashboard, PointOfSale, Inventory, Users, Settings };

struct PageContext {
    Session& session;
    std::function<void(Page)> open;  // highlights the page in the sidebar and builds it
    std::function<void()> refresh;   // builds the current page again in place
    // The data under the session was replaced (restore, erase, another network mode):
    // nothing of the session is kept and the sign-in screen shows. Empty: not offered.
    std::function<void()> end_session;
    // A fresh start of the program (same demo or business run); false when it did not
    // happen (the user was told why). Empty: not offered.
    std::function<bool()> restart;
    // Ends the session and returns to sign-in (after a change to the signed-in account).
    std::function<void()> sign_out;
};

}  // namespace duvarin::ui
