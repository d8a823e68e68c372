#pragma once
// Whether a screen fits its window: each named control is in sight (inside the window and
// every frame that clips it, or inside a scroll area whose scroll bar shows the rest when
// that is allowed) and shows its whole text. Geometry, not pictures: a control's drawn
// text is compared with its full text.
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace duvarin::ui::testing {

// The sizes a counter's display gives the window, as the window's own size in logical
// pixels: the minimum, common screens, the default, and the default at display scale 1.3.
struct FitSize {
    const char* name;
    QSize size;
    bool scrolling_allowed;  // true: a control may sit behind a shown scroll bar
};
const std::vector<FitSize>& fit_sizes();

enum class Reach { InSight, ScrollBarAllowed };

// A sentence per fault among the named children of `root` ("completeSaleButton: out of
// sight", "quickTap0: text cut ('Sugar 1kg  UGX 4,500' shown in 90 px of 160)", "no
// totalLabel"). Empty when everything fits. Tree views are checked column by column
// (heading and shown rows; a column that gives way by the list's column rule may be
// elided); tab widgets must show every tab without scroll arrows.
QStringList fit_faults(QWidget* root, const QStringList& names, Reach reach = Reach::InSight);

// The same for given widgets.
QStringList fit_faults_of(const std::vector<QWidget*>& widgets, Reach reach = Reach::InSight);

}  // namespace duvarin::ui::testing
