/*
 * Shows two approval limits, each with an entry and a Save button, and stores a changed one once a
 * manager has approved. limit_row() builds both rows and the constructor keeps their entries and
 * buttons in the members. A click or the Enter key leads to save() or save_refunds(), which differ
 * only in the widgets, texts and core function they pass to save_limit(). That method holds the
 * whole sequence: approval, reading the entry, storing, message.
 */
#include "ui/settings/approval_limit_section.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/inventory/write_off_limit.h"
#include "core/sales/sale_return.h"
#include "core/store/money.h"
#include "core/store/settings.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// One limit's row of the grid: its caption, its entry (the amount now, blank when none), its
// Save button and the note under them.
struct LimitRow {
    QLineEdit* entry;
    QPushButton* save;
};
// The limit comes in two layers: the outer optional is empty when the read failed, the inner one
// when no limit is set. The entry stays blank in both cases and shows its "none" placeholder.
LimitRow limit_row(QWidget* holder, QGridLayout* grid, int row, const std::string& caption,
                   const QString& entry_name, const QString& button_name,
                   std::optional<std::optional<double>> now, const QString& note) {
    grid->addWidget(new QLabel(qs(caption), holder), row, 0);
    auto* entry = new QLineEdit(holder);
    entry->setObjectName(entry_name);
    entry->setPlaceholderText("none");
    entry->setFixedWidth(entry->fontMetrics().averageCharWidth() * 16 + 14);
    if (now && *now) entry->setText(qs(group_thousands(**now)));
    grid->addWidget(entry, row, 1);
    QPushButton* save = push_button(holder, "Save", button_name);
    grid->addWidget(save, row, 2);
    auto* hint = new QLabel(note, holder);
    hint->setWordWrap(true);
    hint->setFont(ui_font(9));
    set_role(hint, TextRole::Hint);
    // The note sits on the next grid row across four columns, so one limit takes two rows. That is
    // why the callers pass 0 and then 2; a third limit would start at 4.
    grid->addWidget(hint, row + 1, 0, 1, 4);
    return {entry, save};
}

}  // namespace

ApprovalLimitSection::ApprovalLimitSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "approvalLimitSection", parent) {
    auto* holder = new QWidget(this);
    body()->addWidget(holder);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 6, 0, 12);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // Column 3 has no widget of its own, only the tail of the notes. Giving it the spare width
    // keeps caption, entry and button together on the left.
    grid->setColumnStretch(3, 1);
    v->addLayout(grid);
    // When the currency can't be read the section is still built, with empty brackets in the
    // captions.
    const std::string currency =
        guarded_value(this, [] { return setting_or("currency", DEFAULT_CURRENCY); }).value_or("");

    LimitRow write_off = limit_row(
        holder, grid, 0, "Write-offs above (" + currency + ")", "writeOffLimitEntry",
        "writeOffLimitSaveButton", guarded_value(this, [] { return write_off_limit(); }),
        "Taking stock worth more than this (at cost) out of the books — a write-off, an "
        "expired lot, a correction down — needs a manager's password. Blank: never asked.");
    limit_ = write_off.entry;
    save_ = write_off.save;
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(limit_, &QLineEdit::returnPressed, this, [this] { save(); });

    LimitRow refunds = limit_row(
        holder, grid, 2, "Refunds above (" + currency + ")", "returnLimitEntry",
        "returnLimitSaveButton", guarded_value(this, [] { return return_limit(); }),
        "A return that gives back more than this — in money, store credit or off a debt — "
        "needs a manager's password (Point of Sale → Returns). Blank: never asked.");
    refunds_ = refunds.entry;
    save_refunds_ = refunds.save;
    connect(save_refunds_, &QPushButton::clicked, this, [this] { save_refunds(); });
    connect(refunds_, &QLineEdit::returnPressed, this, [this] { save_refunds(); });
}

void ApprovalLimitSection::save() {
    save_limit(save_, limit_, "Approve the write-off limit", save_write_off_limit,
               "Write-off limit saved.");
}

void ApprovalLimitSection::save_refunds() {
    save_limit(save_refunds_, refunds_, "Approve the refund limit", save_return_limit,
               "Refund limit saved.");
}

// Shared by both limits. Saver is a plain function pointer, so what it needs must come through its
// three arguments; a lambda with captures would not fit.
void ApprovalLimitSection::save_limit(QPushButton* button, QLineEdit* entry, const QString& reason,
                                      Saver saver, const QString& saved) {
    // Lives to the end of the method, so each early return below also ends the busy state.
    WhileBusy busy(button);
    auto manager = dialogs().manager_approval(this, reason);
    // No approval means the manager step was not completed: nothing is read or stored, and no
    // message is shown from here.
    if (!manager) return;
    // Handed over as typed, without parsing: what counts as a valid amount, or as blank, is for
    // the saver to decide.
    const std::string typed = entry->text().toStdString();
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    // A failure in the saver ends here, before the message that says the limit was saved.
    if (!guarded(this, [&] { saver(typed, manager->approval, user); })) return;
    dialogs().info(this, saved);
}

}  // namespace duvarin::ui
