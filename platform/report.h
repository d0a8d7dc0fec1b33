// How a part of the game shows itself to whoever inspects it (the headless driver's `state`):
// it writes its fields by name into a Reporter, with nested parts and lists. What the
// reporter makes of them (the driver's answer) is the reporter's business: the game only
// describes itself.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/math.h"

namespace platform {

class Reporter {
  public:
    virtual ~Reporter() = default;

    // A field of this part: a bool, a number, a text, nullptr (none), a Vector2 (a list of x
    // and y) or a container of those (a list). In a list the name is not used: each field is
    // the list's next item (Add says so).
    template <class T>
    Reporter& Set(std::string_view name, const T& value);
    template <class T>
    Reporter& Add(const T& value) {
        return Set({}, value);
    }
    // A part of this part (an object of named fields), or a list, to fill.
    Reporter& Part(std::string_view name = {}) { return PutPart(name); }
    Reporter& List(std::string_view name = {}) { return PutList(name); }

  protected:
    virtual void PutNull(std::string_view name) = 0;
    virtual void PutBool(std::string_view name, bool value) = 0;
    virtual void PutInt(std::string_view name, std::int64_t value) = 0;
    virtual void PutUnsigned(std::string_view name, std::uint64_t value) = 0;
    virtual void PutNumber(std::string_view name, double value) = 0;
    virtual void PutText(std::string_view name, std::string_view value) = 0;
    virtual Reporter& PutPart(std::string_view name) = 0;
    virtual Reporter& PutList(std::string_view name) = 0;
};

// Anything that describes itself to a Reporter: the scenes' controllers and the run-wide parts.
class Describable {
  public:
    virtual ~Describable() = default;
    virtual void Describe(Reporter& out) const = 0;
};

namespace detail {
template <class T, class = void>
struct IsRange : std::false_type {};
template <class T>
struct IsRange<T, std::void_t<decltype(std::begin(std::declval<const T&>())),
                              decltype(std::end(std::declval<const T&>()))>> : std::true_type {};
}  // namespace detail

template <class T>
Reporter& Reporter::Set(std::string_view name, const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        PutNull(name);
    } else if constexpr (std::is_same_v<V, bool>) {
        PutBool(name, value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        PutText(name, std::string_view(value));
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        PutInt(name, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<V>) {
        PutUnsigned(name, static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_enum_v<V>) {
        Set(name, static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        PutNumber(name, static_cast<double>(value));
    } else if constexpr (std::is_same_v<V, Vector2>) {
        PutList(name).Add(value.x).Add(value.y);
    } else if constexpr (detail::IsRange<V>::value) {
        Reporter& list = PutList(name);
        for (const auto& item : value) list.Add(item);
    } else {
        static_assert(sizeof(V) == 0, "a Reporter takes bools, numbers, texts, Vector2 and lists");
    }
    return *this;
}

}  // namespace platform
