// The deep-bottom explorer's state for the run: the player's ladder of milestones, friends'
// progress and the exchange offers as the server last sent them, the claim and exchange requests,
// and the plain rules the event screens draw with.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "records/core/record_types.h"
#include "records/events/event_save.h"

namespace Velkar {

struct ClaimDeepBottomExplorerMilestoneResponseDto;
struct DeepBottomExplorerItemsExchangeResponseDto;
struct DeepBottomExplorerMilestoneResponseDto;
struct DeepBottomExplorerResponseDto;

class DeepBottomExplorerHandler {
public:
    static constexpr std::string_view CURRENCY_ID = "CUR_MILESTONE_002";
    static constexpr EventId kEvent = EventId::DeepBottomExplorer;
    static constexpr std::string_view kFeature = "f_deepbottomexplorer_event";

    // The last successful load; empty until the first.
    static Ref<DeepBottomExplorerResponseDto>& UserData();
    static bool HasData();
    // Milestone points -> the same entries as UserData's list, in list order.
    static Engine::OrderedMap<int, Ref<DeepBottomExplorerMilestoneResponseDto>>& DicMilestoneData();
    static Engine::Signal<>& OnClaimedMilestone();
    static Engine::Signal<>& OnExchangedItems();
    // Forgets the data of an earlier player.
    static void Reset();

    // The start-up load, made only while the event runs.
    static Engine::Task<> TryInit();
    // Stores a successful answer and then runs `callback`; a failed one changes nothing. The
    // answer is returned either way and no error is shown.
    static Engine::Task<DeepBottomExplorerResponseDto> UpdateUserDataFromServer(
        std::function<void()> callback);
    static Engine::Task<ClaimDeepBottomExplorerMilestoneResponseDto> ClaimMilestones(
        std::vector<int> milestones);
    static Engine::Task<> ExchangeItems(std::string id, int amount);

    static int GetCurrencyAmount();
    static std::vector<int> GetCanClaimMilestones();
    // -1 when no milestone has those points.
    static int GetMilestoneIndex(int milestone);
    static int GetMilestoneIndexByMilestoneProgress(int progress);

    static std::string GetChestOpenSprite(int index);
    static std::string GetChestGlowSprite(int index);
    static std::string GetChestCloseSprite(int index);
    static std::string GetMilestoneBgSprite(int index);
};

namespace DeepBottomExplorerRules {

inline constexpr std::string_view kCanTakeColour = "<color=#9AE633>";
inline constexpr std::string_view kCannotTakeColour = "<color=#FF4736>";

// The fill of a ladder row between the previous milestone and this one for `points`.
float Fill(int points, int previous, int milestone);
// Where a marker with `points` sits along its row's fill, 0 at its start and 1 at its end.
float MarkerFraction(int points, int previous, int milestone);
// The first entry of an item map truncated, 0 for an empty one.
int FirstAmount(const Engine::OrderedMap<std::string, float>& items);
// What one exchange of the offer costs in explorer coins, truncated: its coin entry, else its
// first entry.
int Price(const DeepBottomExplorerItemsExchangeResponseDto& offer);
// The offer can be taken with `owned` currency.
bool CanExchange(const DeepBottomExplorerItemsExchangeResponseDto& offer, int owned);
// "<color=#9AE633>25</color>/20": owned against the price, green when it can be taken.
std::string PriceText(const DeepBottomExplorerItemsExchangeResponseDto& offer, int owned);
// The most exchanges `owned` currency and the offer's limit allow; 0 for a price of 0.
int MaxExchange(int owned, int price, int remaining);
// The amount popup keeps its amount within 0 .. max.
int ClampAmount(int requested, int maxExchangeAmount);
// Every milestone number appears once.
bool UniqueMilestones(const DeepBottomExplorerResponseDto& data);
// Position of the row to centre in a vertical scroll list: 1 at the top, 0 at the bottom.
float ScrollPosition(float rowY, float contentHeight, float viewportHeight);

}  // namespace DeepBottomExplorerRules

}  // namespace Velkar
