/*
 * Registers the exchange kit's controllers and popup scenes, testing by name what is already there
 * so that several boards can call it in turn.
 */
#include "events/exchange/exchange_register.h"

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "events/exchange/item_exchange_panel.h"
#include "events/exchange/popup_story.h"

namespace Velkar {

// Every board that hosts the kit registers it; the first registration holds.
void RegisterExchangeKit(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes) {
    if (layouts.HasController("ItemExchangePanel")) return;
    // Tested apart from the panel, so a PopupStory registered earlier is kept while the rest of
    // the kit is still added.
    if (!layouts.HasController("PopupStory")) {
        layouts.RegisterController<PopupStory>("PopupStory");
        layouts.RegisterScene(scenes, std::string(PopupStory::kScene),
                              "events/exchange/s_popupStory");
    }
    layouts.RegisterController<ItemExchangeView>("ItemExchangeView");
    layouts.RegisterController<ItemExchangePanel>("ItemExchangePanel");
    // Ends the function early, so a registration added below would be skipped whenever this popup
    // is already there.
    if (layouts.HasController("PopupItemExchangeNotice")) return;
    layouts.RegisterController<PopupItemExchangeNotice>("PopupItemExchangeNotice");
    layouts.RegisterScene(scenes, std::string(PopupItemExchangeNotice::kScene),
                          "events/exchange/s_popupItemExchangeNotice");
}

}  // namespace Velkar
