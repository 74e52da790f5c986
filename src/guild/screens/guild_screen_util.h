// What the guild screens share: translated texts, the notice box, the toast and opening a
// screen that another part of the game may not have yet.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_types.h"

namespace Velkar::GuildScreens {

using ScreenTexts::Tr;
using ScreenTexts::TrFormat;
// The common message box with one confirm button; `message` is already translated.
Engine::Task<> Notice(std::string message);
// The message box with confirm and cancel; true for confirm. `message` is already translated.
Engine::Task<bool> Ask(std::string title, std::string message, std::string yes, std::string no);
void Toast(std::string message);
// Opens a screen when the game has it; otherwise says which part of the game is missing.
Engine::Task<> OpenView(std::string scene, bool fullScreen, std::shared_ptr<Data> data,
                        std::string owner);
Engine::Task<> OpenPopup(std::string scene, std::shared_ptr<Data> data, std::string owner);
// A short amount: 1.2K, 3.4M.
std::string Money(double amount);

}  // namespace Velkar::GuildScreens
