#pragma once
// The Sell tab's cart: the list of the session's cart lines, the buttons that change the
// selected line, and the parked sales. Every change goes through the cart rules; a
// refusal is shown and leaves the cart as it was.
#include <QWidget>
#include <functional>
#include <optional>

#include "core/sales/sell_view.h"

class QComboBox;
class QTreeView;

namespace duvarin::ui {

struct Session;
template <class Row>
class TableModel;

class CartPanel : public QWidget {
    Q_OBJECT
  public:
    CartPanel(Session& session, QWidget* parent);

    // The checkout's customer entry, read when parking and set when resuming.
    std::function<QString()> customer;
    std::function<void(const QString&)> set_customer;

    // Adds `qty` of the product; false when the stock guard refused (after saying so).
    bool add(const SellProduct& product, double qty);
    // Shows the session's cart and parked sales again.
    void refresh();
    std::optional<std::size_t> selected() const;
    void select(std::size_t line);

    void step(int delta);  // "－" / "＋"
    void ask_qty();        // "Qty…"
    void remove_selected();
    void clear();
    void park();
    void resume();

  signals:
    void changed();

  private:
    void apply(std::optional<std::string> refusal, std::optional<std::size_t> reselect);

    Session& session_;
    TableModel<CartLine>* model_;
    QTreeView* list_;
    QComboBox* parked_;
};

}  // namespace duvarin::ui
