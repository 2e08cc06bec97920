#pragma once
// Registers the engine's own components (Image, Text, Button, Slider, Dropdown, AudioSource).

namespace eng {
class Registry;
void registerBuiltins(Registry& registry);
}  // namespace eng
