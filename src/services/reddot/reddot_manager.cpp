/*
 * Keeps one node per badge name and a cache of lit states, and recomputes a badge by walking from
 * it down through its children. Init fills the node map from the catalogues; CheckReddot and
 * CheckReddotWithRecheckList write the live cache through Step, while Evaluate runs the same walk
 * on a copy. HaveReddot only reads the cache, so a badge has to be recomputed or forced first. The
 * disabled names and the recheck list outlast ResetAll.
 */
#include "services/reddot/reddot_manager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include <boost/stacktrace.hpp>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "records/core/user.h"
#include "services/reddot/reddot_checker.h"

namespace Velkar {
namespace {

bool Contains(const std::vector<ReddotName>& list, ReddotName name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

ReddotManager& ReddotManager::Instance() {
    static ReddotManager instance;
    return instance;
}

void ReddotManager::AddCatalogue(Catalogue catalogue) {
    if (!catalogue ||
        std::find(catalogues.begin(), catalogues.end(), catalogue) != catalogues.end())
        return;
    catalogues.push_back(catalogue);
}

void ReddotManager::Init() {
    // Has to come first: Register keeps a node that is already present, so the old nodes would
    // otherwise win over the fresh ones.
    ResetAll();
    ReddotNodes nodes;
    for (const Catalogue catalogue : catalogues) catalogue(nodes);
    for (auto& node : nodes) Register(std::move(node));
}

void ReddotManager::ResetAll() {
    cachedReddot.Clear();
    reddotCheckers.Clear();
    uncomputedLogged.clear();
}

void ReddotManager::Register(std::shared_ptr<IReddotChecker> node) {
    if (!node) return;
    const ReddotName name = node->NameOfReddot();
    if (reddotCheckers.Contains(name)) {
        LogWarning(Engine::LogChannel::General, "badge {} has two nodes; the first stays",
                   Engine::EnumName(name));
        return;
    }
    reddotCheckers.Set(name, std::move(node));
}

IReddotChecker* ReddotManager::Checker(ReddotName name) const {
    const auto* found = reddotCheckers.Find(name);
    return found ? found->get() : nullptr;
}

void ReddotManager::CheckReddot(ReddotName type) {
    std::vector<ReddotName> ignore;
    Step(type, ignore, nullptr, cachedReddot);
}

bool ReddotManager::Evaluate(ReddotName type) {
    // Step also writes the results of the children, so the walk works on a copy. A name without a
    // node is left untouched there, so a state set by ForceReddot is what comes back.
    Cache scratch = cachedReddot;
    std::vector<ReddotName> ignore;
    Step(type, ignore, nullptr, scratch, true);
    return scratch.Get(type, false);
}

void ReddotManager::CheckReddotWithRecheckList(ReddotName reddotName) {
    // Emptied before the walk, so a name that a node's test adds meanwhile is kept for the next
    // call.
    const std::vector<ReddotName> only = std::exchange(recheckList, {});
    std::vector<ReddotName> ignore;
    Step(reddotName, ignore, &only, cachedReddot);
}

void ReddotManager::Step(ReddotName name, std::vector<ReddotName>& ignore,
                         const std::vector<ReddotName>* only, Cache& cache, bool peek) {
    // A name is computed once per walk. A badge under two gates is skipped the second time and its
    // parent reads the fresh result from the cache; a cycle ends here too, reading the state held
    // from before the walk.
    if (Contains(ignore, name)) return;
    ignore.push_back(name);
    // Held by value: a node's test may re-enter the registry.
    const std::shared_ptr<IReddotChecker> node = [&] {
        const auto* found = reddotCheckers.Find(name);
        return found ? *found : nullptr;
    }();
    if (!node) return;
    const ReddotType type = node->TypeOfReddot();
    bool own = false;
    if (only && !Contains(*only, name)) {
        own = cache.Get(name, false);
    } else if (!GameData::TrySave() || !GameData::TryConfig()) {
        own = false;  // before sign-in nothing is lit
    } else {
        try {
            const User& user = *GameData::TrySave();
            const ConfigAll& config = *GameData::TryConfig();
            own = peek ? node->PeekReddot(user, config) : node->HaveReddot(user, config);
        } catch (const std::exception& error) {
            LogError(Engine::LogChannel::General, "badge {} could not be computed: {}\n{}",
                     Engine::EnumName(name), error.what(),
                     boost::stacktrace::to_string(boost::stacktrace::stacktrace(1, 24)));
            own = false;
        }
    }
    // Comes after the test, so a disabled node still runs it; a disabled gate counts as closed and
    // its children are not visited.
    if (Contains(disableList, name)) own = false;
    bool result = own;
    // The own test of a gate only opens it. Closed, it is dark and its children are not recomputed
    // through it; open, it is lit when at least one child is.
    if (type == ReddotType::NeedChild && own) {
        result = false;
        const auto children = node->ChildList().value_or(std::vector<ReddotName>{});
        for (ReddotName child : children) {
            // There is no early exit on the first lit child, since the cache entries of the later
            // ones need refreshing as well: with children dark, lit, dark, all three are visited
            // and the gate ends lit.
            Step(child, ignore, nullptr, cache, peek);
            if (cache.Get(child, false)) result = true;
        }
    }
    cache.Set(name, result);
}

bool ReddotManager::HaveReddot(ReddotName type) const {
    if (const bool* cached = cachedReddot.Find(type)) return *cached;
    if (reddotCheckers.Contains(type) && uncomputedLogged.insert(type).second) {
        LogWarning(Engine::LogChannel::General, "badge {} was read before it was computed",
                   Engine::EnumName(type));
        uncomputedReads.push_back(type);
    }
    return false;
}

std::vector<ReddotName> ReddotManager::TakeUncomputedReads() {
    return std::exchange(uncomputedReads, {});
}

std::string ReddotManager::DescribeTree() {
    // Nodes know their children but not their parents, so a first pass inverts the links and a
    // second prints. A gate whose ChildList throws still gets its line, but is missing as a
    // parent.
    Engine::OrderedMap<ReddotName, std::vector<ReddotName>> parents;
    for (const auto& [name, node] : reddotCheckers) {
        if (node->TypeOfReddot() != ReddotType::NeedChild) continue;
        std::vector<ReddotName> children;
        try {
            children = node->ChildList().value_or(std::vector<ReddotName>{});
        } catch (const std::exception& error) {
            LogWarning(Engine::LogChannel::General, "badge {} could not list its children: {}",
                       Engine::EnumName(name), error.what());
        }
        for (const ReddotName child : children) {
            auto list = parents.Get(child, {});
            list.push_back(name);
            parents.Set(child, std::move(list));
        }
    }
    std::string out;
    for (const auto& [name, node] : reddotCheckers) {
        out += Engine::EnumName(name);
        out += node->TypeOfReddot() == ReddotType::NeedChild ? " [NeedChild] " : " [Child] ";
        const bool* cached = cachedReddot.Find(name);
        out += cached == nullptr ? "uncomputed" : (*cached ? "lit" : "dark");
        const auto list = parents.Get(name, {});
        for (std::size_t i = 0; i < list.size(); ++i) {
            out += i == 0 ? " <- " : ", ";
            out += Engine::EnumName(list[i]);
        }
        out += '\n';
    }
    return out;
}

void ReddotManager::ForceReddot(ReddotName name, bool value) {
    cachedReddot.Set(name, value);
}

void ReddotManager::DisableReddotForever(ReddotName name) {
    disableList.push_back(name);
    if (cachedReddot.Contains(name)) cachedReddot.Set(name, false);
}

void ReddotManager::AddToRecheckList(ReddotName name) {
    if (!Contains(recheckList, name)) recheckList.push_back(name);
}

bool ReddotManager::TryGetFromServer(std::string_view name, bool& haveReddot) {
    // Set before the first return, so the caller is not left with an old value. The return value
    // tells a missing flag from one that is false.
    haveReddot = false;
    const User* user = GameData::TrySave();
    if (!user) return false;
    const bool* flag = user->redDot.Find(std::string(name));
    if (!flag) return false;
    haveReddot = *flag;
    return true;
}

}  // namespace Velkar
