// Readers of the configuration's constant tables, which the server sends as one-row lists (a
// JSON array, or a text holding one). Anything else leaves the table absent, silently.
#include "engine/json/json.h"
#include "engine/json/read_apart.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"

namespace Velkar {

namespace {

template <class Row>
void ReadOneRow(const Engine::JsonView& from, Ref<Row>& to) {
    to.Reset();
    try {
        Engine::JsonDocument parsed;
        Engine::JsonView rows = from;
        if (from.IsString()) {
            parsed = Engine::ParseJson(from.AsString());
            rows = Engine::JsonView(&parsed.Value(), from.Context());
        }
        if (!rows.IsArray() || rows.Size() == 0 || !rows.At(0).IsObject()) return;
        auto row = Engine::MakeRef<Row>();
        // A read of its own, so that a fault here stays here; the row's cells follow the
        // configuration's rules (an empty integer cell reads 0) like every other table's.
        Engine::ReadRecordFieldsApart(rows.At(0), *row);
        to = row;
    } catch (const Engine::JsonError&) {
        to.Reset();
    }
}

template <class Row>
void WriteOneRow(Engine::JsonOut& to, const Ref<Row>& from) {
    if (!from) {
        to.Null();
        return;
    }
    to.BeginArray();
    Engine::WriteRecordFields(to, *from);
    to.EndArray();
}

}  // namespace

#define VELKAR_ONE_ROW_TABLE(Row)                                                     \
    void Engine::Custom<Ref<Row>>::Read(const Engine::JsonView& from, Ref<Row>& to) { \
        ReadOneRow(from, to);                                                         \
    }                                                                                 \
    void Engine::Custom<Ref<Row>>::Write(Engine::JsonOut& to, const Ref<Row>& from) { \
        WriteOneRow(to, from);                                                        \
    }

VELKAR_ONE_ROW_TABLE(GameplayConfig)
VELKAR_ONE_ROW_TABLE(GachaConstant)
VELKAR_ONE_ROW_TABLE(MainCharacter)
VELKAR_ONE_ROW_TABLE(FeatureConstant)
VELKAR_ONE_ROW_TABLE(DungeonConstant)
VELKAR_ONE_ROW_TABLE(NotificationConstant)
VELKAR_ONE_ROW_TABLE(PvpConstantConfig)
VELKAR_ONE_ROW_TABLE(PiggyBankConfig)
VELKAR_ONE_ROW_TABLE(AdConstConfig)
VELKAR_ONE_ROW_TABLE(TowerConstant)
VELKAR_ONE_ROW_TABLE(FirstPurchaseConst)
VELKAR_ONE_ROW_TABLE(GuildConstant)
VELKAR_ONE_ROW_TABLE(TotemConstant)
VELKAR_ONE_ROW_TABLE(RosterConstant)
VELKAR_ONE_ROW_TABLE(FriendConstant)
VELKAR_ONE_ROW_TABLE(UnionConst)
VELKAR_ONE_ROW_TABLE(BattleConst)
VELKAR_ONE_ROW_TABLE(SignatureSystemConstantConfig)
VELKAR_ONE_ROW_TABLE(ElderTreeConst)
VELKAR_ONE_ROW_TABLE(ArtifactConstantConfig)
VELKAR_ONE_ROW_TABLE(RegalBattlePassConstantConfig)

}  // namespace Velkar
