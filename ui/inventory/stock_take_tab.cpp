/*
 * Shows the stock-take sheet and applies its counts to the stock. Counts are typed into the model,
 * directly or after a scanned code has moved the cursor to the right row, and nothing reaches the
 * stock until apply() runs. That method takes the typed text through read_counts(), asks the user,
 * writes the result and then refreshes the page.
 */
#include "ui/inventory/stock_take_tab.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/inventory/stock_take_model.h"
#include "core/sales/products.h"
#include "core/sales/stock.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/session.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

StockTakeTab::StockTakeTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "stockTakeTab", parent) {
    reload();
}

StockTakeView StockTakeTab::load() {
    return load_stock_take_view();
}

void StockTakeTab::show_view(const StockTakeView& view) {
    // No scrolled column: the list scrolls itself, however many products there are.
    auto* holder = new QWidget(this);
    // The stretch of 1 gives the holder the free height of the page, which the list inside it then
    // takes.
    body()->addWidget(holder, 1);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(20, 10, 20, 10);
    v->setSpacing(8);

    auto* hint = new QLabel(
        "Physical stock count — type the counted quantity for the products you counted, then "
        "Apply. Blank rows are left unchanged. Differences are logged.",
        holder);
    hint->setObjectName("stockTakeHint");
    hint->setWordWrap(true);
    set_role(hint, TextRole::Hint);
    v->addWidget(hint);

    // A scan (or a typed code) and Enter moves to that product's Counted cell.
    auto* scan_row = new QHBoxLayout;
    v->addLayout(scan_row);
    scan_row->addWidget(new QLabel("Scan or type a code", holder));
    scan_ = new QLineEdit(holder);
    scan_->setObjectName("stockTakeCodeEntry");
    scan_->setToolTip("Enter moves to the counted quantity of the product with this barcode or SKU");
    scan_->setMinimumWidth(160);
    scan_row->addWidget(scan_);
    scan_row->addStretch(1);
    connect(scan_, &QLineEdit::returnPressed, this, [this] { go_to_code(); });

    model_ = new StockTakeModel(view.rows);
    list_ = table_view(holder, model_, 12);
    list_->setObjectName("stockTakeList");
    // Codes are turned into rows through the model, so a shown row must stay the model's row.
    list_->setSortingEnabled(false);  // the sheet keeps the count order: category, then name
    QFont bold = list_->header()->font();
    bold.setBold(true);
    list_->header()->setFont(bold);
    // Typing on a Counted cell starts the entry, as in a sheet.
    list_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    v->setStretchFactor(list_, 1);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    apply_ = push_button(holder, row, "✅  Apply stock-take", "stockTakeApplyButton", true);
    row->addStretch(1);
    connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
}

void StockTakeTab::go_to_code() {
    const QString code = scan_->text().trimmed();
    if (code.isEmpty()) return;
    // The outer optional is empty when the lookup failed, the inner one when no product has the
    // code. The first ends here, the second gets the message below.
    auto found = guarded_value(this, [&] { return find_by_code(code.toStdString()); });
    if (!found) return;
    // Row -1 stands both for an unknown code and for a product that has no row on this sheet.
    const int row = *found ? model_->row_of((*found)->integer("id")) : -1;
    if (row < 0) {
        dialogs().info(this, QString("No product has the barcode or SKU '%1'.").arg(code));
        return;
    }
    // Cleared only after a match, so the next scan starts in an empty entry while a mistyped code
    // stays to be corrected.
    scan_->clear();
    const QModelIndex cell = model_->index(row, StockTakeModel::CountedColumn);
    list_->scrollTo(cell);
    // Focus goes to the list before the cell is made current, so the keys typed next land in the
    // entry that opens there and not in the code field.
    list_->setFocus();
    list_->setCurrentIndex(cell);  // opens the cell's entry
}

bool StockTakeTab::has_counts() const {
    // Before show_view() has run there is no model, and that counts as nothing typed.
    return model_ && !model_->typed().empty();
}

void StockTakeTab::apply() {
    WhileBusy busy(apply_);
    // A count still being typed goes into the sheet first.
    if (list_->currentIndex().isValid())
        list_->setCurrentIndex(list_->currentIndex().siblingAtColumn(0));
    // The typed text is read in full before the question, so a failure here stops the whole
    // stock-take and no part of it is applied.
    auto counts = guarded_value(this, [&] { return read_counts(model_->typed()); });
    if (!counts) return;
    if (counts->empty()) {
        dialogs().info(this, "Type at least one counted quantity.");
        return;
    }
    if (!dialogs().ask_yes_no(this, QString("Apply stock-take to %1 product(s)? Stock will be "
                                            "set to the counted figures.")
                                        .arg(counts->size())))
        return;
    // The name handed on is empty when no user is signed in.
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    auto changed = guarded_value(this, [&] { return apply_stock_take(*counts, user); });
    if (!changed) return;
    // This number comes from apply_stock_take() and can differ from the one in the question, which
    // counts the rows typed.
    dialogs().info(this, QString("Stock-take applied. %1 product(s) adjusted.").arg(*changed));
    if (ctx_.refresh) ctx_.refresh();
}

}  // namespace duvarin::ui
