#pragma once
// Payroll, Run Payroll: a month's payslips previewed, then saved.
#include <QString>
#include <functional>

#include "core/tax/payroll_views.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class RunPayrollTab : public ViewWidget<PayrollRunView> {
  public:
    RunPayrollTab(const PageContext& ctx, QWidget* parent);

    void preview();
    void save_run();

    // Runs after a run was saved: the history lists it.
    std::function<void()> on_saved;

  protected:
    PayrollRunView load() override;
    void show_view(const PayrollRunView& view) override;

  private:
    // The bar's texts, kept over a preview; no period typed yet: the current month.
    QString period_;
    bool period_typed_ = false;
    QString lst_ = "0";

    QLineEdit *period_entry_ = nullptr, *lst_entry_ = nullptr;
    QPushButton* save_ = nullptr;
    TableModel<PayrollLine>* model_ = nullptr;
};

}  // namespace duvarin::ui
