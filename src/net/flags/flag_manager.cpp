/*
 * Answers feature questions at once from the last stored answer, while loads run beside them.
 * RefreshData fills the cache under MAIN, IsActive reads it and may start the next load, and the
 * static IsFeatureActive also covers the time when no manager exists.
 */
#include "net/flags/flag_manager.h"

#include "net/request/link_api.h"
#include "net/request/server_manager.h"
#include "records/net/server_records.h"

namespace Velkar {

FlagManager::FlagManager() = default;
FlagManager::~FlagManager() = default;

Engine::Task<> FlagManager::InitData() {
    co_await RefreshData();
}

Engine::Task<> FlagManager::RefreshData() {
    loading = true;
    auto server = ServerManager::Instance().Self<ServerManager>();
    FeatureFlagResponse answer = co_await server->UserApiGet<FeatureFlagResponse>(
        EmptyRequest{}, std::string(LinkAPI::API_FeatureFlag_Data));
    loading = false;
    // An answer with an error text is not stored, so the flags from an earlier load stay in force.
    if (!answer.errorMessage.empty()) co_return;
    internalData.SetData(std::string(MAIN), std::shared_ptr<const FeatureFlagResponse>(
                                                std::make_shared<FeatureFlagResponse>(answer)));
}

std::shared_ptr<const FeatureFlagResponse> FlagManager::Stored() const {
    return internalData.GetTempData<std::shared_ptr<const FeatureFlagResponse>>(std::string(MAIN))
        .value_or(nullptr);
}

bool FlagManager::IsActive(std::string_view feature) {
    // Taken before a load can start, so one question is judged on one answer.
    const std::shared_ptr<const FeatureFlagResponse> stored = Stored();
    std::shared_ptr<const FeatureFlagResponse> fresh;
    if (!internalData.TryGetTempDataIfNoChange(std::string(MAIN), fresh) && !loading &&
        !IsDestroyed()) {
        RefreshData();
    }
    if (!stored) return true;
    const bool* active = stored->featureFlagsData.Find(std::string(feature));
    // With `piggyBank` listed as false this gives false; listed as true, or not listed (null), it
    // gives true.
    return active == nullptr || *active;
}

bool FlagManager::IsFeatureActive(std::string_view feature) {
    FlagManager* flags = TryInstance();
    return flags == nullptr || flags->IsActive(feature);
}

}  // namespace Velkar
