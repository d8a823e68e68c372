#pragma once
// Payroll, Staff: the employees and their salaries.
#include <functional>

#include "core/tax/employees.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QLineEdit;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class StaffTab : public ViewWidget<StaffView> {
  public:
    StaffTab(const PageContext& ctx, QWidget* parent);

    void save_employee();
    void toggle_selected();
    void delete_selected();

    // Runs after the staff changed: the payroll preview depends on them.
    std::function<void()> on_changed;

  protected:
    StaffView load() override;
    void show_view(const StaffView& view) override;

  private:
    QStringList typed() const;
    // Refills the list keeping what is typed.
    void refill();

    // Full name, position, department, salary, TIN, NSSF number, bank details.
    std::vector<QLineEdit*> entries_;
    QPushButton *save_ = nullptr, *toggle_ = nullptr, *delete_ = nullptr;
    TableModel<Employee>* model_ = nullptr;
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
