#pragma once
// The screens of the game by name (content/scenes/NAME.json), and the lengths of the fades between
// them, in seconds.

namespace game::Screen {

inline constexpr const char* Boot = "boot";        // the first screen at launch
inline constexpr const char* Consent = "gdpr";
inline constexpr const char* Title = "title";
inline constexpr const char* Opening = "opening";
inline constexpr const char* Game = "room1";
inline constexpr const char* Ending = "ending1";

inline constexpr float BootFade = 0;          // the boot screen hands over on the next frame
inline constexpr float NewGameFade = 2;       // new game and continue
inline constexpr float StartFade = 1.5f;      // a plain start, from the title or the opening
inline constexpr float EndingFade = 3;        // from the game to the ending
inline constexpr float BackToTitleFade = 3;   // from the ending

}  // namespace game::Screen
