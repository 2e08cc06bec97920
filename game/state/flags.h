#pragma once
// The progress and consent flag indices, by name. Every reader and writer in the game uses these;
// flag_map.md beside this file says who sets, clears and reads each one. The numbers are the keys
// of the saved game ("flag083" is Flag::Item5Taken), so they never change.

namespace game {

// The item bar's slots: slot k (1 ... kItemSlots) holds item k.
inline constexpr int kItemSlots = 10;

// A flag of a list below: its name as the code spells it, and its index.
struct NamedFlag {
    const char* name;
    int index;
};

namespace Flag {

// The item bar, three flags per slot k, named after their family and k (Held3, Selected3, UsedUp3).
constexpr int held(int k) { return k; }                     // 1 ... 10: item k is in the bar
constexpr int selected(int k) { return kItemSlots + k; }    // 11 ... 20: item k is selected (at most one)
constexpr int usedUp(int k) { return 2 * kItemSlots + k; }  // 21 ... 30: item k is used up (its slot empties)
static_assert(held(1) == 1 && selected(1) == 11 && usedUp(kItemSlots) == 30, "the item bar's flags are saved under these keys");

// Every other flag in use, one row each: X(name, index). The constants below and the names that
// flag_names.h gives out both come from this list.
#define KH_NAMED_FLAGS(X)                                                                      \
    /* Network state, rewritten every frame on the title, opening, game and ending screens. */ \
    X(NoNetwork, 0) /* the device has no network connection */                                 \
                                                                                               \
    /* Items taken, set once by the pickups (and 80 by using item 8). */                       \
    X(Item1Taken, 78)                                                                          \
    X(Item2Taken, 79)         /* also closes lock 4 for good */                                \
    X(Item3HalfFromItem8, 80) /* the half that using item 8 gives */                           \
    X(Item3HalfTaken, 81)     /* the half taken from its spot */                               \
    X(Item4Taken, 82)                                                                          \
    X(Item5Taken, 83)                                                                          \
    X(Item6Taken, 84)                                                                          \
    X(Item7Taken, 85)         /* also closes lock 5 for good */                                \
    X(Item8Taken, 86)                                                                          \
                                                                                               \
    /* Puzzle progress, set once. */                                                           \
    X(Item3InItem7, 104) /* item 3 put into item 7 */                                          \
    X(Item7Used, 105)    /* item 7 used on its spot: lock 2 may open */                        \
    X(Item4Used, 106)    /* item 4 used on its spot: lock 1 may open, Kesi1 goes */            \
    X(Item6Used, 107)    /* item 6 used on its spot: lock 4 may open */                        \
    X(View46Seen, 108)   /* the player went to view 46 through Idou09no04: lock 3 may open */  \
    X(Item5Used, 109)    /* item 5 used on its spot */                                         \
    X(Item2Used, 110)    /* item 2 used on its spot: the way to view 47 is open */             \
    X(BoxOpens, 113)     /* only read: LRboxno50 shows view 36; nothing sets it */             \
                                                                                               \
    /* Screen and advertising state. */                                                        \
    X(StoryClosed, 147)     /* the story window has been closed */                             \
    X(HowToPlayClosed, 148) /* the how-to-play window has been closed */                       \
    X(MusicSilenced, 149)   /* only read: the music players stop instead of starting */        \
    X(VideoAdStarted, 150)  /* skip the interstitial on the next return to the foreground */

#define KH_FLAG_CONSTANT(name, index) inline constexpr int name = index;
KH_NAMED_FLAGS(KH_FLAG_CONSTANT)

// The same rows as data, in the order of the list, for what names flags to people (flag_names.h).
#define KH_FLAG_ROW(name, index) NamedFlag{#name, index},
inline constexpr NamedFlag kNamed[] = {KH_NAMED_FLAGS(KH_FLAG_ROW)};

}  // namespace Flag

// The consent flags (GdManager), in the same way.
namespace Consent {

#define KH_CONSENT_FLAGS(X)                                                                    \
    X(StepDone, 0)    /* the consent step has been completed */                                \
    X(NonPersonal, 1) /* the player agreed: ads are requested as non-personalised */

KH_CONSENT_FLAGS(KH_FLAG_CONSTANT)
inline constexpr NamedFlag kNamed[] = {KH_CONSENT_FLAGS(KH_FLAG_ROW)};

}  // namespace Consent

#undef KH_FLAG_CONSTANT
#undef KH_FLAG_ROW

}  // namespace game
