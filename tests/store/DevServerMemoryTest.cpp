// The dev server in process: what it keeps between requests stays bounded whatever paths a
// client makes up.

#include <gtest/gtest.h>

#include <string>

#include "DevServer.h"
#include "InProcessServer.h"
#include "OrderBook.h"
#include "StoreTestSupport.h"
#include "engine/codec/Crypto.h"

namespace {
using namespace storetest;

struct InProcessDevServer {
  InProcessDevServer() : dev(TestSettings(), orders) {
    std::string why;
    EXPECT_TRUE(orders.Open(":memory:", why)) << why;
    dev.Install(server);
  }
  // A GET the game server accepts (signed over its one timestamp), or an unsigned one.
  std::string Get(const std::string& path, bool sign) {
    const std::string ts = std::to_string(RealUnixMs() / 1000);
    std::string query = "timestamp=" + ts;
    if (sign)
      query += "&signature=" + engine::codec::Sha1Hex("timestamp=" + ts + TestSettings().authKey);
    std::string response;
    server.Serve("GET /" + path + "?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", response);
    return response;
  }

  OrderBook orders;
  DevServer dev;
  InProcessServer server;
};

TEST(DevServerMemory, RefusedRequestsLeaveNothingBehindAndAcceptedOnesAreCapped) {
  InProcessDevServer s;
  for (int i = 0; i < 200; ++i) {
    const std::string answer = s.Get("api/made/up/" + std::to_string(i), false);
    ASSERT_NE(answer.find("\"code\":1099"), std::string::npos) << answer;
  }
  EXPECT_EQ(s.dev.RememberedAnswers(), 0u);

  // The same path again replaces its answer instead of taking a second place.
  s.Get("api/dev/echo", true);
  s.Get("api/dev/echo", true);
  EXPECT_EQ(s.dev.RememberedAnswers(), 1u);

  const std::size_t cap = DevServer::kMaxRememberedAnswers;
  for (std::size_t i = 0; i < cap + 40; ++i) {
    const std::string answer = s.Get("api/made/up/" + std::to_string(i), true);
    ASSERT_EQ(answer.find("\"code\":1099"), std::string::npos) << answer;
    EXPECT_EQ(s.dev.RememberedAnswers(), std::min(i + 2, cap)) << i;
  }
}

TEST(DevServerMemory, AClearedOrderBookHoldsNothingAndNumbersAfresh) {
  OrderBook book;
  std::string why;
  ASSERT_TRUE(book.Open(":memory:", why)) << why;
  DevOrder o;
  o.server = "gs";
  o.channel = "paypal";
  const auto first = book.Create(o, "paypal_");
  ASSERT_TRUE(first);
  ASSERT_TRUE(book.Create(o, "paypal_"));
  book.Clear();
  EXPECT_FALSE(book.Find(*first));
  EXPECT_EQ(book.Create(o, "paypal_"), first);
}

}  // namespace
