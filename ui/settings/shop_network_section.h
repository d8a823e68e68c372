#pragma once
// Settings: this device's place in the shop's till network.
#include "widgets/page_widget.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace duvarin::ui {

class ShopNetworkSection : public PageWidget {
  public:
    ShopNetworkSection(const PageContext& ctx, QWidget* parent);

  private:
    std::string mode() const;
    void refresh_status();
    void test();
    void save();

    QRadioButton* standalone_ = nullptr;
    QRadioButton* server_ = nullptr;
    QRadioButton* client_ = nullptr;
    QLabel* status_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* token_ = nullptr;
    QPushButton* save_ = nullptr;
    std::string lan_ip_;
};

}  // namespace duvarin::ui
