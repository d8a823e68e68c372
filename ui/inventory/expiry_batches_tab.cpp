/*
 * Lists stock lots in a sortable table and writes off the selected one. The constructor's reload
 * has load read the lots and show_view build the table and the button from them. A click then runs
 * write_off_selected, which asks for confirmation, asks for approval where the lot needs it,
 * writes and refreshes. A refusal or failure on the way ends the run before the write.
 */
#include "ui/inventory/expiry_batches_tab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/store/money.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

ExpiryBatchesTab::ExpiryBatchesTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "expiryBatchesTab", parent) {
    reload();
}

LotsView ExpiryBatchesTab::load() { return load_lots_view(); }

void ExpiryBatchesTab::show_view(const LotsView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();
    const std::string currency = view.currency;
    // Sort key for both Days left and Status, so sorting by status follows nearness to expiry, not
    // the alphabet. A lot without a day count gets an empty key.
    auto days = [](const LotLine& l) {
        return l.days_left ? SortKey(static_cast<double>(*l.days_left)) : SortKey();
    };
    model_ = new TableModel<LotLine>(
        {{"Product", [](const LotLine& l) { return qs(l.product); }, {}, 210},
         {"Batch", [](const LotLine& l) { return qs(l.batch_no); }, {}, 110},
         {"Expiry", [](const LotLine& l) { return qs(l.expiry); }, {}, 100},
         {"Days left",
          [](const LotLine& l) { return l.days_left ? QString::number(*l.days_left) : QString(); },
          days, 100},
         {"Qty", [](const LotLine& l) { return qs(qty_text(l.qty)); },
          [](const LotLine& l) { return SortKey(l.qty); }, 80},
         {"Lot value", [currency](const LotLine& l) { return qs(money_in(currency, l.value)); },
          [](const LotLine& l) { return SortKey(l.value); }, 130},
         {"Status", [](const LotLine& l) { return qs(l.status); }, days, 100}},
        column);
    list_ = table_view(column, model_, 16);
    list_->setObjectName("lotsList");
    v->setStretchFactor(list_, 1);
    model_->set_rows(view.lots);
    fit_list(list_, {true, true, false, false, false, false, false});

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    write_off_ = push_button(column, row, "🗑  Write off selected (expired/damaged) lot",
                             "lotWriteOffButton");
    row->addStretch(1);
    connect(write_off_, &QPushButton::clicked, this, [this] { write_off_selected(); });
}

void ExpiryBatchesTab::write_off_selected() {
    const LotLine* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select a lot first.");
        return;
    }
    // Copied out because picked points at a row of the model: nothing after the dialogs then
    // depends on that row still being there.
    const std::int64_t batch_id = picked->batch_id;
    WhileBusy busy(write_off_);
    if (!dialogs().ask_yes_no(this, "Write off this lot and remove it from stock?")) return;
    // Two nested optionals: an empty outer one means the guarded call failed, an empty inner one
    // that no approval is needed. An inner value of 500 asks for approval and names 500 as the
    // worth.
    auto worth = guarded_value(this, [&] { return lot_write_off_needing_approval(batch_id); });
    if (!worth) return;
    const std::optional<Approval> approval = approval_when(
        this, worth->has_value(), "Approve writing off stock worth " + qs(money(worth->value_or(0))));
    if (!approval) return;
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    std::optional<bool> written =
        guarded_value(this, [&] { return write_off_lot(batch_id, *approval, user); });
    // Empty means the guarded call failed and the list stays as it is; false is a completed call
    // that wrote nothing off.
    if (!written) return;
    // Sold out or written off on another till since the list was drawn.
    if (!*written) dialogs().info(this, "That lot has nothing left to write off.");
    // Runs after a false result too, since the list on screen is then out of date.
    ctx_.refresh();
}

}  // namespace duvarin::ui
