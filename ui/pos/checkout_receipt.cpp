/*
 * Shows the session's last receipt in the checkout column, with buttons to print it or save it as
 * a file. show_receipt rebuilds the area from ctx_.session.last_receipt, and reveal_receipt then
 * scrolls it into sight. Printing and saving read the session again rather than the text box, and
 * do nothing when there is no receipt. receipt_revealed_ tells refresh_figures that the column has
 * to scroll back up when the next sale begins.
 */
#include "ui/pos/checkout_column.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/pos/checkout_fields.h"
#include "ui/pos/sell_keys.h"
#include "ui/widgets/qt_text.h"
#include "core/sales/receipt.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/file_manager.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/print_status.h"
#include "ui/widgets/print_window.h"
#include "ui/widgets/scrollable.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

using namespace checkout_parts;

void CheckoutColumn::show_receipt() {
    auto* box = static_cast<QVBoxLayout*>(receipt_area_->layout());
    // Reset before the old buttons are cleared away, so nothing finds a stale pointer. save_ stays
    // null when there is no receipt, which reveal_receipt takes as nothing to show.
    print_ = save_ = nullptr;
    clear_area(receipt_area_, this);
    const std::optional<LastReceipt>& last = ctx_.session.last_receipt;
    receipt_area_->setVisible(last.has_value());
    if (!last) return;
    QWidget* area = receipt_area_;

    auto* heading = new QLabel("🧾  Receipt", area);
    heading->setObjectName("receiptHeading");
    heading->setFont(ui_font(12, true));
    box->addWidget(heading);

    // The actions above the text: they are in sight as soon as the sale is done, and
    // reached from "Complete sale" by Tab, pressed by Enter or Space.
    FlatStyle teal{TEAL, "white", DARK, 11, true};
    print_ = new FlatButton("🖨  Print receipt", [this] { print_receipt(); }, teal, area);
    print_->setObjectName("printReceiptButton");
    print_->setToolTip(QString::fromStdString(key_tip(TipAt::PrintButton)));
    FlatStyle dark_teal{DARK, "white", TEAL, 11, true};
    save_ = new FlatButton("💾  Save / share (WhatsApp)", [this] { save_receipt(); }, dark_teal,
                           area);
    save_->setObjectName("saveReceiptButton");
    QWidget* before = complete_;
    for (FlatButton* b : {print_, save_}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
        box->addWidget(b);
        // Each button is chained after the one before it: complete_, print_, save_.
        QWidget::setTabOrder(before, b);
        before = b;
    }

    auto* status = new QLabel(area);
    status->setObjectName("printStatusLine");
    status->setWordWrap(true);
    status->setFont(ui_font(9));
    status->setStyleSheet(QString("color: %1;").arg(MUTED));
    box->addWidget(status);
    // The label is new on every rebuild, so it has to be handed over again each time.
    set_print_status_line(status);

    auto* text = new QPlainTextEdit(area);
    text->setObjectName("receiptBox");
    text->setReadOnly(true);
    text->setFont(mono_font(10));
    // Wrapped lines would break the receipt's columns, which line up only in a fixed-width font
    // with whole lines.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setPlainText(qs(last->text));
    const QFontMetrics fm(text->font());
    // What the box needs around its text on two opposite sides: a frame width of 1 and a document
    // margin of 4 give 2 + 8 = 10.
    const int frame = 2 * text->frameWidth() + 2 * int(text->document()->documentMargin());
    // The receipt's 40 columns where the column has room; narrower, it scrolls sideways.
    text->setMaximumWidth(fm.horizontalAdvance(QString(40, 'M')) + frame +
                          text->verticalScrollBar()->sizeHint().width());
    // Ignored keeps the text's own width from widening the column; the maximum set above still
    // holds.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Nine lines are in sight and a longer receipt scrolls. With a line spacing of 16 and a frame
    // of 10 the height is 154.
    text->setFixedHeight(fm.lineSpacing() * 9 + frame);
    box->addWidget(text);
}

void CheckoutColumn::reveal_receipt() {
    // Once the new widgets are laid out: the receipt's heading and actions scroll into
    // sight; the next sale's first line brings the figures back (refresh_figures).
    QTimer::singleShot(0, this, [this] {
        QScrollArea* area = scrollable_of(receipt_area_);
        // The area may have been rebuilt without a receipt since the timer was set.
        if (!area || !save_) return;
        area->ensureWidgetVisible(receipt_area_, 0, 0);
        // The last call decides where the view ends up: the save button with 8 pixels to spare,
        // even where the whole area is too tall to fit.
        area->ensureWidgetVisible(save_, 0, 8);
        receipt_revealed_ = true;
    });
}

void CheckoutColumn::print_receipt() {
    if (const auto& r = ctx_.session.last_receipt) open_print_window(this, qs(r->text));
}

void CheckoutColumn::save_receipt() {
    const std::optional<LastReceipt>& last = ctx_.session.last_receipt;
    if (!last) return;
    // Without a path the save did not succeed, so neither the file manager nor the message below
    // appears.
    auto path = guarded_value(this, [&] { return save_receipt_file(last->text, last->ref); });
    if (!path) return;
    show_in_file_manager(*path);
    dialogs().info(this, "Receipt saved as a file:\n" + QString::fromStdString(path->string()) +
                             "\n\nAttach it in WhatsApp or email to send the customer a free "
                             "digital copy.");
}

}  // namespace duvarin::ui
