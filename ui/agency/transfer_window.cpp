/*
 * Builds a dialog that asks for two accounts, an amount, a fee and a reference, and passes them to
 * transfer_float(). The function returns as soon as the dialog is open; the work happens later in
 * the button's handler. That handler checks the figures, transfers inside guarded(), then closes
 * the window and calls the caller's function. An error leaves the window open with its entries.
 */
#include "ui/agency/transfer_window.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/agency/float_txns.h"
#include "core/store/number_text.h"
#include "ui/agency/agency_rules.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"

namespace duvarin::ui {

namespace {

// Blank is 0; nothing for text that is not a number or is below 0, after saying so.
std::optional<double> typed_or_warn(QWidget* w, const QString& text) {
    const TypedAmount t = read_typed_amount(text.toStdString());
    if (t.kind == TypedAmount::NotANumber) {
        dialogs().warning(w, TRANSFER_NUMBERS_WARNING);
        return std::nullopt;
    }
    if (t.kind == TypedAmount::Negative) {
        dialogs().warning(w, TRANSFER_NEGATIVE_WARNING);
        return std::nullopt;
    }
    return t.value;
}

}  // namespace

void open_transfer_window(QWidget* parent, const std::vector<FloatAccount>& accounts,
                          const std::string& currency, const std::string& username,
                          std::function<void()> done) {
    // Owned by the main window: the page it was opened from is rebuilt after a change.
    auto* w = new QDialog(parent->window());
    w->setObjectName("transferWindow");
    w->setWindowTitle("Transfer between accounts");
    // The dialog deletes itself and its child widgets once closed, so no pointer to it may be kept
    // beyond that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setModal(true);
    auto* v = new QVBoxLayout(w);
    auto* form = new QFormLayout;
    v->addLayout(form);
    // Both combos list the accounts in the order of the vector, which is what lets id_of turn an
    // index back into an id.
    auto combo = [&](const char* name) {
        auto* c = new QComboBox(w);
        c->setObjectName(name);
        for (const FloatAccount& a : accounts) c->addItem(QString::fromStdString(a.name));
        c->setMinimumWidth(240);
        return c;
    };
    auto entry = [&](const char* name) {
        auto* e = new QLineEdit(w);
        e->setObjectName(name);
        return e;
    };
    QComboBox* from = combo("transferFromCombo");
    QComboBox* to = combo("transferToCombo");
    QLineEdit* amount = entry("transferAmountEntry");
    QLineEdit* fee = entry("transferFeeEntry");
    QLineEdit* ref = entry("transferRefEntry");
    form->addRow("From (money leaves)", from);
    form->addRow("To (money arrives)", to);
    form->addRow(qs(money_caption("Amount", currency)), amount);
    form->addRow("Transfer charge / fee (optional)", fee);
    form->addRow("Reference (optional)", ref);
    auto* row = new QHBoxLayout;
    v->addLayout(row);
    row->addStretch(1);
    QPushButton* go = push_button(w, row, "⇄  Transfer", "transferButton", true);
    go->setDefault(true);  // Enter in an entry transfers; Esc closes as Cancel

    // Holds its own copy of the accounts, because the caller's list may be gone by the time the
    // button is clicked. An empty combo has index -1 and gives no id.
    auto id_of = [accounts](QComboBox* c) -> std::optional<std::int64_t> {
        int i = c->currentIndex();
        if (i < 0 || i >= static_cast<int>(accounts.size())) return std::nullopt;
        return accounts[static_cast<std::size_t>(i)].id;
    };
    // Captures by value, since the function has returned before any click: the username and done
    // are copies. Using w as the context ends the connection with the dialog.
    QObject::connect(go, &QPushButton::clicked, w, [=] {
        WhileBusy busy(go);
        // The amount is checked before the fee, so two bad entries bring one warning at a time. A
        // blank amount passes as 0 and is left to transfer_float().
        auto amt = typed_or_warn(w, amount->text());
        if (!amt) return;
        auto charge = typed_or_warn(w, fee->text());
        if (!charge) return;
        const std::string reference = ref->text().toStdString();
        if (!guarded(w, [&] {
                transfer_float(id_of(from), id_of(to), *amt, *charge, reference, username);
            }))
            return;  // the window stays open to put it right
        // Closing comes first because done may rebuild the page. The deletion is deferred to the
        // event loop, so the captured done is still valid on the next line. An empty function
        // would throw if called, hence the check.
        w->close();
        if (done) done();
    });
    w->open();
    from->setFocus();
}

}  // namespace duvarin::ui
