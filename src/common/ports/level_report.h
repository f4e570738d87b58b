#pragma once
// The level-complete analytics report on the result panel (analytics/reporters.h); the HUD
// asks it when a level is won.

namespace zd {

class LevelCompleteReport {
public:
    virtual void push_level_complete_data(int level_no) = 0;

protected:
    ~LevelCompleteReport() = default;
};

}  // namespace zd
