#include "engine/core/registry.h"

#include "engine/core/error.h"

namespace eng {

TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) throw Error("component type registered twice: " + info->name);
    TypeInfo& ref = *info;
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
    if (it == byType_.end()) throw Error(std::string("component type not registered: ") + type.name());
    return it->second;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

}  // namespace eng
