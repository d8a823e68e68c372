#pragma once
// The stock-take sheet: one row per product with its system stock and a counted figure
// typed in place. Cells are formatted only when the view asks, so a catalogue of any size
// opens at once and no widget exists per row.
#include <QString>
#include <vector>

#include "core/inventory/stock_take_view.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

class StockTakeModel : public TableModelBase {
  public:
    enum Column { ProductColumn, SystemColumn, CountedColumn };

    explicit StockTakeModel(std::vector<StockTakeRow> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    int column_width(int column) const override;

    // The entries typed so far, in the rows' order; untouched rows are left out.
    std::vector<TypedCount> typed() const;
    // The row of this product, or -1 when the sheet has none.
    int row_of(std::int64_t product_id) const;

  private:
    std::vector<StockTakeRow> rows_;
    std::vector<QString> counted_;
};

}  // namespace duvarin::ui
