#pragma once
// The Suppliers tab: the suppliers products point to.
#include "core/inventory/suppliers.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QLineEdit;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class SuppliersTab : public ViewWidget<SuppliersView> {
  public:
    SuppliersTab(const PageContext& ctx, QWidget* parent);

    void save_supplier();
    void delete_selected();

  protected:
    SuppliersView load() override;
    void show_view(const SuppliersView& view) override;

  private:
    // The six entries in form order: name, contact, phone, email, supplies, notes.
    QStringList typed() const;
    void retype(const QStringList& texts);

    std::vector<QLineEdit*> entries_;
    QPushButton *save_ = nullptr, *delete_ = nullptr;
    TableModel<Supplier>* model_ = nullptr;
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
