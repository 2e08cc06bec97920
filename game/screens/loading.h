#pragma once
// Loading screens: nowload hides the "NowLoading" picture after Del_time seconds; load_icon turns
// its object at a steady 80 degrees a second, whatever the frame rate.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class nowload : public eng::Component {
public:
    static constexpr const char* kLoadingObject = "NowLoading";

    float Del_time = 0;

    void start() override;
    void update() override;

    static void registerType(eng::Registry& r);

private:
    float time = 0;
    eng::Ref<eng::Object> loadingImg;
};

class load_icon : public eng::Component {
public:
    static constexpr int kDegreesPerSecond = 80;

    void start() override;
    void update() override;

    static void registerType(eng::Registry& r);

private:
    float rotateAngle = 0;
    int rotateSpeed = kDegreesPerSecond;
};

}  // namespace game
