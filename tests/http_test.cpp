/*
 * Drives the HTTP client through coroutines on a scene component, with a loopback server behind
 * the curl client and canned answers behind the scripted one. NetWorld registers a client as its
 * world's http service and holds a Fetcher; a test starts a fetch routine, runs frames, and reads
 * the reply that the routine stored when it resumed. Besides replies and faults, the tests pin
 * down what happens when a routine, a world, a client or a request handle goes away with a request
 * still open. A world keeps only a pointer to its client, so the client must outlive it or be
 * unhooked first.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "core/Http.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/ScriptedHttp.h"
#include "support/LoopbackServer.h"

namespace {

using testsupport::LoopbackServer;

// Fetches on request and keeps what came back.
class Fetcher : public vq::ComponentOf<Fetcher> {
 public:
  // Empty until a reply arrives, so has_value() tells the tests that the routine has resumed. A
  // test that fetches again in the same world must reset it first.
  std::optional<vq::HttpText> text;
  std::optional<vq::HttpPicture> picture;
  // The world's frame count at the last text reply; image replies leave it alone.
  int resumedAtFrame = 0;

  // Suspends at co_await until the client has a reply, failed ones included, then stores it. The
  // url is taken by value so that the coroutine keeps its own copy after the caller's string has
  // gone.
  vq::Routine fetchText(std::string url) {
    vq::HttpText reply = co_await world().services().http->getText(url);
    resumedAtFrame = int(world().time().frameCount());
    text = std::move(reply);
  }
  vq::Routine fetchImage(std::string url) {
    vq::HttpPicture reply = co_await world().services().http->getImage(url);
    picture = std::move(reply);
  }
};

// Short limits, so that every fault ends within a second.
vq::HttpLimits testLimits() {
  vq::HttpLimits limits;
  limits.connectTimeoutMs = 500;
  // Far below the 5 s cap of runUntil, so a time-out reaches the test as a failed reply and not as
  // a missing one.
  limits.totalTimeoutMs = 400;
  // 1 MiB, a tenth of the body that /huge serves.
  limits.maxBodyBytes = 1 << 20;
  // Enough for /moved, which needs two hops to reach the document, while /loop points at itself
  // and uses up any number.
  limits.maxRedirects = 3;
  limits.maxImageSide = 64;
  return limits;
}

// A world whose frames take real time, as the game's do, with the client among its services.
struct NetWorld {
  explicit NetWorld(vq::Http& client) {
    world.services().http = &client;
    fetcher = &world.create("fetcher").add<Fetcher>();
  }
  // Runs frames of 5 ms until done says so or 5 s have passed; returns the frames run.
  template <class Done>
  int runUntil(Done done) {
    // The cap ends the loop even when a reply never comes, so callers must check for the reply
    // themselves. The steady clock keeps changes of the system time out of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int frames = 0;
    // done is asked before each frame, so a condition that already holds runs no frame and gives
    // 0.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // A real sleep, because the server and the time-outs run on real time, whatever step the
      // world is told.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      world.frame(0.005f);
      ++frames;
    }
    return frames;
  }
  // Fetches and waits in one call. If nothing comes, it records a test failure but still returns a
  // default reply, so the caller carries on. It does not clear an earlier reply: a second call in
  // the same world would return the first one at once, hence a new NetWorld for each case.
  vq::HttpText text(const std::string& url) {
    fetcher->startRoutine(fetcher->fetchText(url));
    runUntil([&] { return fetcher->text.has_value(); });
    EXPECT_TRUE(fetcher->text) << url << " never answered";
    return fetcher->text.value_or(vq::HttpText{});
  }

  vq::World world;
  Fetcher* fetcher;
};

// Builds a PNG whose RGBA byte i is i * 7 modulo 256: byte 3, the first alpha, is 21 and byte 37
// is 259 - 256 = 3. PNG is lossless, so a test can work out each decoded byte again from its
// index.
std::string pngOf(int width, int height) {
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7);
  std::string png;
  // The callback appends, so the result is right however many pieces the writer hands over. The
  // last argument is the row stride in bytes, with no padding between rows.
  stbi_write_png_to_func(
      [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
      &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

// All cases share one client but get a world each, so a transfer left behind by one fault would
// still show in the count at the end.
TEST(CurlHttp, AnswersAndFaultsOfALoopbackServer) {
  LoopbackServer server;
  const std::string document = R"({"game_settings":[{"canshowads":true}]})";
  // The length must be given, because the first byte is zero and a plain C string would end there.
  // It counts two raw bytes, the brace and the 15 characters of the quoted name: 18.
  const std::string garbage = std::string("\x00\xff{\"game_settings\"", 18);
  server.serve("/config.json", document);
  server.serve("/error", "oops", 500);
  server.serve("/missing", "", 404);
  server.serve("/garbage", garbage, 200, "application/octet-stream");
  server.serve("/huge", std::string(10 << 20, 'x'));
  server.serveChunked("/huge-chunked", 10 << 20);
  server.stall("/stall");
  server.stallMidBody("/trickle");
  server.redirect("/moved", "/moved-again");
  server.redirect("/moved-again", "/config.json");
  server.redirect("/loop", "/loop");
  server.redirect("/to-file", "file:///etc/passwd");

  struct Case {
    std::string url;
    bool ok;
    // The last status received: 0 when no response came at all, as with /stall, 200 when the
    // headers arrived but the body was cut off, as with /trickle and /huge, and 302 when a
    // redirect was not followed further.
    int status;
    std::string body;   // when ok
    std::string error;  // a part of the error text when not
  };
  const Case cases[] = {
      {server.url("/config.json"), true, 200, document, ""}, {server.url("/garbage"), true, 200, garbage, ""},
      {server.url("/moved"), true, 200, document, ""},       {server.url("/error"), false, 500, "", "HTTP 500"},
      {server.url("/missing"), false, 404, "", "HTTP 404"},  {server.url("/huge"), false, 200, "", "body larger than"},
      {server.url("/stall"), false, 0, "", "timed out"},     {server.url("/trickle"), false, 200, "", "timed out"},
      {server.url("/loop"), false, 302, "", "redirect"},     {server.url("/to-file"), false, 302, "", "file"},
      {"file:///etc/passwd", false, 0, "", "file"},          {"ftp://127.0.0.1:1/x", false, 0, "", "ftp"},
  };
  vq::CurlHttp curl(testLimits());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    NetWorld net(curl);
    const vq::HttpText reply = net.text(c.url);
    EXPECT_EQ(reply.ok, c.ok) << reply.error;
    EXPECT_EQ(reply.status, c.status);
    if (c.ok) {
      EXPECT_EQ(reply.body, c.body);
      EXPECT_EQ(reply.error, "");
    } else {
      EXPECT_EQ(reply.body, "") << "a failed request hands over no partial body";
      // Looks for a part of the text only, so the wording around it may change without breaking
      // the test.
      EXPECT_NE(reply.error.find(c.error), std::string::npos) << reply.error;
    }
  }
  EXPECT_EQ(curl.transfers(), 0u);
  // The redirect itself was fetched once, so the refusal concerns its file target and not the
  // first request.
  EXPECT_EQ(server.hits("/to-file"), 1);
}

TEST(CurlHttp, ServerDownFailsAtOnceLikeANetworkError) {
  std::string url;
  {
    // The server lives just long enough to give out a url, and its scope ends before the request
    // starts. The failure must then carry an error text but no HTTP status.
    LoopbackServer gone;
    url = gone.url("/config.json");
  }
  vq::CurlHttp curl(testLimits());
  NetWorld net(curl);
  const vq::HttpText reply = net.text(url);
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.status, 0);
  EXPECT_NE(reply.error, "");
}

TEST(CurlHttp, AStallingServerNeverHoldsUpAFrame) {
  LoopbackServer server;
  server.stall("/stall");
  vq::CurlHttp curl(testLimits());
  NetWorld net(curl);
  net.fetcher->startRoutine(net.fetcher->fetchText(server.url("/stall")));
  // At 5 ms or more a frame, the 400 ms time-out leaves room for about 80 frames at best.
  const int frames = net.runUntil([&] { return net.fetcher->text.has_value(); });
  ASSERT_TRUE(net.fetcher->text);
  // A pump that waited for the server would have spent the whole 400 ms time-out in the
  // first frame; a busy machine still fits a few 5 ms frames into it.
  EXPECT_GT(frames, 2);
  // The same check by the world's own count, taken inside the routine when it resumed.
  EXPECT_GT(net.fetcher->resumedAtFrame, 2);
}

TEST(CurlHttp, ImagesDecodeToRgbaAndBadOnesFail) {
  LoopbackServer server;
  const std::string png = pngOf(3, 2);
  server.serve("/icon.png", png, 200, "image/png");
  // One pixel wider than maxImageSide, with a height well within it: a single side over the limit
  // is enough to fail.
  server.serve("/big.png", pngOf(65, 1), 200, "image/png");
  // Labelled image/png but holding HTML, so the verdict has to come from the bytes and not from
  // the content type.
  server.serve("/text.png", "<html>not found</html>", 200, "image/png");
  server.serve("/gone.png", "", 404, "image/png");
  vq::CurlHttp curl(testLimits());

  struct Case {
    std::string path;
    bool ok;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {"/icon.png", true, 200, ""},
      {"/big.png", false, 200, "too large"},
      {"/text.png", false, 200, "not an image"},
      {"/gone.png", false, 404, "HTTP 404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    NetWorld net(curl);
    net.fetcher->startRoutine(net.fetcher->fetchImage(server.url(c.path)));
    net.runUntil([&] { return net.fetcher->picture.has_value(); });
    ASSERT_TRUE(net.fetcher->picture);
    const vq::HttpPicture& reply = *net.fetcher->picture;
    EXPECT_EQ(reply.ok, c.ok) << reply.error;
    EXPECT_EQ(reply.status, c.status);
    // A picture is present exactly when the reply is ok; callers may dereference body only then.
    EXPECT_EQ(reply.body != nullptr, c.ok);
    if (!c.ok) {
      EXPECT_NE(reply.error.find(c.error), std::string::npos) << reply.error;
    }
  }

  NetWorld net(curl);
  net.fetcher->startRoutine(net.fetcher->fetchImage(server.url("/icon.png")));
  net.runUntil([&] { return net.fetcher->picture.has_value(); });
  const vq::Picture& picture = *net.fetcher->picture->body;
  ASSERT_EQ(picture.width, 3);
  ASSERT_EQ(picture.height, 2);
  // 3 * 2 pixels of 4 bytes each.
  ASSERT_EQ(picture.rgba.size(), 24u);
  for (size_t i = 0; i < picture.rgba.size(); ++i) EXPECT_EQ(picture.rgba[i], uint8_t(i * 7)) << i;
}

TEST(CurlHttp, AStoppedRoutineOrAGoneWorldCancelsItsTransfer) {
  LoopbackServer server;
  server.stall("/stall");
  server.serve("/icon.png", pngOf(8, 8), 200, "image/png");
  vq::CurlHttp curl(testLimits());

  {
    NetWorld net(curl);
    const vq::RoutineId id = net.fetcher->startRoutine(net.fetcher->fetchText(server.url("/stall")));
    // Waits until the server has seen the request, so that the stop below hits a transfer that is
    // truly under way.
    net.runUntil([&] { return server.hits("/stall") > 0; });
    EXPECT_EQ(curl.transfers(), 1u);
    net.fetcher->stopRoutine(id);
    // One frame passes between the stop and the count. That is far less than the time-out, so the
    // transfer goes by cancellation and not by expiring.
    net.world.frame(0.005f);
    EXPECT_EQ(curl.transfers(), 0u);
  }
  {
    // On the heap, so that the world can be destroyed while the client lives on.
    auto net = std::make_unique<NetWorld>(curl);
    net->fetcher->startRoutine(net->fetcher->fetchText(server.url("/stall")));
    // Unlike the stalled one, this request gets an answer, which may come in when the routine that
    // asked for it is already gone.
    net->fetcher->startRoutine(net->fetcher->fetchImage(server.url("/icon.png")));
    net->world.frame(0.005f);
    net.reset();
    // The client outlives the world: what was in flight is dropped, nothing is resumed.
    for (int i = 0; i < 20; ++i) {
      // With no world left to run frames, the test pumps by hand, for about 100 ms. That is
      // normally short of the 400 ms time-out, so the stalled transfer must have been cancelled.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      curl.pump();
    }
    EXPECT_EQ(curl.transfers(), 0u);
  }
}

TEST(CurlHttp, AClientGoneFirstLeavesItsRoutinesWaiting) {
  LoopbackServer server;
  server.stall("/stall");
  auto curl = std::make_unique<vq::CurlHttp>(testLimits());
  NetWorld net(*curl);
  net.fetcher->startRoutine(net.fetcher->fetchText(server.url("/stall")));
  net.world.frame(0.005f);
  // Must come before the reset, or the frames below would reach a destroyed client through this
  // pointer.
  net.world.services().http = nullptr;
  curl.reset();
  for (int i = 0; i < 5; ++i) net.world.frame(0.005f);
  // The routine simply stays suspended; losing the client does not hand it a failed reply.
  EXPECT_FALSE(net.fetcher->text);
}

TEST(ScriptedHttp, AnswersAsScriptedAfterItsPumps) {
  vq::ScriptedHttp http;
  // The 3 counts pumps, one a frame: after two frames the request is still open, and the third
  // answers it.
  http.reply("http://cfg/a", vq::ScriptedHttp::answer(200, "{}"), 3);
  http.reply("http://cfg/b", vq::ScriptedHttp::answer(500));
  http.stall("http://cfg/c");
  NetWorld net(http);

  net.fetcher->startRoutine(net.fetcher->fetchText("http://cfg/a"));
  for (int i = 0; i < 2; ++i) net.world.frame(0.02f);
  EXPECT_FALSE(net.fetcher->text);
  net.world.frame(0.02f);
  ASSERT_TRUE(net.fetcher->text);
  EXPECT_TRUE(net.fetcher->text->ok);
  EXPECT_EQ(net.fetcher->text->body, "{}");

  struct Case {
    std::string url;
    bool answers;
    bool ok;
    int status;
  };
  // An unscripted url answers with a failure of status 0, whereas a stalled one gives no answer at
  // all.
  const Case cases[] = {
      {"http://cfg/b", true, false, 500},
      {"http://unscripted/", true, false, 0},
      {"http://cfg/c", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // One world serves all cases, so the previous reply has to go first.
    net.fetcher->text.reset();
    const vq::RoutineId id = net.fetcher->startRoutine(net.fetcher->fetchText(c.url));
    for (int i = 0; i < 10; ++i) net.world.frame(0.02f);
    ASSERT_EQ(net.fetcher->text.has_value(), c.answers);
    if (c.answers) {
      EXPECT_EQ(net.fetcher->text->ok, c.ok);
      EXPECT_EQ(net.fetcher->text->status, c.status);
      EXPECT_NE(net.fetcher->text->error, "");
    }
    // For the stalled url this abandons the open request, which is why pending() can be 0 after
    // one more frame.
    net.fetcher->stopRoutine(id);
  }
  net.world.frame(0.02f);
  EXPECT_EQ(http.pending(), 0u);
  EXPECT_EQ(http.requested(),
            (std::vector<std::string>{"http://cfg/a", "http://cfg/b", "http://unscripted/", "http://cfg/c"}));
}

TEST(ScriptedHttp, ARequestReplacedOrDroppedUnansweredIsCancelled) {
  vq::ScriptedHttp http;
  http.stall("http://cfg/stall");
  http.reply("http://cfg/a", vq::ScriptedHttp::answer(200, "{}"));

  vq::HttpRequest<vq::HttpText> request = http.getText("http://cfg/stall");
  // Assigning over the handle destroys the old request, which cancels it; only the new one remains
  // pending.
  request = http.getText("http://cfg/a");
  EXPECT_EQ(http.pending(), 1u) << "the stalled request went with its handle";
  // Even an answer scripted without a delay needs a pump before it is there.
  EXPECT_FALSE(request.done());
  http.pump();
  EXPECT_TRUE(request.done());
  // Takes the reply by hand, as co_await would, and only once done() holds.
  EXPECT_EQ(request.await_resume().body, "{}");

  { auto dropped = http.getImage("http://cfg/stall"); }
  EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpTrace, EachEndedRequestWritesOneEventAndACancelledOneNone) {
  vq::ScriptedHttp http;
  http.reply("http://cfg/ok", vq::ScriptedHttp::answer(200, "{}"));
  http.reply("http://cfg/error", vq::ScriptedHttp::answer(500));
  http.stall("http://cfg/stall");
  std::ostringstream lines;
  vq::Trace trace(lines);
  http.setTrace(&trace);
  NetWorld net(http);

  net.fetcher->startRoutine(net.fetcher->fetchText("http://cfg/ok"));
  net.fetcher->startRoutine(net.fetcher->fetchText("http://cfg/error"));
  const vq::RoutineId stalled = net.fetcher->startRoutine(net.fetcher->fetchText("http://cfg/stall"));
  net.world.frame(0.02f);
  // Stopped before it could end, so this request must leave no event behind.
  net.fetcher->stopRoutine(stalled);
  net.world.frame(0.02f);
  trace.endFrame(net.world);

  // endFrame ran once, so the whole output is a single JSON line holding the events of both
  // frames.
  const auto line = vq::Trace::Json::parse(lines.str());
  const auto expected = vq::Trace::Json::parse(R"([
    {"ev":"http","url":"http://cfg/ok","ok":true,"status":200},
    {"ev":"http","url":"http://cfg/error","ok":false,"status":500}
  ])");
  // Comparing the whole array checks the number of events, their order and their fields together.
  EXPECT_EQ(line.at("ev"), expected) << lines.str();
}

}  // namespace
