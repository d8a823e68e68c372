/*
 * Binds the single key ui_scale to the device settings, which do the file work.
 */
#include "core/store/display_scale.h"

#include "core/store/device_settings.h"

namespace duvarin {

std::optional<std::string> read_display_scale() { return read_device_setting("ui_scale"); }

void save_display_scale(const std::string& value) { save_device_setting("ui_scale", value); }

}  // namespace duvarin
