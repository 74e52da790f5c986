// The badge registry: one node per badge name, the cache of their lit states, and the
// recomputation of a badge with the badges under it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ordered_map.h"
#include "services/reddot/reddot_name.h"

namespace Velkar {

class IReddotChecker;
using ReddotNodes = std::vector<std::shared_ptr<IReddotChecker>>;

// Screens ask it to recompute the badge they show (or the parent above a group), then read the
// lit state of each badge and switch their dots. Nothing runs on a timer. One registry lives for
// the whole run; `Init` at every game entry gives it fresh nodes.
class ReddotManager {
public:
    // Adds the nodes of one feature's badges, in the order the tree lists them.
    using Catalogue = void (*)(ReddotNodes& nodes);

    static ReddotManager& Instance();

    // Features add the nodes of their badges here from their register.cpp; `Init` asks every
    // catalogue for fresh nodes, in the order they were added. The registry lives for the
    // process while clients come and go: a catalogue added again is kept once.
    void AddCatalogue(Catalogue catalogue);

    // Empties the cache and the nodes, then registers one fresh node of every kind; when a name
    // is registered twice the first node stays.
    void Init();
    // Empties the cache and the nodes; keeps the disabled and recheck lists and the item set.
    void ResetAll();
    void Register(std::shared_ptr<IReddotChecker> node);

    // Recomputes `type` and its subtree into the cache.
    void CheckReddot(ReddotName type);
    // The cached state; false for a name never computed or forced. A registered name read
    // before anything computed or forced it since `Init` is a screen that forgot to recompute
    // the badge it shows: the read is logged and kept for `TakeUncomputedReads`.
    bool HaveReddot(ReddotName type) const;
    // What recomputing `type` would answer now, leaving the cache and every node's own state
    // as they are.
    bool Evaluate(ReddotName type);
    // The registered names read before they were computed, each once, since the last call.
    std::vector<ReddotName> TakeUncomputedReads();
    // Every registered node, in registration order, with the parents that list it as a child
    // (an event gate's children as the player's events give them now) and its cached state:
    // one line a node, "Name [Kind] lit|dark|uncomputed <- Parent, Parent".
    std::string DescribeTree();
    // Sets the cached state until the next recomputation of the name.
    void ForceReddot(ReddotName name, bool value);
    // The name stays unlit for the rest of the run, also across log-ins.
    void DisableReddotForever(ReddotName name);
    // What a new start of the application forgets: the names switched off for the last run.
    // A process that hosts one run after another (the tests, the driver) calls it at each start.
    void ForgetDisabled() { disableList.clear(); }
    void AddToRecheckList(ReddotName name);
    // Like CheckReddot, but only the names on the recheck list run their own test again; the
    // list is emptied.
    void CheckReddotWithRecheckList(ReddotName reddotName);

    // The server's badge flag `name` of the held save: false when the save has no such flag.
    static bool TryGetFromServer(std::string_view name, bool& haveReddot);

    bool IsRegistered(ReddotName name) const { return reddotCheckers.Contains(name); }
    IReddotChecker* Checker(ReddotName name) const;

    // The consumables the player holds enough of to use; the inventory node fills it.
    std::set<std::string> ItemInventoryHasNotifications;
    // Cleared by callers when the amount of a listed item changes.
    bool isItemInventoryReddotChecked = false;

private:
    ReddotManager() = default;
    using Cache = Engine::OrderedMap<ReddotName, bool>;
    // `peek` asks each node what it would answer, leaving its own state as it is.
    void Step(ReddotName name, std::vector<ReddotName>& ignore, const std::vector<ReddotName>* only,
              Cache& cache, bool peek = false);

    std::vector<Catalogue> catalogues;
    Engine::OrderedMap<ReddotName, std::shared_ptr<IReddotChecker>> reddotCheckers;
    Cache cachedReddot;
    mutable std::vector<ReddotName> uncomputedReads;
    mutable std::set<ReddotName> uncomputedLogged;
    std::vector<ReddotName> disableList;
    std::vector<ReddotName> recheckList;
};

}  // namespace Velkar
