/*
 * Turns an XML layout into a tree of nodes, with one recursive Build call per element. Load and
 * LoadString both end in Parse, which fills a LayoutBuild with the document and its line starts
 * and then builds the root element; LoadInto does the same for an included file, linked to its
 * includer through `outer`. For each element a factory reads attributes through LayoutElement,
 * which notes the names asked for; then children are built, unread attributes refused, and the
 * controller attached and bound. Tags and controllers must be registered before a layout that uses
 * them is loaded.
 */
#include "engine/layout/layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Velkar::Engine {
namespace {
// The loader constructed last. Each loader remembers the one it replaced and puts it back on
// destruction, so nested loaders must be destroyed in reverse order of construction.
LayoutLoader* currentLayouts = nullptr;
// Deeper than any sensible nesting of includes; past it, an include loop is the likely cause.
constexpr int kMaxIncludeDepth = 16;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns a view into the caller's text, so it lives no longer than that text. Text made only of
// whitespace gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading minus but no plus, so a plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so "12px"
    // is refused only because `end` falls short of the text's end.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<glm::vec4> ParseHexColour(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    glm::vec4 colour(1.0f);
    // Each pass reads two digits after the '#': 7 characters give i = 0..2 and 9 give i = 0..3.
    // With six digits alpha keeps the 1 it was set to. "#ff8000" becomes 255/255, 128/255, 0/255,
    // that is about (1, 0.502, 0, 1).
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
        if (error != std::errc() || end != begin + 2) return std::nullopt;
        colour[static_cast<int>(i)] = static_cast<float>(value) / 255.0f;
    }
    return colour;
}

// Generic attributes the loader reads on every element.
constexpr std::string_view kName = "name";
constexpr std::string_view kActive = "active";
constexpr std::string_view kTemplate = "template";
constexpr std::string_view kController = "controller";
}  // namespace

namespace Detail {
// One file being built: its text (for line numbers), its document and the node lines.
struct LayoutBuild {
    // The first four members are filled by position in LoadInto, Load and LoadString, so their
    // order matters.
    LayoutLoader& loader;
    std::string file;
    // The build of the including file, or null for a file that was not included. It points to a
    // build further up the call stack, and LoadInto walks this chain to find include loops.
    const LayoutBuild* outer = nullptr;
    int depth = 0;
    // Offset of the first character of each line, in ascending order; LineOf's binary search
    // relies on that.
    std::vector<std::size_t> lineStarts;
    pugi::xml_document document;
    // The line of the element that made each node, used to place binding errors. For an included
    // file only its root node is entered here, with the line of the including element.
    std::unordered_map<const Node*, int> lines;

    // Counts the line starts at or before `offset`, which is the 1-based line. With starts 0, 2, 5
    // and offset 3, upper_bound stops at the 5, at index 2, so the line is 2. A negative offset,
    // meaning unknown, gives 0, and LayoutError then leaves the line out of its message.
    int LineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        const auto at = std::upper_bound(lineStarts.begin(), lineStarts.end(),
                                         static_cast<std::size_t>(offset));
        return static_cast<int>(at - lineStarts.begin());
    }
};
}  // namespace Detail

// The base class is initialised before the members, so the message is formatted from `file` before
// that parameter is moved away.
LayoutError::LayoutError(std::string file, int line, const std::string& what)
    : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file, line, what)
                                  : fmt::format("{}: {}", file, what)),
      file(std::move(file)),
      line(line) {}

// --- LayoutElement

LayoutElement::LayoutElement(Detail::LayoutBuild& build, pugi::xml_node_struct* xml)
    : build(build), xml(xml) {}

std::string_view LayoutElement::Tag() const {
    return pugi::xml_node(xml).name();
}
const std::string& LayoutElement::File() const {
    return build.file;
}
int LayoutElement::Line() const {
    return build.LineOf(pugi::xml_node(xml).offset_debug());
}
LayoutLoader& LayoutElement::Loader() const {
    return build.loader;
}

// Never returns, which is why the typed readers can end in a call to it or dereference an optional
// straight after one.
void LayoutElement::Fail(const std::string& what) const {
    throw LayoutError(build.file, Line(), fmt::format("<{}> {}", Tag(), what));
}

// Only looks, without marking the attribute as used; one that is tested here but never read still
// makes Build fail.
bool LayoutElement::Has(std::string_view attribute) const {
    return !pugi::xml_node(xml).attribute(std::string(attribute).c_str()).empty();
}

void LayoutElement::MarkUsed(std::string_view attribute) {
    if (std::ranges::find(used, attribute) == used.end()) used.emplace_back(attribute);
}

// The typed readers go through here, so asking for an attribute marks it as known even when the
// element lacks it. An attribute written as "" is present and gives an empty view, not nullopt.
// The view points into the document held by the build and must not outlive it.
std::optional<std::string_view> LayoutElement::Raw(std::string_view attribute) {
    MarkUsed(attribute);
    const auto found = pugi::xml_node(xml).attribute(std::string(attribute).c_str());
    if (found.empty()) return std::nullopt;
    return std::string_view(found.value());
}

std::optional<std::string> LayoutElement::Find(std::string_view attribute) {
    const auto raw = Raw(attribute);
    if (!raw) return std::nullopt;
    return std::string(*raw);
}

// The fallback stands in for a missing attribute only; an empty one yields an empty string.
std::string LayoutElement::String(std::string_view attribute, std::string fallback) {
    const auto raw = Raw(attribute);
    return raw ? std::string(*raw) : std::move(fallback);
}

// Whitespace alone counts as missing, but a value that passes is returned untrimmed.
std::string LayoutElement::RequireString(std::string_view attribute) {
    const auto raw = Raw(attribute);
    if (!raw || Trim(*raw).empty()) Fail(fmt::format("needs attribute {}", attribute));
    return std::string(*raw);
}

float LayoutElement::Float(std::string_view attribute, float fallback) {
    const auto raw = Raw(attribute);
    if (!raw) return fallback;
    const auto value = ParseFloat(*raw);
    if (!value) Fail(fmt::format("attribute {}: \"{}\" is not a number", attribute, *raw));
    return *value;
}

// The whole trimmed text must be a decimal integer that fits an int: "3.5" stops at the dot and
// "99999999999" is out of range, so both fail. A leading plus is refused here, unlike in
// ParseFloat.
int LayoutElement::Int(std::string_view attribute, int fallback) {
    const auto raw = Raw(attribute);
    if (!raw) return fallback;
    const auto text = Trim(*raw);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Fail(fmt::format("attribute {}: \"{}\" is not a whole number", attribute, *raw));
    }
    return value;
}

bool LayoutElement::Bool(std::string_view attribute, bool fallback) {
    const auto raw = Raw(attribute);
    if (!raw) return fallback;
    const auto text = Trim(*raw);
    if (text == "true" || text == "1" || text == "yes") return true;
    if (text == "false" || text == "0" || text == "no") return false;
    Fail(fmt::format("attribute {}: \"{}\" is not true or false", attribute, *raw));
}

// Splits at commas, spaces and tabs, and skips the empty pieces, so "1, 2, 3" and "1 2 3" read
// alike. An attribute that is present but holds no numbers fails rather than giving the fallback.
template <class V>
V LayoutElement::Vector(std::string_view attribute, V fallback) {
    const auto raw = Raw(attribute);
    if (!raw) return fallback;
    std::vector<float> parts;
    std::string_view rest = *raw;
    while (!rest.empty()) {
        const auto cut = rest.find_first_of(", \t");
        const auto part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        if (Trim(part).empty()) continue;
        const auto value = ParseFloat(part);
        if (!value) {
            Fail(fmt::format("attribute {}: \"{}\" is not a number", attribute, Trim(part)));
        }
        parts.push_back(*value);
    }
    constexpr int size = V::length();
    // A single number fills the vector: "2" read as a Vec3 is (2, 2, 2). This comes before the
    // count check, which would refuse it.
    if (parts.size() == 1) return V(parts[0]);
    if (static_cast<int>(parts.size()) != size) {
        Fail(fmt::format("attribute {}: \"{}\" needs 1 or {} numbers", attribute, *raw, size));
    }
    V result;
    for (int i = 0; i < size; ++i) result[i] = parts[static_cast<std::size_t>(i)];
    return result;
}

glm::vec2 LayoutElement::Vec2(std::string_view attribute, glm::vec2 fallback) {
    return Vector(attribute, fallback);
}
glm::vec3 LayoutElement::Vec3(std::string_view attribute, glm::vec3 fallback) {
    return Vector(attribute, fallback);
}
glm::vec4 LayoutElement::Vec4(std::string_view attribute, glm::vec4 fallback) {
    return Vector(attribute, fallback);
}

glm::vec4 LayoutElement::Colour(std::string_view attribute, glm::vec4 fallback) {
    const auto raw = Raw(attribute);
    if (!raw) return fallback;
    const auto text = Trim(*raw);
    // Text starting with '#' is only tried as hex; a malformed one goes on to the error below and
    // is not looked up as a theme colour.
    if (text.starts_with('#')) {
        if (const auto colour = ParseHexColour(text)) return *colour;
    } else if (const auto named = build.loader.ResolveColour(text)) {
        return *named;
    }
    Fail(fmt::format("attribute {}: \"{}\" is not a colour (#rrggbb, #rrggbbaa or a theme colour)",
                     attribute, *raw));
}

// Joins the text and CDATA directly inside this element; text within nested elements is not
// included. Trimming happens after joining, so spaces between the pieces stay.
std::string LayoutElement::Text() const {
    std::string text;
    for (const auto child : pugi::xml_node(xml).children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return std::string(Trim(text));
}

void LayoutElement::SetChildParent(std::shared_ptr<Node> node) {
    childParent = std::move(node);
}

// Text nodes are passed over. The nodes that Build returns can be dropped because each has already
// been added to `parent`. A tag that calls this itself should also call SkipChildren, or Build
// will make the same children a second time.
void LayoutElement::BuildChildren(const std::shared_ptr<Node>& parent) {
    for (const auto child : pugi::xml_node(xml).children()) {
        if (child.type() == pugi::node_element)
            build.loader.Build(build, child.internal_object(), parent);
    }
}

// --- LayoutLoader

LayoutLoader::LayoutLoader(std::filesystem::path root)
    : root(std::move(root)), previous(currentLayouts) {
    currentLayouts = this;
    // Node is an ordinary registered tag, so registering it again throws. Position, scale, layer
    // and tag fall back to what the new node already has, while rotation falls back to zero.
    RegisterTag("Node", [](Node& node, LayoutElement& element) {
        node.SetLocalPosition(element.Vec3("position", node.LocalPosition()));
        node.SetLocalEulerDegrees(element.Vec3("rotation", glm::vec3(0)));
        node.SetLocalScale(element.Vec3("scale", node.LocalScale()));
        node.SetLayer(element.Int("layer", node.Layer()));
        node.SetTag(element.String("tag", node.Tag()));
    });
}

LayoutLoader::~LayoutLoader() {
    currentLayouts = previous;
}

LayoutLoader& LayoutLoader::Current() {
    if (!currentLayouts) throw std::logic_error("no layout loader is set up");
    return *currentLayouts;
}

LayoutLoader* LayoutLoader::TryCurrent() {
    return currentLayouts;
}

void LayoutLoader::RegisterTag(std::string tag, TagFactory factory) {
    // Build handles Include and Template before it searches `tags`, so a factory under either name
    // would never run.
    if (HasTag(tag) || tag == "Include" || tag == "Template") {
        throw std::logic_error(fmt::format("layout tag <{}> is registered twice", tag));
    }
    tags.emplace_back(std::move(tag), std::move(factory));
}

// Wraps the factory in one that ignores the element, so both kinds of controller share one list
// and one check for duplicates.
void LayoutLoader::RegisterController(std::string name, ControllerFactory factory) {
    RegisterConfiguredController(
        std::move(name), [factory = std::move(factory)](LayoutElement&) { return factory(); });
}

void LayoutLoader::RegisterConfiguredController(std::string name, ConfiguredFactory factory) {
    if (HasController(name)) {
        throw std::logic_error(fmt::format("controller {} is registered twice", name));
    }
    controllers.emplace_back(std::move(name), std::move(factory));
}

bool LayoutLoader::HasTag(std::string_view tag) const {
    return std::ranges::any_of(tags, [&](const auto& t) { return t.first == tag; });
}

bool LayoutLoader::HasController(std::string_view name) const {
    return std::ranges::any_of(controllers, [&](const auto& c) { return c.first == name; });
}

std::vector<std::string> LayoutLoader::ControllerNames() const {
    std::vector<std::string> names;
    names.reserve(controllers.size());
    for (const auto& controller : controllers) names.push_back(controller.first);
    return names;
}

// Hex text is parsed without the resolver. Names give nullopt until a resolver has been set.
std::optional<glm::vec4> LayoutLoader::ResolveColour(std::string_view name) const {
    if (name.starts_with('#')) return ParseHexColour(name);
    return colours ? colours(name) : std::nullopt;
}

// A leading '/' is refused because joining an absolute path would discard `root`. The character
// list leaves out backslashes and colons, and ".." is refused anywhere in the name, even in
// "a..b". The name comes without its extension, which is added here.
std::filesystem::path LayoutLoader::PathOf(std::string_view layout) const {
    const bool safe = !layout.empty() && layout.front() != '/' &&
                      std::ranges::all_of(layout,
                                          [](char c) {
                                              // isalnum is undefined for negative values, which a
                                              // plain char can hold, hence the cast.
                                              return std::isalnum(static_cast<unsigned char>(c)) ||
                                                     c == '_' || c == '-' || c == '/' || c == '.';
                                          }) &&
                      layout.find("..") == std::string_view::npos;
    if (!safe) throw LayoutError(std::string(layout), 0, "not a layout name (feature/name)");
    return root / (std::string(layout) + ".xml");
}

std::shared_ptr<Node> LayoutLoader::Load(std::string_view layout) {
    Detail::LayoutBuild top{*this, std::string(layout)};
    top.depth = -1;
    return LoadInto(top, layout, 0);
}

std::shared_ptr<Node> LayoutLoader::LoadInto(Detail::LayoutBuild& outer, std::string_view layout,
                                             int line) {
    const auto path = PathOf(layout);
    const std::string file = (root.filename() / (std::string(layout) + ".xml")).string();
    // Compares the new file with each file still being built, not with those already finished, so
    // one layout may include the same part several times side by side.
    for (const auto* b = &outer; b; b = b->outer) {
        if (b->depth >= 0 && b->file == file) {
            throw LayoutError(outer.file, line, fmt::format("{} includes itself", file));
        }
    }
    // The outermost file has depth 0, so a chain of 16 includes is accepted and the 17th is
    // refused, at the line of the element that asks for it.
    if (outer.depth + 1 > kMaxIncludeDepth) {
        throw LayoutError(outer.file, line, "layouts nest too deeply");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (outer.depth < 0) throw LayoutError(file, 0, "no such layout file");
        throw LayoutError(outer.file, line, fmt::format("includes {}, which does not exist", file));
    }
    std::stringstream text;
    text << in.rdbuf();
    Detail::LayoutBuild build{*this, file, outer.depth < 0 ? nullptr : &outer, outer.depth + 1};
    return Parse(build, text.str(), file);
}

std::shared_ptr<Node> LayoutLoader::LoadString(std::string_view xml, const std::string& file) {
    Detail::LayoutBuild build{*this, file};
    return Parse(build, std::string(xml), file);
}

// The stored tree is only a source for copies; callers never receive it. If Load throws, nothing
// has been stored yet and the next call tries again.
std::shared_ptr<Node> LayoutLoader::Instantiate(std::string_view layout) {
    auto found = std::ranges::find_if(prototypes, [&](const auto& p) { return p.first == layout; });
    if (found == prototypes.end()) {
        auto built = Load(layout);
        prototypes.emplace_back(std::string(layout), std::move(built));
        // Appending may move the vector's storage and Load may itself have added prototypes, so
        // the earlier iterator is replaced by one to the new last entry.
        found = std::prev(prototypes.end());
    }
    // Qualified because the member function of the same name hides the free one.
    return Engine::Instantiate(found->second);
}

std::shared_ptr<Node> LayoutLoader::Parse(Detail::LayoutBuild& build, std::string text,
                                          const std::string& file) {
    // Line starts are recorded before parsing, so that a syntax error can be given a line too.
    build.lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') build.lineStarts.push_back(i + 1);
    }
    const auto parsed = build.document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        throw LayoutError(file, build.LineOf(parsed.offset),
                          fmt::format("not well-formed XML: {}", parsed.description()));
    }
    const auto rootElement = build.document.document_element();
    if (!rootElement) throw LayoutError(file, 1, "the layout has no element");
    return Build(build, rootElement.internal_object(), nullptr);
}

// The order matters: the element's node first, then the controller object, the children, the
// AfterChildren callbacks, the check for unread attributes, and last the attaching and binding of
// the controller, whose members may refer to nodes anywhere in the finished subtree.
std::shared_ptr<Node> LayoutLoader::Build(Detail::LayoutBuild& build, pugi::xml_node_struct* xml,
                                          const std::shared_ptr<Node>& parent) {
    LayoutElement element(build, xml);
    const std::string tag(element.Tag());
    const int line = element.Line();

    std::shared_ptr<Node> node;
    bool included = false;
    if (tag == "Include" || tag == "Template") {
        // The root of the included file becomes this element's node. Attributes and children
        // written on the Include apply to that root, and a name given here replaces its own.
        node = LoadInto(build, element.RequireString("layout"), line);
        included = true;
        if (tag == "Template") node->SetTemplate(true);
        if (element.Has(kName)) node->SetName(element.String(kName));
    } else {
        const auto factory =
            std::ranges::find_if(tags, [&](const auto& t) { return t.first == tag; });
        if (factory == tags.end()) {
            throw LayoutError(build.file, line, fmt::format("unknown tag <{}>", tag));
        }
        // An element without a name is named after its tag, so a bare <Node> is called "Node".
        node = Make<Node>(element.String(kName, tag));
        // Added before the factory runs, so the factory can already reach the parent. An included
        // node is added further down, once its file is complete.
        if (parent) parent->AddChild(node);
        try {
            factory->second(*node, element);
        } catch (const LayoutError&) {
            throw;
        } catch (const std::exception& failure) {
            element.Fail(failure.what());
        }
    }
    if (included && parent) parent->AddChild(node);
    build.lines[node.get()] = line;

    // Read here although applied at the end: reading marks both attributes as used before the
    // check for unread ones.
    const bool isTemplate = element.Bool(kTemplate, false);
    const bool active = element.Bool(kActive, true);
    std::shared_ptr<Component> controller;
    if (const auto name = element.Find(kController)) {
        const auto factory =
            std::ranges::find_if(controllers, [&](const auto& c) { return c.first == *name; });
        if (factory == controllers.end()) {
            element.Fail(fmt::format("unknown controller {}", *name));
        }
        try {
            controller = factory->second(element);
        } catch (const LayoutError&) {
            throw;
        } catch (const std::exception& failure) {
            element.Fail(failure.what());
        }
        if (!controller) element.Fail(fmt::format("controller {} made nothing", *name));
    }

    // A parent set with SetChildParent takes effect only here, so it does nothing for a tag that
    // skips its children.
    if (!element.skipChildren) {
        element.BuildChildren(element.childParent ? element.childParent : node);
    }
    for (const auto& fn : element.after) {
        try {
            fn();
        } catch (const LayoutError&) {
            throw;
        } catch (const std::exception& failure) {
            element.Fail(failure.what());
        }
    }

    // Runs after the tag factory, the controller factory and the callbacks, since each of them may
    // read attributes. A misspelt attribute therefore fails the load instead of being ignored.
    for (const auto attribute : pugi::xml_node(xml).attributes()) {
        const std::string_view name = attribute.name();
        if (name == "layout" && included) continue;
        if (std::ranges::find(element.used, name) == element.used.end()) {
            element.Fail(fmt::format("has no attribute {}", name));
        }
    }

    if (controller) {
        node->Attach(controller);
        const auto failures = controller->ResolveBindings(*node);
        if (!failures.empty()) {
            const auto& first = failures.front();
            // The error takes the line of the first failure's node. If that is null or was built
            // inside an included file below its root, the line of this element is used. The
            // messages of the other failures are appended.
            const auto at = first.node ? build.lines.find(first.node) : build.lines.end();
            std::string message = first.message;
            for (std::size_t i = 1; i < failures.size(); ++i) message += "; " + failures[i].message;
            throw LayoutError(build.file, at != build.lines.end() ? at->second : line, message);
        }
    }
    // Only ever sets the flag, so template="false" on a Template element leaves it a template.
    if (isTemplate) node->SetTemplate(true);
    if (!active) node->SetActive(false);
    return node;
}

void LayoutLoader::RegisterScene(SceneLoader& scenes, std::string sceneName, std::string layout) {
    (void)PathOf(layout);  // refuse a bad name now rather than at the first load
    // The layout is read each time the scene is built, not now. The callback keeps `this`, so the
    // loader must outlive its use by `scenes`.
    scenes.Register(std::move(sceneName), [this, layout] { return Load(layout); });
}

void LayoutLoader::RegisterScenes(SceneLoader& scenes, std::string_view feature) {
    // The placeholder "x" lets PathOf check the feature name; parent_path then drops it, so "menu"
    // gives root/menu.
    const auto folder = PathOf(std::string(feature) + "/x").parent_path();
    std::error_code error;
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened yields no entries and a warning instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto stem = entry.path().stem().string();
        if (entry.path().extension() == ".xml" && stem.starts_with("s_")) names.push_back(stem);
    }
    if (error) LogWarning(LogChannel::Layout, "no layouts for {}: {}", feature, error.message());
    // Directory order is unspecified; sorting makes the order of registration repeatable. For
    // feature "menu", s_main.xml becomes scene "s_main" built from "menu/s_main".
    std::ranges::sort(names);
    for (const auto& name : names) RegisterScene(scenes, name, std::string(feature) + "/" + name);
}

}  // namespace Velkar::Engine
