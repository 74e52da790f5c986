#include "boot/settings/popup_community.h"

#include <algorithm>
#include <cctype>

#include "boot/boot_services.h"
#include "boot/startup/boot_server_ui.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "platform/device/open_link.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "screens/icons/icon_manager.h"

namespace Velkar {
namespace {

const HyperLink* FindLink(std::string_view key) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->HyperLinkRef.Find(std::string(key));
    return row && *row ? row->TryGet() : nullptr;
}

std::string Cased(std::string_view text, int (*change)(int)) {
    std::string out(text);
    std::ranges::transform(out, out.begin(),
                           [change](unsigned char c) { return static_cast<char>(change(c)); });
    return out;
}

}  // namespace

std::string PopupCommunity::LinkOf(std::string_view key) {
    const HyperLink* row = FindLink(key);
    return row ? row->link : std::string(key);
}

bool PopupCommunity::OpenHyperLink(std::string_view key) {
    return OpenAddress(LinkOf(key));
}

bool PopupCommunity::OpenAddress(const std::string& address) {
    Platform::LinkOpener* links = nullptr;
    try {
        links = BootServices::Current().links;
    } catch (const std::logic_error&) {
    }
    if (!links) {
        LogWarning(Engine::LogChannel::General, "no link opener: the community page stays closed");
        return false;
    }
    return links->Open(address);
}

void PopupCommunity::OnAwake() {
    facebookButton->onClick = [] { OpenHyperLink("facebook"); };
    discordButton->onClick = [] { OpenHyperLink("discord"); };
}

void PopupCommunity::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
}

void HyperLinkButton::OnAwake() {
    accessButton->onClick = Call(&HyperLinkButton::OnTabAccess);
}

void HyperLinkButton::InitData(std::string platformId) {
    currentFlatform = std::move(platformId);
    if (FindLink(currentFlatform)) {
        localText->SetText(Tr("STRING_MAIL_GOTO_" + Cased(currentFlatform, std::toupper)));
        const std::string sprite = "icon_" + Cased(currentFlatform, std::tolower);
        const Engine::Sprite* icon = nullptr;
        if (auto* icons = IconManager::TryInstance()) icon = icons->GetFlatformIcon(sprite);
        iconImage->GetNode()->SetActive(icon != nullptr);
        if (icon) iconImage->SetSprite(*icon);
        return;
    }
    iconImage->GetNode()->SetActive(false);
    localText->SetText(Tr("STRING_MAIL_JOIN"));
}

void HyperLinkButton::OnTabAccess() {
    if (!currentFlatform.empty()) PopupCommunity::OpenHyperLink(currentFlatform);
}

}  // namespace Velkar
