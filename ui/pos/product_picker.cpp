/*
 * Finds products in three ways, by barcode, by typed search and by quick-tap button, and reports
 * the outcome through signals without touching the cart. The search entry filters the suggestion
 * model, and the current row of the list is what an add from the search takes, together with the
 * quantity. Focus can stay in the entry throughout, since an event filter turns its arrow keys
 * into row moves. The flag chosen_ separates a row the cashier picked from the first row, which is
 * preselected automatically, and so decides whether Enter with no text adds anything.
 */
#include "ui/pos/product_picker.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/pos/quick_tap_button.h"
#include "ui/pos/quick_tap_grid.h"
#include "ui/pos/suggestion_model.h"
#include "ui/widgets/qt_text.h"
#include "ui/pos/sell_keys.h"
#include "core/store/money.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"

namespace duvarin::ui {

namespace {
constexpr int kSuggestionRows = 5;
// Rows of quick-tap buttons in sight; a longer menu scrolls in its block.
constexpr int kQuickTapRows = 2;

// Quantities in their general form ("1", "0.5"), not with three fixed decimals.
class QtySpin : public QDoubleSpinBox {
  public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QString textFromValue(double v) const override {
        return QString::fromStdString(qty_text(v));
    }
};
}  // namespace

ProductPicker::ProductPicker(const SellView& view, QWidget* parent) : QWidget(parent) {
    setObjectName("productPicker");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    // Without the barcode bar barcode_ stays null, which focus_barcode() checks for.
    if (view.barcode) {
        auto* bar = new QHBoxLayout;
        v->addLayout(bar);
        bar->addWidget(new QLabel("🔫  Scan barcode", this));
        barcode_ = new QLineEdit(this);
        barcode_->setObjectName("barcodeEntry");
        barcode_->setToolTip(QString::fromStdString(key_tip(TipAt::BarcodeEntry)));
        bar->addWidget(barcode_, 1);
        auto* by_code = push_button(this, bar, "Add by code", "addByCodeButton");
        auto scan = [this] {
            QString code = barcode_->text().trimmed();
            // The code is copied and the entry emptied before the signal goes out, so the next
            // scan starts in an empty entry whatever the receiver does.
            barcode_->clear();
            if (!code.isEmpty()) emit code_scanned(code);
        };
        connect(barcode_, &QLineEdit::returnPressed, this, scan);
        connect(by_code, &QPushButton::clicked, this, scan);
    }

    v->addWidget(new QLabel("🔎  Type to find a product", this));
    auto* add_bar = new QHBoxLayout;
    v->addLayout(add_bar);
    search_ = new QLineEdit(this);
    search_->setObjectName("searchEntry");
    search_->setFont(ui_font(16));
    search_->setToolTip(QString::fromStdString(key_tip(TipAt::SearchEntry)));
    add_bar->addWidget(search_, 1);
    add_bar->addWidget(new QLabel("Qty", this));
    qty_ = new QtySpin(this);
    qty_->setObjectName("qtySpin");
    qty_->setRange(1, 100000);
    qty_->setDecimals(3);
    qty_->setValue(1);
    // Half a unit may be typed: the range's minimum would round 0.5 up to 1.
    qty_->setMinimum(0);
    qty_->setToolTip(QString::fromStdString(key_tip(TipAt::QtyEntry)));
    add_bar->addWidget(qty_);
    auto* add = push_button(this, add_bar, "➕  Add", "addButton");
    add->setToolTip(QString::fromStdString(key_tip(TipAt::AddButton)));

    model_ = new SuggestionModel(view.catalogue, view.currency, this);
    // A one-column tree view: with uniform rows it places a row without laying out the
    // whole catalogue, which a list view does on every selection.
    suggestions_ = new QTreeView(this);
    suggestions_->setObjectName("suggestionList");
    suggestions_->setModel(model_);
    suggestions_->setUniformRowHeights(true);
    suggestions_->setRootIsDecorated(false);
    suggestions_->setItemsExpandable(false);
    suggestions_->setHeaderHidden(true);
    suggestions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With an empty catalogue there is no row to measure and the hint is not positive, so the
    // height is estimated from the font. Otherwise rows of 20 pixels and a frame of 1 give 20 * 5
    // + 2 = 102.
    suggestions_->setFixedHeight(suggestions_->sizeHintForRow(0) > 0
                                     ? suggestions_->sizeHintForRow(0) * kSuggestionRows + 2 * suggestions_->frameWidth()
                                     : (suggestions_->fontMetrics().height() + 2) * kSuggestionRows);
    v->addWidget(suggestions_);
    // Makes the first row current but leaves chosen_ false, so Enter in the empty entry does not
    // add it.
    if (model_->rowCount() > 0) suggestions_->setCurrentIndex(model_->index(0));

    notice_ = new QLabel(this);
    notice_->setObjectName("noticeLine");
    notice_->setStyleSheet(QString("color: %1;").arg(WARN_TEXT));
    notice_->setWordWrap(true);
    notice_->hide();  // shown while it says something: its room goes to the cart
    v->addWidget(notice_);

    const SellCatalogue& c = *view.catalogue;
    if (!c.quick_tap.empty()) {
        auto* title = new QLabel(c.quick_tap_is_menu ? " Quick tap — tap an item to add it "
                                                     : " ⭐ Top sellers — tap to add ",
                                 this);
        title->setObjectName("quickTapTitle");
        title->setFont(ui_font(10, true));
        v->addWidget(title);
        auto* grid = new QuickTapGrid(this);
        grid->set_rows_shown(kQuickTapRows);
        grid->setStyleSheet("QPushButton { text-align: left; padding-left: 6px; }");
        for (std::size_t n = 0; n < c.quick_tap.size(); ++n) {
            // quick_tap holds positions in products(), not products.
            const SellProduct& p = c.products()[c.quick_tap[n]];
            auto* b = new QuickTapButton(qs(p.name), qs(money_in(view.currency, p.price)), grid);
            b->setObjectName(QString("quickTap%1").arg(n));
            b->setFocusPolicy(Qt::NoFocus);  // a tap leaves the focus where the cashier was
            const std::size_t index = c.quick_tap[n];
            // The connection holds a share of the catalogue, so the product list outlives the view
            // passed to this constructor. The product is looked up by index at the tap, and so is
            // sent as the catalogue has it then, not as it was when the button was made.
            std::shared_ptr<SellCatalogue> keep = view.catalogue;
            connect(b, &QPushButton::clicked, this,
                    [this, keep, index] { emit add_requested(keep->products()[index], 1); });
            grid->add(b);
        }
        v->addWidget(grid);
        quick_tap_ = grid;
    }

    // textEdited fires for the user's typing only, not for clear() or setText(), which is why
    // reset_search() has to filter for itself. Any typing also takes back an earlier choice by
    // arrows, as the rows have changed under it.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        chosen_ = false;
        model_->filter(text);
        if (model_->rowCount() > 0) suggestions_->setCurrentIndex(model_->index(0));
    });
    connect(search_, &QLineEdit::returnPressed, this, [this] { enter_in_search(); });
    connect(add, &QPushButton::clicked, this, [this] { add_from_search(); });
    connect(suggestions_, &QTreeView::doubleClicked, this, [this] { add_from_search(); });
    connect(suggestions_, &QTreeView::activated, this, [this] { add_from_search(); });
    search_->installEventFilter(this);
    qty_->installEventFilter(this);
}

// Returning true keeps the key from the watched widget: Up and Down move through the suggestions
// instead of reaching the entry, and Enter in the quantity goes no further than this picker.
// Everything else passes on as usual.
bool ProductPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == search_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            move_selection(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (watched == qty_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // A stray Enter must not add the first product: only text or a chosen row.
            if (chosen_ || !search_->text().trimmed().isEmpty()) add_from_search();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProductPicker::move_selection(int by) {
    const int rows = model_->rowCount();
    if (rows == 0) return;
    int row = suggestions_->currentIndex().isValid() ? suggestions_->currentIndex().row() : 0;
    // The move stops at both ends and does not wrap: in a list of 3, Down on row 2 asks for 3 and
    // gets 2.
    row = std::clamp(row + by, 0, rows - 1);
    suggestions_->setCurrentIndex(model_->index(row));
    // Set even if the row did not move, so pressing Up on the first row is a way to choose it.
    chosen_ = true;
}

void ProductPicker::add_from_search() {
    if (model_->rowCount() == 0) return;
    QModelIndex chosen = suggestions_->currentIndex();
    // Falls back to the first row when the list has no current one; the check above makes sure
    // that row exists.
    const int row = chosen.isValid() ? chosen.row() : 0;
    // A copy of its own, which stays good even if a receiver of the signal changes the rows.
    const SellProduct product = model_->product_at(row);
    emit add_requested(product, qty_->value());
    // Has to follow the emit, because it sets the quantity back to 1 and filters the rows again.
    reset_search();
}

namespace {
// What a scanner sends: digits only. Such text never falls back to a name match.
bool looks_like_code(const QString& text) {
    // Holds for an empty text as well, but enter_in_search() has returned before that could
    // matter. "4006381" counts as a code, "500ml" does not.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}
}  // namespace

// Tries the text as a code first, so an exact code wins over whatever row is current. Digits that
// match no code are reported as unknown even if some suggestion contains them, and the same goes
// for text that leaves no suggestion. Only then is the current row added, with the typed quantity.
void ProductPicker::enter_in_search() {
    const QString text = search_->text().trimmed();
    // A second Enter after a sale lands in the emptied entry: it adds nothing, unless
    // the cashier chose a row with the arrows.
    if (text.isEmpty()) {
        if (chosen_) add_from_search();
        return;
    }
    // The callback is tested first because calling an empty std::function throws. It has added the
    // product itself when it returns true, so only the entry is left to reset.
    if (add_code && add_code(text)) {
        reset_search();
        return;
    }
    if (looks_like_code(text) || model_->rowCount() == 0) {
        // The notice survives the reset below, which does not touch it, so the cashier still sees
        // the code after the entry is emptied.
        say_unknown_code(text);
        reset_search();
        return;
    }
    add_from_search();
}

void ProductPicker::reset_search() {
    chosen_ = false;
    search_->clear();
    qty_->setValue(1);
    // Filtering comes before the first row is made current, since the row has to belong to the
    // full list. Clearing the entry does not start the filter by itself.
    model_->filter("");
    if (model_->rowCount() > 0) suggestions_->setCurrentIndex(model_->index(0));
    search_->setFocus();
}

void ProductPicker::after_sale(bool sold_out) {
    chosen_ = false;
    // A sale that sold a product out needs the filter run again, and a typed search has to be
    // emptied; both are done by the full reset.
    if (sold_out || !search_->text().isEmpty()) {
        reset_search();
        return;
    }
    qty_->setValue(1);
    // Repaints the visible rows without filtering, so the current row stays where it was. With
    // chosen_ already false, a stray Enter does not add it.
    suggestions_->viewport()->update();
    search_->setFocus();
}

void ProductPicker::focus_search() { search_->setFocus(); }

void ProductPicker::focus_barcode() {
    if (barcode_) barcode_->setFocus();
    else search_->setFocus();
}

void ProductPicker::set_notice(const QString& text) {
    notice_->setText(text);
    // An empty text hides the line, which is how a notice is taken away.
    notice_->setVisible(!text.isEmpty());
}

void ProductPicker::say_unknown_code(const QString& code) {
    set_notice(QString("⚠️ No product has barcode '%1'. Add it under Inventory → Add Product.").arg(code));
}

}  // namespace duvarin::ui
