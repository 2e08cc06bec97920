#pragma once
// The component registry: every component type is registered once under its exact name, with the
// fields a scene file may set and the operations a button may call. Families of operations
// (STAGE001 ... STAGE120) are registered in a loop. Scene files naming anything not registered here
// fail to load. A type, field or operation registered twice under one name is an error at start-up,
// and a field declared eng::Required must be set by every scene that carries the component.

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/error.h"
#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {

using Json = nlohmann::json;

struct OpSpec {
    std::string name;
    std::function<void(Component&)> call;                // operations without arguments
    std::function<void(Component&, float)> callWithValue;  // operations that a control passes a value to
};

// A control's bound operation: which component, which operation, and the value it passes if any.
struct Binding {
    Ref<Component> target;
    const OpSpec* op = nullptr;
    std::optional<float> value;
    std::string label;  // "Type.Operation", for error lines
};

class Registry;

// What a field setter may ask while a scene is built: references are resolved against the scene
// being built first, then the objects that survive loads.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual Object* object(const std::string& nameOrPath) = 0;
    virtual Binding binding(const Json& spec) = 0;
    [[noreturn]] virtual void fail(const std::string& message) = 0;
};

// A field as a level maker reads it: the kind of value a scene writes ("number", "object with
// Image"; `component` names the component type a reference wants, looked up when listed) and
// one line on what it means, with its unit.
struct FieldDoc {
    std::string kind;
    std::optional<std::type_index> component;
    std::string text;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    // Run on every new component of the type (reference fields learn their names).
    std::vector<std::function<void(Component&)>> initialisers;
    std::map<std::string, std::function<void(Component&, const Json&, FieldContext&)>> fields;
    // Fields a scene must set (declared eng::Required): the operations count on them.
    std::set<std::string> required;
    // What each field is, for a level maker (content/COMPONENTS.md is generated from these).
    std::map<std::string, FieldDoc> docs;
    std::map<std::string, OpSpec> ops;
    // Fields that point at an object or a component, read back as the object they point to (null
    // when empty or gone): replays and tools follow them ("Moves.PanelRooms").
    std::map<std::string, std::function<Object*(const Component&)>> references;

    const OpSpec* op(const std::string& opName) const {
        auto it = ops.find(opName);
        return it == ops.end() ? nullptr : &it->second;
    }
    std::unique_ptr<Component> create() const {
        auto c = make();
        for (auto& init : initialisers) init(*c);
        return c;
    }
};

// How a scene file value becomes a field of each supported type.
template <class T, class = void>
struct FieldCodec;

// Numbers are checked against their field's type: nothing wraps round or turns into infinity.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static T read(const Json& j, FieldContext& ctx) {
        if (!j.is_number()) ctx.fail("must be a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) ctx.fail("must be a whole number");
            const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                                                     : j.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                                           j.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
            if (!fits)
                ctx.fail("must be a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " + std::to_string(std::numeric_limits<T>::max()));
        } else {
            const double v = j.get<double>();
            if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) ctx.fail("is too large a number");
        }
        return j.get<T>();
    }
};
template <>
struct FieldCodec<bool> {
    static bool read(const Json& j, FieldContext& ctx) {
        if (!j.is_boolean()) ctx.fail("must be true or false");
        return j.get<bool>();
    }
};
template <>
struct FieldCodec<std::string> {
    static std::string read(const Json& j, FieldContext& ctx) {
        if (!j.is_string()) ctx.fail("must be a string");
        return j.get<std::string>();
    }
};
template <>
struct FieldCodec<Color> {
    static Color read(const Json& j, FieldContext& ctx) {
        Color c;
        if (!j.is_string() || !parseColor(j.get<std::string>(), c)) ctx.fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return c;
    }
};
template <>
struct FieldCodec<Ref<Object>> {
    static Ref<Object> read(const Json& j, FieldContext& ctx) {
        if (j.is_null()) return {};
        if (!j.is_string()) ctx.fail("must name an object");
        Object* o = ctx.object(j.get<std::string>());
        if (!o) ctx.fail("names no object: '" + j.get<std::string>() + "'");
        return o;
    }
};
// A reference to a component: the scene names the object; the field's type picks the component.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Ref<T> read(const Json& j, FieldContext& ctx) {
        Ref<Object> o = FieldCodec<Ref<Object>>::read(j, ctx);
        if (!o) return {};
        T* c = o->template get<T>();
        if (!c) ctx.fail("object '" + o->name() + "' has no component of the right type");
        return c;
    }
};
template <>
struct FieldCodec<Binding> {
    static Binding read(const Json& j, FieldContext& ctx) { return ctx.binding(j); }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static std::vector<T> read(const Json& j, FieldContext& ctx) {
        if (!j.is_array()) ctx.fail("must be a list");
        std::vector<T> out;
        for (const auto& e : j) out.push_back(FieldCodec<T>::read(e, ctx));
        return out;
    }
};

// The kind of value a scene writes for a field of each supported type, for the listing.
template <class T, class = void>
struct FieldKind;
template <class T>
struct FieldKind<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static FieldDoc of() { return {std::is_integral_v<T> ? "whole number" : "number", {}, {}}; }
};
template <>
struct FieldKind<bool> {
    static FieldDoc of() { return {"true or false", {}, {}}; }
};
template <>
struct FieldKind<std::string> {
    static FieldDoc of() { return {"text", {}, {}}; }
};
template <>
struct FieldKind<Color> {
    static FieldDoc of() { return {"colour", {}, {}}; }
};
template <>
struct FieldKind<Ref<Object>> {
    static FieldDoc of() { return {"object", {}, {}}; }
};
template <class T>
struct FieldKind<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldDoc of() { return {"object with", std::type_index(typeid(T)), {}}; }
};
template <>
struct FieldKind<Json> {
    static FieldDoc of() { return {"{...}", {}, {}}; }
};
template <>
struct FieldKind<Binding> {
    static FieldDoc of() { return {"operation", {}, {}}; }
};
template <class T>
struct FieldKind<std::vector<T>> {
    static FieldDoc of() {
        FieldDoc d = FieldKind<T>::of();
        d.kind = "list of " + d.kind;
        return d;
    }
};

// Whether every scene must set a field, said where the field is declared:
// `.field("target", &T::target, eng::Required)`. A scene that leaves a required field unset (or
// null) does not load; the operations count on it.
enum class FieldUse { Optional, Required };
inline constexpr FieldUse Required = FieldUse::Required;

template <class F>
struct IsRefField : std::false_type {};
template <class U>
struct IsRefField<Ref<U>> : std::true_type {};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Every form takes the field's one line for level makers last:
    // `.field("seconds", &FadeLink::seconds, "how long the fade takes, in seconds")`.
    template <class F, class C>
    TypeBuilder& field(const std::string& name, F C::*member, const char* doc = "") {
        return field(name, member, FieldUse::Optional, doc);
    }
    template <class F, class C>
    TypeBuilder& field(const std::string& name, F C::*member, FieldUse use, const char* doc = "") {
        static_assert(std::is_base_of_v<C, T>);
        const char* key = newField(name, use, FieldKind<F>::of(), doc, [member](Component& c, const Json& j, FieldContext& ctx) {
            static_cast<T&>(c).*member = FieldCodec<F>::read(j, ctx);
        });
        if constexpr (IsRefField<F>::value) {
            info_.references[name] = [member](const Component& c) -> Object* {
                auto* p = (static_cast<const T&>(c).*member).get();
                if constexpr (std::is_same_v<F, Ref<Object>>) return p;
                else return p ? &p->object() : nullptr;
            };
            info_.initialisers.push_back([member, key](Component& c) { (static_cast<T&>(c).*member).setName(key); });
        }
        return *this;
    }
    // A numbered family of fields, "<prefix>1" ... "<prefix>N", one per element of an array member
    // (the item bar's frames Waku1 ... Waku10); `use` and `doc` are each one's.
    template <class F, size_t N, class C>
    TypeBuilder& numberedFields(const std::string& prefix, std::array<F, N> C::*member, const char* doc = "") {
        return numberedFields(prefix, member, FieldUse::Optional, doc);
    }
    template <class F, size_t N, class C>
    TypeBuilder& numberedFields(const std::string& prefix, std::array<F, N> C::*member, FieldUse use, const char* doc = "") {
        static_assert(std::is_base_of_v<C, T>);
        for (size_t i = 0; i < N; ++i) {
            const std::string name = prefix + std::to_string(i + 1);
            const char* key = newField(name, use, FieldKind<F>::of(), doc, [member, i](Component& c, const Json& j, FieldContext& ctx) {
                (static_cast<T&>(c).*member)[i] = FieldCodec<F>::read(j, ctx);
            });
            if constexpr (IsRefField<F>::value) {
                info_.references[name] = [member, i](const Component& c) -> Object* {
                    auto* p = (static_cast<const T&>(c).*member)[i].get();
                    if constexpr (std::is_same_v<F, Ref<Object>>) return p;
                    else return p ? &p->object() : nullptr;
                };
                info_.initialisers.push_back([member, i, key](Component& c) { (static_cast<T&>(c).*member)[i].setName(key); });
            }
        }
        return *this;
    }
    // A field with its own reading rule; `Value` is what the scene writes, for the listing
    // (`.field<float>("volume", ...)`).
    template <class Value = Json>
    TypeBuilder& field(const std::string& name, std::function<void(T&, const Json&, FieldContext&)> set, const char* doc = "") {
        return field<Value>(name, std::move(set), FieldUse::Optional, doc);
    }
    template <class Value = Json>
    TypeBuilder& field(const std::string& name, std::function<void(T&, const Json&, FieldContext&)> set, FieldUse use, const char* doc = "") {
        FieldDoc kind;
        if constexpr (std::is_same_v<Value, Json>) kind.kind = "any";
        else kind = FieldKind<Value>::of();
        newField(name, use, std::move(kind), doc, [set](Component& c, const Json& j, FieldContext& ctx) { set(static_cast<T&>(c), j, ctx); });
        return *this;
    }
    // How to read back a reference kept outside a plain Ref member (one set by a field with its own rule).
    TypeBuilder& reference(const std::string& name, std::function<Object*(const T&)> get) {
        info_.references[name] = [get](const Component& c) { return get(static_cast<const T&>(c)); };
        return *this;
    }
    template <class C>
    TypeBuilder& op(const std::string& name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        return op(name, std::function<void(T&)>([fn](T& t) { (t.*fn)(); }));
    }
    TypeBuilder& op(const std::string& name, std::function<void(T&)> fn) {
        newOp(name).call = [fn](Component& c) { fn(static_cast<T&>(c)); };
        return *this;
    }
    template <class C>
    TypeBuilder& opWithValue(const std::string& name, void (C::*fn)(float)) {
        static_assert(std::is_base_of_v<C, T>);
        newOp(name).callWithValue = [fn](Component& c, float v) { (static_cast<T&>(c).*fn)(v); };
        return *this;
    }

private:
    // Adds a field under a name not taken yet; returns the name as the registry keeps it.
    const char* newField(const std::string& name, FieldUse use, FieldDoc doc, const char* text, std::function<void(Component&, const Json&, FieldContext&)> set) {
        auto [it, added] = info_.fields.emplace(name, std::move(set));
        if (!added) throw Error(info_.name + ": field '" + name + "' registered twice");
        if (use == FieldUse::Required) info_.required.insert(name);
        doc.text = text;
        info_.docs[name] = std::move(doc);
        return it->first.c_str();
    }
    OpSpec& newOp(const std::string& name) {
        auto [it, added] = info_.ops.emplace(name, OpSpec{});
        if (!added) throw Error(info_.name + ": operation '" + name + "' registered twice");
        it->second.name = name;
        return it->second;
    }

    TypeInfo& info_;
};

class Registry {
public:
    template <class T>
    TypeBuilder<T> add(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->cppType = typeid(T);
        info->make = [] { return std::make_unique<T>(); };
        TypeInfo& ref = insert(std::move(info));
        return TypeBuilder<T>(ref);
    }
    // Adds to a type registered before (a subsystem adding its operations to a shared type); throws
    // like typeOf<T>() when T is not registered.
    template <class T>
    TypeBuilder<T> extend() {
        return TypeBuilder<T>(const_cast<TypeInfo&>(typeOf<T>()));
    }

    // The lookups. find, by the registered name or by the C++ class, returns null for what is not
    // registered: a name comes from content, which may be wrong. typeOf<T>() is for code that counts
    // on its class being registered, and throws eng::Error naming the class when it is not.
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo& typeOf() const {
        if (const TypeInfo* info = find(std::type_index(typeid(T)))) return *info;
        notRegistered(typeid(T));
    }
    std::vector<std::string> names() const;

private:
    [[noreturn]] static void notRegistered(std::type_index type);
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace eng
