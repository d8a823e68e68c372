#pragma once
// The sign-in screen: business title, user name and password, and the demo shop offer.
#include <QWidget>

class QLineEdit;

namespace duvarin::ui {

// Which of the three demo offers the screen shows.
enum class DemoOffer { LeaveDemo, TryDemo, OpenDemo };

class SignInScreen : public QWidget {
    Q_OBJECT
  public:
    SignInScreen(const QString& business_name, DemoOffer offer, QWidget* parent = nullptr);

    QString username() const;
    QString password() const;
    void focus_username();

  signals:
    void sign_in_requested();
    void try_demo_requested();
    void open_demo_requested();
    void leave_demo_requested();

  private:
    QLineEdit* user_;
    QLineEdit* password_;
};

}  // namespace duvarin::ui
