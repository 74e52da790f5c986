#include "campaign/menu/feature_flags.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "engine/log/log.h"

namespace Velkar::FeatureFlags {
namespace {

constexpr std::string_view kNames[] = {"event",      "mission",  "camp",           "quest",
                                       "battlePass", "worldmap", "redemptionCode", "deleteAccount"};

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

std::optional<bool> ReadBool(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

bool AppliesTo(const FeatureFlagEventCondition& condition, int serverId) {
    for (int id : condition.listServerId)
        if (id == serverId || id == 0) return true;
    return false;
}

std::function<std::optional<std::string>(std::string_view)>& Source() {
    static std::function<std::optional<std::string>(std::string_view)> source;
    return source;
}

}  // namespace

std::string GetFeatureName(int featureFlag) {
    if (featureFlag < 0 || featureFlag >= int(std::size(kNames))) return {};
    return std::string(kNames[featureFlag]);
}

FeatureFlagTable ParseTable(std::string_view text) {
    FeatureFlagTable table;
    for (std::string_view entry : Split(text, '|')) {
        const auto fields = Split(entry, '-');
        if (fields.size() != 5 || fields[0].empty()) continue;
        const auto open = ReadBool(fields[1]);
        const auto suitable = ReadBool(fields[3]);
        if (!open || !suitable) continue;
        FeatureFlagEventCondition condition{
            .isOpen = *open, .suitableVersion = *suitable, .Version = std::string(fields[4])};
        for (std::string_view id : Split(fields[2], '_'))
            if (const auto server = ReadInt(id)) condition.listServerId.push_back(*server);
        table[std::string(fields[0])] = std::move(condition);
    }
    return table;
}

bool IsOpen(const FeatureFlagTable& table, int serverId, std::string_view key) {
    const auto* condition = table.Find(std::string(key));
    return !condition || condition->isOpen || !AppliesTo(*condition, serverId);
}

bool IsSuitableVersion(const FeatureFlagTable& table, std::string_view key,
                       std::string_view buildVersion) {
    const auto* condition = table.Find(std::string(key));
    if (!condition) {
        LogInfo(Engine::LogChannel::General, "featureFlag Version fail:  no condition for {}", key);
        return true;
    }
    if (condition->suitableVersion) return true;
    try {
        return IsVersionGreaterOrEqual(buildVersion, condition->Version);
    } catch (const std::exception& failure) {
        LogInfo(Engine::LogChannel::General, "featureFlag Version fail:  {}", failure.what());
        return true;
    }
}

bool IsVersionGreaterOrEqual(std::string_view currentVersion, std::string_view requiredVersion) {
    const auto current = Split(currentVersion, '.');
    const auto required = Split(requiredVersion, '.');
    const auto part = [](const std::vector<std::string_view>& parts, std::size_t i) {
        if (i >= parts.size()) return 0;
        const auto value = ReadInt(parts[i]);
        if (!value)
            throw std::invalid_argument("\"" + std::string(parts[i]) + "\" is not a number");
        return *value;
    };
    for (std::size_t i = 0; i < std::max(current.size(), required.size()); ++i) {
        const int a = part(current, i);
        const int b = part(required, i);
        if (a != b) return a > b;
    }
    return true;
}

const FeatureFlagTable& TableOf(std::string_view environment) {
    static std::map<std::string, FeatureFlagTable, std::less<>> tables;
    const std::string key = environment == "beta"   ? "feature_flag_beta"
                            : environment == "live" ? "feature_flag_live"
                                                    : "feature_flag_alpha";
    std::optional<std::string> text;
    if (Source()) text = Source()(key);
    tables[key] = ParseTable(text ? *text : kDefaultTable);
    return tables[key];
}

void SetTableSource(std::function<std::optional<std::string>(std::string_view key)> source) {
    Source() = std::move(source);
}

}  // namespace Velkar::FeatureFlags
