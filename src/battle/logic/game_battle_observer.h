// The battle's own small event bus, for the few battle happenings that screens must hear: a change
// of the time scale, the end of a battle, and the wait for the player's revive answer.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/values/ordered_map.h"

namespace Velkar {

enum class GameBattleEventId { ChangeTimeScale = 0, EndGame = 1, WaitToRevive = 2 };

struct GameBattleEventBase {
    explicit GameBattleEventBase(GameBattleEventId id) : Id(id) {}
    virtual ~GameBattleEventBase() = default;
    GameBattleEventId Id;
};
struct ChangeTimeScaleEvent : GameBattleEventBase {
    explicit ChangeTimeScaleEvent(float scale = 1)
        : GameBattleEventBase(GameBattleEventId::ChangeTimeScale), valueScale(scale) {}
    float valueScale;
};
struct EndGameEvent : GameBattleEventBase {
    EndGameEvent() : GameBattleEventBase(GameBattleEventId::EndGame) {}
};
struct WaitToReviveEvent : GameBattleEventBase {
    explicit WaitToReviveEvent(bool waiting = false)
        : GameBattleEventBase(GameBattleEventId::WaitToRevive), isWaiting(waiting) {}
    bool isWaiting;
};

// A listener of the battle bus.
class IGameBattleRegister {
public:
    virtual ~IGameBattleRegister() = default;
    virtual void OnEvent(const GameBattleEventBase& eve) = 0;
};

class IGameBattleObsever {
public:
    virtual ~IGameBattleObsever() = default;
    template <class T>
    void RegisterEvent(IGameBattleRegister* iRegister) {
        Register(typeid(T).name(), iRegister);
    }
    template <class T>
    void UnRegisterEvent(IGameBattleRegister* iRegister) {
        UnRegister(typeid(T).name(), iRegister);
    }
    virtual void UnRegisterAllEvent() = 0;
    template <class T>
    void BroadcastEvent(const T& eventBase) {
        Broadcast(typeid(T).name(), eventBase);
    }

protected:
    virtual void Register(const std::string& type, IGameBattleRegister* iRegister) = 0;
    virtual void UnRegister(const std::string& type, IGameBattleRegister* iRegister) = 0;
    virtual void Broadcast(const std::string& type, const GameBattleEventBase& eventBase) = 0;
};

// Listeners by event type in registration order. A broadcast walks the live list by position, so a
// listener added during it is called in the same broadcast, and one that removes itself makes the
// next one move into its place and be passed over.
class GameBattleObsever : public IGameBattleObsever {
public:
    void UnRegisterAllEvent() override { eventTable.Clear(); }

protected:
    void Register(const std::string& type, IGameBattleRegister* iRegister) override {
        eventTable[type].push_back(iRegister);
    }
    void UnRegister(const std::string& type, IGameBattleRegister* iRegister) override;
    void Broadcast(const std::string& type, const GameBattleEventBase& eventBase) override;

private:
    Engine::OrderedMap<std::string, std::vector<IGameBattleRegister*>> eventTable;
};

}  // namespace Velkar
