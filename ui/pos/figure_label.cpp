/*
 * Shows one text at the largest point size that fits the label's current width, on one line or
 * split in two before the currency code. The setters store their value, and the setters, a resize
 * and a style change all end in fit(), which works everything out again from the stored text,
 * currency and largest size. Nothing is remembered from one fit to the next, so the calls may come
 * in any sequence.
 */
#include "ui/pos/figure_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace duvarin::ui {

namespace {
constexpr int kSmallest = 8;
// One line is kept down to this share of the largest type before the caption wraps.
constexpr double kOneLineShare = 0.7;

int widest(const QStringList& lines, const QFont& font) {
    const QFontMetrics fm(font);
    int w = 0;
    for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
    return w;
}
}  // namespace

FigureLabel::FigureLabel(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    // Its width is the column's, never the text's: the text is fitted to it instead.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void FigureLabel::set_currency(const QString& code) {
    currency_ = code;
    fit();
}

void FigureLabel::set_largest(int points) {
    largest_ = points;
    fit();
}

void FigureLabel::set_figure(const QString& text) {
    figure_ = text;
    fit();
}

void FigureLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void FigureLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::StyleChange) fit();
}

void FigureLabel::fit() {
    const int room = contentsRect().width() - 2 * margin();
    QFont f = font();
    const QStringList one{figure_};
    QStringList two;
    // The split needs the code followed by a space and something in front of it. With the code
    // "EUR", "Change EUR 50" becomes "Change" and "EUR 50", while "EUR 50" is found at 0 and stays
    // whole.
    const int amount_at = currency_.isEmpty() ? -1 : figure_.indexOf(currency_ + ' ');
    if (amount_at > 0) two = {figure_.left(amount_at).trimmed(), figure_.mid(amount_at)};

    auto fits = [&](const QStringList& lines, int points) {
        f.setPointSize(points);
        return widest(lines, f) <= room;
    };
    // Rounded to whole points and held at kSmallest or above: a largest size of 30 gives 21, and
    // 10 gives 7, raised to 8.
    const int one_line_floor = std::max(kSmallest, int(largest_ * kOneLineShare + 0.5));
    QStringList lines = one;
    int points = kSmallest;
    bool found = false;
    for (int p = largest_; p >= one_line_floor && !found; --p)
        if (fits(one, p)) found = true, points = p;
    for (int p = largest_; p >= kSmallest && !found && !two.isEmpty(); --p)
        if (fits(two, p)) found = true, points = p, lines = two;
    // Reached when neither one large line nor two lines fitted, or when there is no caption to
    // split off. If this fails too, the text stays on one line at kSmallest.
    for (int p = one_line_floor - 1; p >= kSmallest && !found; --p)
        if (fits(one, p)) found = true, points = p;

    f.setPointSize(points);
    // Unchanged fonts and texts are not set again, so a fit started by a resize does not ask for a
    // new layout without need.
    if (font() != f) setFont(f);
    const QString shown = lines.join('\n');
    if (text() != shown) setText(shown);
}

}  // namespace duvarin::ui
