#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <QString>

namespace zt_core {

template <typename T>
struct IsVector : std::false_type {};
template <typename X, typename A>
struct IsVector<std::vector<X, A>> : std::true_type {};

// The record type inside T (T itself, or the element of a std::vector).
template <typename T>
struct RecordOf {
    using type = T;
};
template <typename X, typename A>
struct RecordOf<std::vector<X, A>> {
    using type = X;
};

// The class name without namespaces, from the compiler's type information.
std::string unqualifiedTypeName(const std::type_info& info);

// The name an error message gives a type: a record's class name, "List<X>" for
// a list of them, and the plain names of the scalar types.
template <typename T>
struct TypeName {
    static std::string get() { return unqualifiedTypeName(typeid(T)); }
};
template <typename X, typename A>
struct TypeName<std::vector<X, A>> {
    static std::string get() { return "List<" + TypeName<X>::get() + ">"; }
};
// A nullable type is named as the type itself.
template <typename X>
struct TypeName<std::optional<X>> {
    static std::string get() { return TypeName<X>::get(); }
};
template <>
struct TypeName<QString> {
    static std::string get() { return "String"; }
};
template <>
struct TypeName<long long> {
    static std::string get() { return "int"; }
};
template <>
struct TypeName<int> {
    static std::string get() { return "int"; }
};
template <>
struct TypeName<double> {
    static std::string get() { return "double"; }
};
template <>
struct TypeName<bool> {
    static std::string get() { return "bool"; }
};

}  // namespace zt_core
