#pragma once
// A routine is stepped once per frame until it reports that it is done. It belongs to a component and
// ends with it; one owned by a component that survives scene loads survives them too.

namespace eng {

class Routine {
public:
    virtual ~Routine() = default;
    // One step; returns true when the routine has finished.
    virtual bool step() = 0;
};

}  // namespace eng
