#pragma once
// A list that copies share until one of them changes it. Content descriptions hold their
// children and components in these, so an instance of a template shares the template's own
// tree and only the parts its overrides touch are copied.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace zd {

template <class T>
class SharedList {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    SharedList() = default;
    SharedList(std::initializer_list<T> items) : items_(std::make_shared<std::vector<T>>(items)) {}

    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }
    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }
    const T& front() const { return items_->front(); }
    const T& back() const { return items_->back(); }

    void push_back(T item) { edit().push_back(std::move(item)); }
    // The list to change, copied first while other lists share it.
    std::vector<T>& edit() {
        if (!items_)
            items_ = std::make_shared<std::vector<T>>();
        else if (items_.use_count() > 1)
            items_ = std::make_shared<std::vector<T>>(*items_);
        return *items_;
    }

private:
    const std::vector<T>& items() const {
        static const std::vector<T> none;
        return items_ ? *items_ : none;
    }

    std::shared_ptr<std::vector<T>> items_;
};

}  // namespace zd
