#pragma once
// The sound-effect numbers, by name: the index into AudioManager's clip table. sound_numbers.md
// beside this file lists every event that plays each.

namespace game::Sound {

inline constexpr int Saved = 0;           // the game is saved from the in-game menu
inline constexpr int ItemObtained = 1;    // an item is taken, or a use hands over something new
inline constexpr int GameStarted = 2;     // new game or continue from the title
inline constexpr int LockWheel = 3;       // a number lock's wheel is turned
inline constexpr int Success = 4;         // a lock opens; items 1 and 2 work
inline constexpr int Refusal = 5;         // a lock's answer is wrong; the box of LRboxno50
inline constexpr int Vase = 6;            // every look into the vase (Idou07no04)
inline constexpr int Item7Used = 7;       // item 7 works on its spot
inline constexpr int Click = 8;           // interface click: windows, item-bar slots 2 ... 10, close-up close
inline constexpr int ClockTick = 9;       // every look at the clock (Idou02no04)
inline constexpr int Ending = 10;         // the ending is reached; item 2's spot after its use
inline constexpr int Opened = 11;         // into the after-views of items 6 and 1
inline constexpr int Item4Used = 12;      // item 4 works on its spot
inline constexpr int ButtonOnly = 13;     // no fixed event: only a Se_go / Se_go2 button plays it
inline constexpr int DoesNotWork = 14;    // items 1 or 2 tried where they do not work
inline constexpr int Item5Used = 15;      // item 5 works on its spot

}  // namespace game::Sound
