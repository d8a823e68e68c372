/*
 * Builds a window that previews a text and sends it to a chosen printer. The printer list and the
 * saved setting are read once, while the window is built. The click handler passes text, printer
 * and copies to print_text, then either reports through set_print_status() and closes, or stays
 * open for another try. The window deletes itself when closed, so a caller must not use the
 * returned pointer after that.
 */
#include "ui/widgets/print_window.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QString>
#include <QVBoxLayout>
#include <algorithm>

#include "core/maintenance/printers.h"
#include "core/store/db.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/print_status.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// Sets the preview's minimum width only; longer lines scroll sideways.
constexpr int kPreviewColumns = 42;

QPlainTextEdit* preview_box(QWidget* parent, const QString& text) {
    auto* p = new QPlainTextEdit(parent);
    p->setObjectName("printPreview");
    p->setReadOnly(true);
    p->setFont(mono_font(9));
    p->setLineWrapMode(QPlainTextEdit::NoWrap);  // the receipt's own columns
    // Always on, so the width reserved for it below is right for short texts too.
    p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    p->setPlainText(text);
    // Measures 42 zeros in the preview's font and adds what surrounds the text. With 7 px digits,
    // a 14 px scroll bar, a 1 px frame and a 4 px margin, that is 294 + 14 + 2 + 8 = 318 px.
    const int columns = QFontMetrics(p->font()).horizontalAdvance(QString(kPreviewColumns, '0'));
    p->setMinimumWidth(columns + p->verticalScrollBar()->sizeHint().width() +
                       2 * p->frameWidth() + 2 * int(p->document()->documentMargin()));
    return p;
}

}  // namespace

QWidget* open_print_window(QWidget* parent, const QString& text) {
    if (text.isEmpty()) return nullptr;
    auto* w = new QDialog(parent);  // a parent keeps it above the main window
    w->setObjectName("printWindow");
    w->setWindowTitle("Print receipt");
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setModal(false);
    w->resize(390, 580);
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(12, 12, 12, 12);

    box->addWidget(role_label(w, TextRole::Caption, "Print preview"));
    box->addWidget(preview_box(w, text), 1);

    const PrinterList printers = list_printers();
    // A failed read counts as no saved printer, so the window still opens.
    const std::string setting =
        guarded_value(w, [] { return get_setting("receipt_printer", ""); }).value_or("");
    auto* printer_row = new QHBoxLayout;
    printer_row->addWidget(role_label(w, TextRole::Caption, "Printer"));
    auto* combo = new QComboBox(w);
    combo->setObjectName("printerCombo");
    for (const std::string& name : printers.names) combo->addItem(QString::fromStdString(name));
    // A name that is not in the list changes nothing, and the first printer added stays selected.
    combo->setCurrentText(QString::fromStdString(preselected_printer(printers, setting)));
    printer_row->addWidget(combo, 1);
    box->addLayout(printer_row);

    auto* copies_row = new QHBoxLayout;
    copies_row->addWidget(role_label(w, TextRole::Caption, "Copies"));
    auto* copies = new QSpinBox(w);
    copies->setObjectName("printCopies");
    copies->setRange(1, 20);
    copies->setValue(1);
    copies_row->addWidget(copies);
    copies_row->addStretch(1);
    box->addLayout(copies_row);

    if (printers.names.empty()) {
        QLabel* none = role_label(w, TextRole::Error,
                                  "No printers found. Add a printer in your computer's Printers "
                                  "settings, then reopen this.",
                                  {.name = "noPrintersNote", .wrap = true});
        none->setFont(ui_font(9));
        box->addWidget(none);
    }
    QLabel* status = role_label(w, TextRole::Error, {}, {.name = "printStatus", .wrap = true});
    status->setFont(ui_font(9));
    box->addWidget(status);

    // Print is the window's default button: Enter anywhere in it (the copies, the
    // printer list) prints; Esc closes it, as in any dialog.
    auto* buttons = new QWidget(w);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    QPushButton* print = push_button(buttons, row, "🖨  Print", "printButton", true);
    print->setDefault(true);
    QPushButton* cancel = push_button(buttons, row, "Cancel", "printCancel");
    box->addWidget(buttons);
    QWidget::setTabOrder(copies, print);
    QWidget::setTabOrder(print, cancel);
    // Typing a number and Enter prints that many; Enter alone prints one.
    copies->setFocus();
    copies->selectAll();

    // Captures by value because the click comes after this function has returned; the text is
    // copied along with the pointers. Having w as context ends the connection with the window.
    QObject::connect(print, &QPushButton::clicked, w, [=] {
        // Off while the job is handed over, so a double click never prints twice.
        if (!print->isEnabled()) return;
        print->setEnabled(false);
        status->clear();
        const std::string printer = combo->currentText().trimmed().toStdString();
        const int count = std::max(1, copies->value());
        auto outcome = guarded_value(w, [&] { return print_text(text.toStdString(), printer, count); });
        if (outcome && outcome->ok) {
            set_print_status("🧾 Printed to " + QString::fromStdString(outcome->info) + ".", GREEN);
            // Deletion on close is deferred to the event loop, so the button whose click is
            // running outlives this handler.
            w->close();
            return;
        }
        // Without an outcome the call itself failed and guarded_value has dealt with it; only a
        // job that came back as not ok brings its own text.
        if (outcome) status->setText("⚠️ " + QString::fromStdString(outcome->info));
        // Both kinds of failure end here, so the user can pick another printer and try again.
        print->setEnabled(true);
    });

    w->show();
    return w;
}

}  // namespace duvarin::ui
