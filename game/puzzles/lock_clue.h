#pragma once
// Where a lock's code can be read in the room: LockClue1 ... LockClue5 show the answer of lock n,
// one picture per digit, from a set of digit pictures drawn in the style of the place (chalk on the
// boards, scratches in the safe's door, ...). The digits come from the lock's row in kLocks, so the
// answer is written in one place only and its clue always agrees with it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace eng {
class Registry;
}

namespace game {

struct LockRow;

class LockClue : public eng::Component {
public:
    std::vector<eng::Ref<eng::Image>> digits;  // one per wheel of the lock, left to right
    std::string pictures;                      // the digit set: digit d is pictures + "d.png"

    const LockRow& row() const { return row_; }
    void awake() override;
    void assets(eng::AssetList& out) const override;  // the pictures of the answer's digits

protected:
    explicit LockClue(const LockRow& row) : row_(row) {}

private:
    std::string digitPicture(int wheel) const;  // the picture of the answer's digit on that wheel

    const LockRow& row_;
};

template <int N>
class LockClueOf : public LockClue {
public:
    LockClueOf();
};

void registerLockClues(eng::Registry& r);

}  // namespace game
