#pragma once
// The application-wide mouse wheel: a wheel turned anywhere over a scrollable page
// scrolls that page, even over labels and frames that would not scroll it themselves.
#include <QObject>

namespace duvarin::ui {

// Units to scroll for a wheel delta: one notch (120) is 3 units, a positive delta
// scrolls up. Elsewhere than macOS, parts of a notch (touchpads) are carried in
// `carry` until they add up to a notch, so slow scrolling is not lost.
int wheel_step(int delta, bool mac, int& carry);

class WheelRouter : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int carry_ = 0;
};

}  // namespace duvarin::ui
