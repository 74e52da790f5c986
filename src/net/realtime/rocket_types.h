// The names the realtime client uses: message types, stage names and socket events.
#pragma once

#include <string_view>

namespace Velkar {

// The `type` of a pushed message.
struct TypeMessage {
    // A string_view compares character by character, case included, so "battle" does not equal
    // BATTLE. Each value here views a literal, which lives for the whole run, so it can be kept
    // without a copy.
    static constexpr std::string_view AUTHENTICATION = "Authentication";
    static constexpr std::string_view KICK_SESSION = "KickSession";
    static constexpr std::string_view BATTLE = "Battle";
    static constexpr std::string_view END_BATTLE = "EndBattle";
    // The text cannot be worked out from the constant's name: this one puts Join before Pz, while
    // PZ_END_FIND_MATCH starts with Pz. Renaming a constant leaves the protocol alone; changing
    // its text does not.
    static constexpr std::string_view PZ_JOIN_ROOM = "JoinPzRoom";
    static constexpr std::string_view PZ_LEAVE_ROOM = "LeavePzRoom";
    static constexpr std::string_view PZ_INFO_ROOM = "GetPzRoomInfo";
    static constexpr std::string_view PZ_END_FIND_MATCH = "PzEndFindMatch";
    static constexpr std::string_view PZ_CANCEL_FIND_MATCH = "CancelPzFindMatch";
    static constexpr std::string_view PZ_START_FIND_MATCH = "PzStartFindMatch";
    static constexpr std::string_view NOTIFICATION = "Notification";
    static constexpr std::string_view GUILD_NOTIFICATION = "GuildNotification";
    static constexpr std::string_view QUESTNOTI = "QuestNotification";
    static constexpr std::string_view ACANMAZE = "ACanmaze";
    static constexpr std::string_view FRIEND_NOTIFICATION = "FriendNotification";
    static constexpr std::string_view REFRESH_USER_DATA = "UserRefreshData";
    static constexpr std::string_view IAP_PLAYER_PROGRESS = "IapPlayerProgress";
    static constexpr std::string_view UNION = "UnionHeroes";
    static constexpr std::string_view USER_BANNED = "UserBan";
    static constexpr std::string_view ELDER_TREE = "ElderTree";
    static constexpr std::string_view FLASH_SALE = "FlashSale";
};

// The names of the connection stages.
struct TypeProgress {
    // Unlike the message types, each stage's text equals its constant's name, so a stage seen in a
    // log can be searched for directly in the code.
    static constexpr std::string_view INIT = "INIT";
    static constexpr std::string_view CONNECT = "CONNECT";
    static constexpr std::string_view RECONNECT = "RECONNECT";
    static constexpr std::string_view AUTHENTICATE = "AUTHENTICATE";
    static constexpr std::string_view REAUTHENTICATE = "REAUTHENTICATE";
    static constexpr std::string_view READY = "READY";
    static constexpr std::string_view ERROR = "ERROR";
};

// The socket events a stage can wait for.
struct TypeListener {
    static constexpr std::string_view Opened = "Opened";
    static constexpr std::string_view Closed = "Closed";
    static constexpr std::string_view Error = "Error";
    // The triple s stands in both the name and the text, so code that compares with the literal
    // has to spell it the same way.
    static constexpr std::string_view Messsage = "Messsage";
    static constexpr std::string_view Subscribe = "Subscribe";
    static constexpr std::string_view UnSubscribe = "UnSubscribe";
};

// Destinations of the messages the client itself sends.
struct RocketDestination {
    // With the session "abc", StompSerializer::Message turns this text into
    // "/app/abc/authentication"; it adds the slashes itself, so none belong here.
    static constexpr std::string_view Authentication = "authentication";
    static constexpr std::string_view TryConnect = "try_connect";
    static constexpr std::string_view KeepAlive = "maaoforbjjqhiutdllqnndevji";
};

}  // namespace Velkar
