#pragma once
// Settings: the amounts above which a manager must approve: stock taken out of the books
// (write-offs) and the money a return gives back (refunds).
#include <string_view>

#include "core/accounts/approval.h"
#include "ui/widgets/page_widget.h"

class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class ApprovalLimitSection : public PageWidget {
  public:
    ApprovalLimitSection(const PageContext& ctx, QWidget* parent);
    void save();
    void save_refunds();

  private:
    // A limit's save operation: the typed amount, the manager's approval, who asked.
    using Saver = void (*)(std::string_view, const Approval&, std::string_view);
    void save_limit(QPushButton* button, QLineEdit* entry, const QString& reason, Saver saver,
                    const QString& saved);

    QLineEdit* limit_ = nullptr;
    QPushButton* save_ = nullptr;
    QLineEdit* refunds_ = nullptr;
    QPushButton* save_refunds_ = nullptr;
};

}  // namespace duvarin::ui
