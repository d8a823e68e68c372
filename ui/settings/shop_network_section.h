#pragma once
// Settings: this device's place in the shop's till network.
#include <optional>
#include <string>
#include <utility>

#include "ui/widgets/page_widget.h"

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
    // ping_server off the screen's thread under a progress window; nothing when the user
    // cancelled the wait or the run failed (already shown).
    std::optional<std::pair<bool, std::string>> ask_main_till(const std::string& host, int port,
                                                              const std::string& token);

    QRadioButton* standalone_ = nullptr;
    QRadioButton* server_ = nullptr;
    QRadioButton* client_ = nullptr;
    QLabel* status_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* token_ = nullptr;
    QPushButton* test_ = nullptr;
    QPushButton* save_ = nullptr;
    std::string lan_ip_;
};

}  // namespace duvarin::ui
