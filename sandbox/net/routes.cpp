// The player's own profile: name, avatar, frame, description, head gear, and other players'
// profiles.

#include <algorithm>
#include <cctype>

#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Compared with std::string::size(), so the limit counts bytes and not letters: in UTF-8, five
// three-byte letters (15 bytes) fit and a sixth (18) does not.
constexpr std::size_t MaxNameLength = 16;
constexpr std::size_t MaxDescriptionLength = 200;
// Answers the rename's length check in place of ErrorCode::BadRequest, for an empty name as well
// as for a long one.
constexpr int BadNameCode = 4002;

// Both names go through LowerAscii before they are compared, so "Anna" and "ANNA" collide. The
// asking account is left out by its id; otherwise a player who changes just the case of their own
// name would be told it is taken.
bool NameTaken(Server& server, const Account& asking, std::string_view name) {
    const std::string wanted = LowerAscii(std::string(name));
    return std::ranges::any_of(server.GetState().Accounts(), [&](const Account* other) {
        return other->id != asking.id && LowerAscii(TextOf(other->save, "name")) == wanted;
    });
}

// The main character's section of the save, made when missing.
json::object& MainCharacter(Account& account) {
    // The reference points into the save, so whatever a caller assigns through it is stored at
    // once, with no copy to write back.
    return ObjectAt(ObjectAt(account.save, "inventory"), "mainCharacter");
}

// Sets one member of the main character from a text member of the request.
HttpResponse SetCharacterText(Context& context, std::string_view requestKey,
                              std::string_view saveKey) {
    const std::string value = TextOf(context.Body(), requestKey);
    // Refused before anything is written, so a request with an empty value leaves the stored one
    // as it was.
    if (value.empty()) return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
    MainCharacter(context.Player())[saveKey] = value;
    context.Changed();
    return Ok(context);
}

}  // namespace

void RegisterNetRoutes(Router& router) {
    router.Post(GameRoute("/main-character/check-duplicate-name"), Access::Session,
                [](Context& context) {
                    // The answer reserves nothing: another account can take the name before the
                    // rename arrives, which is why the rename route runs NameTaken again.
                    const bool taken =
                        NameTaken(context.server, context.Player(), TextOf(context.Body(), "name"));
                    return Ok(context, {{"duplicate", taken}});
                });

    router.Post(
        GameRoute("/main-character/profile-name/change"), Access::Session, [](Context& context) {
            Account& account = context.Player();
            const std::string name = TextOf(context.Body(), "profileName");
            if (name.empty() || name.size() > MaxNameLength) {
                return Refuse(400, BadNameCode, "STRING_INVALID_NAME");
            }
            // A taken name gets an Ok reply with duplicateName set, not a refusal. The check
            // stands before the payment, so the player loses no items and renameTime keeps its
            // value.
            if (NameTaken(context.server, account, name)) {
                return Ok(context, {{"itemsRemain", json::object{}},
                                    {"renameTime", IntOf(MainCharacter(account), "renameTime", 0)},
                                    {"duplicateName", true}});
            }
            json::object& character = MainCharacter(account);
            // The first rename is free; every later one costs the configured item.
            ItemChange items(account);
            // Stays empty when the rename is free, so the reply then lists no items.
            json::object remain;
            // renameTime counts the renames already made. At 0 this block is skipped and 1 is
            // stored below; the next rename finds 1, has to pay, and stores 2.
            if (IntOf(character, "renameTime", 0) > 0) {
                const ItemList cost = ParseItems(
                    TextOf(ConfigConstant(context.server, "FeatureConstant"), "profileRenameCost"));
                // Payment comes before the name and the counter are written, so a player who
                // cannot pay keeps both unchanged.
                if (!items.Pay(cost)) return RefuseNotEnough();
                // Read after Pay, so the reply carries what the player has left of each cost item
                // and not the price.
                for (const auto& [id, amount] : cost) remain[id] = ItemAmount(account, id);
            }
            account.save["name"] = name;
            const std::int64_t renames = IntOf(character, "renameTime", 0) + 1;
            character["renameTime"] = renames;
            context.Changed();
            return Ok(context, {{"itemsRemain", std::move(remain)},
                                {"renameTime", renames},
                                {"duplicateName", false}});
        });

    router.Post(GameRoute("/main-character/avatar/change"), Access::Session,
                [](Context& context) { return SetCharacterText(context, "avatarId", "avatarId"); });
    router.Post(GameRoute("/main-character/frame/change"), Access::Session,
                [](Context& context) { return SetCharacterText(context, "frameId", "frameId"); });

    router.Post(GameRoute("/main-character/show-headgear/change"), Access::Session,
                [](Context& context) {
                    MainCharacter(context.Player())["isShowHeadGear"] =
                        BoolOf(context.Body(), "isShow", false);
                    context.Changed();
                    return Ok(context);
                });

    router.Post(GameRoute("/profile/change-description"), Access::Session, [](Context& context) {
        const std::string description = TextOf(context.Body(), "description");
        // Unlike a name, an empty description passes, which lets a player clear the old one. The
        // limit is in bytes here too.
        if (description.size() > MaxDescriptionLength) {
            return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
        }
        // Kept in the save's "profile" section, apart from the main character's name counter and
        // avatar; the profile route below reads it from the same place.
        ObjectAt(context.Player().save, "profile")["description"] = description;
        context.Changed();
        return Ok(context, {{"description", description}});
    });

    router.Get(GameRoute("/user/{userId}/profile"), Access::Session, [](Context& context) {
        Account* other = context.server.GetState().FindById(context.Param("userId"));
        if (other == nullptr) return Refuse(404, ErrorCode::NotFound, "STRING_USER_NOT_FOUND");
        json::object& save = other->save;
        const json::object& progress = ObjectAt(save, "progress");
        // The profile's heroes in the server's hero form, slot by slot; null for an empty slot.
        json::array heroes;
        // A save with no primaryHeroes, or with something other than an array there, gives an
        // empty list and not an error.
        if (const auto* ids = ObjectAt(save, "profile").if_contains("primaryHeroes");
            ids && ids->is_array()) {
            for (const auto& id : ids->get_array()) {
                const json::object* hero =
                    id.is_string() ? FindHero(*other, id.get_string()) : nullptr;
                // An id that matches no hero is treated like an empty slot, so positions hold:
                // three ids with an unknown one in the middle give hero, null, hero.
                if (hero) {
                    heroes.emplace_back(*hero);
                } else {
                    heroes.emplace_back(nullptr);
                }
            }
        }
        return Ok(context, {{"userId", other->id},
                            {"vipLevel", IntOf(progress, "currentLevelVip", 0)},
                            {"avatarId", TextOf(MainCharacter(*other), "avatarId")},
                            {"combatPower", IntOf(save, "combatPower", 0)},
                            {"stage", IntOf(ObjectAt(save, "lb"), "currentAreaStage", 0)},
                            {"name", TextOf(save, "name")},
                            {"description", TextOf(ObjectAt(save, "profile"), "description")},
                            {"primaryHeroes", std::move(heroes)}});
    });
}

}  // namespace Velkar::Sandbox
