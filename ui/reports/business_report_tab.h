#pragma once
// The Business Report tab: a range bar over the period's figures, a chart of sales and
// gross profit, and the owner's report text. The figures are read off the screen's
// thread, so a year's report never holds the screen.
#include <optional>

#include "core/reports/business_report_view.h"
#include "ui/widgets/later_view.h"

class QLineEdit;

namespace duvarin::ui {

// What is below the bar: shows the range it was last given.
class BusinessReportArea : public LaterViewWidget<BusinessReportView> {
  public:
    BusinessReportArea(const PageContext& ctx, QWidget* parent);

    // The range the first read will show, without reading it yet.
    void set_range(const std::string& from, const std::string& to);
    // Shows the range now ("Working…" until its figures arrive).
    void show_range(const std::string& from, const std::string& to);
    // The buttons' actions, on the range shown (not what the fields hold now).
    void copy_for_chat();
    void save_text();
    void export_figures();

  protected:
    std::function<BusinessReportView()> reader() override;
    void show_view(const BusinessReportView& view) override;
    void show_failure_here(std::exception_ptr failure) override;

  private:
    std::string from_, to_;  // the range of the next read
    std::optional<BusinessReportView> shown_;
};

class BusinessReportTab : public PageWidget {
  public:
    BusinessReportTab(const PageContext& ctx, QWidget* parent);

    // Reads the fields (blanks trimmed) and shows that range.
    void show_report();

  private:
    QLineEdit *from_ = nullptr, *to_ = nullptr;
    BusinessReportArea* area_ = nullptr;
};

}  // namespace duvarin::ui
