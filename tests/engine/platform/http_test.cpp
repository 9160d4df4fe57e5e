#include <atomic>
#include <map>
#include <mutex>
#include <semaphore>
#include <thread>

#include "engine/platform/url_loader.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"
#include "support/wire_server.h"

namespace engine {
namespace {

class HttpTest : public EngineTest {
protected:
    void Serve(LoopbackServer::Exchange& exchange) {
        if (exchange.path == "/stalled") release.acquire();
        if (exchange.path == "/missing") exchange.status = 404;
        if (exchange.path == "/moved") exchange.location = "/echo";
        if (exchange.path == "/to-file") exchange.location = "file:///etc/passwd";
        if (!exchange.location.empty()) exchange.status = 302;
        exchange.answer = exchange.method + " " + exchange.contentType + " " + exchange.body;
    }
    void TearDown() override { release.release(); }

    HttpHandle Send(HttpRequest request) {
        if (request.url.starts_with('/')) request.url.insert(0, server.Address());
        return Use<Http>().Send(request,
                                {&Scene(), [this](const auto& answer) { answers.push_back(answer); }});
    }
    HttpResponse Fetch(HttpRequest request) {
        Send(request);
        Step(2);
        return std::exchange(answers, {}).at(0);
    }

    std::binary_semaphore release{0};
    LoopbackServer server{[this](auto& exchange) { Serve(exchange); }};
    std::vector<HttpResponse> answers;
};

TEST_F(HttpTest, PostsRawBytesAndCompletesOnlyInAFrame) {
    const Bytes body("a\0\xff", 3);
    const HttpHandle handle = Send({.url = "/echo", .body = body, .contentType = "x/y"});
    engine->WaitForWorld();
    EXPECT_TRUE(handle.IsPending());
    EXPECT_TRUE(answers.empty());

    Step();
    EXPECT_FALSE(handle.IsPending());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].body, "POST x/y " + body);
}

TEST_F(HttpTest, TellsAStatusFromNoAnswer) {
    EXPECT_EQ(Fetch({"/missing"}).status, 404);
    EXPECT_EQ(Fetch({"/moved"}).status, 200);
    EXPECT_EQ(Fetch({"/moved", "token"}).status, 302);

    for (const HttpRequest& request : std::vector<HttpRequest>{{"http://127.0.0.1:1/"},
                                                               {"file:///etc/passwd"},
                                                               {"/to-file"},
                                                               {.url = "/echo", .mostBytes = 2},
                                                               {.url = "/stalled", .timeoutSeconds = 0.05}}) {
        const HttpResponse response = Fetch(request);
        EXPECT_FALSE(response.Arrived()) << request.url;
        EXPECT_NE(response.error, "");
    }
}

TEST_F(HttpTest, AnAbortedRequestCompletesOnceWithoutItsAnswer) {
    const HttpHandle handle = Send({"/echo"});
    engine->WaitForWorld();
    handle.Abort();
    EXPECT_FALSE(handle.IsPending());
    Step(2);
    handle.Abort();
    Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].Arrived());
}

TEST_F(HttpTest, ARedirectNeverLeavesHttps) {
    Use<Http>().TrustOnly(WireServer::Certificate());
    std::atomic<int> plainRequests = 0;
    WireServer plain([&](const WireServer::Request&) {
        ++plainRequests;
        return WireServer::Answer{.body = "plain"};
    });
    WireServer secure(
        [&](const WireServer::Request& request) -> std::optional<WireServer::Answer> {
            if (request.path == "/to-plain")
                return WireServer::Answer{.status = 302, .location = plain.Address() + "/"};
            if (request.path == "/to-secure") return WireServer::Answer{.status = 302, .location = "/here"};
            return WireServer::Answer{.body = "secure"};
        },
        WireServer::Scheme::Https);

    EXPECT_EQ(Fetch({plain.Address() + "/"}).body, "plain");
    EXPECT_EQ(Fetch({secure.Address() + "/to-secure"}).body, "secure");
    EXPECT_FALSE(Fetch({secure.Address() + "/to-plain"}).Arrived());
    EXPECT_EQ(plainRequests, 1);
}

/// A server that keeps its connections, cuts the one of a request for "/cut" unanswered, and closes the one
/// of "/idle" after its answer. It counts the requests that reached it by path.
class KeptConnections : public HttpTest {
protected:
    std::optional<WireServer::Answer> Serve(const WireServer::Request& request) {
        const std::lock_guard lock(mutex);
        ++arrived[request.method + " " + request.path];
        if (request.path == "/cut") return std::nullopt;
        return WireServer::Answer{.body = request.body, .thenClose = request.path == "/idle"};
    }
    int Arrived(const std::string& request) {
        const std::lock_guard lock(mutex);
        return arrived[request];
    }

    std::mutex mutex;
    std::map<std::string, int> arrived;
    WireServer kept{[this](const auto& request) { return Serve(request); }};
};

TEST_F(KeptConnections, APostCutUnansweredOnAKeptConnectionIsNotSentAgain) {
    EXPECT_EQ(Fetch({.url = kept.Address() + "/", .body = "first"}).body, "first");
    const HttpResponse cut = Fetch({.url = kept.Address() + "/cut", .body = "pay"});
    EXPECT_FALSE(cut.Arrived());
    EXPECT_NE(cut.error, "");
    EXPECT_EQ(Arrived("POST /cut"), 1);
    EXPECT_EQ(Fetch({.url = kept.Address() + "/", .body = "next"}).body, "next");
}

TEST_F(KeptConnections, ARequestAfterTheServerClosedAnIdleConnectionGoesOnANewOne) {
    Use<Http>().TrustOnly(WireServer::Certificate());
    WireServer secure([this](const auto& request) { return Serve(request); }, WireServer::Scheme::Https);
    for (WireServer* server : {&kept, &secure}) {
        SCOPED_TRACE(server->Address());
        EXPECT_EQ(Fetch({.url = server->Address() + "/idle", .body = "first"}).body, "first");
        for (int waited = 0; waited < 5000 && server->Closed() == 0; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(server->Closed(), 1);
        EXPECT_EQ(Fetch({.url = server->Address() + "/", .body = "next"}).body, "next");
        EXPECT_EQ(Fetch({.url = server->Address() + "/"}).body, "");
        EXPECT_EQ(server->Connections(), 2);
    }
}

Routine LoadInto(std::string address, std::string* result) {
    UrlLoader loader(address);
    co_await loader.Done();
    *result = loader.Failed() ? "failed" : loader.Content();
}

TEST_F(HttpTest, RoutinesAwaitFilesAndDownloads) {
    WriteFileAtomically(dataDir.Path() + "/a 100%.txt", "local");
    auto& runner = Scene().AddChild("runner").Add<Component>();
    for (const auto& [address, expected] : std::vector<std::pair<std::string, std::string>>{
             {"file:///" + dataDir.Path() + "/a 100%.txt", "local"},
             {"file:///dev/zero", "failed"},
             {server.Address() + "/echo", "GET  "},
             {server.Address() + "/missing", "failed"}}) {
        std::string result;
        runner.StartRoutine(LoadInto(address, &result));
        Step(2);
        EXPECT_EQ(result, expected) << address;
    }

    std::string abandoned;
    runner.StartRoutine(LoadInto(server.Address() + "/echo", &abandoned));
    runner.node().DestroyNow();
    Step(2);
    EXPECT_EQ(abandoned, "");
    EXPECT_FALSE(Use<Http>().IsBusy());
}

}  // namespace
}  // namespace engine
