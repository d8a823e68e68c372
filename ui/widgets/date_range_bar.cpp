/*
 * Builds the bar in one pass: first the layouts, then the date fields, presets and show button in
 * Tab order, then the clicks. A preset writes its two days into the fields and runs the same
 * callback as the show button, so the callback can read the range from the fields either way. The
 * caller gets pointers to the parts, which belong to the bar's holder widget.
 */
#include "ui/widgets/date_range_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/store/clock.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

DayRange month_so_far() {
    const QString today = qs(clock::today());
    // The first eight characters are the year and month with their dashes: "2024-03-17" gives
    // "2024-03-" and so "2024-03-01".
    return {today.left(8) + "01", today};
}

DateRangeBar date_range_bar(QWidget* parent, QVBoxLayout* body, const DateRangeSetup& setup,
                            std::function<void()> show) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(setup.prefix + "Bar");
    body->addWidget(holder);
    auto* row = new QHBoxLayout;
    row->setSpacing(setup.spacing);
    // While this equals `row` the presets share the fields' row; the comparisons further down rely
    // on it to place them before or after the fields.
    QHBoxLayout* presets_row = row;
    if (setup.presets_caption.isEmpty() && !setup.presets_row) {
        holder->setLayout(row);
    } else {
        // Two rows, as far apart as the body's own rows.
        auto* rows = new QVBoxLayout(holder);
        rows->setSpacing(body->spacing());
        presets_row = new QHBoxLayout;
        presets_row->setSpacing(setup.spacing);
        rows->addLayout(presets_row);
        rows->addLayout(row);
    }
    holder->layout()->setContentsMargins(setup.margins);

    DateRangeBar bar{};
    auto field = [&](const QString& caption, const QString& text, const QString& name) {
        row->addWidget(new QLabel(caption, holder));
        // Made without a parent: adding it to `row` puts it under `holder`, which works because
        // `row` already belongs to the holder's layout.
        DateField f = date_field(nullptr, setup.field_width);
        row->addWidget(f.holder);
        f.entry->setObjectName(setup.prefix + name);
        f.entry->setText(text);
        return f.entry;
    };
    // Made in the order they stand, which is the order Tab walks them.
    std::vector<QPushButton*> preset_buttons;
    auto add_presets = [&] {
        if (presets_row != row && !setup.presets_caption.isEmpty())
            presets_row->addWidget(role_label(holder, TextRole::Caption, setup.presets_caption));
        for (const RangePreset& p : setup.presets)
            preset_buttons.push_back(push_button(holder, presets_row, p.caption, p.object_name));
        if (presets_row != row) presets_row->addStretch(1);
    };
    if (presets_row != row) add_presets();
    bar.from = field(setup.from_caption, setup.start.from, "FromEntry");
    bar.to = field("To", setup.start.to, "ToEntry");
    if (presets_row == row) add_presets();
    // Button i belongs to preset i, as both were filled in the same order. The lambda copies
    // `days` and `show`, since `setup` may be gone by the time of a click.
    for (std::size_t i = 0; i < preset_buttons.size(); ++i) {
        QObject::connect(preset_buttons[i], &QPushButton::clicked, holder,
                         [from = bar.from, to = bar.to, days = setup.presets[i].days, show] {
                             const DayRange range = days();
                             from->setText(range.from);
                             to->setText(range.to);
                             show();
                         });
    }
    const QString show_name =
        setup.show_name.isEmpty() ? setup.prefix + "ShowButton" : setup.show_name;
    bar.show = push_button(holder, row, setup.show_caption, show_name, true);
    // `show` is moved only here, after each preset has taken its copy.
    QObject::connect(bar.show, &QPushButton::clicked, holder, std::move(show));
    bar.row = row;
    return bar;
}

}  // namespace duvarin::ui
