#pragma once
// The Agency Report tab: the mobile-money agent's figures for a range of days, per
// account and per transaction, with an export and a copy for the owner. Read off the
// screen's thread.
#include <QStringList>
#include <optional>
#include <vector>

#include "core/agency/agency_report_view.h"
#include "ui/widgets/later_panel.h"

class QLineEdit;

namespace duvarin::ui {

class AgencyReportTab : public PageWidget {
  public:
    AgencyReportTab(const PageContext& ctx, QWidget* parent);

    // Shows the range the fields hold.
    void show_range();
    // Both act on the range shown, not on what the fields hold now.
    void export_list();
    void send_to_boss();

  private:
    void show_report(QWidget* panel, QVBoxLayout* body, const AgencyReportView& view);

    QLineEdit *from_ = nullptr, *to_ = nullptr;
    LaterPanel<AgencyReportView>* panel_ = nullptr;
    std::optional<AgencyReportView> shown_;
    std::vector<QStringList> shown_txns_;  // the transactions as shown: the export writes them
};

}  // namespace duvarin::ui
