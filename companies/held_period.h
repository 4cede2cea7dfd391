// A period folder held against every other workstation: each of its tables opened exclusively,
// in work areas of its own, for the life of the object. While it is held no other workstation
// has the period open (its tables, its reservations in `foglalas`), and none can open it.
#pragma once

#include <string>
#include <vector>

namespace vemo {

class HeldPeriod {
public:
    explicit HeldPeriod(const std::string& folder);
    ~HeldPeriod() { release(); }
    HeldPeriod(const HeldPeriod&) = delete;
    HeldPeriod& operator=(const HeldPeriod&) = delete;
    // False when another workstation had a table of the period open (nothing is held then).
    bool free() const { return free_; }
    // Closes the tables early; the selected area is the one selected when the hold began.
    void release();

private:
    int previous_;
    std::vector<int> areas_;
    bool free_ = true;
};

}  // namespace vemo
