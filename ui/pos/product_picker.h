#pragma once
// The top of the Sell tab's left column: the barcode bar, the search entry with its
// quantity and suggestion list, the notice line and the quick-tap buttons. It only finds
// products; the Sell tab decides what adding them does.
#include <QWidget>
#include <memory>

#include "core/sales/sell_view.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTreeView;

namespace duvarin::ui {

class SuggestionModel;

class ProductPicker : public QWidget {
    Q_OBJECT
  public:
    ProductPicker(const SellView& view, QWidget* parent);

    void focus_search();
    void focus_barcode();  // the search entry when there is no barcode bar
    void set_notice(const QString& text);
    // After an add from the search: entry cleared, quantity 1, all rows, focus back.
    void reset_search();
    // After a sale: as reset_search, but the rows are only drawn again (they read the
    // stock as it is now) unless the sale sold one out or a search was typed.
    void after_sale(bool sold_out);

  signals:
    // From the search (with the quantity typed) or a quick-tap button (one).
    void add_requested(const duvarin::SellProduct& product, double qty);
    void code_scanned(const QString& code);

  private:
    void add_from_search();
    void move_selection(int by);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* search_;
    QLineEdit* barcode_ = nullptr;
    QDoubleSpinBox* qty_;
    QTreeView* suggestions_;
    SuggestionModel* model_;
    QLabel* notice_;
};

}  // namespace duvarin::ui
