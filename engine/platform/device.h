#pragma once
// What the game may ask of the device it runs on.

namespace eng {

enum class Language { Japanese, Korean, Other };

class Device {
public:
    virtual ~Device() = default;
    virtual Language language() const = 0;
    virtual bool networkReachable() const = 0;
    virtual bool isAndroid() const = 0;
    // True during the one frame in which the back key went down.
    virtual bool backKeyDown() const = 0;
    // Whether the player has a back key to press: Android's, or the desktop's Escape.
    virtual bool hasBackKey() const { return isAndroid(); }
};

}  // namespace eng
