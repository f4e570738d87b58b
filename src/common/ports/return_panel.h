#pragma once
// A panel opened over another that restores it when it closes (menus/item_store.h,
// ads/reward_coins.h); whoever opens it names the panel to return to.

#include "platform/core/ref.h"

namespace zd {

class Object;

class ReturnPanel {
public:
    virtual void set_prev_panel(Ref<Object> panel) = 0;

protected:
    ~ReturnPanel() = default;
};

}  // namespace zd
