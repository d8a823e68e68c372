#pragma once
// The bar over every tab that shows a range of days: "From" and "To" date fields, any
// preset buttons (each fills both fields and shows that range) and the button that shows
// the range typed.
#include <QMargins>
#include <QString>
#include <functional>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace duvarin::ui {

// Two days as "YYYY-MM-DD".
struct DayRange {
    QString from, to;
};
// The first of this month to today.
DayRange month_so_far();

struct RangePreset {
    QString caption;
    QString object_name;
    std::function<DayRange()> days;  // worked out when clicked
};

struct DateRangeSetup {
    QString prefix;  // object names: prefix + "Bar", "FromEntry", "ToEntry", "ShowButton"
    QString show_caption = "Show";
    QString show_name;  // empty: prefix + "ShowButton"
    DayRange start = month_so_far();
    std::vector<RangePreset> presets;  // before the show button, unless:
    QString presets_caption;           // set: the presets on a row of their own above the
                                       // fields, after this caption
    bool presets_row = false;          // true: that row without a caption
    QString from_caption = "From";
    int field_width = 11;  // characters
    QMargins margins{20, 10, 20, 6};
    int spacing = 8;  // -1: the style's
};

struct DateRangeBar {
    QLineEdit* from;
    QLineEdit* to;
    QPushButton* show;
    QHBoxLayout* row;  // the fields' row; more parts may follow the button
};

// Added at the end of `body`; the show button and the presets call `show`.
DateRangeBar date_range_bar(QWidget* parent, QVBoxLayout* body, const DateRangeSetup& setup,
                            std::function<void()> show);

}  // namespace duvarin::ui
