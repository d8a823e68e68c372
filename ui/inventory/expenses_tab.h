#pragma once
// The Expenses tab: what the business spends, with its recoverable input VAT.
#include "core/inventory/expenses.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class ExpensesTab : public ViewWidget<ExpensesView> {
  public:
    ExpensesTab(const PageContext& ctx, QWidget* parent);

    void add();
    void delete_selected();
    void export_list();

  protected:
    ExpensesView load() override;
    void show_view(const ExpensesView& view) override;

  private:
    // The form as typed, put back over a refresh.
    struct Typed {
        QString date;
        int category = 0;
        QString vendor, amount, description;
        bool vat = false;
    };
    Typed typed() const;
    void retype(const Typed& t);

    QLineEdit *date_ = nullptr, *vendor_ = nullptr, *amount_ = nullptr, *description_ = nullptr;
    QComboBox* category_ = nullptr;
    QCheckBox* vat_ = nullptr;
    QPushButton *add_ = nullptr, *delete_ = nullptr;
    TableModel<Expense>* model_ = nullptr;
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
