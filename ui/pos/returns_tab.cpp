/*
 * Runs a return from finding the sale to printing its credit note. A sale comes in by receipt
 * number or from the day's list, and both ways end in show_sale(), which keeps it in sale_ and
 * fills the lines model. Edits and the refund choice lead to refresh_figures(); complete_return()
 * guards take_back(), which gets approval, records the return and swaps the sale box for the done
 * box. An empty sale_ means no sale is open. load_day() fills both lists and sets the currency_
 * and limit_ that show_sale() reads.
 */
#include "ui/pos/returns_tab.h"

#include <algorithm>

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/sales/receipt.h"
#include "core/sales/sell_view.h"
#include "core/store/clock.h"
#include "core/store/dates.h"
#include "core/store/money.h"
#include "core/store/text.h"
#include "ui/pos/return_lines_model.h"
#include "ui/pos/return_rules.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/print_window.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/scrollable.h"
#include "ui/widgets/session.h"
#include "ui/widgets/stale_tabs.h"
#include "ui/widgets/text_roles.h"
#include "ui/widgets/tree.h"

namespace duvarin::ui {

namespace {

constexpr const char* kScanPrompt =
    "Scan the receipt's barcode or type its number and press Enter — or choose the sale in the "
    "day's list below.";

// Enter (either key) on a list, the list alone holding the focus.
void on_enter(QTreeView* list, std::function<void()> action) {
    // Qt has separate key codes for the main Enter key and the one on the number pad.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* s = new QShortcut(QKeySequence(key), list, action);
        // The focus must be on the list itself: while a cell editor is open inside it, Enter
        // belongs to the editor and finishes the typing.
        s->setContext(Qt::WidgetShortcut);
    }
}

// A label's role changed after it was shown: the style sheet reads the role again.
void restyle(QLabel* label, TextRole role) {
    set_role(label, role);
    label->style()->unpolish(label);
    label->style()->polish(label);
}

// A white box with a layout of its own, hidden until it has something to show.
QFrame* plain_box(QWidget* parent, const QString& name) {
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    // The selector names this one frame. QLabel is a QFrame too, so a plain QFrame rule would draw
    // a border round each label in the box as well.
    box->setStyleSheet(
        QString("QFrame#%1 { background: white; border: 1px solid %2; }").arg(name, TILE_BORDER));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(10, 8, 10, 10);
    v->setSpacing(6);
    box->hide();
    return box;
}

}  // namespace

ReturnsTab::ReturnsTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "returnsTab", parent) {
    for (const ReturnKey& k : return_keys())
        if (k.shortcut) {
            // The action is copied into the lambda, so each shortcut keeps its own whatever the
            // loop does next.
            auto* s =
                new QShortcut(QKeySequence(k.shortcut), this, [this, a = k.action] { act(a); });
            // Works wherever the focus is within this tab, and stays silent while the focus is in
            // another one.
            s->setContext(Qt::WidgetWithChildrenShortcut);
        }
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();
    build_finder(v, column);
    build_sale_box(v, column);
    build_done_box(v, column);
    build_day_lists(v, column);
    v->addStretch(1);
}

void ReturnsTab::act(ReturnAction action) {
    switch (action) {
        case ReturnAction::FocusReceipt:
            // Selecting what is already in the field lets the next scan replace it instead of
            // being added to its end.
            entry_->setFocus(Qt::ShortcutFocusReason);
            entry_->selectAll();
            return;
        case ReturnAction::PrintCreditNote:
            print_credit_note();
            return;
        case ReturnAction::None:
            return;
    }
}

void ReturnsTab::build_finder(QVBoxLayout* v, QWidget* column) {
    auto* row = new QHBoxLayout;
    v->addLayout(row);
    row->addWidget(role_label(column, TextRole::Caption, "Receipt no."));
    entry_ = new QLineEdit(column);
    entry_->setObjectName("returnRefEntry");
    entry_->setPlaceholderText("Scan or type, then Enter");
    entry_->setToolTip(qs(return_key_tip(ReturnTipAt::ReceiptEntry)));
    entry_->setMinimumWidth(entry_->fontMetrics().horizontalAdvance("S20260630-0000") + 90);
    row->addWidget(entry_, 1);
    connect(entry_, &QLineEdit::returnPressed, this, [this] { find_sale(); });
    connect(push_button(column, row, "🔍  Find", "returnFindButton"), &QPushButton::clicked, this,
            [this] { find_sale(); });
    row->addSpacing(16);
    row->addWidget(role_label(column, TextRole::Caption, "Sales of"));
    DateField day = date_field(column);
    day_ = day.entry;
    day_->setObjectName("returnDayEntry");
    // Today's date goes in before textChanged is connected below. The other way round, this would
    // run load_day() while the headings and lists it fills are not built yet.
    day_->setText(qs(clock::today()));
    row->addWidget(day.holder);
    connect(day_, &QLineEdit::returnPressed, this, [this] { load_day(); });
    // A date picked in the calendar, or typed whole, shows that day at once.
    connect(day_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Text that does not read as a date leaves the lists as they are while the cashier is
        // still typing; Enter passes the text to load_day() as it stands.
        if (read_date(text.trimmed().toStdString())) load_day();
    });

    notice_ =
        role_label(column, TextRole::Hint, kScanPrompt, {.name = "returnNotice", .wrap = true});
    v->addWidget(notice_);
}

void ReturnsTab::build_sale_box(QVBoxLayout* v, QWidget* column) {
    sale_box_ = plain_box(column, "returnSaleBox");
    // The cast holds because plain_box() gives its frame a QVBoxLayout.
    auto* box = static_cast<QVBoxLayout*>(sale_box_->layout());
    v->addWidget(sale_box_);
    sale_title_ = role_label(sale_box_, TextRole::Heading, {}, {.name = "returnSaleTitle"});
    box->addWidget(sale_title_);
    sale_facts_ =
        role_label(sale_box_, TextRole::Muted, {}, {.name = "returnSaleFacts", .wrap = true});
    box->addWidget(sale_facts_);

    lines_model_ = new ReturnLinesModel(sale_box_);
    lines_ = table_view(sale_box_, lines_model_, 3);
    lines_->setObjectName("returnLinesList");
    lines_->setSortingEnabled(false);  // a shown row is a sale line's place
    lines_->header()->setSectionsClickable(false);
    lines_->setToolTip(qs(return_key_tip(ReturnTipAt::LinesList)));
    // With AnyKeyPressed the first digit typed opens the editor and lands in it, so a quantity
    // needs no Enter or double click beforehand.
    lines_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    box->addWidget(lines_);
    // The item's name gives way; the figures stay whole.
    fit_list_columns(lines_, {ReturnLinesModel::Item});
    // Typing always goes to the Return cell of the row, whatever column was clicked.
    connect(lines_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) {
                // Moving the current cell emits currentChanged again. The second time the column
                // is already Return, so this test is also what ends the loop. NoUpdate leaves the
                // row selection as it was.
                if (now.isValid() && now.column() != ReturnLinesModel::Return)
                    lines_->selectionModel()->setCurrentIndex(
                        lines_model_->index(now.row(), ReturnLinesModel::Return),
                        QItemSelectionModel::NoUpdate);
            });
    auto edit_current = [this] {
        const QModelIndex at = lines_->currentIndex();
        // A voided sale or an empty list has no cell to edit, so Enter does nothing there.
        if (at.isValid() && lines_model_->editable())
            lines_->edit(lines_model_->index(at.row(), ReturnLinesModel::Return));
    };
    on_enter(lines_, edit_current);
    connect(lines_, &QTreeView::doubleClicked, this, [this](const QModelIndex& at) {
        if (at.column() == ReturnLinesModel::ToStock) return;  // the tick takes the click
        if (lines_model_->editable())
            lines_->edit(lines_model_->index(at.row(), ReturnLinesModel::Return));
    });
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), lines_, [this] {
        if (lines_->currentIndex().isValid())
            lines_model_->toggle_stock(lines_->currentIndex().row());
    });
    // The shortcut takes Space before the list sees it as a key that opens the editor. Once an
    // editor has the focus, Space is ordinary typing again.
    space->setContext(Qt::WidgetShortcut);
    // Quantities and stock ticks both arrive here, since setData() emits the same signal for
    // either.
    connect(lines_model_, &QAbstractItemModel::dataChanged, this, [this] { refresh_figures(); });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    box->addLayout(grid);
    grid->addWidget(role_label(sale_box_, TextRole::Caption, "Reason"), 0, 0);
    reason_ = new QComboBox(sale_box_);
    reason_->setObjectName("returnReasonCombo");
    for (const char* r : RETURN_REASONS) reason_->addItem(r);
    reason_->setPlaceholderText("Choose…");
    reason_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Adding the first item selects it, so the index is cleared after the items are in. The
    // placeholder then shows, and no reason is sent that the cashier did not choose.
    reason_->setCurrentIndex(-1);
    grid->addWidget(reason_, 0, 1);
    grid->addWidget(role_label(sale_box_, TextRole::Caption, "Note"), 0, 2);
    note_ = new QLineEdit(sale_box_);
    note_->setObjectName("returnNoteEntry");
    note_->setPlaceholderText("needed for \"Other\"");
    grid->addWidget(note_, 0, 3);
    grid->addWidget(role_label(sale_box_, TextRole::Caption, "Money back"), 1, 0);
    refund_to_ = new QComboBox(sale_box_);
    refund_to_->setObjectName("returnRefundCombo");
    refund_to_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(refund_to_, 1, 1, 1, 3, Qt::AlignLeft);
    connect(refund_to_, &QComboBox::currentIndexChanged, this, [this] { refresh_figures(); });
    grid->setColumnStretch(3, 1);

    figures_ = new QLabel(sale_box_);
    figures_->setObjectName("returnFigures");
    figures_->setWordWrap(true);
    figures_->setFont(ui_font(12, true));
    figures_->setStyleSheet(QString("color: %1;").arg(TEAL));
    box->addWidget(figures_);
    limit_note_ =
        role_label(sale_box_, TextRole::Hint, {}, {.name = "returnLimitNote", .wrap = true});
    box->addWidget(limit_note_);

    auto* row = new QHBoxLayout;
    box->addLayout(row);
    complete_ = push_button(sale_box_, row, "↩  Complete return", "returnCompleteButton", true);
    connect(complete_, &QPushButton::clicked, this, [this] { complete_return(); });
    connect(push_button(sale_box_, row, "Clear", "returnClearButton"), &QPushButton::clicked, this,
            [this] {
                // Clearing drops the open sale and puts the scan prompt back; the focus then
                // returns to the receipt field for the next scan.
                clear_sale();
                entry_->setFocus(Qt::OtherFocusReason);
            });
    row->addStretch(1);
}

void ReturnsTab::build_done_box(QVBoxLayout* v, QWidget* column) {
    done_box_ = plain_box(column, "returnDoneBox");
    auto* box = static_cast<QVBoxLayout*>(done_box_->layout());
    v->addWidget(done_box_);
    done_line_ = new QLabel(done_box_);
    done_line_->setObjectName("returnDoneLine");
    done_line_->setWordWrap(true);
    done_line_->setFont(ui_font(12, true));
    done_line_->setStyleSheet(QString("color: %1;").arg(GREEN));
    box->addWidget(done_line_);
    auto* row = new QHBoxLayout;
    box->addLayout(row);
    print_ = push_button(done_box_, row, "🖨  Print credit note", "printCreditNoteButton", true);
    print_->setToolTip(qs(return_key_tip(ReturnTipAt::PrintButton)));
    connect(print_, &QPushButton::clicked, this, [this] { print_credit_note(); });
    row->addStretch(1);

    note_text_ = new QPlainTextEdit(done_box_);
    note_text_->setObjectName("creditNoteBox");
    note_text_->setReadOnly(true);
    note_text_->setFont(mono_font(10));
    note_text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The bar stays visible, so the width set aside for it below is used whether or not the note
    // is long enough to scroll.
    note_text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFontMetrics fm(note_text_->font());
    const int frame =
        2 * note_text_->frameWidth() + 2 * int(note_text_->document()->documentMargin());
    // The note's 40 columns; the rest of it scrolls.
    note_text_->setFixedWidth(fm.horizontalAdvance(QString(40, 'M')) + frame +
                              note_text_->verticalScrollBar()->sizeHint().width());
    // Nine lines of the note show at a time, whatever its length, so the lists below do not move
    // from one return to the next.
    note_text_->setFixedHeight(fm.lineSpacing() * 9 + frame);
    box->addWidget(note_text_);
}

void ReturnsTab::build_day_lists(QVBoxLayout* v, QWidget* column) {
    // Asks for the currency each time a cell is worked out, not now: these columns are built
    // before load_day() has set currency_.
    auto money_of = [this](double x) { return qs(money_in(currency(), x)); };
    sales_heading_ = role_label(column, TextRole::Heading, {}, {.name = "returnSalesHeading"});
    v->addWidget(sales_heading_);
    // Receipt and Total bring a sort key beside their text. Sorted as text, 9,000 would come after
    // 10,000; the key compares the numbers.
    sales_model_ = new TableModel<DaySale>(
        {{"Receipt", [](const DaySale& s) { return qs(s.sale_ref); },
          [](const DaySale& s) { return reference_key(s.sale_ref); }, 130},
         {"Customer", [](const DaySale& s) { return qs(s.customer_name); }, {}, 150},
         {"Paid by", [](const DaySale& s) { return qs(s.payment_method); }, {}, 120},
         {"Total", [=](const DaySale& s) { return money_of(s.total); },
          [](const DaySale& s) -> SortKey { return s.total; }, 110},
         {"",
          [](const DaySale& s) {
              // A voided sale says so even if something on it was also returned.
              return QString(s.voided ? "✕ voided" : s.returned ? "↩ returned" : "");
          },
          {},
          100}},
        column);
    sales_list_ = table_view(column, sales_model_, 5);
    sales_list_->setObjectName("returnSalesList");
    sales_list_->setToolTip(qs(return_key_tip(ReturnTipAt::SalesList)));
    fit_list_columns(sales_list_, {1, 2, 4});  // the customer, the method, the mark give way
    v->addWidget(sales_list_);
    on_enter(sales_list_, [this] { show_chosen_sale(); });
    connect(sales_list_, &QTreeView::doubleClicked, this, [this] { show_chosen_sale(); });

    returns_heading_ = role_label(column, TextRole::Heading, {}, {.name = "returnsHeading"});
    v->addWidget(returns_heading_);
    returns_model_ = new TableModel<DayReturn>(
        {{"Credit note", [](const DayReturn& r) { return qs(r.return_ref); },
          [](const DayReturn& r) { return reference_key(r.return_ref); }, 130},
         {"Receipt", [](const DayReturn& r) { return qs(r.sale_ref); },
          [](const DayReturn& r) { return reference_key(r.sale_ref); }, 130},
         {"Reason", [](const DayReturn& r) { return qs(r.reason); }, {}, 120},
         {"Returned", [=](const DayReturn& r) { return money_of(r.total); },
          [](const DayReturn& r) -> SortKey { return r.total; }, 110},
         {"Given back",
          [=](const DayReturn& r) {
              // The cell names the method beside the amount, yet the column sorts on the amount
              // alone, so a dash sorts as the 0 or less it stands for.
              return r.refund > 0 ? money_of(r.refund) + " " + qs(r.refund_method) : QString("—");
          },
          [](const DayReturn& r) -> SortKey { return r.refund; }, 170}},
        column);
    returns_list_ = table_view(column, returns_model_, 3);
    returns_list_->setObjectName("returnsList");
    returns_list_->setToolTip(qs(return_key_tip(ReturnTipAt::ReturnsList)));
    fit_list_columns(returns_list_, {2});  // the reason gives way
    v->addWidget(returns_list_);
    on_enter(returns_list_, [this] { reprint_chosen(); });
    connect(returns_list_, &QTreeView::doubleClicked, this, [this] { reprint_chosen(); });
    auto* row = new QHBoxLayout;
    v->addLayout(row);
    QPushButton* reprint =
        push_button(column, row, "🖨  Reprint credit note", "returnReprintButton");
    reprint->setToolTip(qs(return_key_tip(ReturnTipAt::ReprintButton)));
    connect(reprint, &QPushButton::clicked, this, [this] { reprint_chosen(); });
    connect(push_button(column, row, "⟳  Refresh", "returnRefreshButton"), &QPushButton::clicked,
            this, [this] { load_day(); });
    row->addStretch(1);
}

void ReturnsTab::showEvent(QShowEvent* event) {
    PageWidget::showEvent(event);
    // A spontaneous event comes from the window system, such as the window being restored. The
    // lists and the focus then stay as the cashier left them.
    if (event->spontaneous()) return;
    // A sale made on the Sell tab meanwhile is in the list; the scanner can go at once.
    load_day();
    entry_->setFocus(Qt::OtherFocusReason);
}

std::string ReturnsTab::currency() const {
    // currency_ is empty until the first load_day() succeeds.
    return currency_.empty() ? DEFAULT_CURRENCY : currency_;
}

void ReturnsTab::load_day() {
    auto view = guarded_value(this, [&] { return load_returns_view(day_->text().toStdString()); });
    // When the load gives nothing, the lists, the currency and the limit keep their earlier
    // values.
    if (!view) return;
    currency_ = view->currency;
    limit_ = view->limit;
    // The headings use the day the view reports, so they agree with the rows below them even if
    // the field's text is changed later.
    sales_heading_->setText(qs("Sales of " + view->day));
    returns_heading_->setText(qs("Returns made on " + view->day));
    sales_model_->set_rows(view->sales);
    returns_model_->set_rows(view->returns);
}

void ReturnsTab::find_sale() {
    const std::string typed = entry_->text().toStdString();
    if (is_blank(typed)) return;
    auto found = guarded_value(this, [&] { return find_sale_for_return(typed); });
    // There are two layers here: the outer value is missing when the lookup itself failed, the
    // inner one when it worked but no sale has that number. The second case alone gets the notice.
    if (!found) return;
    if (!*found) {
        restyle(notice_, TextRole::Error);
        notice_->setText(qs(no_sale_with(typed)));
        // The number stays readable, and being selected it is replaced by the next scan.
        entry_->selectAll();
        return;
    }
    entry_->clear();
    show_sale(**found);
}

void ReturnsTab::show_chosen_sale() {
    const DaySale* picked = selected_row(sales_list_, sales_model_);
    if (!picked) return;
    // The reference is copied out so that the lookup and what follows do not depend on the row
    // pointer staying valid.
    const std::string ref = picked->sale_ref;
    auto found = guarded_value(this, [&] { return find_sale_for_return(ref); });
    if (!found || !*found) return;
    show_sale(**found);
}

void ReturnsTab::show_sale(const ReturnableSale& sale) {
    // Stored first, because filling the widgets below already triggers refresh_figures(), which
    // works from sale_.
    sale_ = sale;
    restyle(notice_, TextRole::Hint);
    notice_->setText(sale.voided ? kScanPrompt
                                 : "Type the quantities that come back, choose the reason, then "
                                   "Complete return.");
    done_box_->hide();
    sale_title_->setText(qs("Sale " + sale.sale_ref + " of " + sale.sale_date +
                            (sale.voided ? "  —  ✕ voided, nothing on it can be returned" : "")));
    sale_facts_->setText(qs(sale_facts(sale, currency())));
    // A voided sale locks the model: its lines can be read, but no quantity or tick can be
    // changed.
    lines_model_->set_lines(sale.lines, sale.voided);
    // Every line in sight up to six; a longer sale scrolls inside the list.
    const int rows = std::clamp(static_cast<int>(sale.lines.size()), 2, 6);
    // The height is the header, the rows, the frame and 2 pixels more. A sale of one line still
    // gets two rows of height, and one of ten lines gets six.
    lines_->setFixedHeight(lines_->header()->sizeHint().height() + rows * ROW_HEIGHT +
                           2 * lines_->frameWidth() + 2);
    reason_->setCurrentIndex(-1);
    note_->clear();
    // Emptying and refilling the box emits currentIndexChanged, so refresh_figures() runs along
    // the way. By now sale_ and the model both hold the new sale, so the two match.
    refund_to_->clear();
    // Each item shows the caption but carries the plain choice as its data. refund_choice() reads
    // the data, so "Original method (Mobile Money)" is still sent as "Original method".
    for (const char* choice : REFUND_CHOICES)
        refund_to_->addItem(qs(refund_choice_caption(choice, sale.payment_method)),
                            QString(choice));
    refund_to_->setCurrentIndex(0);
    limit_note_->setText(limit_ ? qs("A refund above " + money_in(currency(), *limit_) +
                                     " needs a manager's password.")
                                : QString());
    limit_note_->setVisible(limit_.has_value());
    complete_->setEnabled(!sale.voided);
    sale_box_->show();
    // Run once more with everything filled in, so the sentence fits the new sale before the
    // cashier touches anything.
    refresh_figures();
    // The cashier types the first quantity at once.
    int first = 0;
    // Looks for the first line with something left to return. If nothing is left on any of them,
    // the cursor goes to the top row.
    for (int i = 0; i < static_cast<int>(sale.lines.size()); ++i)
        if (sale.lines[static_cast<std::size_t>(i)].returnable() > 0) {
            first = i;
            break;
        }
    if (!sale.lines.empty() && !sale.voided) {
        // Goes straight to the Return column, so the next digit typed is the quantity.
        lines_->selectionModel()->setCurrentIndex(
            lines_model_->index(first, ReturnLinesModel::Return),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        lines_->setFocus(Qt::OtherFocusReason);
    }
    // Once laid out: "Complete return" in sight, the sale's heading above it first.
    QTimer::singleShot(0, this, [this] {
        // The second call has the last word: when the box is taller than the view, the heading
        // stays in sight and the button may scroll out below.
        if (QScrollArea* area = scrollable_of(sale_box_)) {
            area->ensureWidgetVisible(complete_, 0, 8);
            area->ensureWidgetVisible(sale_title_, 0, 8);
        }
    });
}

void ReturnsTab::clear_sale() {
    // With sale_ empty, refresh_figures() and complete_return() do nothing until the next sale.
    // The reason, note and refund choice are left alone here because show_sale() sets them afresh.
    sale_.reset();
    lines_model_->set_lines({}, true);
    sale_box_->hide();
    restyle(notice_, TextRole::Hint);
    notice_->setText(kScanPrompt);
}

std::string ReturnsTab::refund_choice() const {
    return refund_to_->currentData().toString().toStdString();
}

void ReturnsTab::refresh_figures() {
    if (!sale_) return;
    // Passes on whatever is chosen, including nothing or too much; refund_sentence() has words for
    // both cases.
    const ReturnFigures f = return_figures(*sale_, lines_model_->chosen(), refund_choice());
    figures_->setText(qs(refund_sentence(f, currency())));
}

void ReturnsTab::complete_return() {
    if (busy_ || !sale_) return;
    // Set before take_back() starts, so a second press that arrives while it is still running
    // turns back at the test above and cannot record the return twice.
    busy_ = true;
    // Tells, after take_back() returns, whether the tab still exists; it may have been destroyed
    // while a dialog was open.
    QPointer<ReturnsTab> self(this);
    {
        // The inner block ends the hold on the button as soon as take_back() is through, while
        // busy_ stays set a little longer.
        WhileBusy hold(complete_);
        take_back();
    }
    // If the tab is gone, busy_ is gone with it, so nothing of this object may be touched from
    // here on.
    if (!self) return;
    // Clicks and keys that queued up meanwhile arrive before this and find it still busy.
    QTimer::singleShot(0, this, [this] { busy_ = false; });
}

// Needs an open sale, which complete_return() has checked. Until return_sale() succeeds, each
// early return leaves the sale on the screen with all that was typed, so the cashier can correct
// it and press again.
void ReturnsTab::take_back() {
    ReturnRequest request;
    request.sale_id = sale_->sale_id;
    request.lines = lines_model_->chosen();
    // With no reason chosen the index is -1 and an empty reason is sent.
    request.reason = reason_->currentIndex() >= 0 ? reason_->currentText().toStdString() : "";
    request.note = note_->text().toStdString();
    request.refund_to = refund_choice();
    request.served_by = ctx_.session.user ? ctx_.session.user->username : "";
    // Worked out from the request's own lines and refund choice, so the total shown for approval
    // belongs to exactly what is recorded.
    const ReturnFigures f = return_figures(*sale_, request.lines, request.refund_to);
    auto needed = guarded_value(this, [&] { return return_needs_approval(f.total); });
    if (!needed) return;
    auto approval =
        approval_when(this, *needed, qs("Approve refund of " + money_in(currency(), f.total)));
    // No approval means no return: nothing has been written at this point.
    if (!approval) return;
    request.approval = *approval;
    auto done = guarded_value(this, [&] { return return_sale(request); });
    if (!done) return;
    tab_wrote(this);
    // The Sell tab is not built again: it finds the goods back on the shelf at once.
    if (auto shown = ctx_.session.shown_catalogue.lock())
        for (const ReturnLine& l : request.lines)
            for (const ReturnableLine& line : sale_->lines)
                if (l.restock && line.stocked && line.product_id && line.sale_item_id == l.sale_item_id)
                    shown->put_back(*line.product_id, l.qty);
    // The goods are back whatever happens to the note: the screen is ready for the next one.
    auto text = guarded_value(this, [&] { return credit_note_text(done->ref); });
    // If the note's text cannot be had, last_note_ becomes empty. The return stands, the note and
    // its button are hidden, and F7 does nothing, so it cannot print the note of an earlier
    // return.
    last_note_ = text && *text ? **text : "";
    // This empties sale_, so it has to follow the loop above, which still reads the sale's lines.
    clear_sale();
    done_line_->setText(qs(return_done(*done, currency())));
    note_text_->setPlainText(qs(last_note_));
    note_text_->setVisible(!last_note_.empty());
    print_->setVisible(!last_note_.empty());
    done_box_->show();
    // Brings the new credit note into the list of returns and the mark onto the sale, if they
    // belong to the day shown.
    load_day();
    print_->setFocus(Qt::OtherFocusReason);
}

void ReturnsTab::print_credit_note() {
    // Reached from the button and from F7, which works at any time, so there may be no note yet.
    if (!last_note_.empty()) open_print_window(this, qs(last_note_));
}

void ReturnsTab::reprint_chosen() {
    const DayReturn* picked = selected_row(returns_list_, returns_model_);
    // The Reprint button can be pressed with no row selected, so that case gets an answer.
    if (!picked) {
        dialogs().info(this, "Select a return in the list first.");
        return;
    }
    const std::string ref = picked->return_ref;
    // The text is fetched again by its reference, so any return in the list can be printed, and
    // last_note_ still holds the note of the latest one made here.
    auto text = guarded_value(this, [&] { return credit_note_text(ref, true); });
    if (!text || !*text) return;
    open_print_window(this, qs(**text));
}

}  // namespace duvarin::ui
