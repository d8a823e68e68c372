/*
 * Shows the product list with its stock totals, category filter and code search, and restocks,
 * edits or deactivates the selected product. show_view builds the widgets afresh from one loaded
 * view, and filter then narrows the rows in memory without reading the store again. The model
 * holds pointers into rows_, while category_ and reselect_ carry the chosen category and product
 * over a rebuild. After a successful restock, edit or deactivation the tab calls tab_wrote and
 * then rebuild.
 */
#include "ui/inventory/products_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/inventory/edit_product_dialog.h"
#include "ui/inventory/products_rules.h"
#include "core/sales/products.h"
#include "core/store/money.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/kpi_row.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"
#include "ui/widgets/stale_tabs.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

using Shown = const ProductListRow*;

// The list's columns whose text may be shortened (name, category, supplier): the whole
// text shows when the pointer rests on the cell.
constexpr int kTextColumns = 3;

class ProductsModel : public TableModel<Shown> {
  public:
    using TableModel::TableModel;
    // Columns 0 to 2 answer a tooltip request with their display text; column 3, Price, and those
    // after it keep the base class's answer. The index is checked first because an invalid one has
    // column -1, which would pass the column test.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ToolTipRole && index.isValid() && index.column() < kTextColumns)
            return TableModel::data(index, Qt::DisplayRole);
        return TableModel::data(index, role);
    }
};

// The text wraps, so a long note grows in height and does not widen the page. The last argument
// becomes the label's object name.
QLabel* note(QWidget* parent, QVBoxLayout* v, const std::string& text, const char* colour,
             const char* name) {
    auto* l = new QLabel(qs(text), parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setStyleSheet(QString("color: %1;").arg(colour));
    v->addWidget(l);
    return l;
}
}  // namespace

ProductsTab::ProductsTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "productsTab", parent) {
    reload();
}

ProductsView ProductsTab::load() {
    return load_products_view();
}

// Runs again on a reload, so the widget members are replaced each time and text typed in the code
// or quantity entry is not carried over. filter_, model_ and list_ must be set before the calls to
// filter and show_product at the end, which use them.
void ProductsTab::show_view(const ProductsView& view) {
    // Kept as a member so that filter can pick from the full set again whenever the category
    // changes.
    rows_ = view.rows;
    auto* column = new QWidget(this);
    body()->addWidget(column, 1);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 4, 0, 10);
    v->setSpacing(6);

    const QString currency = qs(view.currency);
    kpi_row(column, {{"Stock at cost", qs(money_in(view.currency, view.stock_at_cost)), TEAL},
                     {"Stock at selling", qs(money_in(view.currency, view.stock_at_selling)), DARK},
                     {"Low-stock items", QString::number(view.low_stock),
                      view.low_stock > 0 ? RED : HINT}});

    // The list and its controls keep the page's side margins.
    auto* inner = new QWidget(column);
    v->addWidget(inner, 1);
    auto* iv = new QVBoxLayout(inner);
    iv->setContentsMargins(20, 0, 20, 0);
    iv->setSpacing(6);
    if (!view.expired.empty())
        note(inner, iv, expiry_note("⛔ Expired stock: ", view.expired), RED,
             "productsExpiredNote");
    if (!view.expiring_soon.empty())
        note(inner, iv, expiry_note("⏳ Expiring within 60 days: ", view.expiring_soon),
             WARN_TEXT, "productsExpiringNote");

    auto* filter_row = new QHBoxLayout;
    iv->addLayout(filter_row);
    filter_row->addWidget(new QLabel("Filter by category", inner));
    filter_ = new QComboBox(inner);
    filter_->setObjectName("productsCategoryFilter");
    filter_->addItem(ALL_CATEGORIES);
    for (const std::string& c : view.categories) filter_->addItem(qs(c));
    filter_->setMinimumContentsLength(16);
    filter_row->addWidget(filter_);
    filter_row->addSpacing(16);
    filter_row->addWidget(new QLabel("Scan or type a code", inner));
    find_ = new QLineEdit(inner);
    find_->setObjectName("productsCodeEntry");
    find_->setToolTip("Enter selects the product with this barcode or SKU");
    find_->setMinimumWidth(160);
    filter_row->addWidget(find_);
    filter_row->addStretch(1);
    connect(find_, &QLineEdit::returnPressed, this, [this] { find_code(); });

    // The rows stay with the model: a view still on screen never points at freed rows.
    auto keep = view.rows;
    // The copy of keep inside the Name getter is the model's own hold on the rows, so one of the
    // getters must go on capturing it. The number columns have a sort key beside their text,
    // because as text 90 would come after 1,000.
    model_ = new ProductsModel(
        {{"Name", [keep](Shown r) { return qs(r->name); }, {}, 200},
         {"Category", [](Shown r) { return qs(r->category); }, {}, 130},
         {"Supplier", [](Shown r) { return qs(r->supplier); }, {}, 135},
         {"Price", [currency](Shown r) { return currency + " " + qs(group_thousands(r->price)); },
          [](Shown r) { return SortKey(r->price); }, 100},
         {"Cost", [](Shown r) { return qs(group_thousands(r->cost)); },
          [](Shown r) { return SortKey(r->cost); }, 75},
         {"Stock", [](Shown r) { return qs(qty_text(r->stock)); },
          [](Shown r) { return SortKey(r->stock); }, 70},
         {"Unit", [](Shown r) { return qs(r->unit); }, {}, 50},
         {"Status", [](Shown r) { return qs(stock_status(*r)); }, {}, 75}},
        inner);
    list_ = table_view(inner, model_, 10);
    list_->setObjectName("productsList");
    // Prices, costs, stock and the short unit and status stay whole; the texts give way.
    new FitColumns(list_, {{200, true}, {120, true}, {120, true}, {0, false}, {0, false},
                           {0, false}, {0, false}, {0, false}});
    iv->addWidget(list_, 1);
    connect(list_, &QTreeView::doubleClicked, this, [this] { edit_selected(); });

    auto* actions = new QHBoxLayout;
    iv->addLayout(actions);
    actions->addWidget(new QLabel("Restock selected — add qty", inner));
    qty_ = new QLineEdit(inner);
    qty_->setObjectName("productsRestockQty");
    qty_->setFixedWidth(90);
    actions->addWidget(qty_);
    restock_ = push_button(inner, actions, "📥  Add to stock", "productsRestockButton", true);
    edit_ = push_button(inner, actions, "✏️  Edit selected", "productsEditButton");
    deactivate_ = push_button(inner, actions, "🗑  Deactivate", "productsDeactivateButton");
    actions->addStretch(1);
    connect(restock_, &QPushButton::clicked, this, [this] { restock_selected(); });
    connect(qty_, &QLineEdit::returnPressed, this, [this] { restock_selected(); });
    connect(edit_, &QPushButton::clicked, this, [this] { edit_selected(); });
    connect(deactivate_, &QPushButton::clicked, this, [this] { deactivate_selected(); });

    auto* bulk = new QHBoxLayout;
    iv->addLayout(bulk);
    auto* bulk_label = new QLabel("Bulk add products:", inner);
    bulk_label->setFont(ui_font(10, true));
    bulk->addWidget(bulk_label);
    import_ = push_button(inner, bulk, "⬆  Import from CSV", "productsImportButton");
    template_ = push_button(inner, bulk, "⬇  Download CSV template", "productsTemplateButton");
    bulk->addStretch(1);
    connect(import_, &QPushButton::clicked, this, [this] { import_csv(); });
    connect(template_, &QPushButton::clicked, this, [this] { save_template(); });

    auto* hint = new QLabel(
        "Tip: double-click a product to edit. CSV columns: name, category, unit, cost_price, "
        "selling_price, stock_qty, reorder_level, sku, vat, supplier, expiry_date.",
        inner);
    hint->setObjectName("productsHint");
    hint->setWordWrap(true);
    hint->setFont(ui_font(9));
    set_role(hint, TextRole::Hint);
    iv->addWidget(hint);

    // A rebuild keeps the category chosen, while it still has products.
    int at = filter_->findText(category_);
    filter_->setCurrentIndex(at < 0 ? 0 : at);
    // Called directly because the combo is not connected yet. Connecting earlier would not replace
    // this call: index 0 is already current once the combo is filled, and setting it again sends
    // no signal.
    filter(filter_->currentText());
    connect(filter_, &QComboBox::currentTextChanged, this, [this](const QString& c) { filter(c); });

    // Comes after filter because show_product finds only rows that are in the model. The id is
    // cleared afterwards so that a later refresh does not select the same product again.
    if (reselect_) {
        show_product(*reselect_);
        reselect_.reset();
    }
}

// Selects the product's whole row in place of any earlier selection and scrolls to it. The search
// covers only the rows the filter left in the model, so false can mean that the product belongs to
// another category.
bool ProductsTab::show_product(std::int64_t id) {
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->row_at(r)->id == id) {
            list_->selectionModel()->setCurrentIndex(
                model_->index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            list_->scrollTo(model_->index(r, 0));
            return true;
        }
    return false;
}

// Looks the code up through find_by_code and not in the list, so the category filter cannot hide a
// match. The typed text stays after a failed call or an unknown code and is cleared only after a
// match.
void ProductsTab::find_code() {
    const QString code = find_->text().trimmed();
    if (code.isEmpty()) return;
    auto found = guarded_value(this, [&] { return find_by_code(code.toStdString()); });
    // An empty outer optional means the guarded call failed; an empty inner one, tested next,
    // means that no product has the code.
    if (!found) return;
    if (!*found) {
        dialogs().info(this, QString("No product has the barcode or SKU '%1'.").arg(code));
        return;
    }
    const std::int64_t id = (*found)->integer("id");
    // A product of another category is shown with all the others.
    if (!show_product(id) && filter_->currentIndex() != 0) {
        // The new index sends currentTextChanged, which runs filter and refills the model before
        // the second search. When index 0 was already chosen, all the rows have been searched and
        // a second try would find nothing new.
        filter_->setCurrentIndex(0);
        show_product(id);
    }
    find_->clear();  // ready for the next scan
}

// Remembers the choice for the next rebuild, then gives the model pointers to the matching rows.
// Without a model or rows only the choice is kept.
void ProductsTab::filter(const QString& category) {
    category_ = category;
    if (!model_ || !rows_) return;
    model_->set_rows(rows_in_category(*rows_, category.toStdString()));
}

// Gives the id and not the row pointer, so that a caller can hold on to it across a rebuild, which
// replaces the rows.
std::optional<std::int64_t> ProductsTab::selected_id() const {
    const Shown* picked = selected_row(list_, model_);
    if (!picked) return std::nullopt;
    return (*picked)->id;
}

// reselect_ must be set before reload, because show_view reads it as its last step. An empty value
// leaves no product to select again.
void ProductsTab::rebuild(std::optional<std::int64_t> select) {
    reselect_ = select;
    reload();
}

void ProductsTab::restock_selected() {
    auto id = selected_id();
    if (!id) {
        dialogs().info(this, "Select a product in the list first.");
        return;
    }
    WhileBusy busy(restock_);
    const std::string typed = qty_->text().toStdString();
    // The quantity is passed on as typed, with no check here. Both a failed call and a false
    // result return before the rebuild, so the typed quantity stays in the entry for another try.
    std::optional<bool> done = guarded_value(this, [&] { return restock_product(*id, typed); });
    if (!done || !*done) return;
    // Has the other tabs read again when next opened; this one is rebuilt at once.
    tab_wrote(this);
    rebuild(id);  // the quantity entry comes back empty
}

void ProductsTab::edit_selected() {
    auto id = selected_id();
    if (!id) {
        dialogs().info(this, "Select a product first.");
        return;
    }
    auto form = guarded_value(this, [&] { return load_product_edit(*id); });
    if (!form || !*form) return;  // gone since the list was read: nothing to edit
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    // The two dereferences pass through both optionals to the loaded form, which is moved into the
    // dialog and must not be used here afterwards.
    auto* dialog = new EditProductDialog(this, std::move(**form), user);
    const std::int64_t edited = *id;
    // open() below returns at once, so the work after a save hangs on accepted, and a cancelled
    // dialog leaves the list alone. The id is captured by value because this method has ended by
    // then.
    connect(dialog, &QDialog::accepted, this, [this, edited] {
        tab_wrote(this);
        rebuild(edited);
    });
    dialog->open();
}

void ProductsTab::deactivate_selected() {
    const Shown* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select a product first.");
        return;
    }
    // Id and name are copied before the question is asked, so that neither depends on the row
    // while the dialog is open.
    const std::int64_t id = (*picked)->id;
    const QString name = qs((*picked)->name);
    WhileBusy busy(deactivate_);
    if (!dialogs().ask_yes_no(this, QString("Deactivate '%1'? It will be hidden from lists and the "
                                            "POS, but its sales history is kept.")
                                        .arg(name)))
        return;
    // A failed call ends here with the list and its selection as they were.
    if (!guarded(this, [&] { deactivate_product(id); })) return;
    tab_wrote(this);
    // Nothing is selected again, since the product just deactivated is hidden from lists.
    rebuild(std::nullopt);
}

}  // namespace duvarin::ui
