/*
 * Builds the whole sidebar in one pass, top to bottom: brand, business type, page entries, a
 * stretch, then the user box, the two session buttons and the version line. Nothing here keeps
 * state: the callbacks in SidebarContent carry each press or key out to the caller, and the
 * caller's map receives the page buttons by caption. Each button gets its shortcut and tooltip
 * from give_key right after it is made, so both follow the key table.
 */
#include "ui/shell/sidebar.h"

#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/shell/app_info.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/program_keys.h"

namespace duvarin::ui {

namespace {

QLabel* side_label(const QString& text, int pt, bool bold, const char* colour, QWidget* p) {
    auto* l = new QLabel(text, p);
    l->setFont(ui_font(pt, bold));
    // The transparent background lets the sidebar's own colour show behind the text.
    l->setStyleSheet(QString("color: %1; background: transparent;").arg(colour));
    return l;
}

FlatStyle nav_style(int pt, int pady) {
    FlatStyle s;
    s.bg = SIDEBAR;
    s.hover = TEAL;
    s.point_size = pt;
    s.align = Qt::AlignLeft;
    s.padx = 16;
    s.pady = pady;
    return s;
}

// The button presses and the key of `action` run `command`; the tooltip names the key.
void give_key(FlatButton* b, KeyAction action, std::size_t nth, std::function<void()> command) {
    const std::vector<int> keys = keys_of(action);
    // Entries beyond the last key of the action get neither shortcut nor tooltip: with nine keys,
    // the tenth entry (nth 9) can only be clicked.
    if (nth >= keys.size()) return;
    const QKeySequence key(keys[nth]);
    b->setToolTip(key.toString(QKeySequence::PortableText));
    // Owned by the button's parent, the sidebar, so the shortcut goes when the sidebar is deleted.
    new QShortcut(key, b->parentWidget(), std::move(command));
}

}  // namespace

QWidget* build_sidebar(const SidebarContent& c, QMap<QString, FlatButton*>& buttons,
                       QWidget* parent) {
    auto* side = new QFrame(parent);
    side->setObjectName("sidebar");
    side->setFixedWidth(SIDEBAR_WIDTH);
    // The object name in the selector keeps this background on the frame itself; a bare rule would
    // reach the child widgets too.
    side->setStyleSheet(QString("QFrame#sidebar { background: %1; }").arg(SIDEBAR));
    auto* v = new QVBoxLayout(side);
    v->setContentsMargins(0, 0, 0, 10);
    v->setSpacing(0);

    auto* brand = side_label("🏪  Duvarin", 14, true, "white", side);
    brand->setContentsMargins(16, 18, 0, 2);
    v->addWidget(brand);
    auto* type = side_label(c.business_type, 9, false, "#9fc4cf", side);
    type->setObjectName("sidebarBusinessType");
    type->setContentsMargins(16, 0, 8, 0);
    type->setWordWrap(true);
    v->addWidget(type);
    v->addSpacing(16);

    // Drops buttons of an earlier sidebar, whose pointers may no longer be valid.
    buttons.clear();
    auto on_key = c.on_key_select ? c.on_key_select : c.on_select;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        // The item and the callbacks are copied into the lambdas, because they run long after the
        // reference c may have ended.
        const NavItem item = c.items[i];
        auto on_select = c.on_select;
        auto* b = new FlatButton(
            item.caption, [on_select, item] { on_select(item.caption, item.page); },
            nav_style(11, 10), side);
        b->setObjectName("navButton");
        v->addWidget(b);
        buttons.insert(item.caption, b);
        give_key(b, KeyAction::OpenPage, i, [on_key, item] { on_key(item.caption, item.page); });
    }
    v->addStretch();

    auto* who = side_label("👤 " + c.user_name + "\n" + c.role, 9, false, "#cfe3e9", side);
    who->setObjectName("userBox");
    who->setContentsMargins(16, 0, 10, 0);
    v->addWidget(who);
    v->addSpacing(8);
    auto* pin = new FlatButton("🔁  Switch user (PIN)", c.on_pin_switch, nav_style(10, 8), side);
    pin->setObjectName("pinSwitchButton");
    give_key(pin, KeyAction::PinSwitch, 0, c.on_pin_switch);
    v->addWidget(pin);
    auto* out = new FlatButton("🚪  Sign out", c.on_sign_out, nav_style(10, 8), side);
    out->setObjectName("signOutButton");
    give_key(out, KeyAction::SignOut, 0, c.on_sign_out);
    v->addWidget(out);
    v->addSpacing(8);
    auto* version = side_label(QString("v%1 · build %2").arg(APP_VERSION, BUILD_TAG), 8, false,
                               "#6f97a1", side);
    version->setObjectName("versionLine");
    version->setWordWrap(true);
    // 180 for the text plus the 16 of left margin set below, so a long build tag wraps inside the
    // sidebar.
    version->setFixedWidth(180 + 16);
    version->setContentsMargins(16, 0, 0, 0);
    v->addWidget(version);
    return side;
}

}  // namespace duvarin::ui
