// Records: plain data types that list their fields once, beside their declaration. The list is a
// type-erased table that drives reading and writing JSON and member-wise copying, so no record
// header needs the JSON library.
//
//   struct HeroConfig {
//       std::string id;
//       float attack = 0;
//       std::optional<int> limit;  // absent (null) is not empty
//       Ref<SkillConfig> skill;    // shared, changed in place; empty when absent
//       VELKAR_RECORD(HeroConfig, id, attack, limit, skill)
//   };
//   struct EliteHero : HeroConfig {
//       int extra = 0;
//       VELKAR_RECORD_DERIVED(EliteHero, HeroConfig, extra)
//   };
//   enum class HeroRace { None, Human, Beast };
//   VELKAR_ENUM(HeroRace, None, Human, Beast)
//
// A field whose name ends in "_" (default_, class_) is read and written without the underscore.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/record_macros.h"
#include "engine/values/ordered_map.h"

namespace Velkar::Engine {

class JsonView;
class JsonOut;
struct RecordType;

// Thrown when a record handle is followed while it holds nothing.
class NullRef : public std::logic_error {
public:
    explicit NullRef(std::string_view typeName);
};

// Shared-owned handle to a record: copies share one object, changes are seen by every holder.
// Equality is identity. Following an empty handle throws NullRef.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> pointer) : pointer_(std::move(pointer)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : pointer_(other.Shared()) {}

    T& operator*() const { return *Get(); }
    T* operator->() const { return Get(); }
    // The object, never null: throws NullRef on an empty handle.
    T* Get() const {
        if (!pointer_) throw NullRef(TypeName());
        return pointer_.get();
    }
    // The object or null, for code that checks first.
    T* TryGet() const { return pointer_.get(); }
    const std::shared_ptr<T>& Shared() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    void Reset() { pointer_.reset(); }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const void*>(a.TryGet()) == static_cast<const void*>(b.TryGet());
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    static std::string_view TypeName();
    std::shared_ptr<T> pointer_;
};

// Creates a new shared record.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// A handle to the same object seen as a derived type, empty when it is not one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(std::dynamic_pointer_cast<To>(from.Shared()));
}

// Custom converters: specialise for a value type that has its own text form in JSON (compact
// encodings, polymorphic families). The specialisation declares the two functions here and
// defines them in a .cpp that includes engine/json/json.h:
//   template <> struct Custom<ListInt> {
//       static void Read(const JsonView& from, ListInt& to);   // throw JsonError on bad data
//       static void Write(JsonOut& to, const ListInt& from);
//   };
// It is used wherever the type appears: members, list elements, optional and Ref contents.
template <class T>
struct Custom {};

template <class T>
concept HasCustom = requires(const JsonView& view, JsonOut& out, T& value) {
    Custom<T>::Read(view, value);
    Custom<T>::Write(out, static_cast<const T&>(value));
};

// One value of an enumeration and its name.
struct EnumEntry {
    std::string_view name;
    int64_t value = 0;
};

// The names of an enumeration, from VELKAR_ENUM.
struct EnumTable {
    std::string_view name;
    std::span<const EnumEntry> entries;

    // The entry named `text` in any letter case, or null.
    const EnumEntry* Find(std::string_view text) const;
    // The name of `value`, or empty when it has none.
    std::string_view NameOf(int64_t value) const;
};

enum class FieldKind : uint8_t {
    Bool,
    Int32,
    Int64,
    UInt32,
    UInt64,
    Float,
    Double,
    String,
    Enum,
    Record,
    Vector,
    Optional,
    Ref,
    Map,
    Custom,
};

// How to read, write and copy one type of value, erased to data and small functions. Only the
// functions of the value's kind are set.
struct FieldType {
    using Get = const FieldType& (*)();

    FieldKind kind = FieldKind::Bool;

    // Enum: the names and the width of the underlying integer.
    const EnumTable& (*enumTable)() = nullptr;
    uint8_t enumBytes = 0;
    bool enumSigned = false;

    // Record: the static table of the type.
    const RecordType& (*record)() = nullptr;

    // Vector, Optional, Ref: the element. Map: the value; `key` is the key (string or integer).
    Get element = nullptr;
    Get key = nullptr;

    size_t (*count)(const void* value) = nullptr;         // Vector, Map; 0 or 1 for the others
    void (*clear)(void* value) = nullptr;                 // Vector, Map, Optional, Ref
    void (*resize)(void* value, size_t count) = nullptr;  // Vector
    void* (*item)(void* value, size_t index) = nullptr;   // Vector; Optional and Ref: index 0
    void* (*emplace)(void* value) = nullptr;              // Optional, Ref: a new default value
    // Map: the entry for `key` (a pointer to the key type), created when missing.
    void* (*mapEntry)(void* map, const void* key) = nullptr;
    const void* (*mapKey)(const void* map, size_t index) = nullptr;
    const void* (*mapValue)(const void* map, size_t index) = nullptr;
    // Polymorphic Record, and Ref to a record: the table and address of the object's most
    // derived type (given the record, or the Ref).
    const RecordType* (*dynamicType)(const void* value) = nullptr;
    void* (*dynamicObject)(const void* value) = nullptr;

    // Custom.
    void (*read)(const JsonView& from, void* to) = nullptr;
    void (*write)(JsonOut& to, const void* from) = nullptr;

    // Copy-assigns a whole value.
    void (*assign)(void* to, const void* from) = nullptr;
};

// One field of a record's table.
struct FieldInfo {
    std::string_view name;  // as written in JSON
    FieldType::Get type = nullptr;
    size_t offset = 0;  // from the start of the record that declares it
};

// The table of one record type: its fields in declaration order, base fields first.
struct RecordType {
    RecordType(std::string_view name, const RecordType* base, std::span<const FieldInfo> own,
               void* (*toBase)(void*));

    std::string_view name;
    const RecordType* base = nullptr;
    void* (*toBase)(void*) = nullptr;  // from this type's address to its base part
    size_t baseCount = 0;              // fields that belong to the base
    // Every field, base fields first; an offset counts from the record that declares the field.
    std::vector<FieldInfo> fields;
    std::vector<const FieldType*> types;

    // Index of the field named `name` in any letter case, or -1.
    int Find(std::string_view name) const;

    void* FieldAddress(void* record, size_t index) const {
        if (index < baseCount) return base->FieldAddress(toBase(record), index);
        return static_cast<char*>(record) + fields[index].offset;
    }
    const void* FieldAddress(const void* record, size_t index) const {
        return FieldAddress(const_cast<void*>(record), index);
    }

private:
    // Lower-case names and indices, sorted by name; when a derived record hides a base field,
    // the derived one is found.
    std::vector<std::pair<std::string, int>> index_;
};

// A record type: one that has VELKAR_RECORD in its body.
template <class T>
concept IsRecord = requires {
    { T::RecordTable() } -> std::same_as<const RecordType&>;
};

template <class T>
const RecordType& RecordTypeOf() {
    return T::RecordTable();
}

// The table of the object's most derived type (the static type when the record is not
// polymorphic) and the address that its offsets start from.
template <IsRecord T>
const RecordType& DynamicRecordType(const T& value) {
    if constexpr (std::is_polymorphic_v<T>) {
        return value.VelkarDynamicType();
    } else {
        return T::RecordTable();
    }
}
template <IsRecord T>
const void* DynamicAddress(const T& value) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(&value);
    } else {
        return &value;
    }
}

// The names table of an enumeration declared with VELKAR_ENUM.
template <class E>
concept IsNamedEnum = std::is_enum_v<E> && requires(E e) {
    { VelkarEnumTable(e) } -> std::same_as<const EnumTable&>;
};

template <IsNamedEnum E>
const EnumTable& EnumTableOf() {
    return VelkarEnumTable(E{});
}

// The name of an enumeration value, or its number when it has no name.
template <IsNamedEnum E>
std::string EnumName(E value) {
    const auto number = static_cast<int64_t>(value);
    const std::string_view name = EnumTableOf<E>().NameOf(number);
    return name.empty() ? std::to_string(number) : std::string(name);
}

// The value named `text` (any letter case) or given by its number, or nothing.
std::optional<int64_t> ParseEnumNumber(const EnumTable& table, std::string_view text);
template <IsNamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    const auto number = ParseEnumNumber(EnumTableOf<E>(), text);
    if (!number) return std::nullopt;
    return static_cast<E>(*number);
}

// Bad or unreadable JSON: the place (a path such as "heroes[3].attack", and for a text that does
// not parse, the offset) and what is wrong.
class JsonError : public std::runtime_error {
public:
    static constexpr size_t noOffset = static_cast<size_t>(-1);

    JsonError(std::string message, std::string path = {}, size_t offset = noOffset);

    const std::string& Message() const { return message_; }
    const std::string& Path() const { return path_; }
    size_t Offset() const { return offset_; }

private:
    static std::string Describe(const std::string& message, const std::string& path, size_t offset);
    std::string message_;
    std::string path_;
    size_t offset_ = noOffset;
};

// How a read treats bad data.
struct ReadOptions {
    // Deepest nesting of arrays and objects a text may have.
    int maxDepth = 200;
    // On a member of the wrong shape or value, the read goes on with the other members and then
    // throws the first error. With `collect` set it throws nothing and gathers every error there.
    std::vector<JsonError>* collect = nullptr;
    // The rule of configuration cells, where every integer is text: when set, a 32-bit integer
    // given an empty text reads 0, and one given other text that is no whole number reads 0 and
    // is reported here ("Cannot parse to int") instead of being an error.
    std::function<void(const JsonError&)> onBadIntegerText;
};

namespace Detail {
template <class T>
const FieldType& FieldTypeOf();
template <class K>
const FieldType& MapKeyTypeOf();

// The type-erased entry points; the templates below only look up tables.
void ReadJsonInto(std::string_view text, const FieldType& type, void* value,
                  const ReadOptions& options);
std::string WriteJsonFrom(const FieldType& type, const void* value);
void CopyRecordFields(const RecordType& fromType, const void* from, const RecordType& toType,
                      void* to);

std::string_view ShortTypeName(std::string_view prettyFunction);
template <class T>
std::string_view TypeName() {
    static const std::string_view name = ShortTypeName(__PRETTY_FUNCTION__);
    return name;
}
}  // namespace Detail

template <class T>
std::string_view Ref<T>::TypeName() {
    return Detail::TypeName<T>();
}

// Reads `text` into `value` as a patch: members absent from the text keep their value; records
// held by Ref are changed in place. Throws JsonError (see ReadOptions).
template <class T>
void ReadJson(std::string_view text, T& value, const ReadOptions& options = {}) {
    Detail::ReadJsonInto(text, Detail::FieldTypeOf<T>(), &value, options);
}

template <class T>
T FromJson(std::string_view text, const ReadOptions& options = {}) {
    T value{};
    ReadJson(text, value, options);
    return value;
}

// Writes every field in declaration order; absent values (empty optional or Ref) as null.
template <class T>
std::string ToJson(const T& value) {
    return Detail::WriteJsonFrom(Detail::FieldTypeOf<T>(), &value);
}

// Assigns the fields of `from` to the fields of `to`, member by member through the tables. An
// absent value (an empty optional or Ref) never clears the destination, so a freshly fetched
// record can refresh one that is held. Records of two different types share the fields that
// have the same name and type; for the same type the table of the common dynamic type is used.
template <IsRecord From, IsRecord To>
void CopyFields(const From& from, To& to) {
    Detail::CopyRecordFields(DynamicRecordType(from), DynamicAddress(from), DynamicRecordType(to),
                             const_cast<void*>(DynamicAddress(to)));
}

// ---- Field type descriptors -------------------------------------------------------------------

namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};

template <class T>
void Assign(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

template <class T>
constexpr FieldType MakeFieldType() {
    FieldType t;
    t.assign = &Assign<T>;
    if constexpr (HasCustom<T>) {
        t.kind = FieldKind::Custom;
        t.read = [](const JsonView& from, void* to) {
            Custom<T>::Read(from, *static_cast<T*>(to));
        };
        t.write = [](JsonOut& to, const void* from) {
            Custom<T>::Write(to, *static_cast<const T*>(from));
        };
    } else if constexpr (std::is_same_v<T, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(IsNamedEnum<T>, "declare the enumeration's names with VELKAR_ENUM");
        t.kind = FieldKind::Enum;
        t.enumTable = &EnumTableOf<T>;
        t.enumBytes = sizeof(T);
        t.enumSigned = std::is_signed_v<std::underlying_type_t<T>>;
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8, "use a 32-bit or 64-bit integer field");
        if constexpr (sizeof(T) == 4) {
            t.kind = std::is_signed_v<T> ? FieldKind::Int32 : FieldKind::UInt32;
        } else {
            t.kind = std::is_signed_v<T> ? FieldKind::Int64 : FieldKind::UInt64;
        }
    } else if constexpr (std::is_same_v<T, float>) {
        t.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        t.kind = FieldKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (IsRecord<T>) {
        t.kind = FieldKind::Record;
        t.record = &RecordTypeOf<T>;
        if constexpr (std::is_polymorphic_v<T>) {
            t.dynamicType = [](const void* v) -> const RecordType* {
                return &DynamicRecordType(*static_cast<const T*>(v));
            };
            t.dynamicObject = [](const void* v) -> void* {
                return const_cast<void*>(DynamicAddress(*static_cast<const T*>(v)));
            };
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        t.kind = FieldKind::Vector;
        t.element = &FieldTypeOf<E>;
        t.count = [](const void* v) { return static_cast<const T*>(v)->size(); };
        t.clear = [](void* v) { static_cast<T*>(v)->clear(); };
        t.resize = [](void* v, size_t n) { static_cast<T*>(v)->resize(n); };
        t.item = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
    } else if constexpr (IsOptional<T>::value) {
        using E = typename T::value_type;
        t.kind = FieldKind::Optional;
        t.element = &FieldTypeOf<E>;
        t.count = [](const void* v) -> size_t { return static_cast<const T*>(v)->has_value(); };
        t.clear = [](void* v) { static_cast<T*>(v)->reset(); };
        t.item = [](void* v, size_t) -> void* { return &**static_cast<T*>(v); };
        t.emplace = [](void* v) -> void* { return &static_cast<T*>(v)->emplace(); };
    } else if constexpr (IsRef<T>::value) {
        using E = typename T::element_type;
        t.kind = FieldKind::Ref;
        t.element = &FieldTypeOf<E>;
        t.count = [](const void* v) -> size_t {
            return static_cast<bool>(*static_cast<const T*>(v));
        };
        t.clear = [](void* v) { static_cast<T*>(v)->Reset(); };
        t.item = [](void* v, size_t) -> void* { return static_cast<T*>(v)->Get(); };
        t.emplace = [](void* v) -> void* {
            auto& ref = *static_cast<T*>(v);
            ref = MakeRef<E>();
            return ref.Get();
        };
        if constexpr (IsRecord<E> && !HasCustom<E>) {
            t.dynamicType = [](const void* v) -> const RecordType* {
                return &DynamicRecordType(**static_cast<const T*>(v));
            };
            t.dynamicObject = [](const void* v) -> void* {
                return const_cast<void*>(DynamicAddress(**static_cast<const T*>(v)));
            };
        }
    } else if constexpr (IsOrderedMap<T>::value) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        static_assert(std::is_same_v<K, std::string> || std::is_integral_v<K> || IsNamedEnum<K>,
                      "map keys are text, integers or named enumerations");
        t.kind = FieldKind::Map;
        t.key = &MapKeyTypeOf<K>;
        t.element = &FieldTypeOf<V>;
        t.count = [](const void* v) { return static_cast<const T*>(v)->Size(); };
        t.clear = [](void* v) { static_cast<T*>(v)->Clear(); };
        t.mapEntry = [](void* v, const void* k) -> void* {
            return &(*static_cast<T*>(v))[*static_cast<const K*>(k)];
        };
        t.mapKey = [](const void* v, size_t i) -> const void* {
            return &static_cast<const T*>(v)->KeyAt(i);
        };
        t.mapValue = [](const void* v, size_t i) -> const void* {
            return &static_cast<const T*>(v)->ValueAt(i);
        };
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a record field");
    }
    return t;
}

template <class T>
const FieldType& FieldTypeOf() {
    static constexpr FieldType type = MakeFieldType<T>();
    return type;
}

// Map keys are JSON member names: an enumeration key is always read by its names, also when the
// enumeration has a converter for its values.
template <class K>
const FieldType& MapKeyTypeOf() {
    if constexpr (std::is_enum_v<K>) {
        static constexpr FieldType type = [] {
            FieldType t;
            t.kind = FieldKind::Enum;
            t.enumTable = &EnumTableOf<K>;
            t.enumBytes = sizeof(K);
            t.enumSigned = std::is_signed_v<std::underlying_type_t<K>>;
            return t;
        }();
        return type;
    } else {
        return FieldTypeOf<K>();
    }
}

// Names T in a way that depends on U, so that a use inside a template waits for it.
template <class T, class U>
struct DependOn {
    using type = T;
};

// Lets VELKAR_RECORD_DERIVED find the base part of a derived record.
template <class Derived, class Base>
void* ToBase(void* derived) {
    return static_cast<Base*>(static_cast<Derived*>(derived));
}

}  // namespace Detail
}  // namespace Velkar::Engine

// ---- Macros -----------------------------------------------------------------------------------
// clang-format off

#define VELKAR_RECORD_FIELD_(Type, field)                                                         \
    ::Velkar::Engine::FieldInfo{#field, &::Velkar::Engine::Detail::FieldTypeOf<decltype(Type::field)>, \
                                offsetof(Type, field)},

// offsetof is exact for the single, non-virtual inheritance that records use, also when the
// record is polymorphic.
// The table is a member template so that only the files that read, write or copy the record
// instantiate the descriptors of its fields; the many that only include it pay for the parse.
#define VELKAR_RECORD_TABLE_(Type, baseTable, toBase, ...)                                        \
    template <class VelkarSelf = Type>                                                            \
    static const ::Velkar::Engine::RecordType& RecordTable() {                                    \
        _Pragma("clang diagnostic push")                                                          \
        _Pragma("clang diagnostic ignored \"-Winvalid-offsetof\"")                                \
        static const ::Velkar::Engine::FieldInfo velkarFields[] = {                               \
            VELKAR_FOR_EACH(VELKAR_RECORD_FIELD_, VelkarSelf, __VA_ARGS__) ::Velkar::Engine::FieldInfo{}}; \
        _Pragma("clang diagnostic pop")                                                           \
        static const ::Velkar::Engine::RecordType velkarTable(                                    \
            #Type, baseTable, std::span(velkarFields, std::size(velkarFields) - 1), toBase);      \
        return velkarTable;                                                                       \
    }

// Lists a record's fields; put it in the record's body after the fields.
#define VELKAR_RECORD(Type, ...)                                                                  \
    VELKAR_RECORD_TABLE_(Type, nullptr, nullptr __VA_OPT__(,) __VA_ARGS__)

// Lists the fields of a polymorphic record: a Ref<Type> or reference holding a derived record
// reads, writes and copies the derived record's fields.
#define VELKAR_RECORD_POLY(Type, ...)                                                             \
    VELKAR_RECORD_TABLE_(Type, nullptr, nullptr __VA_OPT__(,) __VA_ARGS__)                        \
    virtual ~Type() = default;                                                                    \
    virtual const ::Velkar::Engine::RecordType& VelkarDynamicType() const { return RecordTable(); }

// Lists the fields a derived record adds; the base's fields come first. Overrides the dynamic
// type when the base is polymorphic.
#define VELKAR_RECORD_DERIVED(Type, Base, ...)                                                    \
    VELKAR_RECORD_TABLE_(Type, (&::Velkar::Engine::Detail::DependOn<Base, VelkarSelf>::type::RecordTable()), \
                         (&::Velkar::Engine::Detail::ToBase<Type, Base>) __VA_OPT__(,) __VA_ARGS__) \
    const ::Velkar::Engine::RecordType& VelkarDynamicType() const { return RecordTable(); }

#define VELKAR_ENUM_ENTRY_(Type, value) \
    ::Velkar::Engine::EnumEntry{#value, static_cast<int64_t>(Type::value)},

// Names the values of an enumeration; put it at namespace scope after the enumeration (for an
// enumeration inside a class, after the class: VELKAR_ENUM(Item::Kind, ...)).
#define VELKAR_ENUM(Type, ...)                                                                    \
    inline const ::Velkar::Engine::EnumTable& VelkarEnumTable(Type) {                             \
        static const ::Velkar::Engine::EnumEntry velkarEntries[] = {                              \
            VELKAR_FOR_EACH(VELKAR_ENUM_ENTRY_, Type, __VA_ARGS__) ::Velkar::Engine::EnumEntry{}}; \
        static const ::Velkar::Engine::EnumTable velkarTable{                                     \
            #Type, std::span(velkarEntries, std::size(velkarEntries) - 1)};                       \
        return velkarTable;                                                                       \
    }

// clang-format on
