#pragma once
// The stored display size (setting ui_scale). The toolkit takes its scale factor before
// the application object exists, so this runs first thing in main().
#include <optional>
#include <string>

namespace duvarin::ui {

// The factor for a stored ui_scale text: nothing for absent, empty, non-numeric or
// non-positive text and for 1.0.
std::optional<double> scale_factor(const std::optional<std::string>& stored);

// Multiplies the toolkit's scale factor by the stored ui_scale of an existing local
// database. Any failure leaves the normal size.
void apply_display_scale();
// Puts back the scale factor the program was started with, once the toolkit has read it,
// so a restarted program does not inherit this run's.
void restore_toolkit_scale();

}  // namespace duvarin::ui
