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
    // Ends the session and returns to sign-in (after a change to the signed-in account).
    std::function<void()> sign_out;
};

}  // namespace duvarin::ui
