// Price texts, zip and Base64 texts, ids, the server clock, AES and the settings file.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "StoreTestSupport.h"
#include "engine/codec/Crypto.h"
#include "store/common/AESTool.h"
#include "store/common/AESUtils.h"
#include "store/common/Deflater.h"
#include "store/common/Delegate.h"
#include "store/common/HelperFuncs.h"
#include "store/common/RandomCenter.h"

namespace {
using namespace storetest;
using engine::codec::AsBytes;

// Lower-case hex for the -K and -iv options of openssl.
std::string Hex(std::span<const std::uint8_t> b) { return engine::codec::HexLower(b); }

TEST(AutoDoubleCash, TruncatesToTwoDecimalsAndDropsTrailingZeros) {
  // Digits past the second decimal are cut, not rounded: 4.999 gives 4.99 and 2.675 gives 2.67.
  // The cut must not lose a cent to binary fractions either: 0.29 * 100 is 28.999999999999996 as a
  // double, so truncating that product would give 0.28.
  const std::pair<double, const char*> cases[] = {
      {5, "5"},     {4.9, "4.9"},      {4.99, "4.99"},   {12.05, "12.05"}, {4.999, "4.99"},
      {0.1, "0.1"}, {0.29, "0.29"},    {19.99, "19.99"}, {99.9, "99.9"},   {0, "0"},
      {1.005, "1"}, {100.10, "100.1"}, {2.675, "2.67"},  {49.99, "49.99"},
  };
  for (auto [cash, text] : cases) EXPECT_EQ(HelperFuncs::AutoDoubleCash(cash), text) << cash;
  // Magnitudes whose text has an exponent are written out in full.
  EXPECT_EQ(HelperFuncs::AutoDoubleCash(1e15), "1000000000000000");
  std::string huge = HelperFuncs::AutoDoubleCash(1e100);
  // 1e100 is a one followed by a hundred digits. The check asks for digits only, so neither an
  // exponent nor a decimal point may remain.
  EXPECT_EQ(huge.size(), 101u);
  EXPECT_EQ(huge.find_first_not_of("0123456789"), std::string::npos) << huge;
}

TEST(ZipText, RoundTripsAnyTextAndRefusesBombs) {
  LogCapture quiet;
  // From a single byte to a long run, with multi-byte characters in two of them, so a length
  // counted in characters instead of bytes would show.
  const std::string texts[] = {"a", "{\"code\":0}", "Thanh toán thành công — 支付成功 ✓",
                               std::string(5000, 'x') + "é"};
  for (const auto& t : texts) {
    std::string z = HelperFuncs::ZipCompress(t);
    EXPECT_NE(z, t);
    EXPECT_EQ(HelperFuncs::ZipDecompress(z), t);
  }
  // Empty text stays empty both ways instead of becoming the Base64 of an empty stream. A failed
  // decompression returns empty text too, so a caller cannot tell the two apart from the result.
  EXPECT_EQ(HelperFuncs::ZipCompress(""), "");
  EXPECT_EQ(HelperFuncs::ZipDecompress(""), "");
  EXPECT_EQ(HelperFuncs::ZipDecompress("not base64!"), "");
  // A small stream that inflates past 8 MiB is refused, not buffered.
  std::string bomb = HelperFuncs::ZipCompress(std::string((8u << 20) + 1, '0'));
  // The input is 8388609 bytes, one past the limit. A run of one character shrinks about a
  // thousandfold, so even as Base64 the stream is far below 40000 characters.
  EXPECT_LT(bomb.size(), 40000u);
  EXPECT_EQ(HelperFuncs::ZipDecompress(bomb), "");
  EXPECT_TRUE(quiet.sink->Contains("ZipDecompress fail "));
}

TEST(ZipText, IsAStandardZlibStream) {
  LogCapture quiet;
  std::string text = "Grimward — 支付成功";
  // Python's decompress expects the zlib header and checksum by default, so a raw deflate or gzip
  // stream would fail here.
  std::string z = HelperFuncs::ZipCompress(text);
  std::string file = WriteTemp("zip.b64", z);
  // Python's zlib, an implementation independent of ours.
  EXPECT_EQ(Shell("python3 -c \"import base64,zlib,sys;sys.stdout.write(zlib.decompress("
                  "base64.b64decode(open('" +
                  file + "').read())).decode('utf-8'))\""),
            text);
}

TEST(ZipText, TheReusedStreamWritesTheSameBytesAsAFreshOne) {
  // The sizes go 0, 1, 3000 and 724 bytes, and each text is deflated twice in a row. History or
  // output left over from the call before would show up as different bytes.
  for (std::string t : {std::string(), std::string("a"), std::string(3000, 'q'),
                        std::string("支付成功 {\"code\":0} ") + std::string(700, '7')}) {
    EXPECT_EQ(Deflater::Deflate(AsBytes(t)), engine::codec::ZlibDeflate(t)) << t.size();
    EXPECT_EQ(Deflater::Deflate(AsBytes(t)), engine::codec::ZlibDeflate(t)) << t.size();
  }
}

TEST(Base64Text, Basics) {
  EXPECT_EQ(HelperFuncs::StringToBase64String("abc"), "YWJj");
  EXPECT_EQ(HelperFuncs::Base64StringToString("YWJj"), "abc");
  // Characters outside the Base64 alphabet give empty text, not an exception.
  EXPECT_EQ(HelperFuncs::Base64StringToString("**"), "");
}

TEST(RandomIds, UseTheTableAndDiffer) {
  std::regex shape("^[0-9a-z]{32}$");
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string id = HelperFuncs::CreateRandomIds(32);
    EXPECT_TRUE(std::regex_match(id, shape)) << id;
    seen.insert(id);
  }
  // With 36 possible characters in 32 places a chance repeat is out of the question in practice,
  // so a duplicate means that the generator started over.
  EXPECT_EQ(seen.size(), 20u);
  for (int i = 0; i < 2000; ++i) {
    // The upper end is excluded for whole numbers but allowed for floats, as the ASSERT_LT and
    // ASSERT_LE show.
    int v = RandomCenter::Instance().GetIntRange(10000, 50000);
    ASSERT_GE(v, 10000);
    ASSERT_LT(v, 50000);
    float f = RandomCenter::Instance().GetFloatRange(2, 3);
    ASSERT_GE(f, 2);
    ASSERT_LE(f, 3);
  }
}

TEST(OrderId, HasDateStampSixDigitsAndUser) {
  engine::FakeDevice device;
  // GenerateOrderId is given only the user id; the date and time come from this fake device, so
  // the stamp can be predicted.
  device.SetLocal({2024, 3, 7, 9, 5, 1, 250}, 8);
  engine::Services services;
  services.device = &device;
  engine::World world(services);
  std::string id = HelperFuncs::GenerateOrderId(23456);
  std::smatch m;
  // Month and day have no leading zeros, while the number before the user id must have exactly six
  // digits.
  ASSERT_TRUE(std::regex_match(id, m, std::regex(R"(^2024-3-7-(\d{13})-(\d{6})-23456$)"))) << id;
  // Local date and time, read as if it were UTC.
  EXPECT_EQ(m[1].str(), "1709802301250");
  EXPECT_LE(std::stoi(m[2].str()), 999998);
}

TEST(ServerClock, AdvancesWithRealTimeOnlyAndRoundsHalvesToEven) {
  double now = 0;
  // Captures a local by reference, so the source must be cleared before the test returns.
  ServerTimeTool::realtimeSource = [&] { return now; };
  ServerTimeTool::Reset();
  ServerTimeTool::Set(1700000000);
  now = 10;
  EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1700000010);
  ServerTimeTool::Set(1700000000);  // the same value changes nothing
  // Had the repeated Set restarted the count at the current time, this would read 1700000000. The
  // ten seconds already counted must stay, and the negative value below must not disturb them
  // either.
  EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1700000010);
  ServerTimeTool::Set(-5);
  EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1700000010);
  now = 10.5;
  EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1700000010);  // .5 to even
  // With 10.5 the sum ends in 10.5 and goes down to 10; with 11.5 it goes up to 12. Rounding
  // halves up would have given 11 in the first case.
  now = 11.5;
  EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1700000012);
  // Past 2038 the stamp keeps counting instead of failing.
  ServerTimeTool::Set(4102444800.0);
  // The value is above 2147483647, so the result must be wider than 32 bits in spite of the
  // method's name.
  EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 4102444800LL);
  ServerTimeTool::realtimeSource = nullptr;
  ServerTimeTool::Reset();
}

TEST(EnvelopeAes, EveryOutputIsFreshAndReadableByOpenssl) {
  const std::string key = "test-msg-key-16b";
  const std::string data = R"({"order_id":"paypal_1","timestamp":"1700000000"})";
  auto a = AESUtils::AESEncrypt(key, AsBytes(data));
  auto b = AESUtils::AESEncrypt(key, AsBytes(data));
  ASSERT_TRUE(a && b);
  auto ca = *engine::codec::Base64Decode(*a), cb = *engine::codec::Base64Decode(*b);
  // The data is 48 bytes, a multiple of 16, so the padding adds a whole block: 16 for the IV, 48
  // for the data and 16 for padding make 80, and the formula gives (64 / 16 + 1) * 16 = 80.
  ASSERT_EQ(ca.size(), ((16 + data.size()) / 16 + 1) * 16);
  // Same key and data, yet no cipher block repeats (with the IV as the first plaintext block
  // the whole output would be the same every time).
  for (std::size_t i = 0; i < ca.size(); i += 16)
    EXPECT_FALSE(std::equal(ca.begin() + i, ca.begin() + i + 16, cb.begin() + i)) << i;

  // A receiver takes the first 16 bytes as the IV and decrypts the rest.
  std::string keyHex = Hex(AsBytes(key));
  for (const auto& c : {ca, cb}) {
    // Only the part after the IV is written to the file; openssl gets the IV on its command line.
    std::string rest = WriteTemp("rest.bin", engine::codec::AsText(std::span(c).subspan(16)));
    EXPECT_EQ(Shell("openssl enc -d -aes-128-cbc -K " + keyHex + " -iv " +
                    Hex(std::span(c).first(16)) + " -in " + rest),
              data);
  }
  auto back = AESUtils::AESDecrypt(key, *a);
  ASSERT_TRUE(back);
  EXPECT_EQ(engine::codec::AsText(*back), data);

  LogCapture quiet;
  // A key of the wrong length yields no value, so callers must test the result before using it.
  EXPECT_FALSE(AESUtils::AESEncrypt("short", AsBytes(data)));
}

TEST(PageScriptAes, MatchesOpensslAndRefusesBadSizes) {
  // The 32-byte key selects AES-256. The IV is fixed by the constructor and is not part of the
  // output, unlike in the envelope, so openssl is given the whole text and the same IV.
  AESTool tool("test-paycenter-secret-0123456789", "0123456789abcdef");
  auto cipher = tool.Encrypt("document.title = 'x';");
  ASSERT_TRUE(cipher);
  // The -a decoder of openssl reads Base64 by lines, and a last line without a line end may be
  // dropped, so one is added.
  std::string file = WriteTemp("script.b64", *cipher + "\n");
  EXPECT_EQ(Shell("openssl enc -d -aes-256-cbc -a -K " +
                  Hex(AsBytes("test-paycenter-secret-0123456789")) + " -iv " +
                  Hex(AsBytes("0123456789abcdef")) + " -in " + file),
            "document.title = 'x';");
  EXPECT_EQ(tool.Decipher(*cipher), "document.title = 'x';");
  // The key, the IV and the cipher text are each made wrong on their own, so one check cannot hide
  // the lack of another.
  EXPECT_FALSE(AESTool("bad key", "0123456789abcdef").Decipher(*cipher));
  EXPECT_FALSE(AESTool("test-paycenter-secret-0123456789", "short iv").Decipher(*cipher));
  EXPECT_FALSE(tool.Decipher("not base64"));
}

TEST(AppSettingsFile, NamesTheFieldThatIsWrong) {
  const std::string good = R"({"payCenterUrl":"https://pay.example.invalid/","payCenterAppKey":"k",
    "payCenterAppSecret":"s","isOpenMessageEncrypt":true,"messageEncryptKey":"0123456789abcdef",
    "authKey":"a","buildCode":"1","isPayCenter":false,"serverEmail":"e@example.invalid"})";
  AppSettings s;
  std::string why;
  ASSERT_TRUE(ParseAppSettings(good, s, why)) << why;
  // The slash at the end is removed, so that adding a path that starts with one does not double
  // it.
  EXPECT_EQ(s.payCenterUrl, "https://pay.example.invalid");
  // The CA file is optional: the text above does not name it and still parses.
  EXPECT_TRUE(s.caFile.empty());

  // Makes a copy of the good text with one piece exchanged, so a case has a single fault. The
  // piece must occur in it, since replace throws when given npos.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const std::pair<std::string, std::string> bad[] = {
      {"not json", "not a JSON object"},
      {with("\"authKey\":\"a\",", ""), "missing field \"authKey\""},
      {with("\"isPayCenter\":false", "\"isPayCenter\":\"no\""), "isPayCenter"},
      {with("https://pay", "http://pay"), "\"payCenterUrl\" must start with https://"},
      {with("0123456789abcdef", "0123456789"), "\"messageEncryptKey\" must be 16, 24 or 32"},
      {with("\"authKey\":\"a\"", "\"authKey\":\"\""), "\"authKey\" is empty"},
  };
  for (const auto& [text, expected] : bad) {
    AppSettings out;
    // A marker set beforehand shows whether a failed parse wrote to the output. It must leave the
    // settings as they were, not half filled.
    out.authKey = "untouched";
    EXPECT_FALSE(ParseAppSettings(text, out, why)) << text;
    EXPECT_NE(why.find(expected), std::string::npos) << why;
    EXPECT_EQ(out.authKey, "untouched");
  }
  EXPECT_FALSE(LoadAppSettings("/nonexistent/app_settings.json", s, why));
  EXPECT_NE(why.find("cannot read file /nonexistent/app_settings.json"), std::string::npos);
}

TEST(AppSettingsFile, ShippedExampleLoads) {
  AppSettings s;
  std::string why;
  EXPECT_TRUE(LoadAppSettings(GRIMWARD_SOURCE_DIR "/assets/app_settings.example.json", s, why))
      << why;
}

TEST(AppSettingsFile, TheSettingsObjectLoadsFromTheOptionOrTheEnvironment) {
  LogCapture logs;
  engine::World world;
  auto& fd = world.CreateEmpty("fd").AddComponent<FunctionDefine>();
  // A variable set on the machine running the tests would otherwise supply a file and make the
  // next call succeed.
  unsetenv(kAppSettingsEnv);
  EXPECT_FALSE(fd.LoadSettings(std::nullopt));
  EXPECT_TRUE(logs.sink->Contains("no app settings file"));
  std::string bad = WriteTemp("bad-settings.json", R"({"payCenterUrl":"https://x"})");
  EXPECT_FALSE(fd.LoadSettings(bad));
  // The file has only the address, so several fields are absent; the message names the app key.
  EXPECT_TRUE(logs.sink->Contains("missing field \"payCenterAppKey\""));
  EXPECT_FALSE(fd.settingsApplied());
  setenv(kAppSettingsEnv, GRIMWARD_SOURCE_DIR "/assets/app_settings.example.json", 1);
  EXPECT_TRUE(fd.LoadSettings(std::nullopt));
  // The environment is shared by the whole process, so the variable is removed as soon as it has
  // been used.
  unsetenv(kAppSettingsEnv);
  EXPECT_TRUE(fd.settingsApplied());
  EXPECT_EQ(fd.payCenterUrl, "https://pay.example.invalid");
  // The secrets are blanked out of every later line.
  engine::Log().Info("auth {}", fd.authKey);
  EXPECT_TRUE(logs.sink->Contains("auth ***"));
  // The log outlives this test, and secrets left registered would blank matching text in the lines
  // later tests look for.
  engine::Log().ClearSecrets();
}

TEST(Callbacks, RunInOrderAndRemoveByOwnerAndMethod) {
  struct Owner {
    std::vector<int>* log;
    int tag;
    void On(int v) { log->push_back(tag * 100 + v); }
    void Other(int v) { log->push_back(-v); }
  };
  std::vector<int> log;
  // The tag tells the owners apart in the log: On(5) writes 105 for the first and 205 for the
  // second, while Other writes -5.
  Owner a{&log, 1}, b{&log, 2};
  CallbackDef::OnCallBackParams1 d;
  d.Add(&a, &Owner::On);
  d.Add(&b, &Owner::On);
  d.Add(&a, &Owner::Other);
  d.Invoke(5);
  EXPECT_EQ(log, (std::vector<int>{105, 205, -5}));
  log.clear();
  // Removal needs both owner and method to match, so the second owner's On and the first owner's
  // Other stay, in their old order.
  d.Remove(&a, &Owner::On);
  d.Remove(&a, &Owner::On);  // not there: nothing happens
  d.Invoke(7);
  EXPECT_EQ(log, (std::vector<int>{207, -7}));
}

TEST(FunctionDefineStart, TheFirstInstanceWinsAndSurvivesReloads) {
  engine::MemorySettingsStore store;
  engine::FakeDevice device;
  engine::World world(engine::Services{&store, nullptr, &device, nullptr, nullptr});
  world.RegisterScene(
      0, [](engine::World& w) { w.CreateEmpty("settings").AddComponent<FunctionDefine>(); });
  world.LoadScene(0);
  FunctionDefine* first = FunctionDefine::Instance();
  ASSERT_TRUE(first);
  // The reload runs the scene's builder again and so makes a second settings object. The two steps
  // give the reload and the removal of the duplicate time to finish.
  world.ReloadActiveSceneAsync();
  world.Step(kStep);
  world.Step(kStep);
  EXPECT_EQ(FunctionDefine::Instance(), first);
  // The unchanged pointer alone would not show a duplicate that stayed alive, so the root objects
  // are counted as well.
  int live = 0;
  for (auto* root : world.roots())
    if (root->GetComponent<FunctionDefine>()) ++live;
  EXPECT_EQ(live, 1);
}

TEST(FunctionDefineStart, DrawsAndSavesTheUserIdOnceAndKeepsAStoredOne) {
  engine::MemorySettingsStore store;
  engine::FakeDevice device;
  {
    // This world lives in its own block and is gone before the second one is built, while the
    // store outlasts both, as saved settings outlast a run of the game.
    engine::World world(engine::Services{&store, nullptr, &device, nullptr, nullptr});
    auto& fd = world.CreateEmpty("fd").AddComponent<FunctionDefine>();
    EXPECT_GE(fd.userId, 10000);
    EXPECT_LT(fd.userId, 50000);
    EXPECT_EQ(store.GetInt("Grimward_UserId"), fd.userId);
    // Nothing has stepped the world yet, so the id is drawn and saved while the component is being
    // added.
    EXPECT_EQ(store.saveCount(), 1);  // saved at once
    EXPECT_EQ(device.requestedPermissions.size(), 2u);
  }
  store.SetInt("Grimward_UserId", 23456);
  engine::World world(engine::Services{&store, nullptr, &device, nullptr, nullptr});
  auto& fd = world.CreateEmpty("fd").AddComponent<FunctionDefine>();
  // A stored id must be taken over unchanged. A new draw would give the player another identity at
  // the next start.
  EXPECT_EQ(fd.userId, 23456);
  EXPECT_EQ(HelperFuncs::GetUserId(), 23456);
}

}  // namespace
