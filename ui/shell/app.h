#pragma once
// The program's one window: start-up, sign-in, the session, and the main window with its
// sidebar and content area.
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <optional>
#include <vector>

#include "ui/shell/navigation.h"
#include "ui/widgets/session.h"

class QTimer;

namespace duvarin::ui {

class FlatButton;
class FirstRunDialog;

class App : public QMainWindow {
    Q_OBJECT
  public:
    // Runs the whole start-up and shows the sign-in screen. Throws when the database
    // cannot be created or opened: the program does not open then.
    explicit App(QWidget* parent = nullptr);

    Session session;

    // Start-up and session.
    void startup();
    void show_login();
    void do_login();
    void post_login_checks();
    // Tells what became of the calls left waiting when this till's program last stopped.
    void tell_calls_left_in_doubt();
    void first_run_wizard();
    void sign_out();
    // Signs out without asking anything: the session's cart, parked sales, served tab and
    // last receipt belong to data that is gone.
    void end_session();
    void pin_switch();
    // False when the restart failed (the user was told why).
    bool relaunch(bool demo);

    // The main window.
    std::vector<NavItem> nav_items() const;
    void build_shell();
    void select(const QString& caption, Page page);
    void rerender(Page page);

    // The area pages are built in (nullptr on the sign-in screen).
    QWidget* content_area() const { return content_; }
    // The pending after-sign-in checks.
    QTimer* post_login_timer() const { return post_login_timer_; }
    // The nav button of a caption, or nullptr.
    FlatButton* nav_button(const QString& caption) const { return nav_buttons_.value(caption); }

  private:
    void replace_central(QWidget* next);
    void try_demo_shop();
    void open_page(Page page);
    // Before the till changes hands: offers to hold the served tab's unwritten lines;
    // false when the cashier cancelled.
    bool may_hand_over();
    // Takes up the sales parked on this computer before the program last closed.
    void keep_parked_sales();

    QWidget* content_ = nullptr;
    QWidget* page_ = nullptr;
    std::optional<Page> page_shown_;
    QMap<QString, FlatButton*> nav_buttons_;
    QTimer* post_login_timer_;
    QPointer<FirstRunDialog> first_run_;
};

}  // namespace duvarin::ui
