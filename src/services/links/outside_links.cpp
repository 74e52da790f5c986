/*
 * Resolves a link key to an address and hands it to the device's opener, a pointer shared by all
 * calls here. OpenHyperLink goes through LinkOf to OpenAddress, where each failure ends in the
 * same toast and false. The button keeps the key it was given and takes the same path on a tap.
 */
#include "services/links/outside_links.h"

#include <algorithm>
#include <cctype>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "platform/device/open_link.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/overlay/toast_message.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// Not owned: whoever sets it keeps the opener alive for as long as links can be opened, or sets
// null again.
Platform::LinkOpener* linkOpener = nullptr;

// Null stands for no config, no row under the key and a row without a value alike, so callers test
// one pointer.
const HyperLink* FindLink(std::string_view key) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->HyperLinkRef.Find(std::string(key));
    return row && *row ? row->TryGet() : nullptr;
}

std::string Cased(std::string_view text, int (*change)(int)) {
    std::string out(text);
    // The lambda takes unsigned char because the C case functions are undefined for negative
    // values, which a plain char of a non-ASCII byte can be.
    std::ranges::transform(out, out.begin(),
                           [change](unsigned char c) { return static_cast<char>(change(c)); });
    return out;
}

}  // namespace

void OutsideLinks::SetLinkOpener(Platform::LinkOpener* links) {
    linkOpener = links;
}

std::string OutsideLinks::LinkOf(std::string_view key) {
    const HyperLink* row = FindLink(key);
    return row ? row->link : std::string(key);
}

bool OutsideLinks::OpenHyperLink(std::string_view key) {
    return OpenAddress(LinkOf(key));
}

bool OutsideLinks::OpenAddress(const std::string& address) {
    if (!linkOpener) {
        LogWarning(Engine::LogChannel::General, "no link opener: the community page stays closed");
    } else if (linkOpener->Open(address)) {
        return true;
    }
    // The player tapped for a page: he learns that none will come, rather than nothing at all.
    ToastMessageController::Show(Tr("STRING_LINK_NOT_OPENED"));
    return false;
}

void OutsideLinks::ShowPopupAndroidUpdate() {
    // The store page exists only on the phones; the desktop build has none to open.
    Engine::LogInfo(Engine::LogChannel::Platform, "the store page opens on phones only");
}

void HyperLinkButton::OnAwake() {
    accessButton->onClick = Call(&HyperLinkButton::OnTabAccess);
}

void HyperLinkButton::InitData(std::string platformId) {
    currentFlatform = std::move(platformId);
    if (FindLink(currentFlatform)) {
        localText->SetText(Tr("STRING_MAIL_GOTO_" + Cased(currentFlatform, std::toupper)));
        // The icon service names the sprite: "icon_" and the key in lower case.
        const Engine::Sprite* icon = nullptr;
        if (auto* icons = IconManager::TryInstance())
            icon = icons->GetFlatformIcon(currentFlatform);
        iconImage->GetNode()->SetActive(icon != nullptr);
        if (icon) iconImage->SetSprite(*icon);
        return;
    }
    // The key stays stored even without a configured link, so a tap still hands it on as an
    // address.
    iconImage->GetNode()->SetActive(false);
    localText->SetText(Tr("STRING_MAIL_JOIN"));
}

void HyperLinkButton::OnTabAccess() {
    // Before InitData, or after an empty id, a tap does nothing and shows no toast.
    if (!currentFlatform.empty()) OutsideLinks::OpenHyperLink(currentFlatform);
}

}  // namespace Velkar
