/*
 * Writes prefix, translated text and postfix into the label on the same node. It listens for
 * language changes only while enabled; a change made in the meantime is caught up by the Validate
 * call in OnEnable.
 */
#include "boot/locale/localized_text.h"

#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/tags/ui_tags.h"
#include "services/locale/localization_manager.h"

namespace Velkar {

std::string LocalizedText::Text() const {
    return prefix + GetLocalizedString(key) + postfix;
}

void LocalizedText::Validate() {
    // A failing lookup is only logged and the label keeps its former text, so one bad key does not
    // break the language switch for others.
    try {
        Engine::Node* node = GetNode();
        if (!node) return;
        if (auto label = node->Get<Engine::Label>()) label->SetText(Text());
    } catch (const std::exception& error) {
        Engine::LogDebug(Engine::LogChannel::Ui, "ex {} -- {}", key, error.what());
    }
}

void LocalizedText::OnEnable() {
    Validate();
    if (auto* texts = LocalizationManager::TryInstance()) {
        // The signal's number is ignored because Text looks up the current language itself.
        languageChanged.connection = texts->OnLanguageChanged.Connect([this](int) { Validate(); });
    }
}

void LocalizedText::OnDisable() {
    languageChanged.connection.Disconnect();
}

void LocalizedText::RegisterTag(Engine::LayoutLoader& layouts) {
    layouts.RegisterTag("LocalizedText", [](Engine::Node& node, Engine::LayoutElement& e) {
        Engine::ReadUiNode(node, e);
        auto label = node.Add<Engine::Label>();
        Engine::ReadLabelStyle(*label, e, "body");
        auto text = node.Add<LocalizedText>();
        text->key = e.RequireString("key");
        text->prefix = e.String("prefix");
        text->postfix = e.String("postfix");
    });
}

}  // namespace Velkar
