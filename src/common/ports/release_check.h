#pragma once
// The release-date check on the boot scene's date checker (ads/release_gate.h): a development
// build runs it again against its own release year.

namespace zd {

class ReleaseCheck {
public:
    virtual void check_release_against(int expected_year) = 0;

protected:
    ~ReleaseCheck() = default;
};

}  // namespace zd
