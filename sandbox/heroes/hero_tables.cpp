#include "sandbox/heroes/hero_tables.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

const json::object& ConfigConstant(const Server& server, std::string_view table) {
    static const json::object none;
    const json::array& rows = ConfigRows(server, table);
    return !rows.empty() && rows.front().is_object() ? rows.front().get_object() : none;
}

json::array& Heroes(Account& account) {
    return ArrayAt(ObjectAt(account.save, "inventory"), "heroResponseDtos");
}

json::object* FindHero(Account& account, std::string_view genId) {
    if (genId.empty()) return nullptr;
    for (auto& hero : Heroes(account)) {
        if (hero.is_object() && TextOf(hero.get_object(), "id") == genId) return &hero.get_object();
    }
    return nullptr;
}

std::vector<json::array*> Formations(Account& account) {
    std::vector<json::array*> lists;
    // The main formation is kept as the client sends it (a list) or as the first save holds
    // it (an object with its list).
    if (auto* main = account.save.if_contains("formationHeroes"); main && main->is_array()) {
        lists.push_back(&main->get_array());
    } else if (main && main->is_object()) {
        if (auto* list = main->get_object().if_contains("mainFormation"); list && list->is_array())
            lists.push_back(&list->get_array());
    }
    if (auto* pvp = account.save.if_contains("pvp"); pvp && pvp->is_object()) {
        for (const char* key : {"attackFormation", "defenceFormation"}) {
            if (auto* list = pvp->get_object().if_contains(key); list && list->is_array())
                lists.push_back(&list->get_array());
        }
    }
    if (auto* tower = account.save.if_contains("tower"); tower && tower->is_object()) {
        if (auto* infos = tower->get_object().if_contains("towerInfos");
            infos && infos->is_array()) {
            for (auto& info : infos->get_array()) {
                if (!info.is_object()) continue;
                if (auto* list = info.get_object().if_contains("lstHeroId");
                    list && list->is_array())
                    lists.push_back(&list->get_array());
            }
        }
    }
    if (auto* profile = account.save.if_contains("profile"); profile && profile->is_object()) {
        if (auto* list = profile->get_object().if_contains("primaryHeroes");
            list && list->is_array())
            lists.push_back(&list->get_array());
    }
    return lists;
}

}  // namespace Velkar::Sandbox
