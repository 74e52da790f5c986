#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/realtime/notification_handler.h"
#include "net/realtime/progress.h"
#include "records/battle/battle_end_records.h"
#include "records/modes/prizehunt_records.h"
#include "tests/net/realtime_fixture.h"

namespace Velkar::Testing {
namespace {

using namespace std::string_literals;

TEST(StompFrameTest, WritesAndReadsTheClientsFrames) {
    const std::string session = "0f8fad5b-d9cb-469f-a165-70867728950e";
    EXPECT_EQ(StompSerializer::Write(StompSerializer::Connect(session)),
              "CONNECT\nlogin:" + session + "\n\n\0"s);
    EXPECT_EQ(StompSerializer::Write(StompSerializer::Subscribe(session)),
              "SUBSCRIBE\ndestination:/topic/" + session + "\nid:stub\n\n\0"s);
    // content-length counts bytes: "é" is two of them.
    EXPECT_EQ(StompSerializer::Write(StompSerializer::Message(session, "x", "\"caf\xC3\xA9\"")),
              "MESSAGE\ndestination:/app/" + session +
                  "/x\ncontent-type:application/json;charset=UTF-8\ncontent-length:7\n\n"
                  "\"caf\xC3\xA9\"\0"s);

    struct Case {
        std::string text;
        bool frame;
        std::string command, header, body;
    };
    const std::vector<Case> cases{
        {"MESSAGE\ndestination:/topic/a\n\n{\"type\":\"X\"}\0"s, true, "MESSAGE", "/topic/a",
         "{\"type\":\"X\"}"},
        {"\nCONNECTED\r\nversion:1.2\r\n\r\n\n\0\0"s, true, "CONNECTED", "", ""},
        // A header with a second ":" is not kept; the body keeps its inner line ends.
        {"MESSAGE\ndestination:a:b\n\nline1\nline2\r\n\0"s, true, "MESSAGE", "", "line1\nline2"},
        {"MESSAGE\ndestination:/t"s, true, "MESSAGE", "/t", ""},
        {"\n"s, false, "", "", ""},
        {""s, false, "", "", ""},
        {"\0"s, false, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto frame = StompSerializer::Read(c.text);
        ASSERT_EQ(frame.has_value(), c.frame) << c.text;
        if (!frame) continue;
        EXPECT_EQ(frame->command, c.command);
        EXPECT_EQ(frame->Header("destination"), c.header);
        EXPECT_EQ(frame->body, c.body);
    }
    // A server or proxy that batches frames into one message loses none of them.
    const auto batch =
        StompSerializer::ReadAll("MESSAGE\n\n{\"a\":1}\0\nMESSAGE\n\n{\"b\":2}\0\n"s);
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].body, "{\"a\":1}");
    EXPECT_EQ(batch[1].body, "{\"b\":2}");
    EXPECT_TRUE(StompSerializer::ReadAll("\n"s).empty()) << "a heart-beat is no frame";

    const std::string id = NewRandomIdentifier();
    ASSERT_EQ(id.size(), 36u);
    for (const std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[dash], '-');
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_NE(id, NewRandomIdentifier());
}

// Frames as any STOMP 1.2 server may write them: a body is as long as its content-length says,
// NULs and line ends included, and header values come escaped except in the connection frames.
TEST(StompFrameTest, ReadsLengthsAndEscapesAsTheProtocolWritesThem) {
    struct Case {
        std::string text;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    const std::vector<Case> cases{
        {"MESSAGE\ncontent-length:6\n\nhello\n\0"s, "hello\n", {}},
        {"MESSAGE\ncontent-length:3\n\na\0b\0"s, "a\0b"s, {}},
        {"MESSAGE\ncontent-length:4\n\n\0\x01\xff\0\0"s, "\0\x01\xff\0"s, {}},
        {"MESSAGE\ncontent-length:0\n\n\0"s, "", {}},
        {"MESSAGE\r\ncontent-length: 2 \r\n\r\n{}\0\n\n"s, "{}", {}},
        {"MESSAGE\ndestination:/topic/a\\cb\nnote:one\\ntwo\\rthree\\\\four\n\nx\0"s,
         "x",
         {{"destination", "/topic/a:b"}, {"note", "one\ntwo\rthree\\four"}}},
        {"CONNECTED\nsession:a\\cb\n\n\0"s, "", {{"session", "a\\cb"}}},
        {"MESSAGE\nid:first\nid:second\n\n\0"s, "", {{"id", "first"}}},
    };
    for (const auto& c : cases) {
        const auto frame = StompSerializer::Read(c.text);
        ASSERT_TRUE(frame.has_value()) << c.text;
        EXPECT_EQ(frame->body, c.body) << c.text;
        for (const auto& [name, value] : c.headers) EXPECT_EQ(frame->Header(name), value) << c.text;
    }
    // A NUL inside a counted body ends no frame: two frames, not three.
    const auto batch =
        StompSerializer::ReadAll("MESSAGE\ncontent-length:3\n\n{\0}\0\nMESSAGE\n\n{\"b\":2}\0"s);
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].body, "{\0}"s);
    EXPECT_EQ(batch[1].body, "{\"b\":2}");

    for (const std::string& broken :
         {"MESSAGE\nnote:a\\tb\n\n\0"s, "MESSAGE\ncontent-length:ten\n\n\0"s,
          "MESSAGE\ncontent-length:9\n\nshort\0"s, "MESSAGE\ncontent-length:2\n\nlong\0"s}) {
        EXPECT_THROW(StompSerializer::Read(broken), StompError) << broken;
        // In a batch only the broken frame is lost: the frames around it are read.
        std::vector<std::string> refused;
        const auto around = StompSerializer::ReadAll(
            "MESSAGE\n\nbefore\0"s + broken + "\nMESSAGE\ncontent-length:5\n\nafter\0"s, &refused);
        ASSERT_EQ(around.size(), 2u) << broken;
        EXPECT_EQ(around[0].body, "before");
        EXPECT_EQ(around[1].body, "after");
        EXPECT_EQ(refused.size(), 1u) << broken;
    }

    StompFrame escaped{"MESSAGE"};
    escaped.AddHeader("note", "a:b\\c\n");
    EXPECT_EQ(StompSerializer::Write(escaped), "MESSAGE\nnote:a\\cb\\\\c\\n\n\n\0"s);
    EXPECT_EQ(StompSerializer::Read(StompSerializer::Write(escaped))->Header("note"), "a:b\\c\n");
    StompFrame connect{"CONNECT"};
    connect.AddHeader("login", "a:b");
    EXPECT_EQ(StompSerializer::Write(connect), "CONNECT\nlogin:a:b\n\n\0"s);
}

using RocketServerTest = RealtimeFixture;

// The prize hunt's search result as the realtime channel reads it, less the battle.
struct SearchResult : WsResponse {
    bool success = false;
    UserPrizeHuntData enemy;
    VELKAR_RECORD_DERIVED(SearchResult, WsResponse, success, enemy)
};

TEST_F(RocketServerTest, ConnectsAuthenticatesAndRoutesPushedMessages) {
    EXPECT_EQ(Connect(token), "");
    EXPECT_EQ(client->CurrentState(), TypeProgress::READY);
    EXPECT_TRUE(client->Isinstance());
    ASSERT_FALSE(sessions.empty());
    ASSERT_EQ(SentFrames().size(), 5u);
    EXPECT_EQ(SentFrames(),
              (std::vector<std::string>{"CONNECT", "SUBSCRIBE " + client->GetClientSession(),
                                        "MESSAGE authentication", "MESSAGE try_connect",
                                        "MESSAGE maaoforbjjqhiutdllqnndevji"}));
    EXPECT_NE(sent[2].find("{\"token\":\"" + token + "\",\"userId\":" + userIdText + "}"),
              std::string::npos);
    EXPECT_NE(sent[3].find("content-length:7\n\n\"hello\""), std::string::npos);
    EXPECT_NE(client->SocketAddress().find("ws://127.0.0.1:9000/ws?token="), std::string::npos);
    EXPECT_EQ(client->SocketAddress().find(token), std::string::npos)
        << "the session token never goes into the address";
    EXPECT_FALSE(log.Contains(token)) << "the session token is never logged";

    std::vector<std::string> flashSales;
    std::vector<std::string> battles;
    client->SubscribeAs<std::string>(TypeMessage::FLASH_SALE,
                                     [&](RocketServer& sender, const std::string& data) {
                                         EXPECT_EQ(&sender, client.get());
                                         flashSales.push_back(data);
                                     });
    client->SubscribeAs<ReceiveBattleMessage>(
        TypeMessage::BATTLE, [&](RocketServer&, const ReceiveBattleMessage& message) {
            battles.push_back(message.type + ":" + message.data);
        });
    EXPECT_EQ(server->Push(userIdText, "FlashSale", "{\"offerId\":\"A\"}"), 1);
    EXPECT_EQ(server->Push(userIdText, "ElderTree", "{}"), 1);  // nobody listens: dropped
    EXPECT_EQ(server->Push(userIdText, "Battle", "[1,2]"), 1);  // wrong shape: logged
    EXPECT_EQ(server->Push(userIdText, "Battle", "{\"type\":\"EndBattle\",\"data\":\"x\"}"), 1);
    EXPECT_EQ(server->Push(userIdText, "FlashSale", "{\"offerId\":\"B\"}"), 1);
    loop.RunFor(100);
    EXPECT_EQ(flashSales, (std::vector<std::string>{"{\"offerId\":\"A\"}", "{\"offerId\":\"B\"}"}));
    EXPECT_EQ(battles, (std::vector<std::string>{"EndBattle:x"}));
    EXPECT_TRUE(log.Contains("Loi Handle Message: ", Engine::LogLevel::Error));
    EXPECT_EQ(log.Count("Loi Handle Message: "), 1) << "only the battle of the wrong shape";
    // Two frames batched into one websocket message are two pushes.
    ASSERT_TRUE(lastLink);
    const auto push = [](std::string_view offer) {
        return StompSerializer::Write(
            {"MESSAGE",
             {},
             fmt::format(R"({{"type":"FlashSale","data":"{{\"offerId\":\"{}\"}}"}})", offer)});
    };
    lastLink->send(push("C") + push("D"));
    loop.RunFor(100);
    EXPECT_EQ(flashSales.size(), 4u);
    EXPECT_EQ(flashSales.back(), "{\"offerId\":\"D\"}");
    flashSales.resize(2);

    // A later subscriber takes the type over; unsubscribing removes it whoever registered it.
    int second = 0;
    client->Subscribe(TypeMessage::FLASH_SALE,
                      [&](RocketServer&, const RocketMessage&) { ++second; });
    server->Push(userIdText, "FlashSale", "{}");
    loop.RunFor(100);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(flashSales.size(), 2u);
    client->UnSubscribe(TypeMessage::FLASH_SALE);
    server->Push(userIdText, "FlashSale", "{}");
    loop.RunFor(100);
    EXPECT_EQ(second, 1);

    // The keep-alive every 25 s of real time.
    const auto pings = [&] {
        return std::ranges::count(SentFrames(), "MESSAGE maaoforbjjqhiutdllqnndevji"s);
    };
    loop.RunFor(24'000, 100);
    EXPECT_EQ(pings(), 1);
    loop.RunFor(1'500, 100);
    EXPECT_EQ(pings(), 2);

    // A prize-hunt room operation goes to the destination of its type and the reply of that
    // type answers it; a refusal comes back in the reply.
    auto join = std::make_shared<JoinRoomRequest>();
    join->roomId = "no-such-room";
    auto joined = client->JoinPzRoom(join);
    loop.RunFor(100);
    ASSERT_TRUE(joined.IsDone());
    ASSERT_NE(joined.Result(), nullptr);
    EXPECT_NE(joined.Result()->status, 0);
    EXPECT_EQ(joined.Result()->error, "STRING_ROOM_NOT_FOUND");
    EXPECT_EQ(std::ranges::count(SentFrames(), "MESSAGE JoinPzRoom"s), 1);
    auto left = client->LeavePzRoom(std::make_shared<LeaveRoomRequest>());
    loop.RunFor(100);
    ASSERT_TRUE(left.IsDone());
    ASSERT_NE(left.Result(), nullptr);
    EXPECT_EQ(left.Result()->error, "");

    // The search's result is the next "PzEndFindMatch" message, which then reaches no
    // subscriber; one that does not read is none.
    int heardElsewhere = 0;
    client->Subscribe(TypeMessage::PZ_END_FIND_MATCH,
                      [&](RocketServer&, const RocketMessage&) { ++heardElsewhere; });
    auto found = client->FindPzBattle<SearchResult>();
    loop.RunFor(100);
    EXPECT_FALSE(found.IsDone()) << "the search goes on until its result comes";
    server->Push(
        userIdText, "PzEndFindMatch",
        R"({"status":0,"error":"","success":true,"enemy":{"nickName":"Ysolde","currentLevel":"41"}})");
    loop.RunFor(100);
    ASSERT_TRUE(found.IsDone());
    ASSERT_NE(found.Result(), nullptr);
    EXPECT_TRUE(found.Result()->success);
    EXPECT_EQ(found.Result()->enemy.nickName, "Ysolde");
    EXPECT_EQ(found.Result()->enemy.currentLevel, 41);
    auto unreadable = client->FindPzBattle<SearchResult>();
    server->Push(userIdText, "PzEndFindMatch", R"({"success":{"no":1}})");
    loop.RunFor(100);
    ASSERT_TRUE(unreadable.IsDone());
    EXPECT_EQ(unreadable.Result(), nullptr);
    EXPECT_EQ(heardElsewhere, 0);

    // A search called off, and one whose connection goes, end with nothing.
    auto calledOff = client->FindPzBattle<SearchResult>();
    client->EndMessageWaits(TypeMessage::PZ_END_FIND_MATCH);
    loop.RunFor(50);
    ASSERT_TRUE(calledOff.IsDone());
    EXPECT_EQ(calledOff.Result(), nullptr);
    auto waiting = client->FindPzBattle<SearchResult>();
    loop.RunFor(100);
    EXPECT_FALSE(waiting.IsDone());
    RocketServer::DisposeInstance();
    loop.RunFor(50);
    ASSERT_TRUE(waiting.IsDone());
    EXPECT_EQ(waiting.Result(), nullptr);
}

TEST_F(RocketServerTest, FailedFirstConnectionsReportTheirText) {
    // The server's own text comes back untranslated.
    EXPECT_EQ(Connect("not-a-session"), "STRING_API_ERROR_403");
    EXPECT_EQ(client->CurrentState(), TypeProgress::AUTHENTICATE);
    RocketServer::DisposeInstance();
    loop.Step();
    EXPECT_EQ(RocketServer::Instance(), nullptr);
    EXPECT_TRUE(sessions.back()->IsOpen() == false) << "the drop releases the websocket at once";

    refuseOpen = true;
    EXPECT_EQ(Connect(token), "T:SERVER_UNABLE_TO_CONNECT_SERVER");
    EXPECT_EQ(client->CurrentState(), TypeProgress::CONNECT);
}

TEST_F(RocketServerTest, NoPrizeHuntWaitOutlastsASilentServer) {
    // -1 while the operation runs, 0 when it ended with nothing, 1 with a record.
    using Probe = std::function<int()>;
    const auto probe = [](auto task) -> Probe {
        auto held = std::make_shared<decltype(task)>(std::move(task));
        return [held] { return !held->IsDone() ? -1 : held->Result() ? 1 : 0; };
    };
    struct Case {
        std::string what;
        bool connected;  // else the server never answers the authentication
        double boundMs;
        std::function<Probe(RocketServer&)> start;
    };
    const std::vector<Case> cases{
        {"a room operation", true, 10'000,
         [&](RocketServer& c) { return probe(c.JoinPzRoom(std::make_shared<JoinRoomRequest>())); }},
        {"the start of a search", true, 10'000,
         [&](RocketServer& c) {
             return probe(c.StartFindPzBattle(std::make_shared<FindPzBattleRequest>()));
         }},
        {"the search's result", true, 60'000,
         [&](RocketServer& c) { return probe(c.FindPzBattle<SearchResult>()); }},
        {"a room operation before the connection is ready", false, 10'000,
         [&](RocketServer& c) {
             return probe(c.LeavePzRoom(std::make_shared<LeaveRoomRequest>()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        swallowClientTexts = !c.connected;
        std::optional<Engine::Task<std::string>> connecting;
        if (c.connected) {
            ASSERT_EQ(Connect(token), "");
        } else {
            client = Build(token);
            connecting.emplace(client->ConnectToServer());
            loop.RunFor(500);
            ASSERT_EQ(client->CurrentState(), TypeProgress::AUTHENTICATE);
        }
        swallowClientTexts = true;  // the server hears nothing from now on
        const std::size_t before = sent.size();
        const Probe state = c.start(*client);
        loop.RunFor(c.boundMs - 500, 100);
        EXPECT_EQ(state(), -1);
        loop.RunFor(1000, 100);
        EXPECT_EQ(state(), 0) << "the silence is taken for an answer that carries nothing";
        if (c.connected) {
            EXPECT_EQ(client->CurrentState(), TypeProgress::READY) << "the connection itself stays";
        } else {
            EXPECT_EQ(sent.size(), before) << "nothing is sent after its wait ended";
            loop.RunFor(1000, 100);
        }
        RocketServer::DisposeInstance();
        loop.RunFor(100);
    }
}

// A socket that reports an error and then its close during authentication is acted on as
// closed ("STRING_API_ERROR_403"), not as unreachable; events a stage does not listen for change
// nothing.
TEST_F(RocketServerTest, ALaterSocketEventReplacesAnEarlierOne) {
    client = Build(token);
    const auto stage = Engine::Make<AuthenticateProgress>(*client);
    stage->InvokeListener(TypeListener::Error, "");
    EXPECT_EQ(stage->CurrentTrigger(), TypeListener::Error);
    stage->InvokeListener(TypeListener::Closed, "");
    EXPECT_EQ(stage->CurrentTrigger(), TypeListener::Closed);
    stage->InvokeListener(TypeListener::Opened, "");
    EXPECT_EQ(stage->CurrentTrigger(), TypeListener::Closed);
}

TEST_F(RocketServerTest, AuthenticationAnswersDecideByTheirErrorTextAlone) {
    struct Case {
        std::string data;
        std::string result;
    };
    const std::vector<Case> cases{
        {R"({"errorCode":0,"errorMessage":"","success":true})", ""},
        {R"({"errorCode":0})", ""},  // no flag and no text: accepted
        // The flag is recorded, not obeyed: without a text the answer accepts.
        {R"({"errorCode":0,"errorMessage":"","success":false})", ""},
        {R"({"errorCode":7,"errorMessage":"BANNED","success":true})", "BANNED"},
    };
    swallowClientTexts = true;
    for (const auto& c : cases) {
        client = Build(token);
        auto connecting = client->ConnectToServer();
        loop.RunUntil([&] { return client->CurrentState() == TypeProgress::AUTHENTICATE; }, 5000);
        loop.RunFor(50);
        ASSERT_TRUE(lastLink);
        // Texts that are not the answer are ignored while authenticating.
        lastLink->send(StompSerializer::Write({"CONNECTED", {}, ""}));
        lastLink->send(StompSerializer::Write({"MESSAGE", {}, "{\"type\":\"FlashSale\"}"}));
        lastLink->send(StompSerializer::Write({"MESSAGE", {}, "not json"}));
        loop.RunFor(50);
        EXPECT_FALSE(connecting.IsDone());
        std::string body = R"({"type":"Authentication","data":)";
        body += Engine::ToJson(c.data) + "}";
        lastLink->send(StompSerializer::Write({"MESSAGE", {}, body}));
        loop.RunUntil([&] { return connecting.IsDone(); }, 5000);
        ASSERT_TRUE(connecting.IsDone()) << c.data;
        EXPECT_EQ(connecting.Result(), c.result) << c.data;
        RocketServer::DisposeInstance();
        loop.RunFor(50);
    }
}

// A server that takes the socket and never answers the authentication does not hold the
// sign-in for ever: past the bound the first connection fails as one that could not be made.
TEST_F(RocketServerTest, AnAuthenticationNeverAnsweredEndsAfterItsBound) {
    swallowClientTexts = true;
    client = Build(token);
    auto connecting = client->ConnectToServer();
    loop.RunUntil([&] { return client->CurrentState() == TypeProgress::AUTHENTICATE; }, 5000);
    const double entered = loop.Time().RealTimeMs();
    loop.RunFor(AuthenticateProgress::kAnswerTimeoutMs - 500);
    EXPECT_FALSE(connecting.IsDone()) << "the server still has time to answer";
    loop.RunUntil([&] { return connecting.IsDone(); }, 5000);
    ASSERT_TRUE(connecting.IsDone());
    EXPECT_EQ(connecting.Result(), "T:SERVER_UNABLE_TO_CONNECT_SERVER");
    EXPECT_LT(loop.Time().RealTimeMs() - entered, AuthenticateProgress::kAnswerTimeoutMs + 1000);
    RocketServer::DisposeInstance();
    loop.RunFor(50);
}

TEST_F(RocketServerTest, ALostConnectionReconnectsOutsideABattleAndRestartsInOne) {
    ASSERT_EQ(Connect(token), "");
    const std::string session = client->GetClientSession();
    int busy = 0;
    int ready = 0;
    auto busyConnection = client->OnBusy.Connect([&] { ++busy; });
    auto readyConnection = client->OnReady.Connect([&] { ++ready; });
    int pushes = 0;
    client->Subscribe(TypeMessage::FLASH_SALE,
                      [&](RocketServer&, const RocketMessage&) { ++pushes; });

    // The server refuses the first attempt; every attempt waits 3 s of game time, none while
    // the game is frozen.
    refuseOpen = true;
    server->DropSockets(userIdText);
    loop.RunFor(100);
    EXPECT_EQ(client->CurrentState(), TypeProgress::RECONNECT);
    const int before = openings;
    loop.Time().SetTimeScale(0);
    loop.RunFor(10'000, 100);
    EXPECT_EQ(openings, before);
    loop.Time().SetTimeScale(1);
    loop.RunFor(3'100, 100);
    EXPECT_EQ(openings, before + 1);
    EXPECT_EQ(busy, 2);
    refuseOpen = false;
    loop.RunFor(3'200, 100);
    EXPECT_EQ(client->CurrentState(), TypeProgress::READY);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(client->GetClientSession(), session);
    EXPECT_TRUE(ui.boxes.empty());
    server->Push(userIdText, "FlashSale", "{}");
    loop.RunFor(100);
    EXPECT_EQ(pushes, 1) << "subscriptions survive the reconnection";

    // In a battle the loss is fatal: the box, the drop and the restart.
    inBattle = true;
    ui.holdBoxes = true;
    server->DropSockets(userIdText);
    loop.RunFor(100);
    EXPECT_EQ(client->CurrentState(), TypeProgress::ERROR);
    EXPECT_EQ(client->Status(), 400);
    EXPECT_EQ(client->Error(), "STRING_NETWORK_ERROR");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0], "T:STRING_ALERT / T:STRING_NETWORK_ERROR / T:STRING_OK");
    EXPECT_TRUE(RocketServer::Instance() != nullptr)
        << "nothing happens before the player confirms";
    ui.Confirm();
    loop.RunFor(100);
    EXPECT_EQ(RocketServer::Instance(), nullptr);
    EXPECT_TRUE(client->IsCancelProgressCompleted());
    EXPECT_EQ(ui.events, (std::vector<std::string>{"teardown", "start scene"}));
}

TEST_F(RocketServerTest, SendsWaitForReadyAndEndWithTheDrop) {
    client = Build(token);
    swallowClientTexts = true;
    (void)client->Send(SendPing{"early"}, "battle");
    EXPECT_TRUE(sent.empty()) << "no connection yet: the probe goes nowhere";
    auto connecting = client->ConnectToServer();
    loop.RunFor(500);
    EXPECT_EQ(client->CurrentState(), TypeProgress::AUTHENTICATE);
    (void)client->Send(SendPing{"later"}, "battle");
    loop.RunFor(100);
    EXPECT_EQ(SentFrames(),
              (std::vector<std::string>{"CONNECT", "SUBSCRIBE " + client->GetClientSession(),
                                        "MESSAGE authentication", "MESSAGE try_connect"}));
    RocketServer::DisposeInstance();
    loop.RunFor(100);
    EXPECT_TRUE(client->IsCancelProgressCompleted());
    EXPECT_EQ(SentFrames().size(), 4u) << "a cancelled send writes nothing";
    EXPECT_TRUE(connecting.IsDone());
    EXPECT_EQ(connecting.Result(), "T:SERVER_UNABLE_TO_CONNECT_SERVER")
        << "a chain that ended without READY is a failure";
    RocketServer::DisposeInstance();  // none left: nothing happens
}

// A battle keeps sending (its automatic skills ask every half second) while the line is down:
// nothing it sends reaches the closed or half-open socket, the reconnection succeeds at its
// first attempt, and a send that cannot go waits a bounded time.
TEST_F(RocketServerTest, SendsOnALineThatIsDownLeaveTheReconnectionAlone) {
    ASSERT_EQ(Connect(token), "");
    server->DropSockets(userIdText);
    loop.RunFor(100);
    ASSERT_EQ(client->CurrentState(), TypeProgress::RECONNECT);
    const int before = openings;
    sent.clear();
    std::vector<Engine::Task<>> sends;
    for (int i = 0; i < 16; ++i) {
        sends.push_back(client->Send(SendPing{"skill"}, "playskill"));
        client->SendImme(SendPing{"pause"}, "pausestatus");
        loop.RunFor(250, 50);
    }
    EXPECT_EQ(client->CurrentState(), TypeProgress::READY);
    EXPECT_EQ(openings, before + 1) << "one attempt, which none of the sends disturbed";
    EXPECT_TRUE(log.Contains("not sent: the socket is closed"));
    const auto frames = SentFrames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), "CONNECT") << "nothing goes before the connect frame";
    for (const auto& task : sends) EXPECT_TRUE(task.IsDone());
    EXPECT_GE(std::count(frames.begin(), frames.end(), "MESSAGE playskill"), 12)
        << "what waited went once the line was back";

    // A line that stays down holds a send no longer than its bound.
    refuseOpen = true;
    server->DropSockets(userIdText);
    loop.RunFor(100);
    sent.clear();
    auto waiting = client->Send(SendPing{"skill"}, "playskill");
    loop.RunFor(RocketServer::kSendWaitMs - 500, 100);
    EXPECT_FALSE(waiting.IsDone());
    loop.RunFor(1000, 100);
    EXPECT_TRUE(waiting.IsDone());
    EXPECT_TRUE(SentFrames().empty());
}

// A handler of one message type, as the features write them.
struct SaleNotice {
    std::string offerId;
    int price = 0;
    VELKAR_RECORD(SaleNotice, offerId, price)
};
class SaleHandler final : public NotificationModelHandler<SaleHandler, SaleNotice> {
public:
    std::string GetTypeMessage() const override { return std::string(TypeMessage::FLASH_SALE); }
    std::vector<std::string> handled;

protected:
    void HandleMessage(SaleNotice e) override {
        if (e.price < 0) throw std::runtime_error("negative price");
        handled.push_back(e.offerId + "=" + std::to_string(e.price));
    }
};

TEST_F(RocketServerTest, TypedHandlersReadTheirModelAndSurviveBadMessages) {
    auto early = NotificationHandler::Create<SaleHandler>();  // no client yet: never subscribed
    ASSERT_EQ(Connect(token), "");
    auto handler = NotificationHandler::Create<SaleHandler>();
    for (const char* data : {R"({"offerId":"A","price":5})", "not json", R"({"price":"x"})",
                             R"({"offerId":"N","price":-1})", R"({"offerId":"B","price":"7"})"}) {
        server->Push(userIdText, "FlashSale", data);
    }
    loop.RunFor(100);
    EXPECT_EQ(handler->handled, (std::vector<std::string>{"A=5", "B=7"}));
    EXPECT_TRUE(early->handled.empty());
    EXPECT_EQ(log.Count("Exeiption when handle ws message"), 3);
    EXPECT_FALSE(handler->IsBusy());

    // Disposing unsubscribes the type, even when someone else holds it now.
    client->Subscribe(TypeMessage::FLASH_SALE, [](RocketServer&, const RocketMessage&) {});
    handler->Dispose();
    EXPECT_FALSE(client->HasSubscriber(TypeMessage::FLASH_SALE));
}

}  // namespace
}  // namespace Velkar::Testing
