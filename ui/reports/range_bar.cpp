/*
 * Lays out one row with two labelled date fields and a button, adds it to the caller's layout and
 * hands back pointers to the parts. The widgets belong to the parent through Qt, so the returned
 * struct owns nothing and is cheap to copy.
 */
#include "ui/reports/range_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/store/clock.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/push_button.h"

namespace duvarin::ui {

RangeBar range_bar(QWidget* parent, QVBoxLayout* body, const QString& prefix,
                   const QString& button_text) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(prefix + "Bar");
    body->addWidget(holder);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(20, 10, 20, 6);
    row->setSpacing(8);
    // Read once, so both fields start from the same day even if midnight passes in between.
    const QString today = QString::fromStdString(clock::today());
    auto field = [&](const QString& label, const QString& text, const QString& name) {
        row->addWidget(new QLabel(label, holder));
        DateField f = date_field(holder, 11);
        f.entry->setObjectName(prefix + name);
        f.entry->setText(text);  // the field joined the row as it was made
        return f.entry;
    };
    RangeBar bar{};
    // Keeps the year, the month and both dashes and puts 01 for the day: 2024-03-17 gives 2024-03-
    // and then 2024-03-01.
    bar.from = field("From", today.left(8) + "01", "FromEntry");
    bar.to = field("To", today, "ToEntry");
    bar.show = push_button(holder, row, button_text, prefix + "ShowButton", true);
    bar.row = row;
    return bar;
}

}  // namespace duvarin::ui
