/*
 * Reads clips from JSON text and keeps the loaded ones by name. The library checks the name, reads
 * the file and passes its text to the parser, which builds the clip curve by curve and then adds
 * the events. A clip is returned only when all of it was read; a failed read throws and is not
 * stored, so asking again tries the file again.
 */
#include "engine/animation/clip/clip_file.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/json/json.h"

namespace Velkar::Engine {
namespace {

// Never returns, so the readers below can end on it without returning a value.
[[noreturn]] void Fail(const std::string& source, const std::string& where,
                       const std::string& why) {
    throw ClipError(fmt::format("{}: {}: {}", source, where, why));
}

ClipProperty ReadProperty(std::string_view text, const std::string& source,
                          const std::string& where) {
    static const std::pair<std::string_view, ClipProperty> kNames[] = {
        {"position", ClipProperty::Position}, {"rotation", ClipProperty::Rotation},
        {"euler", ClipProperty::Euler},       {"scale", ClipProperty::Scale},
        {"active", ClipProperty::Active},     {"colour", ClipProperty::Colour},
        {"color", ClipProperty::Colour},      {"float", ClipProperty::Float},
    };
    for (const auto& [name, property] : kNames) {
        if (name == text) return property;
    }
    Fail(source, where, fmt::format("unknown property '{}'", text));
}

Interpolation ReadInterpolation(std::string_view text, const std::string& source,
                                const std::string& where) {
    if (text.empty() || text == "linear") return Interpolation::Linear;
    if (text == "step") return Interpolation::Step;
    if (text == "cubic") return Interpolation::Cubic;
    Fail(source, where, fmt::format("unknown interpolation '{}'", text));
}

}  // namespace

ClipPtr ParseClip(std::string_view json, const std::string& source) {
    JsonDocument document;
    // Parser errors become ClipError here, so callers have one type to catch and the message names
    // the source.
    try {
        document = ParseJson(json);
    } catch (const std::exception& error) {
        throw ClipError(fmt::format("{}: {}", source, error.what()));
    }
    const JsonView root = document.Root();
    if (!root.IsObject()) Fail(source, "top", "a clip is a JSON object");
    try {
        // A null length becomes 0, which makes Clip::Length fall back to the last key or event; a
        // null loop means it plays once.
        auto clip = std::make_shared<Clip>(std::string(root["name"].Text()),
                                           root["length"].IsNull() ? 0 : root["length"].AsFloat(),
                                           !root["loop"].IsNull() && root["loop"].AsBool());
        const JsonView curves = root["curves"];
        for (std::size_t i = 0; i < curves.Size(); ++i) {
            const std::string where = fmt::format("curves[{}]", i);
            const JsonView entry = curves.At(i);
            const JsonView property = entry["property"];
            if (!property.IsString()) Fail(source, where, "property is missing");
            auto& curve = clip->Curve(
                std::string(entry["path"].Text()),
                ReadProperty(property.AsString(), source, where + ".property"),
                ReadInterpolation(entry["interpolation"].Text(), source, where + ".interpolation"),
                std::string(entry["name"].Text()));
            if (curve.property == ClipProperty::Float && curve.name.empty()) {
                Fail(source, where, "a float curve needs a name");
            }
            const JsonView keys = entry["keys"];
            // Without keys, Sample would give zeros at every time, so such a curve is refused.
            if (keys.Size() == 0) Fail(source, where, "a curve needs keys");
            for (std::size_t k = 0; k < keys.Size(); ++k) {
                const JsonView key = keys.At(k);
                if (!key.IsArray() || key.Size() < 2 || key.Size() > 5) {
                    Fail(source, fmt::format("{}.keys[{}]", where, k),
                         "a key is [time, x] up to [time, x, y, z, w]");
                }
                // Components the key leaves out keep these values: the colour key [0.5, 1, 0, 0]
                // becomes (1, 0, 0, 1), while a rotation key that omits w gets 0 there.
                glm::vec4 value(0, 0, 0, curve.property == ClipProperty::Colour ? 1.0f : 0.0f);
                for (std::size_t c = 1; c < key.Size(); ++c) {
                    // Element 0 is the time, so element c fills component c - 1; the size check
                    // above keeps that within 0 to 3.
                    value[static_cast<int>(c - 1)] = key.At(c).AsFloat();
                }
                // Keys may come in any order, since Key sorts them; for a repeated time the later
                // entry wins.
                curve.Key(key.At(0).AsFloat(), value);
            }
        }
        const JsonView events = root["events"];
        for (std::size_t i = 0; i < events.Size(); ++i) {
            const JsonView event = events.At(i);
            if (!event["name"].IsString()) {
                Fail(source, fmt::format("events[{}]", i), "an event needs a name");
            }
            clip->Event(event["time"].AsFloat(), std::string(event["name"].AsString()),
                        std::string(event["argument"].Text()));
        }
        return clip;
    } catch (const ClipError&) {
        // Must come before the general handler: ClipError is a std::exception too, and its message
        // would get the source a second time.
        throw;
    } catch (const std::exception& error) {
        throw ClipError(fmt::format("{}: {}", source, error.what()));
    }
}

ClipPtr ClipLibrary::Get(const std::string& name) {
    // Only names that passed the check below and parsed are stored, so a hit needs no second
    // check.
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
    // Names come from layouts and data: one that would leave the folder is refused.
    const std::filesystem::path relative = std::filesystem::path(name + ".json").lexically_normal();
    // Normalising folds the dots first: "ui/../a" becomes a.json and passes, "ui/../../a" becomes
    // ../a.json and is refused. An empty name would otherwise read a file called .json.
    if (name.empty() || relative.is_absolute() || *relative.begin() == "..") {
        throw ClipError(fmt::format("clip name '{}' is not inside the clips folder", name));
    }
    const std::filesystem::path path = root / relative;
    // Binary mode hands the parser the bytes as they are, without line-end translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ClipError(fmt::format("{}: no such clip file", path.string()));
    std::stringstream text;
    text << file.rdbuf();
    auto clip = ParseClip(text.str(), path.string());
    loaded[name] = clip;
    return clip;
}

}  // namespace Velkar::Engine
