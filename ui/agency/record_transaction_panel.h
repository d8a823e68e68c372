#pragma once
// The agency page's right panel: recording a transaction with its commission worked out
// from the bands, and the float tools (transfer, day close, accounts, opening cash, rates).
#include "core/agency/float_page.h"
#include "ui/widgets/page_widget.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace duvarin::ui {

class RecordTransactionPanel : public PageWidget {
  public:
    RecordTransactionPanel(const PageContext& ctx, const FloatPageView& view, QWidget* parent);

    void update_hint();
    void record();
    void transfer();
    void day_close();
    void add_account();
    void set_opening_cash();
    void commission_rates();

  private:
    std::string username() const;

    std::vector<FloatAccount> accounts_;
    std::string currency_;
    QComboBox *account_ = nullptr, *type_ = nullptr, *provider_ = nullptr;
    QLineEdit *amount_ = nullptr, *commission_ = nullptr, *ref_ = nullptr, *new_name_ = nullptr,
              *opening_ = nullptr;
    QLabel* hint_ = nullptr;
    QWidget *record_ = nullptr, *transfer_ = nullptr, *close_ = nullptr;
    QPushButton *add_ = nullptr, *opening_cash_ = nullptr, *rates_ = nullptr;
};

}  // namespace duvarin::ui
