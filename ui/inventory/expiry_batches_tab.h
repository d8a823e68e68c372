#pragma once
// Pharmacy, Expiry & Batches: every lot with its days to expiry, and write-offs.
#include "core/inventory/lots.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QPushButton;
class QTreeView;

namespace duvarin::ui {

class ExpiryBatchesTab : public ViewWidget<LotsView> {
  public:
    ExpiryBatchesTab(const PageContext& ctx, QWidget* parent);

    void write_off_selected();

  protected:
    LotsView load() override;
    void show_view(const LotsView& view) override;

  private:
    QPushButton* write_off_ = nullptr;
    TableModel<LotLine>* model_ = nullptr;
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
