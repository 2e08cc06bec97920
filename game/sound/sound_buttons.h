#pragma once
// Small sound components: SEmizu starts and stops the water ambience; Se_go and Se_go2 let a button
// play the effect number set on it (noSE).

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace eng {
class Registry;
}

namespace game {

class SEmizu : public eng::Component {
public:
    eng::Ref<eng::AudioSource> Taki_BGM;
    void BgmPlay() { Taki_BGM->play(); }
    void BgmStop() { Taki_BGM->stop(); }
};

class Se_go : public eng::Component {
public:
    int noSE = 0;
    void Sego();
};

// The same as Se_go, kept as its own type so scenes can carry both on one object.
class Se_go2 : public eng::Component {
public:
    int noSE = 0;
    void Sego2();
};

void registerSoundButtons(eng::Registry& r);

}  // namespace game
