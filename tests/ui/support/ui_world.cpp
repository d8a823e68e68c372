/*
 * Gives a screen test its surroundings and the steps that drive it. UiWorld puts recording hooks
 * in place of the restart and the file manager for its lifetime; the free functions type, click,
 * select and read through the widgets. Steps that start reads end in settle, so what follows sees
 * the finished screen.
 */
#include "tests/ui/support/ui_world.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "core/accounts/users.h"
#include "ui/shell/app.h"
#include "ui/widgets/later_view.h"
#include "ui/shell/program_restart.h"
#include "ui/widgets/file_manager.h"
#include "core/store/db.h"

namespace duvarin::ui::testing {

UiWorld::UiWorld() {
    // The hooks hold `this`, so the world must outlive their use; the destructor puts empty ones
    // in their place.
    ui::testing_hooks::set_restart([this](bool demo) {
        restarts.push_back(demo);
        return std::string();
    });
    ui::testing_hooks::set_file_manager(
        [this](const std::vector<std::string>& command) { file_manager_runs.push_back(command); });
}

UiWorld::~UiWorld() {
    // Settled first, while the hooks, the dialogs and the database still exist for whatever the
    // reads deliver.
    settle();
    ui::testing_hooks::set_restart({});
    ui::testing_hooks::set_file_manager({});
}

void UiWorld::set_up_business(const std::string& type, const std::string& name) {
    set_setting("company_name", name);
    set_setting("business_type", type);
    set_setting("setup_done", "1");
}

void UiWorld::add_account(const std::string& username, const std::string& password,
                          const std::string& role, const std::string& full_name,
                          const std::string& pin) {
    // "admin" gets a new password instead of being added; role and full_name are then ignored.
    if (username == "admin")
        set_password(username, password);
    else
        add_user(username, password, full_name, role);
    if (!pin.empty()) set_pin(username, pin);
}

void sign_in(App& app, const QString& username, const QString& password) {
    auto* user = find<QLineEdit>(&app, "username");
    auto* pw = find<QLineEdit>(&app, "password");
    auto* button = find<QPushButton>(&app, "signInButton");
    QVERIFY(user && pw && button);
    user->setText(username);
    pw->setText(password);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

void settle() {
    // Reads come first: delivering one may replace widgets, and the second line then destroys
    // those that were left to deleteLater.
    settle_off_screen_reads();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList column_texts(QTreeView* list, int column) {
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out << list->model()->index(r, column).data().toString();
    return out;
}

void select_row(QTreeView* list, const QString& first_cell) {
    // Goes by top-level rows and takes the first match when two rows read the same.
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->model()->index(r, 0).data().toString() == first_cell) {
            // Sets the current row as well as the selection, dropping what was selected before.
            list->selectionModel()->setCurrentIndex(
                list->model()->index(r, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    qFatal("no row %s", qPrintable(first_cell));
}

}  // namespace duvarin::ui::testing
