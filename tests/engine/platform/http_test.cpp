/*
 * Sends requests to servers on this machine and checks what comes back to the game's frames. Send
 * queues a request whose listener appends to answers, and Fetch also steps the engine and takes
 * the first answer out. Server handlers run beside the test, so what both sides touch is atomic,
 * behind a mutex or a semaphore. The redirect tests use counting plain servers to prove that a
 * request never arrived, and the KeptConnections tests count arrivals and connections to tell a
 * resend from a reuse.
 */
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
        // Holds the handler until TearDown releases the semaphore, so the request can end by its
        // timeout alone.
        if (exchange.path == "/stalled") release.acquire();
        if (exchange.path == "/missing") exchange.status = 404;
        if (exchange.path == "/moved") exchange.location = "/echo";
        if (exchange.path == "/to-file") exchange.location = "file:///etc/passwd";
        // Comes after the paths that set a location, since it turns each of those into a redirect.
        if (!exchange.location.empty()) exchange.status = 302;
        exchange.answer = exchange.method + " " + exchange.contentType + " " + exchange.body;
    }
    // Runs before the fixture's members are destroyed, so a handler still held by "/stalled" is
    // let go before its server is taken down.
    void TearDown() override { release.release(); }

    HttpHandle Send(HttpRequest request) {
        // A bare path goes to the fixture's own server; a full address is left as it is.
        if (request.url.starts_with('/')) request.url.insert(0, server.Address());
        return Use<Http>().Send(request,
                                {&Scene(), [this](const auto& answer) { answers.push_back(answer); }});
    }
    HttpResponse Fetch(HttpRequest request) {
        Send(request);
        Step(2);
        // Emptying answers keeps the next Fetch from finding an old one at the front, and at(0)
        // throws if no answer came.
        return std::exchange(answers, {}).at(0);
    }

    /// A plain server that answers "plain" and counts its requests.
    static std::unique_ptr<WireServer> Plain(std::atomic<int>& requests) {
        // The handler keeps a reference to the counter, so the counter must outlive the server.
        // The tests declare it first for that reason.
        return std::make_unique<WireServer>([&requests](const WireServer::Request&) {
            ++requests;
            return WireServer::Answer{.body = "plain"};
        });
    }
    /// An https server that redirects each path of `onTo` to its address, and answers any other with `body`.
    static std::unique_ptr<WireServer> Redirecting(std::map<std::string, std::string> onTo,
                                                   std::string body) {
        // Captures by value, because the handler runs long after this function's parameters are
        // gone.
        return std::make_unique<WireServer>(
            [=](const WireServer::Request& request) -> std::optional<WireServer::Answer> {
                if (onTo.contains(request.path))
                    return WireServer::Answer{.status = 302, .location = onTo.at(request.path)};
                return WireServer::Answer{.body = body};
            },
            WireServer::Scheme::Https);
    }

    // Declared before the server, and so destroyed after it, because the handler uses it.
    std::binary_semaphore release{0};
    LoopbackServer server{[this](auto& exchange) { Serve(exchange); }};
    std::vector<HttpResponse> answers;
};

TEST_F(HttpTest, PostsRawBytesAndCompletesOnlyInAFrame) {
    // The length is given because the zero byte in the middle would otherwise end the string.
    const Bytes body("a\0\xff", 3);
    const HttpHandle handle = Send({.url = "/echo", .body = body, .contentType = "x/y"});
    // The exchange may be over after this, yet the handle stays pending and the listener uncalled
    // until a frame runs.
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
    // With the second field set, the redirect is not followed and its own 302 comes back.
    EXPECT_EQ(Fetch({"/moved", "token"}).status, 302);

    // In turn: an address where no server is expected, a file address, a redirect to one, an
    // answer of 5 bytes ("GET" and two spaces) where 2 are allowed, and a timeout. The stalled
    // request comes last because its handler stays blocked until TearDown.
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
    // The handle stops pending at once, but the listener is still called in a later frame, with a
    // response that did not arrive. The second Abort must not bring a second call.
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
    const auto plain = Plain(plainRequests);
    const auto secure =
        Redirecting({{"/to-plain", plain->Address() + "/"}, {"/to-secure", "/here"}}, "secure");

    // This direct request shows that the plain server answers and accounts for the one request
    // counted at the end, so the redirect added none.
    EXPECT_EQ(Fetch({plain->Address() + "/"}).body, "plain");
    EXPECT_EQ(Fetch({secure->Address() + "/to-secure"}).body, "secure");
    EXPECT_FALSE(Fetch({secure->Address() + "/to-plain"}).Arrived());
    EXPECT_EQ(plainRequests, 1);
}

TEST_F(HttpTest, ARedirectGoesOnToAnotherHttpsServerOnlyUnderItsCertificateAndNeverOnToHttp) {
    Use<Http>().TrustOnly(WireServer::Certificate());
    std::atomic<int> plainRequests = 0;
    const auto plain = Plain(plainRequests);
    const auto other = Redirecting({{"/to-plain", plain->Address() + "/"}}, "other");
    // The test certificate names 127.0.0.1 alone.
    const std::string unnamed = "https://localhost" + other->Address().substr(other->Address().rfind(':'));
    const auto secure = Redirecting({{"/to-other", other->Address() + "/"},
                                     {"/to-other-then-plain", other->Address() + "/to-plain"},
                                     {"/to-unnamed", unnamed + "/"}},
                                    "secure");

    EXPECT_EQ(Fetch({secure->Address() + "/to-other"}).body, "other");
    // The first hop stays on https and the second leaves it, so the rule has to hold at each hop
    // and not just for the address first asked for.
    EXPECT_FALSE(Fetch({secure->Address() + "/to-other-then-plain"}).Arrived());
    EXPECT_FALSE(Fetch({secure->Address() + "/to-unnamed"}).Arrived());
    EXPECT_EQ(plainRequests, 0);
}

/// A server that keeps its connections, cuts the one of a request for "/cut" unanswered and the one of
/// "/partway" partway through its answer, and closes the one of "/idle" after its answer. It counts the
/// requests that reached it by path.
class KeptConnections : public HttpTest {
protected:
    // Hides the base class's Serve without overriding it: the inherited server still calls that
    // one, while kept calls this.
    std::optional<WireServer::Answer> Serve(const WireServer::Request& request) {
        const std::lock_guard lock(mutex);
        // Counted before the connection is cut, so a request that gets no answer still shows up.
        ++arrived[request.method + " " + request.path];
        if (request.path == "/cut") return std::nullopt;
        if (request.path == "/partway") return WireServer::Answer{.body = "an answer", .cutAfter = 3};
        return WireServer::Answer{.body = request.body, .thenClose = request.path == "/idle"};
    }
    int Arrived(const std::string& request) {
        const std::lock_guard lock(mutex);
        return arrived[request];
    }

    // The mutex and the map come before kept, so they outlive the server whose handler uses them.
    std::mutex mutex;
    std::map<std::string, int> arrived;
    WireServer kept{[this](const auto& request) { return Serve(request); }};
};

TEST_F(KeptConnections, APostCutUnansweredOnAKeptConnectionIsNotSentAgain) {
    // Leaves an open connection for the next request to reuse. A client may take a cut there for a
    // connection gone stale and send again, which for a POST could mean paying twice.
    EXPECT_EQ(Fetch({.url = kept.Address() + "/", .body = "first"}).body, "first");
    const HttpResponse cut = Fetch({.url = kept.Address() + "/cut", .body = "pay"});
    EXPECT_FALSE(cut.Arrived());
    EXPECT_NE(cut.error, "");
    EXPECT_EQ(Arrived("POST /cut"), 1);
    EXPECT_EQ(Fetch({.url = kept.Address() + "/", .body = "next"}).body, "next");

    // Nor one whose answer is cut partway, which is no answer at all.
    const HttpResponse partway = Fetch({.url = kept.Address() + "/partway", .body = "pay"});
    EXPECT_FALSE(partway.Arrived());
    // The three bytes that did arrive are dropped rather than passed on as a short body.
    EXPECT_EQ(partway.body, "");
    EXPECT_EQ(Arrived("POST /partway"), 1);
}

TEST_F(KeptConnections, ARequestAfterTheServerClosedAnIdleConnectionGoesOnANewOne) {
    Use<Http>().TrustOnly(WireServer::Certificate());
    WireServer secure([this](const auto& request) { return Serve(request); }, WireServer::Scheme::Https);
    for (WireServer* server : {&kept, &secure}) {
        SCOPED_TRACE(server->Address());
        EXPECT_EQ(Fetch({.url = server->Address() + "/idle", .body = "first"}).body, "first");
        // Waits up to about five seconds for the close, since a request sent earlier could race
        // with it.
        for (int waited = 0; waited < 5000 && server->Closed() == 0; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(server->Closed(), 1);
        EXPECT_EQ(Fetch({.url = server->Address() + "/", .body = "next"}).body, "next");
        EXPECT_EQ(Fetch({.url = server->Address() + "/"}).body, "");
        // "/idle" used up the first connection; the two requests after it share the second.
        EXPECT_EQ(server->Connections(), 2);
    }
}

// The address is taken by value so that it lives in the coroutine's frame across the wait. The
// string behind result must outlive the routine.
Routine LoadInto(std::string address, std::string* result) {
    UrlLoader loader(address);
    co_await loader.Done();
    *result = loader.Failed() ? "failed" : loader.Content();
}

TEST_F(HttpTest, RoutinesAwaitFilesAndDownloads) {
    WriteFileAtomically(dataDir.Path() + "/a 100%.txt", "local");
    auto& runner = Scene().AddChild("runner").Add<Component>();
    // The file's name has a space and a bare percent sign, which must reach the disk unchanged.
    // "/dev/zero" has no end, so loading it has to fail rather than go on reading.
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
    // Destroying the node drops the routine in mid-wait: it never writes its result, and its
    // request does not keep Http busy.
    runner.node().DestroyNow();
    Step(2);
    EXPECT_EQ(abandoned, "");
    EXPECT_FALSE(Use<Http>().IsBusy());
}

}  // namespace
}  // namespace engine
