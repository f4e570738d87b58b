#pragma once
// What the game did, kept for the driver's "records" command: one list per kind.

#include <map>
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace zd {

class Records {
public:
    static constexpr const char* kKinds[] = {"analytics", "urls",     "sounds", "log", "ads",
                                             "share",     "quit",     "requests", "anim"};
    void add(const std::string& kind, Value item) { items_[kind].push_back(std::move(item)); }
    // A kind becomes available once its source is connected.
    void connect(const std::string& kind) { items_[kind]; }
    bool available(const std::string& kind) const { return items_.count(kind) > 0; }
    const std::vector<Value>& items(const std::string& kind) { return items_[kind]; }
    void clear(const std::string& kind) { items_[kind].clear(); }

private:
    std::map<std::string, std::vector<Value>> items_;
};

}  // namespace zd
