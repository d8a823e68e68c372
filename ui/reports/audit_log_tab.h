#pragma once
// The Audit Log tab: the record of what people did.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class AuditLogTab : public PageWidget {
  public:
    AuditLogTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
