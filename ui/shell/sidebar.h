#pragma once
// The dark sidebar of the main window: brand, business type, one entry per page the role
// may open, the signed-in user, switch user, sign out and the version line.
#include <QMap>
#include <QString>
#include <functional>
#include <vector>

#include "ui/shell/navigation.h"

class QWidget;

namespace duvarin::ui {

class FlatButton;

struct SidebarContent {
    QString business_type;
    QString user_name;  // full name, else user name
    QString role;
    std::vector<NavItem> items;
    std::function<void(const QString& caption, Page page)> on_select;
    // An entry chosen by its key; empty: as on_select.
    std::function<void(const QString& caption, Page page)> on_key_select;
    std::function<void()> on_pin_switch;
    std::function<void()> on_sign_out;
};

// The sidebar, 210 px wide whatever its content; `buttons` receives each entry's button.
// Its entries and buttons have the keys of ui/widgets/program_keys.h, named in their tooltips.
QWidget* build_sidebar(const SidebarContent& content, QMap<QString, FlatButton*>& buttons,
                       QWidget* parent);

inline constexpr int SIDEBAR_WIDTH = 210;

}  // namespace duvarin::ui
