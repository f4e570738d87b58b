#pragma once
// Class-wide events: any number of listeners subscribe, a raise calls each of them. Removing a
// listener while the event is being raised only marks it; it is dropped after the raise.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace zd {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token subscribe(Handler h) {
        Token t = ++next_;
        listeners_.push_back({t, std::move(h), false});
        return t;
    }
    void unsubscribe(Token t) {
        for (auto& l : listeners_)
            if (l.token == t) l.removed = true;
        if (raising_ == 0) compact();
    }
    void raise(Args... args) {
        ++raising_;
        // New listeners added during the raise are not called this time.
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (listeners_[i].removed) continue;
            auto h = listeners_[i].handler;  // the handler may unsubscribe itself
            h(args...);
        }
        if (--raising_ == 0) compact();
    }
    std::size_t size() const {
        return std::count_if(listeners_.begin(), listeners_.end(),
                             [](const Listener& l) { return !l.removed; });
    }
    void clear() {
        for (auto& l : listeners_) l.removed = true;
        if (raising_ == 0) compact();
    }

private:
    struct Listener {
        Token token;
        Handler handler;
        bool removed;
    };
    void compact() {
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    }
    std::vector<Listener> listeners_;
    Token next_ = 0;
    int raising_ = 0;
};

}  // namespace zd
