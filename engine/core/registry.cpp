/*
 * Stores component types under their registered names and indexes them by C++ class as well.
 */
#include "engine/core/registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/error.h"

namespace eng {

TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) throw Error("component type registered twice: " + info->name);
    TypeInfo& ref = *info;
    // The class index borrows the TypeInfo that the name map owns; the object stays put on the
    // heap when its unique_ptr is moved, so the pointer holds.
    byType_[ref.cppType] = &ref;
    byName_[ref.name] = std::move(info);
    return ref;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The class as the code spells it ("game::Moves"), not the compiler's mangled name.
void Registry::notRegistered(std::type_index type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = status == 0 && readable ? readable : type.name();
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // name; freeing null does nothing.
    std::free(readable);
    throw Error("component class " + name + " is not registered");
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    // Names come out sorted, as the map keeps them.
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

}  // namespace eng
