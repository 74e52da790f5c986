/*
 * Builds the tables of records and enumerations, looks names up in them and copies records without
 * knowing their C++ types. A RecordType flattens its base's fields and its own into one list when
 * constructed, then sorts a lower-case index that Find searches. The copy functions walk those
 * lists, get addresses from FieldAddress and leave each assignment to the field's FieldType. Both
 * go through CopyFieldsOf and differ only in how a source value counts as absent.
 */
#include "engine/json/record.h"
#include "engine/json/record_copy.h"

#include <algorithm>

#include "engine/text/letter_case.h"
#include "engine/values/number.h"

namespace Velkar::Engine {

NullRef::NullRef(std::string_view typeName)
    : std::logic_error("followed an empty Ref<" + std::string(typeName) + ">") {}

const EnumEntry* EnumTable::Find(std::string_view text) const {
    // A separate exact pass keeps names that differ only in case apart: with entries "None" and
    // "none", the text "none" gets the second.
    for (const EnumEntry& entry : entries) {
        if (entry.name == text) return &entry;
    }
    for (const EnumEntry& entry : entries) {
        if (EqualIgnoringCase(entry.name, text)) return &entry;
    }
    return nullptr;
}

std::string_view EnumTable::NameOf(int64_t value) const {
    // When several names share a value, the first one listed wins.
    for (const EnumEntry& entry : entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

std::optional<int64_t> ParseEnumNumber(const EnumTable& table, std::string_view text) {
    if (const EnumEntry* entry = table.Find(text)) return entry->value;
    // The number is not checked against the entries, so "7" gives 7 even if no entry has that
    // value.
    return ParseInt64(text);
}

RecordType::RecordType(std::string_view name, const RecordType* base,
                       std::span<const FieldInfo> own, void* (*toBase)(void*))
    : name(name), base(base), toBase(toBase) {
    if (base) {
        // Copied offsets still count from the base record, so FieldAddress sends indices below
        // baseCount through toBase.
        fields = base->fields;
        baseCount = fields.size();
    }
    // Each entry is copied because its name is trimmed: "class_" becomes "class", while "__" keeps
    // one underscore.
    for (FieldInfo field : own) {
        // Trailing underscores let a field take a C++ keyword's name.
        while (field.name.size() > 1 && field.name.back() == '_') field.name.remove_suffix(1);
        fields.push_back(field);
    }
    types.reserve(fields.size());
    for (const FieldInfo& field : fields) types.push_back(&field.type());
    for (size_t i = 0; i < fields.size(); ++i) {
        index_.emplace_back(Engine::ToLowerAscii(fields[i].name), static_cast<int>(i));
    }
    // Of two equal names the later (derived) one ends up last, which Find takes.
    std::sort(index_.begin(), index_.end());
}

int RecordType::Find(std::string_view name) const {
    // Names up to 128 characters are folded without a heap allocation. The folding must agree with
    // ToLowerAscii, which built the index, or lookups would miss.
    char buffer[128];
    std::string heap;
    std::string_view lower;
    if (name.size() <= sizeof buffer) {
        for (size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            buffer[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        lower = std::string_view(buffer, name.size());
    } else {
        heap = Engine::ToLowerAscii(name);
        lower = heap;
    }
    // With ("id",0), ("id",3), ("limit",1), the key "id" lands on "limit" and the step back gives
    // index 3, the derived field.
    auto found = std::upper_bound(index_.begin(), index_.end(), lower,
                                  [](std::string_view key, const auto& entry) {
                                      return key < std::string_view(entry.first);
                                  });
    if (found == index_.begin()) return -1;
    --found;
    return found->first == lower ? found->second : -1;
}

// Describe runs before the moves below, because the base class is initialised first.
JsonError::JsonError(std::string message, std::string path, size_t offset)
    : std::runtime_error(Describe(message, path, offset)),
      message_(std::move(message)),
      path_(std::move(path)),
      offset_(offset) {}

std::string JsonError::Describe(const std::string& message, const std::string& path,
                                size_t offset) {
    std::string text;
    if (offset != noOffset) text += "at offset " + std::to_string(offset) + ": ";
    if (!path.empty()) text += path + ": ";
    return text + message;
}

namespace Detail {

std::string_view ShortTypeName(std::string_view prettyFunction) {
    // "... TypeName() [T = Velkar::HeroConfig]" -> "Velkar::HeroConfig"
    const size_t start = prettyFunction.find("T = ");
    if (start == std::string_view::npos) return prettyFunction;
    std::string_view name = prettyFunction.substr(start + 4);
    // Stops at ";" when further template arguments follow: "T = int; U = float]" gives "int".
    const size_t end = name.find_first_of(";]");
    return name.substr(0, end);
}

namespace {

void CopyFieldsOf(const RecordType& fromType, const void* from, const RecordType& toType, void* to,
                  const std::vector<std::string>* present) {
    // A record read from JSON cannot tell a text, list or map the document left out from an
    // empty one, so these count as absent too and keep what the destination holds; unless the
    // caller knows the members the document held, where an empty one is a value like any other.
    const auto copy = [present](std::string_view name, const FieldType& type, const void* source,
                                void* target) {
        if (present) {
            // Only the field's name is lowered here, so `present` must already hold lower-case
            // names.
            const bool named = std::ranges::find(*present, ToLowerAscii(name)) != present->end();
            // An empty optional or Ref never clears the target, even when named; a named empty
            // text or list does overwrite it.
            const bool handle = type.kind == FieldKind::Optional || type.kind == FieldKind::Ref;
            if (named && !(handle && type.count(source) == 0)) type.assign(target, source);
            return;
        }
        bool absent = false;
        switch (type.kind) {
            case FieldKind::Optional:
            case FieldKind::Ref:
            case FieldKind::Vector:
            case FieldKind::Map:
                absent = type.count(source) == 0;
                break;
            case FieldKind::String:
                absent = static_cast<const std::string*>(source)->empty();
                break;
            // Numbers, booleans, enumerations, nested records and custom values always count as
            // present, so a zero overwrites.
            default:
                break;
        }
        if (!absent) type.assign(target, source);
    };
    // Each type has one static table, so equal addresses mean equal types and fields pair by
    // index, hidden base fields included.
    if (&fromType == &toType) {
        for (size_t i = 0; i < fromType.fields.size(); ++i) {
            copy(fromType.fields[i].name, *fromType.types[i], fromType.FieldAddress(from, i),
                 toType.FieldAddress(to, i));
        }
        return;
    }
    for (size_t i = 0; i < fromType.fields.size(); ++i) {
        const std::string_view name = fromType.fields[i].name;
        // The destination's last field of that exact name: a derived field hides a base one.
        for (size_t j = toType.fields.size(); j-- > 0;) {
            if (toType.fields[j].name != name) continue;
            // Descriptors are also one per type, so comparing pointers compares types. On a
            // mismatch the field is skipped without trying an earlier one of that name.
            if (toType.types[j] == fromType.types[i]) {
                copy(name, *fromType.types[i], fromType.FieldAddress(from, i),
                     toType.FieldAddress(to, j));
            }
            break;
        }
    }
}

}  // namespace

void CopyRecordFields(const RecordType& fromType, const void* from, const RecordType& toType,
                      void* to) {
    CopyFieldsOf(fromType, from, toType, to, nullptr);
}

void CopyPresentRecordFields(const RecordType& fromType, const void* from, const RecordType& toType,
                             void* to, const std::vector<std::string>& present) {
    // An empty list still passes a non-null pointer, so nothing is copied.
    CopyFieldsOf(fromType, from, toType, to, &present);
}

}  // namespace Detail
}  // namespace Velkar::Engine
