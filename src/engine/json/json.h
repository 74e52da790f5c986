// Parsed JSON documents, read-only views of their values and a writer. Custom converters and
// .cpp files include this; record headers include only engine/json/record.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/json/record.h"

namespace Velkar::Engine {

namespace Detail {
struct ReadContext;
}

// Read-only view of one JSON value inside a document, or of nothing (a member that is missing).
// Conversions throw JsonError on a value of the wrong kind; the reader adds the path.
class JsonView {
public:
    JsonView() = default;
    explicit JsonView(const boost::json::value* value, Detail::ReadContext* context = nullptr)
        : value_(value), context_(context) {}

    bool IsMissing() const { return value_ == nullptr; }
    // Null or missing.
    bool IsNull() const { return value_ == nullptr || value_->is_null(); }
    bool IsString() const { return value_ && value_->is_string(); }
    bool IsNumber() const { return value_ && value_->is_number(); }
    bool IsBool() const { return value_ && value_->is_bool(); }
    bool IsObject() const { return value_ && value_->is_object(); }
    bool IsArray() const { return value_ && value_->is_array(); }

    // The content of a string.
    std::string_view AsString() const;
    // A string's content, a number's or boolean's invariant text, "" for null and the JSON text
    // of an array or object.
    std::string Text() const;
    // Numbers from JSON numbers or from strings in invariant form ("12", "-3.5").
    float AsFloat() const;
    double AsDouble() const;
    int32_t AsInt() const;
    int64_t AsInt64() const;
    // true/false, a number (not 0) or the text "true"/"false" in any letter case.
    bool AsBool() const;

    // The member named `name` in any letter case (an exact match first); missing when there is
    // none or this is not an object.
    JsonView Find(std::string_view name) const;
    JsonView operator[](std::string_view name) const { return Find(name); }

    // Elements of an array, members of an object, else 0.
    size_t Size() const;
    // Element `index` of an array; throws JsonError past the end or on another kind.
    JsonView At(size_t index) const;
    // Member `index` of an object: its name and value.
    std::pair<std::string_view, JsonView> MemberAt(size_t index) const;
    // An array, or the "$values" array of an object that wraps a list with its type name;
    // missing otherwise.
    JsonView Items() const;

    // The JSON text of the value ("null" when missing).
    std::string Json() const;

    const boost::json::value* Raw() const { return value_; }
    Detail::ReadContext* Context() const { return context_; }

    class Iterator {
    public:
        Iterator(const JsonView* array, size_t index) : array_(array), index_(index) {}
        JsonView operator*() const { return array_->At(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const JsonView* array_;
        size_t index_;
    };
    // Iterates the elements of an array (nothing for other kinds).
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, IsArray() ? Size() : 0}; }

private:
    const boost::json::value* value_ = nullptr;
    Detail::ReadContext* context_ = nullptr;
};

// A parsed JSON text that owns its values.
class JsonDocument {
public:
    JsonDocument() = default;
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonView Root() const { return JsonView(&value_); }
    // The root as part of the read that `reader` belongs to: its options apply and its faults
    // are reported under the reader's path (for a converter that parses text inside a cell).
    JsonView Root(const JsonView& reader) const { return JsonView(&value_, reader.Context()); }
    const boost::json::value& Value() const { return value_; }

private:
    friend JsonDocument ParseJson(std::string_view, int);
    boost::json::value value_;
};

// Parses `text`; a malformed, truncated or too deeply nested text throws JsonError with the
// offset of the fault.
JsonDocument ParseJson(std::string_view text, int maxDepth = ReadOptions{}.maxDepth);

// Writes JSON text; commas and the order of keys follow the calls.
class JsonOut {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of an object.
    void Key(std::string_view name);
    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    // Shortest text that reads back the same; NaN and infinities as null.
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    // A value that is already JSON text.
    void Raw(std::string_view json);

    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    void Separate();
    std::string text_;
    std::vector<bool> first_;  // per open object or array: nothing written in it yet
    bool afterKey_ = false;
};

namespace Detail {
void ReadFromView(const JsonView& from, const FieldType& type, void* value);
void ReadRecordFromView(const JsonView& from, const RecordType& type, void* record);
void WriteToOut(JsonOut& to, const FieldType& type, const void* value);
void WriteRecordToOut(JsonOut& to, const RecordType& type, const void* record);
}  // namespace Detail

// Reads a value with every rule and converter of the reader. Inside a converter this keeps the
// read's options and adds errors under the converter's path.
template <class T>
void ReadValue(const JsonView& from, T& to) {
    Detail::ReadFromView(from, Detail::FieldTypeOf<T>(), &to);
}

// Reads the fields of a record through its table, without the custom converter of T itself
// (for a converter that wraps or chooses the record). Uses the dynamic type of a polymorphic
// record.
template <IsRecord T>
void ReadRecordFields(const JsonView& from, T& to) {
    Detail::ReadRecordFromView(from, DynamicRecordType(to), const_cast<void*>(DynamicAddress(to)));
}

template <class T>
void WriteValue(JsonOut& to, const T& from) {
    Detail::WriteToOut(to, Detail::FieldTypeOf<T>(), &from);
}

// Writes the fields of a record (its dynamic type) as an object, without the custom converter of
// T itself.
template <IsRecord T>
void WriteRecordFields(JsonOut& to, const T& from) {
    Detail::WriteRecordToOut(to, DynamicRecordType(from), DynamicAddress(from));
}

}  // namespace Velkar::Engine
