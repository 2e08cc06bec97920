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
    Ref(const Ref&) = default;
    // Assigning fills the slot: a reference keeps the field name it was given.
    Ref& operator=(const Ref& o) {
        ptr_ = o.ptr_;
        token_ = o.token_;
        if (!name_) name_ = o.name_;
        return *this;
    }

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }
    // The field this reference fills (set by the registry when the component is made): an empty
    // reference then says which field it is ("PanelItems is empty").
    void setName(const char* name) { name_ = name; }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw Error(name_ ? std::string(name_) + " is empty" : std::string("empty reference"));
        return *p;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
    const char* name_ = nullptr;
};

}  // namespace eng
