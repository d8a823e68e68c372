#pragma once
// The Invoices tab: bills for business customers, paid later, outside the till's sales.
#include "core/sales/invoices.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class InvoicesTab : public ViewWidget<InvoicesView> {
  public:
    InvoicesTab(const PageContext& ctx, QWidget* parent);

    void create();
    void record_payment();
    void print_selected();
    void copy_selected();

  protected:
    InvoicesView load() override;
    void show_view(const InvoicesView& view) override;

  private:
    // The selected invoice's text; nothing after a message was shown.
    std::optional<QString> selected_text();
    // The form as typed, kept over the refresh after a payment.
    struct Typed {
        int customer = 0;
        QStringList entries;
        bool vat = true;
    };
    Typed typed() const;
    void retype(const Typed& t);

    std::string currency_;
    QComboBox* customer_ = nullptr;
    QLineEdit *number_ = nullptr, *issue_ = nullptr, *due_ = nullptr, *subtotal_ = nullptr,
              *notes_ = nullptr, *amount_ = nullptr;
    QCheckBox* vat_ = nullptr;
    QPushButton *create_ = nullptr, *pay_ = nullptr;
    TableModel<Invoice>* model_ = nullptr;
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
