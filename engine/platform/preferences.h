#pragma once
// The persistent key-to-integer store. Reads default to 0; `transaction` makes a group of writes land
// all together or not at all. A refused write throws eng::Error and leaves the stored values whole.

#include <functional>
#include <string>

namespace eng {

class Preferences {
public:
    virtual ~Preferences() = default;
    virtual int getInt(const std::string& key, int defaultValue = 0) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // Runs `writes`; commits if it returns, rolls back and rethrows if it (or a write in it) throws.
    virtual void transaction(const std::function<void()>& writes) = 0;
    // Empty while writes go where they were meant to. A store that was meant to be on disk but fell
    // back to memory (its file could not be used) says why, in one line: nothing reaches the disk.
    virtual std::string inMemoryBecause() const { return {}; }
};

}  // namespace eng
