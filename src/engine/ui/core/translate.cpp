/*
 * Looks up a text key through the current UI system, or returns the key.
 */
#include "engine/ui/core/translate.h"

#include "engine/ui/core/ui_system.h"

namespace Velkar::Engine {

std::string Translate(std::string_view key) {
    if (const UiSystem* ui = UiSystem::TryCurrent()) return ui->Translate(key);
    return std::string(key);
}

}  // namespace Velkar::Engine
