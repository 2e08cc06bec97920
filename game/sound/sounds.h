#pragma once
// The sound-effect numbers, by name: the index into AudioManager's clip table. sound_numbers.md
// beside this file lists every event that plays each.

namespace game::Sound {

// Every effect, one row each: X(name, number). The constants below and the names that
// sound_names.h gives out both come from this list.
#define KH_SOUNDS(X)                                                                                     \
    X(Saved, 0)         /* the game is saved from the in-game menu */                                   \
    X(ItemObtained, 1)  /* an item is taken, or a use hands over something new */                       \
    X(GameStarted, 2)   /* new game or continue from the title */                                       \
    X(LockWheel, 3)     /* a number lock's wheel is turned */                                           \
    X(Success, 4)       /* a lock opens; items 1 and 2 work */                                          \
    X(Refusal, 5)       /* a lock's answer is wrong; the box of LRboxno50 */                            \
    X(Vase, 6)          /* every look into the vase (Idou07no04) */                                     \
    X(Item7Used, 7)     /* item 7 works on its spot */                                                  \
    X(Click, 8)         /* interface click: windows, item-bar slots 2 ... 10, close-up close */         \
    X(ClockTick, 9)     /* every look at the clock (Idou02no04) */                                      \
    X(Ending, 10)       /* the ending is reached; item 2's spot after its use */                        \
    X(Opened, 11)       /* into the after-views of items 6 and 1 */                                     \
    X(Item4Used, 12)    /* item 4 works on its spot */                                                  \
    X(ButtonOnly, 13)   /* no fixed event: only a Se_go / Se_go2 button plays it */                     \
    X(DoesNotWork, 14)  /* items 1 or 2 tried where they do not work */                                 \
    X(Item5Used, 15)    /* item 5 works on its spot */

#define KH_SOUND_CONSTANT(name, number) inline constexpr int name = number;
KH_SOUNDS(KH_SOUND_CONSTANT)
#undef KH_SOUND_CONSTANT

// The same rows as data, in number order, for what names sounds to people (sound_names.h).
struct NamedSound {
    const char* name;
    int number;
};
#define KH_SOUND_ROW(name, number) NamedSound{#name, number},
inline constexpr NamedSound kNamed[] = {KH_SOUNDS(KH_SOUND_ROW)};
#undef KH_SOUND_ROW

}  // namespace game::Sound
