#pragma once
// Every screen action that may fail runs through guarded(): a broken rule shows its
// sentence word for word as a warning (or an error box when the caller asks), an
// unreachable Main till one standard sentence, anything else an error box. Pages
// and the shell hold no try/catch of their own.
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

class QString;
class QWidget;

namespace duvarin::ui {

// Shown when another till did not answer; its own transport text means nothing to people.
inline constexpr const char* MAIN_TILL_UNREACHABLE =
    "The Main till did not answer. Check that it is switched on and on the same network, "
    "then try again.";

// Added to the sentence of a whole operation whose answer was lost: whether it was done
// is unknown, so the cashier looks before doing anything twice.
inline constexpr const char* OUTCOME_UNKNOWN_ADVICE =
    "Before trying again, check the day's sales (or the records it would change) to see "
    "whether it was recorded.";

// How a broken rule's sentence shows: a warning, or an error box for an action the user
// asked for outright (a void).
enum class Refusal { Warning, Error };

// Shows the failure held by `failure` through the dialog service.
void show_failure(QWidget* parent, std::exception_ptr failure, Refusal refusal = Refusal::Warning);
// The sentence show_failure would show, for a failure shown in place.
QString failure_text(std::exception_ptr failure);

// Runs the action; false when it failed, after its failure was shown.
template <class F>
bool guarded(QWidget* parent, Refusal refusal, F&& action) {
    try {
        std::forward<F>(action)();
        return true;
    } catch (...) {
        show_failure(parent, std::current_exception(), refusal);
        return false;
    }
}

template <class F>
bool guarded(QWidget* parent, F&& action) {
    return guarded(parent, Refusal::Warning, std::forward<F>(action));
}

// Runs the action and gives its value; nothing when it failed, after its failure was shown.
template <class F, class R = std::invoke_result_t<F&>>
std::optional<R> guarded_value(QWidget* parent, F&& action) {
    static_assert(!std::is_void_v<R>, "use guarded() for an action without a value");
    try {
        return std::optional<R>(std::forward<F>(action)());
    } catch (...) {
        show_failure(parent, std::current_exception());
        return std::nullopt;
    }
}

}  // namespace duvarin::ui
