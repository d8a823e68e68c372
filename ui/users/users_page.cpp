/*
 * Builds the whole users page in its constructor: a header, then one sub-tab for each id from
 * users_tabs(), in that order, made by its table entry.
 */
#include "ui/users/users_page.h"

#include <QTabWidget>

#include "ui/users/users_tabs.h"
#include "ui/widgets/header.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

UsersPage::UsersPage(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "usersPage", parent) {
    header(this, "👥  Users & Staff");
    QTabWidget* tabs = sub_tabs(this, "usersTabs");
    for (UsersTab tab : users_tabs())
        add_sub_tab(tabs, users_tab(tab).build(ctx_, tabs),
                    QString::fromStdString(users_tab_caption(tab)));
}

}  // namespace duvarin::ui
