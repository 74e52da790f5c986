// What the guild screens share: translated texts, the notice box and short amounts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.h"
#include "screens/common/screen_texts.h"

namespace Velkar::GuildScreens {

using ScreenTexts::Tr;
using ScreenTexts::TrFormat;

// The common message box with one confirm button; `message` is already translated.
Engine::Task<> Notice(std::string message);
// The message box with confirm and cancel; true for confirm. `message` is already translated.
Engine::Task<bool> Ask(std::string title, std::string message, std::string yes, std::string no);
// A short amount: 1.2K, 3.4M.
std::string Money(double amount);

}  // namespace Velkar::GuildScreens
