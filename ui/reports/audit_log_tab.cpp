#include "reports/audit_log_tab.h"

namespace duvarin::ui {

AuditLogTab::AuditLogTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "auditLogTab", parent) {}

}  // namespace duvarin::ui
