#pragma once
// Keeps a list's columns within its width as the window is resized, so it never scrolls
// sideways: the two rules that share out the width (fit_columns, fit_longest_first), the
// object that applies one to a list (FitColumns) and the ways to set it up on a list.
#include <QObject>
#include <initializer_list>
#include <vector>

class QHeaderView;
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
    // A flexible column's own least width, where more than the list's (its heading).
    int least = 0;
};
std::vector<int> fit_columns(const std::vector<WantedColumn>& wanted, int available,
                             int min_flexible = 40);

// Column widths for a list `available` pixels wide: with room to spare the last column
// takes it; short of room the flexible columns with the longest texts give way first,
// each down to `least` at most, so shorter names, types and references stay whole.
std::vector<int> fit_longest_first(const std::vector<WantedColumn>& wanted, int available,
                                   int least);

// Which of the two rules shares out a list's width.
enum class FitRule { Proportional, LongestFirst };

// The columns that must stay whole take the width of their widest shown text, so a larger
// display size or an amount of millions is never cut; the others are elided. The list
// carries the indexes of the columns that may be elided as its property GIVES_WAY
// (a QList<int>), so a check of the screen can tell a cut amount from a shortened name.
// The widths follow the rows as they change.
inline constexpr const char* GIVES_WAY = "duvarinGivesWay";
class FitColumns : public QObject {
  public:
    // Owned by `list`. Flexible columns never go below `least`; by the longest-first rule
    // they also ask for what their texts need, not only for their given width.
    FitColumns(QTreeView* list, std::vector<WantedColumn> wanted,
               FitRule rule = FitRule::Proportional, int least = 36);
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void fit();
    void fit_once();

    QTreeView* list_;
    std::vector<WantedColumn> wanted_;
    FitRule rule_;
    int least_;
    // A fit that shows or hides a bar resizes the list while it runs: it fits again after.
    bool fitting_ = false, again_ = false;
};

// FitColumns on a list whose columns want their present widths; the columns at the
// indexes `give_way` are the flexible ones, those at `droppable` are also droppable.
FitColumns* fit_list_columns(QTreeView* list, std::initializer_list<int> give_way,
                             std::initializer_list<int> droppable = {});

// FitColumns by the longest-first rule: each column asks for what its heading and longest
// shown text need; short of room the flexible ones (names, types, notes) give way longest
// first, never below 120 px, while dates and amounts stay whole. The list is never
// narrower than that (a window too small for it scrolls the page sideways), as measured
// with the rows it holds when called.
FitColumns* fit_list(QTreeView* list, const std::vector<bool>& flexible);

// What the list's heading `c` needs: its text, and the sort arrow when it shows one.
int heading_width(QHeaderView* header, int c);

// Raises each wanted width to what its heading and shown rows need, and gives the width
// of the whole list with those columns, its frame and its scroll bar.
int whole_list_width(QTreeView* list, std::vector<WantedColumn>& wanted);

}  // namespace duvarin::ui
