#pragma once
// Keeps a list's columns within its width as the window is resized, so it never scrolls
// sideways: the rule (fit_columns) and the object that applies it to a list (FitColumns).
#include <QObject>
#include <initializer_list>
#include <vector>

class QTreeView;

namespace duvarin::ui {

// Column widths for a list `available` pixels wide, so it never scrolls sideways (unless
// the columns that stay whole are wider than the list by themselves). With
// room to spare the last column takes it; short of room the flexible columns (names,
// types, references: their text is elided) give way in proportion, never below
// `min_flexible`, while the others (times, amounts) keep what they want.
struct WantedColumn {
    int width = 0;
    bool flexible = false;
    // Hidden while the others cannot all keep their least width beside it (a list applied
    // by FitColumns): a decorative column gives way to the figures.
    bool droppable = false;
};
std::vector<int> fit_columns(const std::vector<WantedColumn>& wanted, int available,
                             int min_flexible = 40);

// The columns that must stay whole take the width of their widest shown text, so a larger
// display size or an amount of millions is never cut; the others are elided. The list
// carries the indexes of the columns that may be elided as its property GIVES_WAY
// (a QList<int>), so a check of the screen can tell a cut amount from a shortened name.
// The widths follow the rows as they change.
inline constexpr const char* GIVES_WAY = "duvarinGivesWay";
class FitColumns : public QObject {
  public:
    // Owned by `list`.
    FitColumns(QTreeView* list, std::vector<WantedColumn> wanted);
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void fit();
    void fit_once();

    QTreeView* list_;
    std::vector<WantedColumn> wanted_;
    // A fit that shows or hides a bar resizes the list while it runs: it fits again after.
    bool fitting_ = false, again_ = false;
};

// FitColumns on a list whose columns want their present widths; the columns at the
// indexes `give_way` are the flexible ones, those at `droppable` are also droppable.
FitColumns* fit_list_columns(QTreeView* list, std::initializer_list<int> give_way,
                             std::initializer_list<int> droppable = {});

}  // namespace duvarin::ui
