// Builds node trees from XML layout files through registered tag and controller factories.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace pugi {
struct xml_node_struct;
}

namespace Velkar::Engine {

class Component;
class LayoutLoader;
class Node;
class SceneLoader;

// A layout could not be built. The message starts with "<file>:<line>: ".
class LayoutError : public std::runtime_error {
public:
    LayoutError(std::string file, int line, const std::string& what);
    const std::string& File() const { return file; }
    int Line() const { return line; }

private:
    std::string file;
    int line;
};

namespace Detail {
struct LayoutBuild;
}

// One element of a layout while its tag builds it: typed attribute readers that name the file
// and line on bad values. Every attribute must be read by someone, or the load fails.
class LayoutElement {
public:
    std::string_view Tag() const;
    const std::string& File() const;
    int Line() const;
    LayoutLoader& Loader() const;

    bool Has(std::string_view attribute) const;
    std::optional<std::string> Find(std::string_view attribute);
    std::string String(std::string_view attribute, std::string fallback = {});
    std::string RequireString(std::string_view attribute);
    float Float(std::string_view attribute, float fallback = 0);
    int Int(std::string_view attribute, int fallback = 0);
    bool Bool(std::string_view attribute, bool fallback = false);
    // "x,y" or "x y"; one number fills every component.
    glm::vec2 Vec2(std::string_view attribute, glm::vec2 fallback = glm::vec2(0));
    glm::vec3 Vec3(std::string_view attribute, glm::vec3 fallback = glm::vec3(0));
    glm::vec4 Vec4(std::string_view attribute, glm::vec4 fallback = glm::vec4(0));
    // "#rrggbb", "#rrggbbaa" or a colour name of the theme; components 0..1.
    glm::vec4 Colour(std::string_view attribute, glm::vec4 fallback = glm::vec4(1));
    template <class E>
    E Enum(std::string_view attribute, std::initializer_list<std::pair<std::string_view, E>> names,
           E fallback) {
        const auto value = Find(attribute);
        if (!value) return fallback;
        for (const auto& [name, e] : names) {
            if (name == *value) return e;
        }
        std::string choices;
        for (const auto& entry : names) {
            if (!choices.empty()) choices += ", ";
            choices += entry.first;
        }
        Fail("attribute " + std::string(attribute) + ": \"" + *value + "\" is not one of " +
             choices);
    }
    // The text inside the element, trimmed.
    std::string Text() const;

    [[noreturn]] void Fail(const std::string& what) const;

    // Children are built under `node` instead of the element's own node (a scroll view's
    // content).
    void SetChildParent(std::shared_ptr<Node> node);
    // The tag builds the child elements itself, e.g. with BuildChildren.
    void SkipChildren() { skipChildren = true; }
    // Builds the child elements under `parent` now.
    void BuildChildren(const std::shared_ptr<Node>& parent);
    // Runs once the children are built.
    void AfterChildren(std::function<void()> fn) { after.push_back(std::move(fn)); }

private:
    friend class LayoutLoader;
    LayoutElement(Detail::LayoutBuild& build, pugi::xml_node_struct* xml);
    void MarkUsed(std::string_view attribute);
    std::optional<std::string_view> Raw(std::string_view attribute);
    template <class V>
    V Vector(std::string_view attribute, V fallback);

    Detail::LayoutBuild& build;
    pugi::xml_node_struct* xml;
    std::vector<std::string> used;
    std::shared_ptr<Node> childParent;
    bool skipChildren = false;
    std::vector<std::function<void()>> after;
};

// Reads assets/layouts/<feature>/<name>.xml. Tags (Label, Button, Column…) and controllers
// are registered by the code that owns them, at start-up; Node, Include and Template are built
// in. Every element may carry name, active, template and controller; a controller's VELKAR_BIND
// members are bound by node name when the element's subtree is built.
class LayoutLoader {
public:
    // Makes the node's components and applies the element's attributes.
    using TagFactory = std::function<void(Node& node, LayoutElement& element)>;
    using ControllerFactory = std::function<std::shared_ptr<Component>()>;
    // Makes a controller and reads its settings from the element's attributes.
    using ConfiguredFactory = std::function<std::shared_ptr<Component>(LayoutElement& element)>;
    using ColourResolver = std::function<std::optional<glm::vec4>(std::string_view name)>;

    explicit LayoutLoader(std::filesystem::path root);
    ~LayoutLoader();
    LayoutLoader(const LayoutLoader&) = delete;
    LayoutLoader& operator=(const LayoutLoader&) = delete;

    static LayoutLoader& Current();  // throws when there is none
    static LayoutLoader* TryCurrent();

    const std::filesystem::path& Root() const { return root; }

    // Registering a name twice throws std::logic_error.
    void RegisterTag(std::string tag, TagFactory factory);
    void RegisterController(std::string name, ControllerFactory factory);
    template <class T>
    void RegisterController(std::string name) {
        RegisterController(std::move(name), [] { return std::make_shared<T>(); });
    }
    void RegisterConfiguredController(std::string name, ConfiguredFactory factory);
    // A controller whose scene-set fields `read` fills from the element.
    template <class T, class Read>
    void RegisterConfiguredController(std::string name, Read read) {
        RegisterConfiguredController(std::move(name), [read](LayoutElement& element) {
            auto controller = std::make_shared<T>();
            read(*controller, element);
            return std::shared_ptr<Component>(controller);
        });
    }
    bool HasTag(std::string_view tag) const;
    bool HasController(std::string_view name) const;
    // The registered controllers' names, in the order they were registered.
    std::vector<std::string> ControllerNames() const;

    void SetColourResolver(ColourResolver resolver) { colours = std::move(resolver); }
    std::optional<glm::vec4> ResolveColour(std::string_view name) const;

    // "feature/name" without the extension. Throws LayoutError.
    std::shared_ptr<Node> Load(std::string_view layout);
    // From memory; `file` names it in errors.
    std::shared_ptr<Node> LoadString(std::string_view xml, const std::string& file);
    // A copy of the layout, instantiated from a tree built the first time it is asked for: a
    // part that many cells make on demand is read and built once. The copy has no parent yet.
    // Throws LayoutError as Load does, and keeps nothing then.
    std::shared_ptr<Node> Instantiate(std::string_view layout);
    // The layout's path below the root, refusing names that would leave it.
    std::filesystem::path PathOf(std::string_view layout) const;

    // Registers scene `sceneName` as built from `layout`.
    void RegisterScene(SceneLoader& scenes, std::string sceneName, std::string layout);
    // Registers a scene for every "<feature>/s_*.xml", named after the file.
    void RegisterScenes(SceneLoader& scenes, std::string_view feature);

private:
    friend class LayoutElement;
    std::shared_ptr<Node> Build(Detail::LayoutBuild& build, pugi::xml_node_struct* xml,
                                const std::shared_ptr<Node>& parent);
    std::shared_ptr<Node> LoadInto(Detail::LayoutBuild& build, std::string_view layout, int line);
    std::shared_ptr<Node> Parse(Detail::LayoutBuild& build, std::string text,
                                const std::string& file);

    std::filesystem::path root;
    LayoutLoader* previous = nullptr;
    std::vector<std::pair<std::string, TagFactory>> tags;
    std::vector<std::pair<std::string, ConfiguredFactory>> controllers;
    ColourResolver colours;
    // Built once for Instantiate; never in a scene, so their components never run.
    std::vector<std::pair<std::string, std::shared_ptr<Node>>> prototypes;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::LayoutError;
using Engine::LayoutLoader;
}  // namespace Velkar
