// Keeps one label translated with a fixed text before and after it, and writes it again when
// the player changes the language.
#pragma once

#include <string>

#include "engine/object/signal.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {
class Label;
class LayoutLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class LocalizedText : public Engine::Component {
public:
    VELKAR_CLONE(LocalizedText)

    std::string key;
    std::string prefix;
    std::string postfix;

    const std::string& Key() const { return key; }
    // Changes the key without writing the label; Validate writes it.
    void Key(std::string value) { key = std::move(value); }
    // prefix + the key's text in the current language + postfix.
    std::string Text() const;
    // Writes the text for the current language into the node's label.
    void Validate();

    // The layout tag: a label with `key`, `prefix` and `postfix`, styled like any label.
    static void RegisterTag(Engine::LayoutLoader& layouts);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A copy (a cloned template) subscribes for itself when it is shown.
    struct Subscription {
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
        Engine::Connection connection;
    };
    Subscription languageChanged;
};

}  // namespace Velkar
