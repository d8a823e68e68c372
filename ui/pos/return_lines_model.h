#pragma once
// The lines of the sale being returned, with what the cashier chose for each: how many
// come back (typed in the Return column) and whether they go back on the shelf.
#include <string>
#include <vector>

#include "core/sales/sale_return.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

class ReturnLinesModel : public TableModelBase {
  public:
    enum Column { Item, Sold, Returned, CanReturn, Each, Return, ToStock, ColumnCount };

    explicit ReturnLinesModel(QObject* parent = nullptr);

    // Shows the lines, nothing chosen, every shelf line back to stock; `locked` (a voided
    // sale): nothing can be typed or ticked.
    void set_lines(std::vector<ReturnableLine> lines, bool locked);
    // The lines with a quantity, in the sale's order.
    std::vector<ReturnLine> chosen() const;
    // Ticks or clears the line's "To stock" (a line that cannot go on a shelf stays clear).
    void toggle_stock(int row);
    bool editable() const { return !locked_ && !lines_.empty(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The Return column takes a typed quantity (blank is 0); the To stock column a tick.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    int column_width(int column) const override;

  private:
    struct Chosen {
        double qty = 0;
        bool restock = true;
    };
    std::vector<ReturnableLine> lines_;
    std::vector<Chosen> chosen_;
    bool locked_ = false;
};

}  // namespace duvarin::ui
