#include "ui/pos/checkout_column.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/pos/checkout_fields.h"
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
#include "ui/widgets/session.h"

namespace duvarin::ui {

using namespace checkout_parts;

void CheckoutColumn::show_receipt() {
    auto* box = static_cast<QVBoxLayout*>(receipt_area_->layout());
    clear_area(receipt_area_, this);
    const std::optional<LastReceipt>& last = ctx_.session.last_receipt;
    receipt_area_->setVisible(last.has_value());
    if (!last) return;
    QWidget* area = receipt_area_;

    auto* heading = new QLabel("🧾  Receipt", area);
    heading->setObjectName("receiptHeading");
    heading->setFont(ui_font(12, true));
    box->addWidget(heading);

    auto* text = new QPlainTextEdit(area);
    text->setObjectName("receiptBox");
    text->setReadOnly(true);
    text->setFont(mono_font(10));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setPlainText(qs(last->text));
    const QFontMetrics fm(text->font());
    const int frame = 2 * text->frameWidth() + 2 * int(text->document()->documentMargin());
    text->setFixedSize(std::min(kWidth - 48, fm.horizontalAdvance(QString(40, 'M')) + frame +
                                                 text->verticalScrollBar()->sizeHint().width()),
                       fm.lineSpacing() * 9 + frame);
    box->addWidget(text);

    FlatStyle teal{TEAL, "white", DARK, 11, true};
    auto* print = new FlatButton(
        "🖨  Print receipt",
        [this] {
            if (const auto& r = ctx_.session.last_receipt) open_print_window(this, qs(r->text));
        },
        teal, area);
    print->setObjectName("printReceiptButton");
    box->addWidget(print);
    FlatStyle dark_teal{DARK, "white", TEAL, 11, true};
    auto* save = new FlatButton("💾  Save / share (WhatsApp)", [this] { save_receipt(); },
                                dark_teal, area);
    save->setObjectName("saveReceiptButton");
    box->addWidget(save);

    auto* status = new QLabel(area);
    status->setObjectName("printStatusLine");
    status->setWordWrap(true);
    status->setFont(ui_font(9));
    status->setStyleSheet(QString("color: %1;").arg(MUTED));
    box->addWidget(status);
    set_print_status_line(status);
}

void CheckoutColumn::save_receipt() {
    const std::optional<LastReceipt>& last = ctx_.session.last_receipt;
    if (!last) return;
    auto path = guarded_value(this, [&] { return save_receipt_file(last->text, last->ref); });
    if (!path) return;
    show_in_file_manager(*path);
    dialogs().info(this, "Receipt saved as a file:\n" + QString::fromStdString(path->string()) +
                             "\n\nAttach it in WhatsApp or email to send the customer a free "
                             "digital copy.");
}

}  // namespace duvarin::ui
