/*
 * Shows a form for manual stock adjustments above the list of the latest movements, and writes the
 * whole log to a CSV file. An adjustment goes through three steps in order: ask whether it needs
 * approval, obtain that approval, then change the stock; a step that fails or is turned down ends
 * it with the form still filled in. The export does not use the rows on screen but reads the log
 * again in pages on a background thread, and the file is written only after every page is in.
 */
#include "ui/inventory/stock_movements_tab.h"

#include <algorithm>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/inventory/product_combo.h"
#include "ui/widgets/background_work.h"
#include "core/store/money.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"
#include "ui/widgets/stale_tabs.h"

namespace duvarin::ui {

namespace {

// Rows read for the export at a time, between two looks at Cancel.
constexpr int kExportPage = 5000;
}  // namespace

StockMovementsTab::StockMovementsTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "stockMovementsTab", parent) {
    reload();
}

MovementsView StockMovementsTab::load() { return load_movements_view(); }

void StockMovementsTab::show_view(const MovementsView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    WhiteBox form =
        white_box(column, "Adjust stock (correction, write-off, transfer…)", "adjustForm");
    v->addWidget(form.box);
    // Captions fill grid row 0 and their entries row 1 of the same column; the button row below
    // spans all four columns.
    auto label = [&](const QString& text, int col) {
        form.grid->addWidget(new QLabel(text, form.box), 0, col);
    };
    label("Product", 0);
    product_ = product_combo(form.box, view.products, "adjustProductCombo");
    form.grid->addWidget(product_, 1, 0);
    label("Type", 1);
    type_ = new QComboBox(form.box);
    type_->setObjectName("adjustTypeCombo");
    for (const std::string& t : view.types) type_->addItem(qs(t));
    form.grid->addWidget(type_, 1, 1);
    label("Qty (+/-)", 2);
    qty_ = new QLineEdit(form.box);
    qty_->setObjectName("adjustQtyEntry");
    qty_->setMaximumWidth(110);
    form.grid->addWidget(qty_, 1, 2);
    label("Notes / ref", 3);
    notes_ = new QLineEdit(form.box);
    notes_->setObjectName("adjustNotesEntry");
    form.grid->addWidget(notes_, 1, 3);
    notes_->setMinimumWidth(160);
    // Product and notes share the spare width 3 to 2; the type and quantity columns have no
    // stretch and get none of it.
    form.grid->setColumnStretch(0, 3);
    form.grid->setColumnStretch(3, 2);
    auto* buttons = new QHBoxLayout;
    form.grid->addLayout(buttons, 2, 0, 1, 4);
    apply_ = push_button(form.box, buttons, "Apply adjustment", "adjustApplyButton", true);
    buttons->addStretch(1);
    connect(apply_, &QPushButton::clicked, this, [this] { apply_adjustment(); });
    // Enter in the quantity or the notes does the same as the button.
    connect(qty_, &QLineEdit::returnPressed, this, [this] { apply_adjustment(); });
    connect(notes_, &QLineEdit::returnPressed, this, [this] { apply_adjustment(); });

    auto* heading = new QLabel("Stock movement log", column);
    heading->setObjectName("movementLogHeading");
    heading->setFont(ui_font(11, true));
    v->addWidget(heading);
    // Only Qty has a sort key of its own. Its cell text carries a sign, and sorting that as text
    // would put +10 before +2; the key compares the numbers.
    model_ = new TableModel<MovementLine>(
        {{"Date", [](const MovementLine& m) { return qs(m.date); }, {}, 100},
         {"Product", [](const MovementLine& m) { return qs(m.product); }, {}, 220},
         {"Type", [](const MovementLine& m) { return qs(m.type); }, {}, 150},
         {"Qty", [](const MovementLine& m) { return qs(signed_qty_text(m.qty)); },
          [](const MovementLine& m) { return SortKey(m.qty); }, 80},
         {"Notes", [](const MovementLine& m) { return qs(m.notes); }, {}, 320}},
        column);
    list_ = table_view(column, model_, 14);
    list_->setObjectName("movementLog");
    v->setStretchFactor(list_, 1);
    model_->set_rows(view.latest);
    fit_list(list_, {false, true, true, false, true});

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    export_ = push_button(column, row, "⬇  Export movements (CSV)", "movementsExportButton");
    row->addStretch(1);
    connect(export_, &QPushButton::clicked, this, [this] { export_movements(); });
}

void StockMovementsTab::apply_adjustment() {
    std::optional<std::int64_t> product = chosen_product(product_);
    if (!product) return;
    // Holds the button busy until the method returns, through the approval question too, so a
    // second click cannot start the same adjustment again.
    WhileBusy busy(apply_);
    // Type and quantity are read once, so the approval check, the adjustment and the closing
    // notice all work from the same input, even though the quantity entry is cleared before the
    // notice is made.
    const std::string type = type_->currentText().toStdString();
    const std::string typed = qty_->text().toStdString();
    // Two layers of optional: the outer one is empty when the check itself failed, the inner one
    // when no approval is needed. A present inner value is the worth shown in the approval
    // question.
    auto worth =
        guarded_value(this, [&] { return adjustment_needing_approval(*product, type, typed); });
    if (!worth) return;
    // The caption is built in either case, so value_or(0) only fills in a figure when there is no
    // worth to show. An empty result means approval was not given, and nothing has been changed
    // yet.
    const std::optional<Approval> approval = approval_when(
        this, worth->has_value(), "Approve taking out stock worth " + qs(money(worth->value_or(0))));
    if (!approval) return;
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    std::optional<bool> applied = guarded_value(this, [&] {
        return adjust_stock(*product, type, typed, notes_->text().toStdString(), *approval, user);
    });
    // Both a failed call and a plain false stop here, before the entries are cleared, so what was
    // typed is kept.
    if (!applied || !*applied) return;
    tab_wrote(this);
    qty_->clear();
    notes_->clear();
    // Only the list's rows are replaced. A full reload() would build the form anew and lose the
    // chosen product and type, which are handy for the next adjustment. If this read fails the old
    // rows stay, though the adjustment is already made.
    if (auto latest = guarded_value(this, [] { return latest_movements(); }))
        model_->set_rows(std::move(*latest));
    // The type set the sign against what was typed: say what was recorded.
    if (auto notice = guarded_value(this, [&] { return adjustment_notice(type, typed); });
        notice && !notice->empty())
        dialogs().info(this, qs(*notice));
}

void StockMovementsTab::export_movements() {
    WhileBusy busy(export_);
    // The file is chosen before the log is read, so backing out of the dialog costs no reading.
    const QString path = choose_csv_file(this, "stock_movements.csv");
    if (path.isEmpty()) return;
    // Read off the screen's thread a page at a time; nothing is saved when cancelled.
    using Lines = std::optional<std::vector<QStringList>>;
    // The outer optional is empty when the read failed, the inner one when it was cancelled. An
    // empty log is neither: it gives a present list with no lines and still reaches save_csv().
    std::optional<Lines> read = guarded_value(this, [&] {
        return run_in_background_value(this, "Exporting stock movements…", [](Progress& p) {
            const long long total = movement_count();
            std::vector<QStringList> lines;
            lines.reserve(static_cast<std::size_t>(total));
            // Unset for the first page; after that it holds the id of the last row read, which
            // tells movements_page() where to go on.
            std::optional<std::int64_t> before;
            p.report(0, total);
            for (;;) {
                if (p.cancelled()) return Lines();
                std::vector<MovementLine> page = movements_page(before, kExportPage);
                // The loop ends on an empty page, not on a short one. With 12,000 rows it reads
                // 5000, 5000 and 2000, and a fourth read finds nothing.
                if (page.empty()) break;
                for (const MovementLine& m : page)
                    lines.push_back({qs(m.date), qs(m.product), qs(m.type), qs(m.qty_stored),
                                     qs(m.notes)});
                before = page.back().id;
                // The count was taken before the reading, so the log may have grown since. With a
                // total of 10,000 and 10,003 lines read, the larger figure is reported as the
                // total and progress never passes its end.
                p.report(static_cast<long long>(lines.size()),
                         std::max<long long>(total, static_cast<long long>(lines.size())));
            }
            return Lines(std::move(lines));
        });
    });
    if (!read) return;
    // Cancelling drops the lines already read, and no file has been opened by this method.
    if (!*read) {
        dialogs().info(this, "Export cancelled. Nothing was saved.");
        return;
    }
    save_csv(this, path, {"date", "product", "type", "qty", "notes"}, **read);
}

}  // namespace duvarin::ui
