#pragma once
// The race's item counter (combat/store_item_controller.h): a store opened during a race tells
// it to read the saved counts again after a purchase.

namespace zd {

class ItemCounts {
public:
    virtual void calculate_variable_values() = 0;

protected:
    ~ItemCounts() = default;
};

}  // namespace zd
