#pragma once
// The Audit Log tab: the record of what people did, newest first, by user, kind of action
// and days, and its export.
#include "core/store/audit.h"
#include "ui/widgets/page_widget.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class AuditLogTab : public ViewWidget<AuditLogView> {
  public:
    AuditLogTab(const PageContext& ctx, QWidget* parent);

    // The fields read as the filter and the list shown again (a refused day leaves it).
    void apply_filter();
    void export_entries();

  protected:
    AuditLogView load() override;
    void show_view(const AuditLogView& view) override;

  private:
    AuditFilter filter_;
    AuditFilter typed() const;
    QComboBox *user_ = nullptr, *action_ = nullptr;
    QLineEdit *from_ = nullptr, *to_ = nullptr;
    QPushButton* export_ = nullptr;
};

}  // namespace duvarin::ui
