#pragma once
// The Audit Log tab: the newest entries of the record of what people did, as they stood
// when the tab was built.
#include "core/store/value.h"
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class AuditLogTab : public ViewWidget<Rows> {
  public:
    AuditLogTab(const PageContext& ctx, QWidget* parent);

  protected:
    Rows load() override;
    void show_view(const Rows& entries) override;
};

}  // namespace duvarin::ui
