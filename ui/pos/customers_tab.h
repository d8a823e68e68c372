#pragma once
// The Customers tab: the register of people the business sells to on account.
#include "core/sales/customers.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class CustomersTab : public ViewWidget<CustomersView> {
  public:
    CustomersTab(const PageContext& ctx, QWidget* parent);

    void save_customer();
    void delete_selected();

  protected:
    CustomersView load() override;
    void show_view(const CustomersView& view) override;

  private:
    // The form's texts, kept over a refresh that is not a save.
    struct Typed {
        int type = 0;
        QStringList entries;
    };
    Typed typed() const;
    void retype(const Typed& t);

    QLineEdit *name_ = nullptr, *phone_ = nullptr, *email_ = nullptr, *tin_ = nullptr,
              *limit_ = nullptr;
    QComboBox* type_ = nullptr;
    QPushButton *save_ = nullptr, *delete_ = nullptr;
    TableModel<Customer>* model_ = nullptr;
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
