/*
 * Shows the commission bands of one provider and kind, and lets them be added, deleted or reset.
 * The two combo boxes decide what is listed and where a new band goes. Each change passes through
 * a manager's approval and then a guarded store call, and only when that succeeds is the list read
 * again. The window is opened without waiting, so its handlers keep their own copies of what they
 * need.
 */
#include "ui/agency/commission_rates_window.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/agency/agency_rules.h"
#include "core/agency/commission_bands.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

void open_commission_rates_window(QWidget* parent, const std::string& currency,
                                  const std::string& username) {
    // Owned by the main window: the page it was opened from is rebuilt after a change.
    auto* w = new QDialog(parent->window());
    w->setObjectName("commissionRatesWindow");
    w->setWindowTitle("Commission rates");
    // Closing frees the window together with its children, the model among them, so nothing here
    // is deleted by hand.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setModal(true);
    w->resize(560, 600);
    auto* v = new QVBoxLayout(w);

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    // This helper captures by reference and is used only while the function runs; the handlers
    // below outlive the function and capture by value.
    auto combo = [&](const char* name, QStringList items) {
        auto* c = new QComboBox(w);
        c->setObjectName(name);
        c->addItems(items);
        bar->addWidget(c);
        return c;
    };
    // The item texts are also the arguments of the band functions, so rewording or translating an
    // item changes which bands are looked up and stored.
    QComboBox* provider = combo("ratesProviderCombo", {"MTN", "Airtel"});
    QComboBox* kind = combo("ratesKindCombo", {"deposit", "withdrawal"});
    bar->addStretch(1);

    constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each column has a text and a separate sort key. Sorting goes by the number, so 200 comes
    // before 1000, which as text would be the other way round.
    auto* model = new TableModel<CommissionBand>(
        {{qs(money_caption("From", currency)),
          [](const CommissionBand& b) { return qs(band_number(b.min_amt)); },
          [](const CommissionBand& b) { return SortKey(b.min_amt); }, 110, right},
         {qs(money_caption("To", currency)),
          [](const CommissionBand& b) { return qs(band_number(b.max_amt)); },
          [](const CommissionBand& b) { return SortKey(b.max_amt); }, 110, right},
         {"Commission", [](const CommissionBand& b) { return qs(band_number(b.commission, true)); },
          [](const CommissionBand& b) { return SortKey(b.commission); }, 110, right},
         {"or %",
          [](const CommissionBand& b) {
              // A band without a percentage shows an empty cell rather than "0%"; 2.5 shows as
              // "2.5%". The commission column blanks its zero in the same way, through
              // band_number.
              return b.pct == 0 ? QString() : qs(band_number(b.pct) + "%");
          },
          [](const CommissionBand& b) { return SortKey(b.pct); }, 80, right}},
        w);
    QTreeView* list = table_view(w, model, 14);
    list->setObjectName("ratesList");
    v->addWidget(list);

    // Reads the bands for the pair now chosen. If the read fails, the rows already listed stay.
    auto reload = [=] {
        auto bands = guarded_value(w, [&] {
            return list_commission_bands(provider->currentText().toStdString(),
                                         kind->currentText().toStdString());
        });
        if (bands) model->set_rows(std::move(*bands));
    };
    // Connected after the combos have been filled, so adding their items does not set off a read;
    // the first one is made at the end of the function.
    QObject::connect(provider, &QComboBox::currentIndexChanged, w, reload);
    QObject::connect(kind, &QComboBox::currentIndexChanged, w, reload);

    auto* edit = new QHBoxLayout;
    v->addLayout(edit);
    auto entry = [&](const char* name) {
        auto* e = new QLineEdit(w);
        e->setObjectName(name);
        edit->addWidget(e);
        return e;
    };
    // The entries hold raw text, and "5%" is passed on as typed: whether it is a valid band is
    // decided by commission_band_refusal and add_commission_band.
    QLineEdit* from = entry("ratesFromEntry");
    QLineEdit* to = entry("ratesToEntry");
    QLineEdit* rate = entry("ratesCommissionEntry");
    v->addWidget(role_label(w, TextRole::Hint, "from · to · commission (use e.g. 5% for percent)",
                            {.wrap = true}));

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    QPushButton* add = push_button(w, buttons, "➕ Add band", "ratesAddButton");
    add->setDefault(true);  // Enter in an entry adds the band; Esc closes as Cancel
    QPushButton* del = push_button(w, buttons, "🗑 Delete selected", "ratesDeleteButton");
    QPushButton* reset = push_button(w, buttons, "↺ Reset to Uganda defaults", "ratesResetButton");
    buttons->addStretch(1);
    v->addWidget(role_label(w, TextRole::Hint,
                            "Rates are the published 2026 agent tariffs — verify against your "
                            "provider statement; providers revise them.",
                            {.wrap = true}));

    // The band is checked before the approval is asked for, so a manager is not called over for
    // one that would be refused. A refusal, a missing approval or a failed save each leave the
    // list and the entries as they were.
    QObject::connect(add, &QPushButton::clicked, w, [=] {
        // Lasts until the handler returns by whichever path, so it also covers the time the
        // approval window is open.
        WhileBusy busy(add);
        if (auto why = commission_band_refusal(kind->currentText().toStdString(),
                                               Value(from->text().toStdString()),
                                               Value(to->text().toStdString()),
                                               rate->text().toStdString())) {
            dialogs().warning(w, qs(*why));
            return;
        }
        auto manager = dialogs().manager_approval(w, "Approve a new commission band");
        if (!manager) return;
        const bool done = guarded(w, [&] {
            add_commission_band(provider->currentText().toStdString(),
                                kind->currentText().toStdString(),
                                Value(from->text().toStdString()), Value(to->text().toStdString()),
                                rate->text().toStdString(), manager->approval, username);
        });
        if (done) reload();  // the entries keep their text for the next band
    });
    QObject::connect(del, &QPushButton::clicked, w, [=] {
        const CommissionBand* b = selected_row(list, model);
        if (!b) return;
        // The id is copied out of the row, so that nothing after the approval window depends on a
        // pointer into the model's rows, which a reload replaces.
        const std::int64_t id = b->id;
        WhileBusy busy(del);
        auto manager = dialogs().manager_approval(w, "Approve deleting this commission band");
        if (!manager) return;
        if (guarded(w, [&] { delete_commission_band(id, manager->approval, username); }))
            reload();
    });
    // The reset is not limited to the pair chosen above, so it has a question of its own before
    // the approval. Answering no ends it before a manager is involved.
    QObject::connect(reset, &QPushButton::clicked, w, [=] {
        WhileBusy busy(reset);
        if (!dialogs().ask_yes_no(w, "Replace ALL bands with the published Uganda MTN/Airtel "
                                     "tables?"))
            return;
        auto manager = dialogs().manager_approval(w, "Approve resetting every commission band");
        if (!manager) return;
        if (guarded(w, [&] { seed_commission_bands(true, manager->approval, username); }))
            reload();
    });

    // Filled before the window is shown, so it does not open with an empty list that fills later.
    reload();
    // Returns at once, unlike exec, and the window lives on after this function. Everything the
    // handlers use must therefore be a copy or belong to the window.
    w->open();
    provider->setFocus();
}

}  // namespace duvarin::ui
