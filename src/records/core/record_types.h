// The vocabulary every record header shares: the field-list macros, shared handles and the
// table shapes of the configuration.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json/record.h"
#include "engine/values/ordered_map.h"

namespace Velkar {

using Engine::OrderedMap;
using Engine::Ref;

// A configuration table: its rows in document order, empty until the document names it. Rows are
// shared so that the id indexes point at the same rows as the list. Plain containers rather than
// optional ones: an empty table serves wherever one is missing, and a root of hundreds of tables
// would otherwise instantiate an optional of each in every file that includes it.
template <class Row>
using Table = std::vector<Ref<Row>>;

// An id index of a table, built once after the document is read.
template <class Key, class Row>
using Index = OrderedMap<Key, Ref<Row>>;

// The value of an enumeration that the server names exactly: its exact, case-sensitive name or
// a decimal number (taken as it stands, also one that names no value); anything else, null
// included, is Unknown (-1). Nothing is logged: newer servers add names.
int64_t ReadExactEnum(const Engine::JsonView& from, const Engine::EnumTable& names);
void WriteEnumNumber(Engine::JsonOut& to, int64_t value);

// The value every exact enumeration reads for a name it does not hold.
inline constexpr int64_t UnknownEnumValue = -1;

}  // namespace Velkar

// Reads an enumeration by its exact names (ReadExactEnum) wherever it appears, instead of the
// lenient reading of other enumerations. Use it at namespace Velkar scope after VELKAR_ENUM.
#define VELKAR_EXACT_ENUM_JSON(Type)                                                  \
    template <>                                                                       \
    struct Engine::Custom<Type> {                                                     \
        static void Read(const Engine::JsonView& from, Type& to) {                    \
            to = static_cast<Type>(ReadExactEnum(from, Engine::EnumTableOf<Type>())); \
        }                                                                             \
        static void Write(Engine::JsonOut& to, const Type& from) {                    \
            WriteEnumNumber(to, static_cast<int64_t>(from));                          \
        }                                                                             \
    };

// Declares the JSON converter of a type that has its own text or wire form. Use it at namespace
// Velkar scope after the type; the functions are defined in a .cpp that includes
// engine/json/json.h.
#define VELKAR_CUSTOM_JSON(...)                                          \
    template <>                                                          \
    struct Engine::Custom<__VA_ARGS__> {                                 \
        static void Read(const Engine::JsonView& from, __VA_ARGS__& to); \
        static void Write(Engine::JsonOut& to, const __VA_ARGS__& from); \
    };

// For the two large roots: the record's body only declares its field table, and the table is
// defined in the record's .cpp with VELKAR_RECORD_DEFINE, so that including the header neither
// expands a field list of hundreds of names nor instantiates the type of every field.
#define VELKAR_RECORD_DECLARED(Type)                                \
    static const ::Velkar::Engine::RecordType& RecordTable();       \
    const ::Velkar::Engine::RecordType& VelkarDynamicType() const { \
        return RecordTable();                                       \
    }

// The field table of a VELKAR_RECORD_DECLARED record, in its .cpp. `Base` is the record's base
// record, or void.
#define VELKAR_RECORD_DEFINE(Type, Base, ...)                                                  \
    const ::Velkar::Engine::RecordType& Type::RecordTable() {                                  \
        _Pragma("clang diagnostic push")                                                       \
            _Pragma("clang diagnostic ignored \"-Winvalid-offsetof\"") static const ::Velkar:: \
                Engine::FieldInfo velkarFields[] = {VELKAR_FOR_EACH(                           \
                    VELKAR_RECORD_FIELD_, Type, __VA_ARGS__)::Velkar::Engine::FieldInfo{}};    \
        _Pragma("clang diagnostic pop") static const ::Velkar::Engine::RecordType velkarTable( \
            #Type, ::Velkar::Detail::BaseTableOf<Base>(),                                      \
            std::span(velkarFields, std::size(velkarFields) - 1),                              \
            ::Velkar::Detail::ToBaseOf<Type, Base>());                                         \
        return velkarTable;                                                                    \
    }

namespace Velkar::Detail {
template <class Base>
const Engine::RecordType* BaseTableOf() {
    if constexpr (std::is_void_v<Base>) {
        return nullptr;
    } else {
        return &Base::RecordTable();
    }
}
template <class Type, class Base>
auto ToBaseOf() -> void* (*)(void*) {
    if constexpr (std::is_void_v<Base>) {
        return nullptr;
    } else {
        return &Engine::Detail::ToBase<Type, Base>;
    }
}
}  // namespace Velkar::Detail
