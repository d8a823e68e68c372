#pragma once
// guarded() for an action the user asked for outright (a void): when the logic layer
// refuses it, its sentence shows in an error box rather than a warning.
#include <exception>
#include <utility>

class QWidget;

namespace duvarin::ui {

// A UserError's sentence in an error box; any other failure as show_failure().
void show_refusal_as_error(QWidget* parent, std::exception_ptr failure);

template <class F>
bool guarded_error(QWidget* parent, F&& action) {
    try {
        std::forward<F>(action)();
        return true;
    } catch (...) {
        show_refusal_as_error(parent, std::current_exception());
        return false;
    }
}

}  // namespace duvarin::ui
