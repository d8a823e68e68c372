/*
 * Shows the session's cart with its quantity buttons, and the list of parked sales with park and
 * resume. The cart and the parked sales live in the session; the panel holds only a view of them,
 * which refresh() copies out again after a change. Nearly every action finds its line with
 * selected(), changes the session through a rule function and hands the outcome to apply(), which
 * either shows the refusal or refreshes and emits changed(). Rows on screen and lines in the cart
 * share the same positions, so the list must never be sorted.
 */
#include "ui/pos/cart_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/pos/cart_rules.h"
#include "ui/pos/sell_keys.h"
#include "core/store/clock.h"
#include "core/store/money.h"
#include "ui/widgets/appearance.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/session.h"
#include "ui/widgets/table_model.h"
#include "ui/widgets/tree.h"

namespace duvarin::ui {

namespace {
// Formats a money figure with grouped thousands and no currency.
QString plain(double x) { return QString::fromStdString(group_thousands(x)); }

}  // namespace

CartPanel::CartPanel(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName("cartPanel");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    model_ = new TableModel<CartLine>(
        {{"Item", [](const CartLine& l) { return QString::fromStdString(l.product_name); }, {}, 200},
         {"Qty", [](const CartLine& l) { return QString::fromStdString(qty_text(l.qty)); }, {}, 56},
         {"Price", [](const CartLine& l) { return plain(l.unit_price); }, {}, 90},
         {"Total", [](const CartLine& l) { return plain(l.line_total); }, {}, 100}},
        this);
    list_ = table_view(this, model_, 10);
    list_->setObjectName("cartList");
    list_->setSortingEnabled(false);  // a shown row is a cart line's place
    // Sorting is off, so the headings should not answer to clicks either.
    list_->header()->setSectionsClickable(false);
    // The item's name takes what the figures leave and is shortened first; the quantity
    // and the money stay whole, so the list never scrolls sideways.
    new FitColumns(list_, {{200, true}, {56, false}, {90, false}, {100, false}});
    list_->setToolTip(QString::fromStdString(key_tip(TipAt::CartList)));
    mark(list_, STYLE_POS);
    // Four rows at least; it grows to ten and more where the window has room.
    list_->setMinimumHeight(list_->header()->sizeHint().height() + 4 * POS_ROW_HEIGHT +
                            2 * list_->frameWidth());
    v->addWidget(list_);
    connect(list_, &QTreeView::doubleClicked, this, [this] { ask_qty(); });
    auto* del = new QShortcut(QKeySequence::Delete, list_, [this] { remove_selected(); });
    // With this context the key works only while the list itself has the focus, so Delete in a
    // text field elsewhere still deletes text there. The same goes for Enter below.
    del->setContext(Qt::WidgetShortcut);
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), list_, [this] { ask_qty(); });
    enter->setContext(Qt::WidgetShortcut);

    // Three short rows: the column is narrow beside the checkout on a small window.
    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    bar->addWidget(new QLabel("Selected item:", this));
    auto* minus = push_button(this, bar, "－", "minusButton");
    auto* plus = push_button(this, bar, "＋", "plusButton");
    for (QPushButton* b : {minus, plus}) b->setFixedWidth(44);
    connect(minus, &QPushButton::clicked, this, [this] { step(-1); });
    connect(plus, &QPushButton::clicked, this, [this] { step(1); });
    auto* qty = push_button(this, bar, "Qty…", "qtyButton");
    qty->setToolTip(QString::fromStdString(key_tip(TipAt::QtyButton)));
    connect(qty, &QPushButton::clicked, this, [this] { ask_qty(); });
    bar->addStretch(1);

    bar = new QHBoxLayout;
    v->addLayout(bar);
    auto* remove = push_button(this, bar, "Remove item", "removeButton");
    remove->setToolTip(QString::fromStdString(key_tip(TipAt::RemoveButton)));
    connect(remove, &QPushButton::clicked, this, [this] { remove_selected(); });
    connect(push_button(this, bar, "Clear cart", "clearButton"), &QPushButton::clicked, this,
            [this] { clear(); });
    auto* park_b = push_button(this, bar, "⏸ Park sale", "parkButton");
    park_b->setToolTip(QString::fromStdString(key_tip(TipAt::ParkButton)));
    connect(park_b, &QPushButton::clicked, this, [this] { park(); });
    bar->addStretch(1);

    bar = new QHBoxLayout;
    v->addLayout(bar);
    parked_ = new QComboBox(this);
    parked_->setObjectName("parkedCombo");
    parked_->setMinimumContentsLength(14);
    bar->addWidget(parked_, 1);
    auto* resume_b = push_button(this, bar, "Resume ▶", "resumeButton");
    resume_b->setToolTip(QString::fromStdString(key_tip(TipAt::ResumeButton)));
    connect(resume_b, &QPushButton::clicked, this, [this] { resume(); });
    refresh();
}

void CartPanel::refresh() {
    // The model gets the rows anew here; a change to the cart does not show until this runs.
    model_->set_rows(session_.cart);
    parked_->clear();
    const std::string today = clock::today();
    // One entry for each held sale, in the same order, so the combo's index is also the position
    // in session_.held. resume() depends on that.
    for (const ParkedSale& p : session_.held) {
        parked_->addItem(QString::fromStdString(parked_caption(p, today)));
        const std::string by = p.parked_by.empty() ? "" : " by " + p.parked_by;
        parked_->setItemData(parked_->count() - 1, QString::fromStdString("Parked on " + p.till + by),
                             Qt::ToolTipRole);
    }
    // With three parked sales this picks index 2, the last one added.
    parked_->setCurrentIndex(parked_->count() - 1);  // the newest; -1 when none
}

std::optional<std::size_t> CartPanel::selected() const {
    QModelIndex i = list_->currentIndex();
    // Qt can keep a current index that is not highlighted, so both are checked; otherwise a button
    // could act on a line the user does not see as selected.
    if (!i.isValid() || !list_->selectionModel()->isSelected(i)) return std::nullopt;
    auto row = static_cast<std::size_t>(i.row());
    // Guards against a list that still shows more rows than the cart now has.
    if (row >= session_.cart.size()) return std::nullopt;
    return row;
}

void CartPanel::select(std::size_t line) {
    if (line >= session_.cart.size()) return;
    QModelIndex i = model_->index(static_cast<int>(line), 0);
    // Sets the current index and the selection together, since selected() asks for both.
    list_->selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The common end of the cart actions. A refusal is shown and leaves the list, the selection and
// the listeners alone. Otherwise the rows are refreshed first and the line selected after that,
// because a selection made earlier could be lost with the old rows; changed() goes out last, when
// the panel is up to date.
void CartPanel::apply(std::optional<std::string> refusal, std::optional<std::size_t> reselect) {
    if (refusal) {
        dialogs().warning(this, QString::fromStdString(*refusal));
        return;
    }
    refresh();
    if (reselect) select(*reselect);
    emit changed();
}

bool CartPanel::add(const SellProduct& product, double qty) {
    auto refusal = add_to_cart(session_.cart, product, qty);
    apply(refusal, std::nullopt);
    // True when the product went in, so the caller can tell a sale line from a refusal already
    // shown.
    return !refusal;
}

void CartPanel::step(int delta) {
    auto line = selected();
    if (!line) {
        dialogs().info(this, "Tap a line in the cart first, then use － / ＋.");
        return;
    }
    const CartLine& l = session_.cart[*line];
    double qty = l.qty + delta;
    std::optional<SellProduct> fresh;
    // Going up reads the product again, so the rule works with its present data and not with what
    // was known when the line was added. Going down needs no such read, and a line without a
    // product id has nothing to look up.
    if (delta > 0 && l.product_id) {
        auto found = guarded_value(this, [&] { return product_for_cart(*l.product_id); });
        if (!found) return;
        fresh = *found;
    }
    // From 3, plus asks for 4 and minus for 2, and the line stays selected. From 1, minus gives 0,
    // so no line is selected afterwards.
    apply(set_line_qty(session_.cart, *line, qty, fresh),
          qty > 0 ? std::optional<std::size_t>(*line) : std::nullopt);
}

void CartPanel::ask_qty() {
    auto line = selected();
    if (!line) return;
    const CartLine& l = session_.cart[*line];
    auto qty = dialogs().ask_number(this, QString("Quantity for %1:").arg(QString::fromStdString(l.product_name)),
                                    l.qty);
    // Cancelling and a negative number both end quietly. Zero is let through and takes the line
    // out, as Remove item does.
    if (!qty || *qty < 0) return;
    std::optional<SellProduct> fresh;
    // As in step(), the product is read again, here for each quantity above zero, even a smaller
    // one than before.
    if (*qty > 0 && l.product_id) {
        auto found = guarded_value(this, [&] { return product_for_cart(*l.product_id); });
        if (!found) return;
        fresh = *found;
    }
    apply(set_line_qty(session_.cart, *line, *qty, fresh),
          *qty > 0 ? std::optional<std::size_t>(*line) : std::nullopt);
}

void CartPanel::remove_selected() {
    auto line = selected();
    if (!line) return;
    // Setting the quantity to 0 is how a line is removed, so removal goes through the same rule as
    // a change of quantity.
    apply(set_line_qty(session_.cart, *line, 0, std::nullopt), std::nullopt);
}

void CartPanel::clear() {
    // One line goes as Remove item would; a longer order is asked about first.
    const std::size_t n = session_.cart.size();
    // An empty cart passes without a question too; clearing it changes nothing but still refreshes
    // the panel and emits changed().
    if (n > 1 && !dialogs().ask_yes_no(this, QString("Remove all %1 lines from the cart?").arg(n)))
        return;
    session_.cart.clear();
    apply(std::nullopt, std::nullopt);
}

void CartPanel::park() {
    // The customer callback may be unset; the sale is then parked under an empty name.
    std::string who = customer ? customer().trimmed().toStdString() : "";
    std::optional<std::string> said = park_sale(session_, who, park_time());
    // Lines still in the cart were refused; otherwise only keeping them on disk failed.
    if (!session_.cart.empty()) {
        // The lines are still there, so the message, when there is one, is shown as a refusal and
        // the list is left as it is.
        apply(said, std::nullopt);
        return;
    }
    // The panel is refreshed before the warning opens, so the emptied cart and the new parked
    // entry are already in view behind it.
    apply(std::nullopt, std::nullopt);
    if (said) dialogs().warning(this, QString::fromStdString(*said));
}

void CartPanel::resume() {
    int index = parked_->currentIndex();
    // The index is -1 when nothing is parked.
    if (index < 0) return;
    std::string who = customer ? customer().trimmed().toStdString() : "";
    // The present customer's name goes along with the call, which also receives the session with
    // whatever is in the cart now.
    Resumed r = resume_sale(session_, static_cast<std::size_t>(index), who, park_time());
    // A missing customer marks a refused resume. A customer with an empty name is still present
    // and counts as success.
    if (!r.customer) {
        apply(r.refusal, std::nullopt);
        return;
    }
    // The name is set before apply() emits changed(), so whoever listens finds the cart and its
    // customer together.
    if (set_customer) set_customer(QString::fromStdString(*r.customer));
    apply(std::nullopt, std::nullopt);
    // The sale is back in the cart; only keeping the list on this computer failed.
    if (r.refusal) dialogs().warning(this, QString::fromStdString(*r.refusal));
}

}  // namespace duvarin::ui
