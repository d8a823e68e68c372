#pragma once
// One screen test's world: a fresh temporary database, scripted dialogs, and a restart
// that is only counted. Helpers drive the window the way a person would.
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/support/scripted_dialogs.h"
#include "tests/support/temp_store.h"

class QTreeView;
class QWidget;

namespace duvarin::ui {
class App;
}

namespace duvarin::ui::testing {

class UiWorld {
  public:
    UiWorld();
    ~UiWorld();

    ScriptedDialogs& dialogs() { return *dialogs_; }
    const std::filesystem::path& dir() const { return store_.dir(); }
    // The demo flag of each restart asked for; none really happens.
    std::vector<bool> restarts;
    // The file manager commands asked for; none is run.
    std::vector<std::vector<std::string>> file_manager_runs;

    // A business that finished its setup, of this type.
    void set_up_business(const std::string& type = "General Retail",
                         const std::string& name = "Kampala Corner Shop");
    // Adds an active user with this password (and PIN when given).
    void add_account(const std::string& username, const std::string& password,
                     const std::string& role, const std::string& full_name = "",
                     const std::string& pin = "");

  private:
    duvarin::testing::TempStore store_;
    ScriptedScope dialogs_;
};

// Types into the sign-in fields and presses "Sign in".
void sign_in(App& app, const QString& username, const QString& password);
// Delivers the reads running off the screen's thread, then runs deferred deletions, so
// replaced screens are really gone.
void settle();
// The texts of one column of a list, top to bottom.
QStringList column_texts(QTreeView* list, int column);
// Selects the list's row whose first cell reads `first_cell`; the test stops when none does.
void select_row(QTreeView* list, const QString& first_cell);
// The visible child of `root` with this object name and type, or nullptr.
template <class T>
T* find(QWidget* root, const QString& name);

}  // namespace duvarin::ui::testing

#include "tests/ui/support/ui_world_find.h"
