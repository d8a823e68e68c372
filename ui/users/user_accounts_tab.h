#pragma once
// The User Accounts tab: sign-in accounts, roles, passwords and till PINs.
#include <optional>

#include "core/accounts/user_admin.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class UserAccountsTab : public ViewWidget<UserAccountsView> {
  public:
    UserAccountsTab(const PageContext& ctx, QWidget* parent);

    void create();
    void update_role();
    void set_password();
    void toggle_active();
    void set_pin();
    void unlock();
    void delete_user();

  protected:
    UserAccountsView load() override;
    void show_view(const UserAccountsView& view) override;

  private:
    // The forms' texts, kept over a refill of the list.
    struct Typed {
        QStringList entries;
        int role = 0;
        int set_role = 0;
    };
    Typed typed() const;
    // Refills the list keeping what is typed; ends the session when the signed-in
    // account no longer carries it.
    void refill();
    // The selected user's name, or nothing after saying to select one.
    std::optional<std::string> picked();

    QLineEdit *username_ = nullptr, *full_name_ = nullptr, *password_ = nullptr,
              *new_password_ = nullptr;
    QComboBox *role_ = nullptr, *set_role_ = nullptr;
    QPushButton *create_ = nullptr, *update_role_ = nullptr, *set_password_ = nullptr,
                *toggle_ = nullptr, *pin_ = nullptr, *unlock_ = nullptr,
                *delete_ = nullptr;
    TableModel<UserAccount>* model_ = nullptr;
    QTreeView* list_ = nullptr;
    std::vector<UserAccount> users_;
};

}  // namespace duvarin::ui
