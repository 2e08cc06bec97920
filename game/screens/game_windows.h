#pragma once
// The windows over the game screen: the story and how-to-play windows that greet a new game, the
// menu with its save button, the social links and the hints. A window rests off to one side and
// slides to x = 0 to open, back to its resting place to close. Also the save from the menu, the
// outside links, and the screen's no-network notice.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class MovesWindow : public eng::Component {
public:
    static constexpr float kOpenX = 0;
    static constexpr double kOpenSeconds = 1;

    eng::Ref<eng::Object> storywindow;
    eng::Ref<eng::Object> seikou;  // "saved"
    eng::Ref<eng::Object> Howto;
    eng::Ref<eng::Object> Mneuwindow;
    eng::Ref<eng::Object> NetworkWindow;
    eng::Ref<eng::Object> SNSwindow;
    eng::Ref<eng::Object> HINTwindow;
    eng::Ref<eng::Object> shippai;  // "not saved": the store refused the save

    void start() override;
    void update() override;

    // Stores every progress flag in one go; only then the sound and the saved notice. A store that
    // refuses leaves the last save whole and shows the not-saved notice instead.
    void Save();

    void openWindow(int row);
    void closeWindow(int row);

    static void registerType(eng::Registry& r);

private:
    void showSaveNotice(bool saved);
    void hideSaveNotices();
};

}  // namespace game
