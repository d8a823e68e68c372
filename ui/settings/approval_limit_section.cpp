#include "ui/settings/approval_limit_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/inventory/write_off_limit.h"
#include "core/store/money.h"
#include "core/store/settings.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

ApprovalLimitSection::ApprovalLimitSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "approvalLimitSection", parent) {
    auto* holder = new QWidget(this);
    body()->addWidget(holder);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 6, 0, 12);
    auto* row = new QHBoxLayout;
    v->addLayout(row);
    const std::string currency = guarded_value(this, [] { return setting_or("currency", DEFAULT_CURRENCY); }).value_or("");
    row->addWidget(new QLabel(qs("Write-offs above (" + currency + ")"), holder));
    limit_ = new QLineEdit(holder);
    limit_->setObjectName("writeOffLimitEntry");
    limit_->setPlaceholderText("none");
    limit_->setFixedWidth(limit_->fontMetrics().averageCharWidth() * 16 + 14);
    if (auto limit = guarded_value(this, [] { return write_off_limit(); }); limit && *limit)
        limit_->setText(qs(group_thousands(**limit)));
    row->addWidget(limit_);
    save_ = push_button(holder, row, "Save", "writeOffLimitSaveButton");
    row->addStretch(1);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(limit_, &QLineEdit::returnPressed, this, [this] { save(); });
    auto* note = new QLabel(
        "Taking stock worth more than this (at cost) out of the books — a write-off, an "
        "expired lot, a correction down — needs a manager's password. Blank: never asked.",
        holder);
    note->setWordWrap(true);
    note->setFont(ui_font(9));
    set_role(note, TextRole::Hint);
    v->addWidget(note);
}

void ApprovalLimitSection::save() {
    WhileBusy busy(save_);
    auto manager = dialogs().manager_approval(this, "Approve the write-off limit");
    if (!manager) return;
    const std::string typed = limit_->text().toStdString();
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    if (!guarded(this, [&] { save_write_off_limit(typed, manager->approval, user); })) return;
    dialogs().info(this, "Write-off limit saved.");
}

}  // namespace duvarin::ui
