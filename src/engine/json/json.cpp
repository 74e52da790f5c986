/*
 * Parses JSON text into a tree, offers lenient typed views of it, and moves values between JSON
 * and C++ objects through runtime type descriptions. A read runs from Parse through Read to
 * ReadInto, which picks a reader by kind; records, lists and maps call Read again for what they
 * hold. One ReadContext is shared down that recursion, and Read turns thrown faults into recorded
 * ones, so a bad member does not stop its neighbours. Finish throws the first recorded fault once
 * the read is over, unless the options collect them. Writing walks the same descriptions and sends
 * its tokens through JsonOut, which places the commas.
 */
#include "engine/json/json.h"
#include "engine/json/read_apart.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parser.hpp>
#include <boost/json/serialize.hpp>

#include "engine/text/letter_case.h"
#include "engine/values/number.h"

namespace Velkar::Engine {

namespace json = boost::json;

// ---- Read context -------------------------------------------------------------------------------

namespace Detail {

// The state of one read: the options, where the reader is, and what went wrong so far.
struct ReadContext {
    struct Step {
        // The view borrows its characters from the parsed tree or the type description, so either
        // must outlive the step.
        std::string_view name;  // a member, or empty for an element
        size_t index = 0;
    };

    const ReadOptions* options = nullptr;
    std::vector<Step> path;
    // Stays empty when the options collect faults, and otherwise holds at most the first one,
    // which is what Finish throws.
    std::vector<JsonError> errors;

    // Joins the steps into text such as items[2].name: "items" starts it, the element adds "[2]"
    // with no dot, and the member adds ".name".
    std::string PathText() const {
        std::string text;
        for (const Step& step : path) {
            if (step.name.empty()) {
                text += '[' + std::to_string(step.index) + ']';
            } else {
                // The first name gets no dot in front, so a path does not begin with one.
                if (!text.empty()) text += '.';
                text += step.name;
            }
        }
        return text;
    }

    // With a collecting list the fault goes there and `errors` stays empty, so Finish has nothing
    // to throw. Without one, later faults are dropped and the first is kept.
    void Fail(const std::string& message) {
        JsonError error(message, PathText());
        if (options && options->collect) {
            options->collect->push_back(error);
        } else if (errors.empty()) {
            errors.push_back(error);
        }
    }
    // Adds the reader's path to an error thrown by a converter below it.
    void Fail(const JsonError& inner) {
        // The inner path is relative to the value where the inner read began, so the outer path
        // goes in front: "scenes" and "id" give "scenes.id", while "scenes" and "[1].id" give
        // "scenes[1].id".
        std::string where = PathText();
        if (!inner.Path().empty()) {
            if (!where.empty() && inner.Path().front() != '[') where += '.';
            where += inner.Path();
        }
        // The offset is carried over because it belongs to the inner error; the context itself
        // tracks no position in the text.
        JsonError error(inner.Message(), where, inner.Offset());
        if (options && options->collect) {
            options->collect->push_back(error);
        } else if (errors.empty()) {
            errors.push_back(error);
        }
    }
};

namespace {

// Keeps the path right for the length of a scope. The destructor pops the step even when an
// exception passes through, so a fault caught further out is reported with the path of the value
// that caught it.
struct PathStep {
    PathStep(ReadContext& context, std::string_view name) : context(context) {
        context.path.push_back({name, 0});
    }
    PathStep(ReadContext& context, size_t index) : context(context) {
        context.path.push_back({{}, index});
    }
    ~PathStep() { context.path.pop_back(); }
    ReadContext& context;
};

}  // namespace
}  // namespace Detail

// ---- Views --------------------------------------------------------------------------------------

namespace {

// Supplies the "found ..." half of the message in WrongKind. The three number kinds share one
// wording, since the text of a document does not tell them apart.
const char* KindName(const json::value& value) {
    switch (value.kind()) {
        case json::kind::null:
            return "null";
        case json::kind::bool_:
            return "a boolean";
        case json::kind::int64:
        case json::kind::uint64:
        case json::kind::double_:
            return "a number";
        case json::kind::string:
            return "a string";
        case json::kind::array:
            return "a list";
        case json::kind::object:
            return "an object";
    }
    return "a value";
}

// Accepts null for a view of nothing and then says "found nothing". Callers rely on it not
// returning: several have no return statement after the call.
[[noreturn]] void WrongKind(const json::value* value, const char* expected) {
    throw JsonError(std::string("expected ") + expected + ", found " +
                    (value ? KindName(*value) : "nothing"));
}

// Meant for values already known to be numbers; other kinds give 0 instead of a fault. Integers
// beyond 2^53 may be rounded to the nearest double.
double NumberOf(const json::value& value) {
    switch (value.kind()) {
        case json::kind::int64:
            return static_cast<double>(value.get_int64());
        case json::kind::uint64:
            return static_cast<double>(value.get_uint64());
        case json::kind::double_:
            return value.get_double();
        default:
            return 0;
    }
}

// A double that must be a whole number in the range of I (below 2^digits, exactly).
template <class I>
std::optional<I> WholeNumber(double number) {
    // Tested first because NaN compares false with everything and would slip through the range
    // tests below. A value with a fraction, such as 2.5, is refused here too.
    if (!std::isfinite(number) || number != std::trunc(number)) return std::nullopt;
    if (number < static_cast<double>(std::numeric_limits<I>::min())) return std::nullopt;
    // The limit is built as a power of two because the largest int64_t has no exact double: it
    // rounds up to 2^63, and a test against it with > would let 2^63 through to an overflowing
    // cast. For int32_t the limit is 2147483648, so 2147483647 still passes.
    if (number >= std::ldexp(1.0, std::numeric_limits<I>::digits)) return std::nullopt;
    return static_cast<I>(number);
}

// A whole number of type I written as text, when the text is one and in range.
template <class I>
std::optional<I> IntegerOfText(std::string_view text) {
    if constexpr (std::is_signed_v<I>) {
        if (auto number = ParseInt64(text); number && std::in_range<I>(*number)) {
            return static_cast<I>(*number);
        }
    } else {
        if (auto number = ParseUInt64(text); number && std::in_range<I>(*number)) {
            return static_cast<I>(*number);
        }
    }
    return std::nullopt;
}

// An integer of type I from a JSON number or an integer text.
template <class I>
I IntegerOf(const json::value* value) {
    // The parser picks the kind from the spelling: plain integers arrive as int64, those too large
    // for it as uint64, and numbers with a fraction or exponent as double. All three are accepted
    // if the value fits, so 1e3 reads as 1000. A null pointer, JSON null, booleans, lists and
    // objects end in WrongKind.
    if (value) {
        switch (value->kind()) {
            case json::kind::int64: {
                const int64_t number = value->get_int64();
                if (std::in_range<I>(number)) return static_cast<I>(number);
                throw JsonError("the number " + std::to_string(number) + " is out of range");
            }
            case json::kind::uint64: {
                const uint64_t number = value->get_uint64();
                if (std::in_range<I>(number)) return static_cast<I>(number);
                throw JsonError("the number " + std::to_string(number) + " is out of range");
            }
            case json::kind::double_: {
                if (auto whole = WholeNumber<I>(value->get_double())) return *whole;
                throw JsonError("the number " + DoubleText(value->get_double()) +
                                " is not a whole number in range");
            }
            case json::kind::string: {
                const std::string_view text = value->get_string();
                if (auto number = IntegerOfText<I>(text)) return *number;
                throw JsonError("\"" + std::string(text) + "\" is not a whole number in range");
            }
            default:
                break;
        }
    }
    WrongKind(value, "a whole number");
}

// Takes a number or a text that spells one. A missing value and JSON null are both refused, so
// readers that treat null as "keep the value" must test for it before calling.
double DecimalOf(const json::value* value) {
    if (value) {
        if (value->is_number()) {
            const double number = NumberOf(*value);
            if (!std::isfinite(number)) throw JsonError("the number is out of range");
            return number;
        }
        if (value->is_string()) {
            if (auto number = ParseDouble(value->get_string())) return *number;
            throw JsonError("\"" + std::string(value->get_string()) + "\" is not a number");
        }
    }
    WrongKind(value, "a number");
}

}  // namespace

// Strict, unlike Text: numbers and booleans are refused. The result points into the tree and is
// valid as long as the value it came from.
std::string_view JsonView::AsString() const {
    if (!IsString()) WrongKind(value_, "a string");
    return value_->get_string();
}

// Converts instead of refusing: null gives an empty text, 42 gives "42", and a list or object
// gives its JSON. The null test must come first, since the switch dereferences the value.
std::string JsonView::Text() const {
    if (IsNull()) return {};
    switch (value_->kind()) {
        case json::kind::string:
            return std::string(value_->get_string());
        case json::kind::bool_:
            return value_->get_bool() ? "true" : "false";
        case json::kind::int64:
            return std::to_string(value_->get_int64());
        case json::kind::uint64:
            return std::to_string(value_->get_uint64());
        case json::kind::double_:
            return DoubleText(value_->get_double());
        default:
            return json::serialize(*value_);
    }
}

float JsonView::AsFloat() const {
    if (IsString()) {
        if (auto number = ParseFloat(value_->get_string())) return *number;
        throw JsonError("\"" + std::string(value_->get_string()) + "\" is not a number");
    }
    const double number = DecimalOf(value_);
    // Checked before the cast because converting a double outside the float range is undefined.
    // 1e39, for instance, is a valid double but is refused here.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        throw JsonError("the number " + DoubleText(number) + " is out of range");
    }
    return static_cast<float>(number);
}
double JsonView::AsDouble() const {
    return DecimalOf(value_);
}
int32_t JsonView::AsInt() const {
    return IntegerOf<int32_t>(value_);
}
int64_t JsonView::AsInt64() const {
    return IntegerOf<int64_t>(value_);
}

// A number counts as true when it is not zero, so 2 is true. A text is held to a narrower set:
// true and false in either case, "1" and "0"; the text "2" is a fault.
bool JsonView::AsBool() const {
    if (value_) {
        if (value_->is_bool()) return value_->get_bool();
        if (value_->is_number()) return NumberOf(*value_) != 0;
        if (value_->is_string()) {
            const std::string_view text = value_->get_string();
            if (EqualIgnoringCase(text, "true") || text == "1") return true;
            if (EqualIgnoringCase(text, "false") || text == "0") return false;
            throw JsonError("\"" + std::string(text) + "\" is not true or false");
        }
    }
    WrongKind(value_, "true or false");
}

// An exact match wins over one that differs in case. With members "ID" and "id", Find("id") gives
// the second, while Find("Id") matches neither exactly and gives the first in document order. A
// missing member, or a value that is no object, gives a view of nothing instead of an error.
JsonView JsonView::Find(std::string_view name) const {
    if (!IsObject()) return JsonView(nullptr, context_);
    const json::object& object = value_->get_object();
    if (const json::value* exact = object.if_contains(name)) return JsonView(exact, context_);
    for (const auto& member : object) {
        if (EqualIgnoringCase(member.key(), name)) return JsonView(&member.value(), context_);
    }
    return JsonView(nullptr, context_);
}

// Kinds without contents count as 0, so a loop over a scalar or a missing value simply does not
// run.
size_t JsonView::Size() const {
    if (IsArray()) return value_->get_array().size();
    if (IsObject()) return value_->get_object().size();
    return 0;
}

// Throws for a wrong kind or a bad index, where Find would give a view of nothing. The new view
// keeps the context, so a read started from it still joins the one in progress.
JsonView JsonView::At(size_t index) const {
    if (!IsArray()) WrongKind(value_, "a list");
    const json::array& array = value_->get_array();
    if (index >= array.size()) {
        throw JsonError("index " + std::to_string(index) + " past the end of a list of " +
                        std::to_string(array.size()));
    }
    return JsonView(&array[index], context_);
}

// Members are numbered in the order the object stores them, from 0 to Size() - 1. The returned
// name points into the tree, as the view does.
std::pair<std::string_view, JsonView> JsonView::MemberAt(size_t index) const {
    if (!IsObject()) WrongKind(value_, "an object");
    const json::object& object = value_->get_object();
    if (index >= object.size()) {
        throw JsonError("member " + std::to_string(index) + " past the end of an object of " +
                        std::to_string(object.size()));
    }
    const auto& member = *(object.begin() + static_cast<std::ptrdiff_t>(index));
    return {member.key(), JsonView(&member.value(), context_)};
}

// Accepts a plain list or an object that wraps one, so [1,2] and {"$values":[1,2]} give the same
// items. Other values give a view of nothing, not a fault; ListOf takes the same two forms for
// ReadVector.
JsonView JsonView::Items() const {
    if (IsArray()) return *this;
    if (IsObject()) {
        if (const json::value* values = value_->get_object().if_contains("$values")) {
            if (values->is_array()) return JsonView(values, context_);
        }
    }
    return JsonView(nullptr, context_);
}

// A view of nothing is written as null, so the result is valid JSON text in that case too.
std::string JsonView::Json() const {
    return value_ ? json::serialize(*value_) : "null";
}

// ---- Documents ----------------------------------------------------------------------------------

JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

namespace {

// The tree is allocated from `storage`, which must outlive the returned value unless the pointer
// owns its resource. Errors are thrown as JsonError with the offset where parsing stopped.
json::value Parse(std::string_view text, int maxDepth, json::storage_ptr storage) {
    json::parse_options options;
    // A limit of zero or less is raised to 1, which also keeps a negative number from turning into
    // a huge size_t.
    options.max_depth = static_cast<size_t>(std::max(1, maxDepth));
    json::parser parser(json::storage_ptr(), options);
    // The constructor's storage serves the parser's own working memory; this call names the one
    // the resulting tree will use. It has to come before the write.
    parser.reset(std::move(storage));
    boost::system::error_code error;
    // This form of write expects the whole document at once: text that stops early and extra
    // characters after the value are both reported as errors.
    const size_t used = parser.write(text.data(), text.size(), error);
    if (error) {
        const size_t offset = std::min(used, text.size());
        std::string message = error.message();
        if (error == json::error::too_deep) {
            message = "nested deeper than " + std::to_string(maxDepth) + " levels";
        } else if (error == json::error::incomplete) {
            message = "the text ends too early";
        }
        throw JsonError("not valid JSON: " + message, {}, offset);
    }
    return parser.release();
}

}  // namespace

// The empty storage pointer selects the default heap resource, so the tree the document holds does
// not depend on anything local to this call.
JsonDocument ParseJson(std::string_view text, int maxDepth) {
    JsonDocument document;
    document.value_ = Parse(text, maxDepth, {});
    return document;
}

// ---- Reading ------------------------------------------------------------------------------------

namespace Detail {
namespace {

// The two differ in how a fault leaves them. Read records it in the context and returns, which
// suits members and elements; ReadInto lets it out as an exception, for callers that must react to
// it.
void Read(ReadContext& context, const FieldType& type, void* target, const json::value& value);
void ReadInto(ReadContext& context, const FieldType& type, void* target, const json::value& value);

// Null must be filtered out by the caller, as IntegerOf refuses it. The conversion finishes before
// the assignment, so a fault leaves the old number in place.
template <class I>
void StoreInteger(void* target, const json::value& value) {
    *static_cast<I*>(target) = IntegerOf<I>(&value);
}

// Checks the number against the width of the enumeration, not against its named values. One byte
// allows -128..127 when signed and 0..255 when unsigned; 300 is refused rather than cut to 44.
void StoreEnumNumber(const FieldType& type, void* target, int64_t number) {
    // The test for 8 bytes comes before the shifts, which would otherwise shift a 64-bit one by 63
    // or 64 places. A signed 8-byte enumeration takes the full int64_t range.
    const bool fits =
        type.enumSigned
            ? (type.enumBytes >= 8 || (number >= -(int64_t{1} << (type.enumBytes * 8 - 1)) &&
                                       number < (int64_t{1} << (type.enumBytes * 8 - 1))))
            : (number >= 0 &&
               (type.enumBytes >= 8 || number < (int64_t{1} << (type.enumBytes * 8))));
    if (!fits) throw JsonError("the number " + std::to_string(number) + " is out of range");
    // Storing through the unsigned type of the same width keeps the bit pattern, so -1 in a signed
    // one-byte enumeration is written as 0xFF.
    switch (type.enumBytes) {
        case 1:
            *static_cast<uint8_t*>(target) = static_cast<uint8_t>(number);
            break;
        case 2:
            *static_cast<uint16_t*>(target) = static_cast<uint16_t>(number);
            break;
        case 4:
            *static_cast<uint32_t*>(target) = static_cast<uint32_t>(number);
            break;
        default:
            *static_cast<uint64_t*>(target) = static_cast<uint64_t>(number);
            break;
    }
}

// Takes a name, a number written as text, or a number. Names are looked up first, and null keeps
// the current value.
void ReadEnum(const FieldType& type, void* target, const json::value& value) {
    if (value.is_null()) return;
    if (value.is_string()) {
        const std::string_view text = value.get_string();
        if (const EnumEntry* entry = type.enumTable().Find(text)) {
            StoreEnumNumber(type, target, entry->value);
        } else if (auto number = ParseInt64(text)) {
            StoreEnumNumber(type, target, *number);
        }
        // A name the enumeration does not know keeps the value: newer servers add names.
        return;
    }
    if (value.is_number()) {
        // Going through IntegerOf means 2.0 is accepted as 2, while 2.5 is a fault.
        StoreEnumNumber(type, target, IntegerOf<int64_t>(&value));
        return;
    }
    WrongKind(&value, "a name or number");
}

// Null empties the text, whereas for numbers and enumerations it keeps the old value. Booleans and
// numbers are turned into text, so 42 is stored as "42".
void ReadString(void* target, const json::value& value) {
    auto& text = *static_cast<std::string*>(target);
    switch (value.kind()) {
        case json::kind::string:
            text.assign(value.get_string());
            return;
        case json::kind::null:
            text.clear();
            return;
        case json::kind::array:
        case json::kind::object:
            // Control does not fall into the default case, because WrongKind throws.
            WrongKind(&value, "a string");
        default:
            text = JsonView(&value).Text();
            return;
    }
}

// Goes by the members present in the document: a field it does not mention keeps its value, and
// null leaves the whole record alone. `fields` and `types` are parallel, with one index serving
// both.
void ReadRecord(ReadContext& context, const RecordType& type, void* record,
                const json::value& value) {
    if (value.is_null()) return;
    if (!value.is_object()) WrongKind(&value, "an object");
    const json::object& object = value.get_object();
    // Members usually come in declaration order, so the field after the last one is tried first.
    size_t next = 0;
    const size_t count = type.fields.size();
    for (const auto& member : object) {
        const std::string_view key = member.key();
        int index = -1;
        // For fields a, b, c and a document with a and c: a matches at 0 and `next` becomes 1; c
        // is not b, so Find gives 2 and `next` becomes 3. The bound test then guards the lookup
        // for later members.
        if (next < count && type.fields[next].name == key) {
            index = static_cast<int>(next);
        } else {
            index = type.Find(key);
        }
        // Unknown members are skipped without a fault and leave `next` where it was, so the guess
        // still holds for the member after them.
        if (index < 0) continue;
        next = static_cast<size_t>(index) + 1;
        // The path shows the field's declared name, not the document's spelling. The step must be
        // in place before Read, which builds the path when it records a fault.
        const PathStep step(context, type.fields[static_cast<size_t>(index)].name);
        Read(context, *type.types[static_cast<size_t>(index)],
             type.FieldAddress(record, static_cast<size_t>(index)), member.value());
    }
}

// Gives null when the value is neither a list nor a "$values" wrapper around one, leaving the
// choice of message to the caller.
const json::array* ListOf(const json::value& value) {
    if (value.is_array()) return &value.get_array();
    if (value.is_object()) {
        if (const json::value* values = value.get_object().if_contains("$values")) {
            if (values->is_array()) return &values->get_array();
        }
    }
    return nullptr;
}

void ReadVector(ReadContext& context, const FieldType& type, void* target,
                const json::value& value) {
    if (value.is_null()) {
        type.clear(target);
        return;
    }
    const json::array* array = ListOf(value);
    // Refused before the target is touched, so a value of the wrong kind leaves the old list
    // intact.
    if (!array) WrongKind(&value, "a list");
    // Emptying before resizing gives fresh elements; otherwise members that the new document omits
    // would show through from the elements held before.
    type.clear(target);
    // The full size is set once, before the elements are read, so their addresses stay put during
    // the loop. With [1,{},3] for a list of integers the result still has three elements, and the
    // fault is recorded for [1].
    type.resize(target, array->size());
    const FieldType& element = type.element();
    for (size_t i = 0; i < array->size(); ++i) {
        const PathStep step(context, i);
        Read(context, element, type.item(target, i), (*array)[i]);
    }
}

// An optional or a Ref: null empties it, anything else is read into the value it holds.
void ReadHeld(ReadContext& context, const FieldType& type, void* target, const json::value& value) {
    if (value.is_null()) {
        type.clear(target);
        return;
    }
    // A value made here for the read and refused as a whole leaves the member absent, as it
    // found it: an empty record in its place would pass for what the answer holds.
    const bool made = !type.count(target);
    // The value has to exist before item or dynamicObject can give an address to read into.
    if (made) type.emplace(target);
    try {
        if (type.dynamicType) {
            // The object may be of a type derived from the declared one.
            ReadRecord(context, *type.dynamicType(target), type.dynamicObject(target), value);
        } else {
            // ReadInto and not Read, so that a refusal of the whole value reaches the catch below.
            // Reading 5 into an absent record is undone there; an object with one bad member is
            // not, as that fault is recorded further down and the record stays.
            ReadInto(context, type.element(), type.item(target, 0), value);
        }
    } catch (...) {
        // A value that was there before the read is left in place, with whatever was already read
        // into it.
        if (made) type.clear(target);
        throw;
    }
}

// Member names are text, so whole-number keys go through the same range test as integer texts:
// "300" is no key for an 8-bit type.
template <class I>
I MapKeyInteger(std::string_view text) {
    if (auto number = IntegerOfText<I>(text)) return *number;
    throw JsonError("the key \"" + std::string(text) + "\" is not a whole number in range");
}

// The entry of a map keyed by whole numbers of type I, for the member name that spells its key.
template <class I>
void* IntegerKeyEntry(const FieldType& type, void* target, std::string_view name) {
    const I key = MapKeyInteger<I>(name);
    return type.mapEntry(target, &key);
}

// Because ReadMap skips this name, a map keyed by strings cannot receive an entry called "$type"
// from a read.
constexpr std::string_view kTypeMember = "$type";

void ReadMap(ReadContext& context, const FieldType& type, void* target, const json::value& value) {
    if (value.is_null()) {
        type.clear(target);
        return;
    }
    if (!value.is_object()) WrongKind(&value, "an object");
    // Comes after the kind test, so a refused value leaves the old entries; once past it, the
    // document replaces the map instead of merging into it.
    type.clear(target);
    const FieldType& keyType = type.key();
    const FieldType& valueType = type.element();
    for (const auto& member : value.get_object()) {
        const std::string_view name = member.key();
        // A writer that types its objects names the dictionary's own type here: no entry.
        if (name == kTypeMember) continue;
        const PathStep step(context, name);
        // The catch sits inside the loop so that a bad key costs one entry. In a map keyed by
        // integers, {"1":5,"x":6} keeps entry 1 and records a fault for "x".
        try {
            void* entry = nullptr;
            switch (keyType.kind) {
                case FieldKind::String: {
                    const std::string key(name);
                    entry = type.mapEntry(target, &key);
                    break;
                }
                case FieldKind::Int32:
                    entry = IntegerKeyEntry<int32_t>(type, target, name);
                    break;
                case FieldKind::UInt32:
                    entry = IntegerKeyEntry<uint32_t>(type, target, name);
                    break;
                case FieldKind::Int64:
                    entry = IntegerKeyEntry<int64_t>(type, target, name);
                    break;
                case FieldKind::UInt64:
                    entry = IntegerKeyEntry<uint64_t>(type, target, name);
                    break;
                case FieldKind::Enum: {
                    const auto number = ParseEnumNumber(keyType.enumTable(), name);
                    // An unknown name is a fault here, while ReadEnum lets it pass: a field has an
                    // old value to keep, but an entry without a key has no place in the map.
                    if (!number)
                        throw JsonError("the key \"" + std::string(name) + "\" is no name");
                    // Room and alignment for the widest enumeration, 8 bytes. Narrower ones are
                    // stored at the start of the buffer, where mapEntry is given the address.
                    alignas(8) unsigned char key[8] = {};
                    StoreEnumNumber(keyType, key, *number);
                    entry = type.mapEntry(target, key);
                    break;
                }
                default:
                    throw JsonError("this map's keys cannot be read");
            }
            // Read records the value's faults itself, so the catch below mainly serves bad keys.
            // The entry is obtained first and therefore stays in the map even if its value is
            // refused.
            Read(context, valueType, entry, member.value());
        } catch (const JsonError& error) {
            context.Fail(error);
        }
    }
}

// The forgiving form for integers written as text: empty text gives 0 silently, and unreadable
// text gives 0 and a call to the handler, not a recorded fault. It needs options with a handler
// set, which ReadInto checks before calling.
void ReadIntegerCell(ReadContext& context, void* target, std::string_view text) {
    auto& number = *static_cast<int32_t*>(target);
    if (text.empty()) {
        number = 0;
    } else if (const auto parsed = ParseInt32(text)) {
        number = *parsed;
    } else {
        number = 0;
        context.options->onBadIntegerText(
            JsonError("Cannot parse to int: \"" + std::string(text) + "\"", context.PathText()));
    }
}

// `target` must point to the C++ type that `type` describes, since the casts are unchecked. Null
// keeps numbers, booleans, enumerations and records as they are, but empties strings, lists, maps,
// optionals and references; a custom converter receives it and decides for itself.
void ReadInto(ReadContext& context, const FieldType& type, void* target, const json::value& value) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!value.is_null()) *static_cast<bool*>(target) = JsonView(&value).AsBool();
            return;
        case FieldKind::Int32:
            // Applies to text in Int32 fields alone. Numbers, and the other integer kinds, keep
            // the strict rules even when a handler is set.
            if (value.is_string() && context.options && context.options->onBadIntegerText) {
                ReadIntegerCell(context, target, value.get_string());
            } else if (!value.is_null()) {
                StoreInteger<int32_t>(target, value);
            }
            return;
        case FieldKind::Int64:
            if (!value.is_null()) StoreInteger<int64_t>(target, value);
            return;
        case FieldKind::UInt32:
            if (!value.is_null()) StoreInteger<uint32_t>(target, value);
            return;
        case FieldKind::UInt64:
            if (!value.is_null()) StoreInteger<uint64_t>(target, value);
            return;
        case FieldKind::Float:
            if (!value.is_null()) *static_cast<float*>(target) = JsonView(&value).AsFloat();
            return;
        case FieldKind::Double:
            if (!value.is_null()) *static_cast<double*>(target) = DecimalOf(&value);
            return;
        case FieldKind::String:
            ReadString(target, value);
            return;
        case FieldKind::Enum:
            ReadEnum(type, target, value);
            return;
        case FieldKind::Record:
            if (type.dynamicType) {
                // The object's real type supplies the fields, and the matching object address goes
                // with it; mixing one of them with the declared type would give wrong field
                // addresses.
                ReadRecord(context, *type.dynamicType(target), type.dynamicObject(target), value);
            } else {
                ReadRecord(context, type.record(), target, value);
            }
            return;
        case FieldKind::Vector:
            ReadVector(context, type, target, value);
            return;
        case FieldKind::Optional:
        case FieldKind::Ref:
            ReadHeld(context, type, target, value);
            return;
        case FieldKind::Map:
            ReadMap(context, type, target, value);
            return;
        case FieldKind::Custom:
            // The view carries the context, so reads the converter starts from it report into this
            // read and under this path.
            type.read(JsonView(&value, &context), target);
            return;
    }
}

// Reads one value; a fault is recorded for its path and the value keeps what it had.
void Read(ReadContext& context, const FieldType& type, void* target, const json::value& value) {
    try {
        ReadInto(context, type, target, value);
    } catch (const JsonError& error) {
        // This overload keeps the path and offset the error already carries; the one for plain
        // messages takes just the text.
        context.Fail(error);
    } catch (const std::exception& error) {
        // A converter's own fault (a missing key, an index past the end) costs only this value.
        context.Fail(std::string(error.what()));
    }
}

// Called after the whole value has been walked, so the target has received what could be read even
// when this throws.
void Finish(ReadContext& context) {
    if (!context.errors.empty()) throw context.errors.front();
}

// What a view stands on: its value, or null for a view of nothing.
const json::value& SourceOf(const JsonView& from) {
    // Static because a reference to it is returned. With it, a missing value is treated by the
    // readers just like JSON null.
    static const json::value null;
    return from.Raw() ? *from.Raw() : null;
}

// Reads a value as a read of its own, under `options`: its first fault is thrown at the end.
void ReadAlone(const ReadOptions& options, const FieldType& type, void* value,
               const json::value& source) {
    // The fresh context starts with an empty path, so faults are named relative to this value; if
    // one is then thrown into an outer read, Fail puts the outer path in front.
    ReadContext context;
    context.options = &options;
    Read(context, type, value, source);
    Finish(context);
}

// Reads a record as a read of its own, under `options`: its first fault is thrown at the end.
void ReadRecordAlone(const ReadOptions& options, const RecordType& type, void* record,
                     const json::value& source) {
    ReadContext context;
    context.options = &options;
    // ReadRecord is called without Read around it, so a fault of the record as a whole, such as a
    // list in its place, has to be recorded here.
    try {
        ReadRecord(context, type, record, source);
    } catch (const JsonError& error) {
        context.Fail(error);
    }
    Finish(context);
}

}  // namespace

// Syntax errors come straight out of Parse as exceptions, even when the options collect faults,
// because no read has begun by then.
void ReadJsonInto(std::string_view text, const FieldType& type, void* value,
                  const ReadOptions& options) {
    // Must be declared before the tree is made: the tree lives in it, as a temporary that is gone
    // at the end of the next statement. The memory is released in one go on return.
    json::monotonic_resource storage;
    ReadAlone(options, type, value, Parse(text, options.maxDepth, &storage));
}

void ReadFromView(const JsonView& from, const FieldType& type, void* value) {
    const json::value& source = SourceOf(from);
    if (ReadContext* context = from.Context()) {
        // Inside a read: faults below join the read's own; a fault of this value itself reaches
        // the converter that asked, as an exception.
        ReadInto(*context, type, value, source);
        return;
    }
    // No read is in progress, so this starts one with default options and throws its first fault
    // itself.
    ReadAlone(ReadOptions{}, type, value, source);
}

// Makes the same choice as ReadFromView, but for a record whose fields are given directly; no
// dynamic type is looked up for the record itself.
void ReadRecordFromView(const JsonView& from, const RecordType& type, void* record) {
    const json::value& source = SourceOf(from);
    if (ReadContext* context = from.Context()) {
        ReadRecord(*context, type, record, source);
        return;
    }
    ReadRecordAlone(ReadOptions{}, type, record, source);
}

// Runs separately even inside another read: faults do not join the outer context but come back to
// the caller as an exception, who can then refuse the record as a whole.
void ReadRecordApartFromView(const JsonView& from, const RecordType& type, void* record) {
    ReadOptions options;
    // The depth limit and the integer text handler are passed on, so values convert as they do
    // outside. The outer list of collected faults is deliberately not, or the fault would land
    // there instead of being thrown.
    if (const ReadContext* outer = from.Context(); outer && outer->options) {
        options.maxDepth = outer->options->maxDepth;
        options.onBadIntegerText = outer->options->onBadIntegerText;
    }
    ReadRecordAlone(options, type, record, SourceOf(from));
}

}  // namespace Detail

// ---- Writing ------------------------------------------------------------------------------------

void JsonOut::Separate() {
    // Runs before each key or value. `first_` has one flag per open container, true until
    // something is written in it. In {"a":1,"b":2} the key a clears the flag, 1 follows a key and
    // needs no comma, and the key b finds the flag cleared and adds one. At the top level the
    // stack is empty and no comma is written.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) text_ += ',';
        first_.back() = false;
    }
}

// Separate comes before the push because the comma belongs to the enclosing container, not to the
// one being opened.
void JsonOut::BeginObject() {
    Separate();
    text_ += '{';
    first_.push_back(true);
}
// Needs a matching BeginObject, since popping an empty stack is undefined. The enclosing
// container's flag was already cleared when this object began.
void JsonOut::EndObject() {
    text_ += '}';
    first_.pop_back();
}
void JsonOut::BeginArray() {
    Separate();
    text_ += '[';
    first_.push_back(true);
}
void JsonOut::EndArray() {
    text_ += ']';
    first_.pop_back();
}
// The flag is set after String, whose own call to Separate would otherwise use it up and leave a
// comma before the value. A value must follow before the next key.
void JsonOut::Key(std::string_view name) {
    String(name);
    text_ += ':';
    afterKey_ = true;
}
void JsonOut::Null() {
    Separate();
    text_ += "null";
}
void JsonOut::Bool(bool value) {
    Separate();
    text_ += value ? "true" : "false";
}
void JsonOut::Int(int64_t value) {
    Separate();
    // Large enough for the longest value, -9223372036854775808 with its 20 characters, so to_chars
    // cannot run out of room.
    char buffer[24];
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
void JsonOut::UInt(uint64_t value) {
    Separate();
    char buffer[24];
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
void JsonOut::Float(float value) {
    // JSON has no spelling for infinity or NaN, so null is written. This returns before Separate,
    // because Null calls it itself and a second call could add a stray comma.
    if (!std::isfinite(value)) return Null();
    Separate();
    char buffer[48];
    // Without a precision to_chars gives the shortest text that reads back as the same float: 0.1f
    // is written as 0.1. Widening to double first would give a longer text.
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
void JsonOut::Double(double value) {
    // As in Float, the test must come before Separate. A whole number such as 1.0 is written as 1,
    // which DecimalOf accepts again on reading.
    if (!std::isfinite(value)) return Null();
    Separate();
    char buffer[48];
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
// Escapes quotes, backslashes and control characters; other bytes are copied unchanged, so UTF-8
// text stays as it is. Key uses it too, so member names get the same treatment.
void JsonOut::String(std::string_view value) {
    Separate();
    static constexpr char hex[] = "0123456789abcdef";
    text_ += '"';
    for (const char c : value) {
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            case '\b':
                text_ += "\\b";
                break;
            case '\f':
                text_ += "\\f";
                break;
            default:
                // The cast matters where char is signed: bytes from 0x80 up would be negative
                // there, pass this test and be escaped one by one, breaking UTF-8 sequences.
                if (static_cast<unsigned char>(c) < 0x20) {
                    text_ += "\\u00";
                    text_ += hex[(c >> 4) & 0xF];
                    text_ += hex[c & 0xF];
                } else {
                    text_ += c;
                }
        }
    }
    text_ += '"';
}
// The text goes in without escaping or checking, so it must be one complete JSON value; the
// separator is handled as for other values.
void JsonOut::Raw(std::string_view json) {
    Separate();
    text_ += json;
}

namespace Detail {
namespace {

int64_t LoadEnum(const FieldType& type, const void* value) {
    switch (type.enumBytes) {
        case 1:
            return type.enumSigned ? *static_cast<const int8_t*>(value)
                                   : *static_cast<const uint8_t*>(value);
        case 2:
            return type.enumSigned ? *static_cast<const int16_t*>(value)
                                   : *static_cast<const uint16_t*>(value);
        case 4:
            return type.enumSigned ? *static_cast<const int32_t*>(value)
                                   : *static_cast<const uint32_t*>(value);
        default:
            return *static_cast<const int64_t*>(value);
    }
}

// JSON member names are strings, so keys are spelled out: 7 becomes "7". An enumeration key uses
// its name, or its number when the table has no name for it.
std::string KeyText(const FieldType& type, const void* key) {
    switch (type.kind) {
        case FieldKind::String:
            return *static_cast<const std::string*>(key);
        case FieldKind::Int32:
            return std::to_string(*static_cast<const int32_t*>(key));
        case FieldKind::UInt32:
            return std::to_string(*static_cast<const uint32_t*>(key));
        case FieldKind::Int64:
            return std::to_string(*static_cast<const int64_t*>(key));
        case FieldKind::UInt64:
            return std::to_string(*static_cast<const uint64_t*>(key));
        case FieldKind::Enum: {
            const int64_t number = LoadEnum(type, key);
            const std::string_view name = type.enumTable().NameOf(number);
            return name.empty() ? std::to_string(number) : std::string(name);
        }
        default:
            return {};
    }
}

}  // namespace

// Fields go out in declared order, which is the order ReadRecord guesses first when reading. None
// is left out: an empty optional appears as null.
void WriteRecordToOut(JsonOut& to, const RecordType& type, const void* record) {
    to.BeginObject();
    for (size_t i = 0; i < type.fields.size(); ++i) {
        to.Key(type.fields[i].name);
        WriteToOut(to, *type.types[i], type.FieldAddress(record, i));
    }
    to.EndObject();
}

// Mirrors ReadInto kind by kind, with the same unchecked casts, so `value` must be of the type
// described.
void WriteToOut(JsonOut& to, const FieldType& type, const void* value) {
    switch (type.kind) {
        case FieldKind::Bool:
            return to.Bool(*static_cast<const bool*>(value));
        case FieldKind::Int32:
            return to.Int(*static_cast<const int32_t*>(value));
        case FieldKind::Int64:
            return to.Int(*static_cast<const int64_t*>(value));
        case FieldKind::UInt32:
            return to.UInt(*static_cast<const uint32_t*>(value));
        case FieldKind::UInt64:
            return to.UInt(*static_cast<const uint64_t*>(value));
        case FieldKind::Float:
            return to.Float(*static_cast<const float*>(value));
        case FieldKind::Double:
            return to.Double(*static_cast<const double*>(value));
        case FieldKind::String:
            return to.String(*static_cast<const std::string*>(value));
        case FieldKind::Enum:
            // Enumeration values are written as numbers, unlike map keys, which use names;
            // ReadEnum accepts both forms.
            return to.Int(LoadEnum(type, value));
        case FieldKind::Record:
            if (type.dynamicType) {
                return WriteRecordToOut(to, *type.dynamicType(value), type.dynamicObject(value));
            }
            return WriteRecordToOut(to, type.record(), value);
        case FieldKind::Vector: {
            // The accessor for items takes a non-const pointer; the list is just read through it
            // here.
            void* list = const_cast<void*>(value);
            const FieldType& element = type.element();
            to.BeginArray();
            for (size_t i = 0, n = type.count(value); i < n; ++i) {
                WriteToOut(to, element, type.item(list, i));
            }
            return to.EndArray();
        }
        case FieldKind::Optional:
            // Null is what ReadHeld turns back into an empty holder.
            if (!type.count(value)) return to.Null();
            return WriteToOut(to, type.element(), type.item(const_cast<void*>(value), 0));
        case FieldKind::Ref:
            if (!type.count(value)) return to.Null();
            // The fields of the object's real type are written, including those the declared type
            // lacks. No type name is added to the output.
            if (type.dynamicType) {
                return WriteRecordToOut(to, *type.dynamicType(value), type.dynamicObject(value));
            }
            return WriteToOut(to, type.element(), type.item(const_cast<void*>(value), 0));
        case FieldKind::Map: {
            const FieldType& keyType = type.key();
            const FieldType& valueType = type.element();
            to.BeginObject();
            for (size_t i = 0, n = type.count(value); i < n; ++i) {
                // The key and the value are fetched by the same position, so the map must not
                // change while the loop runs.
                to.Key(KeyText(keyType, type.mapKey(value, i)));
                WriteToOut(to, valueType, type.mapValue(value, i));
            }
            return to.EndObject();
        }
        case FieldKind::Custom:
            // The converter must write exactly one value, or the separators around it come out
            // wrong.
            return type.write(to, value);
    }
}

std::string WriteJsonFrom(const FieldType& type, const void* value) {
    JsonOut out;
    WriteToOut(out, type, value);
    return out.Take();
}

}  // namespace Detail
}  // namespace Velkar::Engine
