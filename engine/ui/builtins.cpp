/*
 * Hands one registry to the static registerType of each component in turn; a further built-in
 * component needs its own call here besides its registerType.
 */
#include "engine/ui/builtins.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace eng {

void registerBuiltins(Registry& registry) {
    Image::registerType(registry);
    Text::registerType(registry);
    Button::registerType(registry);
    Slider::registerType(registry);
    Dropdown::registerType(registry);
    AudioSource::registerType(registry);
}

}  // namespace eng
