#pragma once
// A number held within [0, 1] however it is set: by game code, scene data or the driver.
// Fill amounts use it, so a draining timer that overshoots reads exactly 0.

#include <algorithm>
#include <cmath>

#include "platform/core/field_traits.h"

namespace zd::ui {

class Fraction {
public:
    Fraction(float value = 0) { set(value); }  // implicit: it stands in for a float
    operator float() const { return value_; }
    void set(float value) { value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

private:
    float value_ = 0;
};

}  // namespace zd::ui

namespace zd {

template <>
struct FieldTraits<ui::Fraction> : PlainCopy<ui::Fraction> {
    static Value to_json(ui::Fraction f) { return static_cast<float>(f); }
    static void from_json(const Value& j, ui::Fraction& out, RefResolver& r) {
        float v = 0;
        FieldTraits<float>::from_json(j, v, r);
        out.set(v);
    }
};

}  // namespace zd
