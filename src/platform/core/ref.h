#pragma once
// A reference to an object or component that reads as missing once its target is destroyed.
// Game code checks `if (auto* x = ref.get())` before every use: a destroyed target simply
// skips the step, as the design expects.

#include <memory>

namespace zd {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& target) : weak_(target), raw_(target.get()) {}
    template <class U>
    Ref(const Ref<U>& other) : weak_(other.weak()), raw_(other.raw()) {}

    // Builds a reference from a live object or component (they all derive from Trackable).
    static Ref from(T* target) {
        if (!target) return {};
        Ref r;
        r.weak_ = std::static_pointer_cast<T>(target->shared_from_this());
        r.raw_ = target;
        return r;
    }

    T* get() const { return weak_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

    const std::weak_ptr<T>& weak() const { return weak_; }
    T* raw() const { return raw_; }

private:
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

// Base of everything a Ref can point to.
class Trackable : public std::enable_shared_from_this<Trackable> {
public:
    virtual ~Trackable() = default;
};

template <class T>
Ref<T> ref(T* target) {
    return Ref<T>::from(target);
}

}  // namespace zd
