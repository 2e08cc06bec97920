#pragma once
// The progress and consent flag indices, by name. Every reader and writer in the game uses these;
// flag_map.md beside this file says who sets, clears and reads each one. The numbers are the keys
// of the saved game ("flag083" is Flag::Item5Taken), so they never change.

namespace game {

namespace Flag {

// Network state, rewritten every frame on the title, opening, game and ending screens.
inline constexpr int NoNetwork = 0;  // the device has no network connection

// The item bar, for item k = 1 ... 10 (slot k).
constexpr int held(int k) { return k; }          // 1 ... 10: item k is in the bar
constexpr int selected(int k) { return 10 + k; }  // 11 ... 20: item k is selected (at most one)
constexpr int usedUp(int k) { return 20 + k; }    // 21 ... 30: item k is used up (its slot empties)

// Items taken, set once by the pickups (and 80 by using item 8).
inline constexpr int Item1Taken = 78;
inline constexpr int Item2Taken = 79;           // also closes lock 4 for good
inline constexpr int Item3HalfFromItem8 = 80;   // the half that using item 8 gives
inline constexpr int Item3HalfTaken = 81;       // the half taken from its spot
inline constexpr int Item4Taken = 82;
inline constexpr int Item5Taken = 83;
inline constexpr int Item6Taken = 84;
inline constexpr int Item7Taken = 85;           // also closes lock 5 for good
inline constexpr int Item8Taken = 86;

// Puzzle progress, set once.
inline constexpr int Item3InItem7 = 104;  // item 3 put into item 7
inline constexpr int Item7Used = 105;     // item 7 used on its spot: lock 2 may open
inline constexpr int Item4Used = 106;     // item 4 used on its spot: lock 1 may open, Kesi1 goes
inline constexpr int Item6Used = 107;     // item 6 used on its spot: lock 4 may open
inline constexpr int View46Seen = 108;    // the player went to view 46 through Idou09no04: lock 3 may open
inline constexpr int Item5Used = 109;     // item 5 used on its spot
inline constexpr int Item2Used = 110;     // item 2 used on its spot: the way to view 47 is open
inline constexpr int BoxOpens = 113;      // only read: LRboxno50 shows view 36; nothing sets it

// Screen and advertising state.
inline constexpr int StoryClosed = 147;      // the story window has been closed
inline constexpr int HowToPlayClosed = 148;  // the how-to-play window has been closed
inline constexpr int MusicSilenced = 149;    // only read: the music players stop instead of starting
inline constexpr int VideoAdStarted = 150;   // skip the interstitial on the next return to the foreground

}  // namespace Flag

namespace Consent {
inline constexpr int StepDone = 0;       // the consent step has been completed
inline constexpr int NonPersonal = 1;    // the player agreed: ads are requested as non-personalised
}  // namespace Consent

}  // namespace game
