#pragma once
// A page builds all its tabs at once, each reading its lists then; a write on one tab leaves
// the others showing what they read before. A tab reports each successful write with
// tab_wrote(this); every other tab of each tab widget around it is then built again when it
// is next opened, keeping what the person had typed in it. The writer's own tab is left as
// it is: it shows its own write.
#include <QObject>
#include <QString>
#include <functional>
#include <set>

class QTabWidget;
class QWidget;

namespace duvarin::ui {

class StaleTabs : public QObject {
  public:
    // `build(i)` builds tab i afresh, parented to `tabs`; `kept(i)` names a tab that is
    // never built again (none when empty). Owned by `tabs`.
    StaleTabs(QTabWidget* tabs, std::function<QWidget*(int)> build,
              std::function<bool(int)> kept = {});

    // Every tab but the one at `writer` is out of date.
    void wrote_from(int writer);
    // Whether the tab at `index` will be built again when opened.
    bool stale(int index) const;

  private:
    void freshen(int index);

    QTabWidget* tabs_;
    std::function<QWidget*(int)> build_;
    std::function<bool(int)> kept_;
    std::set<const QWidget*> stale_;  // the tab widgets as built, compared only
};

// Called by a tab (or a window opened from it) after a write succeeded.
void tab_wrote(QWidget* from);

}  // namespace duvarin::ui
