#pragma once
// Weak references to objects and components. A reference to something that has been destroyed reads
// as empty; using it through -> throws eng::Error, which abandons the operation that met it.

#include <memory>
#include <string>

#include "engine/core/error.h"

namespace eng {

// Base of everything a Ref can point at: holds the token whose expiry marks destruction.
class Tracked {
public:
    Tracked() : token_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<char> token() const { return token_; }
    bool alive() const { return token_ != nullptr; }

protected:
    void expire() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->token() : std::weak_ptr<char>()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw Error("empty reference");
        return *p;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace eng
