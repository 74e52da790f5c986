// The server's switches of single features for the player's server.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/containers/temporary.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"

namespace Velkar {

struct FeatureFlagResponse;

// Loads the flags once per log-in and answers whether a feature is active. A feature the server
// does not list counts as active, and so does every feature until an answer arrived: the flags
// can only switch features off. A per-login manager: made at the game entry, dropped at log-out
// or restart.
class FlagManager : public Engine::Object, public SingletonIngameHandler<FlagManager> {
public:
    static constexpr std::string_view MAIN = "MAIN";
    static constexpr std::string_view kPiggyBank = "piggyBank";

    FlagManager();
    ~FlagManager() override;

    Engine::Task<> InitData();
    Engine::Task<> RefreshData();
    // Never waits: answers from what is stored and starts a load when nothing fresh is.
    bool IsActive(std::string_view feature);

    bool HasFlags() const { return Stored() != nullptr; }
    // The answer cache: the flags lie under MAIN, without expiry.
    Temporary& InternalData() { return internalData; }

    // The question every caller asks: whether the server lets a feature show. Outside a log-in
    // (no manager) every feature counts as active, as before the flags arrive.
    static bool IsFeatureActive(std::string_view feature);
    // Whether the server lets the piggy bank show: its button, its offers and the points the
    // battles put into it.
    static bool IsPiggyBankActive() { return IsFeatureActive(kPiggyBank); }

private:
    std::shared_ptr<const FeatureFlagResponse> Stored() const;

    Temporary internalData;
    // One load at a time: a question asked while the answer is on its way is answered from
    // what was stored before, and sends nothing more.
    bool loading = false;
};

}  // namespace Velkar
