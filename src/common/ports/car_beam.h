#pragma once
// The beam that materialises a car as it joins the race (combat/beam.h, BeamController on the
// car); the race calls it when an opponent is released.

namespace zd {

class CarBeam {
public:
    virtual void BeamIn() = 0;

protected:
    ~CarBeam() = default;
};

}  // namespace zd
