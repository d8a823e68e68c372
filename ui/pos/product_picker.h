#pragma once
// The top of the Sell tab's left column: the barcode bar, the search entry with its
// quantity and suggestion list, the notice line and the quick-tap buttons. It only finds
// products; the Sell tab decides what adding them does.
#include <QWidget>
#include <functional>
#include <memory>

#include "core/sales/sell_view.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTreeView;

namespace duvarin::ui {

class QuickTapGrid;
class SuggestionModel;

class ProductPicker : public QWidget {
    Q_OBJECT
  public:
    ProductPicker(const SellView& view, QWidget* parent);

    void focus_search();
    void focus_barcode();  // the search entry when there is no barcode bar
    void set_notice(const QString& text);
    // The notice line says no product has this code.
    void say_unknown_code(const QString& code);
    // After an add from the search: entry cleared, quantity 1, all rows, focus back.
    void reset_search();
    // After a sale: as reset_search, but the rows are only drawn again (they read the
    // stock as it is now) unless the sale sold one out or a search was typed.
    void after_sale(bool sold_out);

    // Adds one of the product with this code (as a scan does); false when no product has
    // it. Set by the Sell tab: Enter in the search tries the typed text as a code first.
    std::function<bool(const QString& code)> add_code;

  signals:
    // From the search (with the quantity typed) or a quick-tap button (one).
    void add_requested(const duvarin::SellProduct& product, double qty);
    void code_scanned(const QString& code);

  private:
    void add_from_search();
    // Enter in the search entry: the product with that code, else the chosen suggestion.
    void enter_in_search();
    void move_selection(int by);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* search_;
    QLineEdit* barcode_ = nullptr;
    QDoubleSpinBox* qty_;
    QTreeView* suggestions_;
    SuggestionModel* model_;
    QLabel* notice_;
    QuickTapGrid* quick_tap_ = nullptr;
    // A row was chosen with the arrows since the entry was last emptied: Enter adds it
    // even with no text typed.
    bool chosen_ = false;
};

}  // namespace duvarin::ui
