#include "style/nvo_winsocket.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "platform/pb/message_box_script.h"
#include "platform/pbui/class_registry.h"

namespace {

// Windows Sockets with scripted answers; counts start-ups and clean-ups.
class fake_winsocket final : public winsocket_api {
 public:
  // The defaults describe a successful start-up: result 0, version 0x0101 and 100 sockets.
  uint32_t startup_result = 0;
  int16_t version = 0x0101;
  int16_t max_sockets = 100;
  int32_t hostname_result = 0;
  std::string hostname = "till-01";
  std::optional<nvo_winsocket::hostent> record;
  std::vector<std::string> looked_up;
  int startups = 0;
  int cleanups = 0;

  uint32_t WSAStartup(int32_t, nvo_winsocket::wsadata& data) override {
    ++startups;
    data.wversion = version;
    data.wmaxsockets = max_sockets;
    return startup_result;
  }
  uint32_t WSACleanup() override {
    ++cleanups;
    return 0;
  }
  int32_t gethostname(char* buffer, int32_t length) override {
    // A non-zero hostname_result fails without writing the buffer.
    if (hostname_result != 0) return hostname_result;
    std::strncpy(buffer, hostname.c_str(), static_cast<size_t>(length));
    return 0;
  }
  // Every name is recorded, and the scripted record is returned as it stands, possibly empty.
  std::optional<nvo_winsocket::hostent> gethostbyname(const std::string& host) override {
    looked_up.push_back(host);
    return record;
  }
};

// Builds a record from the given address byte lists and hlen, which is 4 unless given.
nvo_winsocket::hostent record_of(std::vector<std::vector<uint8_t>> addresses, int16_t length = 4) {
  nvo_winsocket::hostent record;
  record.hname = "till-01";
  record.hlen = length;
  record.haddrlist = std::move(addresses);
  return record;
}

class WinsocketTest : public testing::Test {
 protected:
  void SetUp() override { set_winsocket_api(fake_); }
  void TearDown() override { set_winsocket_api(nullptr); }

  std::shared_ptr<fake_winsocket> fake_ = std::make_shared<fake_winsocket>();
  // Records the message boxes requested during the test.
  pb::scripted_message_boxes boxes_;
  nvo_winsocket socket_;
};

}  // namespace

TEST_F(WinsocketTest, FirstAddressOfTheRecordAsUnsignedDecimals) {
  struct Case {
    std::vector<std::vector<uint8_t>> addresses;
    int16_t length;
    std::string expected;
  };
  // Only the first address counts. Bytes above 127 print unsigned, and with hlen 2 only two bytes
  // are copied, so the rest read 0.
  const Case cases[] = {
      {{{192, 168, 1, 20}, {10, 1, 1, 1}}, 4, "192.168.1.20"},
      {{{10, 0, 0, 5}}, 4, "10.0.0.5"},
      {{{128, 200, 255, 129}}, 4, "128.200.255.129"},
      {{{10, 20, 30, 40}}, 2, "10.20.0.0"},  // only hlen bytes are copied
  };
  for (const Case& c : cases) {
    fake_->record = record_of(c.addresses, c.length);
    EXPECT_EQ(socket_.of_getip(), c.expected);
  }
  EXPECT_EQ(socket_.uf_gethostip(), socket_.of_getip());
  EXPECT_TRUE(boxes_.shown().empty());
  // Four cases plus two calls make six start-ups, each matched by a clean-up.
  EXPECT_EQ(fake_->startups, 6);
  EXPECT_EQ(fake_->cleanups, 6);
  // The lookup uses the name that gethostname wrote.
  EXPECT_EQ(fake_->looked_up.front(), "till-01");
}

TEST_F(WinsocketTest, EachStartupFailureShowsOneMessageAndFallsBack) {
  struct Case {
    uint32_t startup_result;
    int16_t max_sockets;
    int16_t version;
    const char* title;
    const char* text;
  };
  // The faults are a non-zero start-up result, a max_sockets of 1 and version 0x0100, while 0x0101
  // passes. Each fault shows its own Information/OK box, skips the lookup, still cleans up and
  // returns the loopback address.
  const Case cases[] = {
      {10091, 100, 0x0101, "Sockets Initialize Error!", "Windows Socket is not responding."},
      {0, 1, 0x0101, "Sockets Not availiable", "This function required at least one socket!"},
      {0, 100, 0x0100, "Sockets Version Error", "WinSocket Version is too old!"},
  };
  fake_->record = record_of({{192, 168, 1, 20}});
  size_t shown = 0;
  int cleanups = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    fake_->startup_result = c.startup_result;
    fake_->max_sockets = c.max_sockets;
    fake_->version = c.version;
    EXPECT_EQ(socket_.of_getip(), "127.0.0.1");
    // The box counts accumulate: exactly one new box per case.
    ASSERT_EQ(boxes_.shown().size(), ++shown);
    const pb::message_box_request& box = boxes_.shown().back();
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.icon, pb::Information);
    EXPECT_EQ(box.buttons, pb::OK);
    EXPECT_TRUE(fake_->looked_up.empty());
    EXPECT_EQ(fake_->cleanups, ++cleanups);
  }
}

TEST_F(WinsocketTest, LookupFailuresFallBackSilently) {
  // Host name fails.
  fake_->hostname_result = -1;
  fake_->record = record_of({{192, 168, 1, 20}});
  EXPECT_EQ(socket_.of_getip(), "127.0.0.1");
  EXPECT_TRUE(fake_->looked_up.empty());
  // Name does not resolve.
  fake_->hostname_result = 0;
  fake_->record.reset();
  EXPECT_EQ(socket_.of_getip(), "127.0.0.1");
  // A record without any address.
  fake_->record = record_of({});
  EXPECT_EQ(socket_.of_getip(), "127.0.0.1");
  EXPECT_TRUE(boxes_.shown().empty());
  // Clean-ups match start-ups on these failure paths too.
  EXPECT_EQ(fake_->startups, fake_->cleanups);
}

TEST_F(WinsocketTest, HostNameIsTrimmedBeforeTheLookup) {
  // Surrounding spaces are removed before the name is looked up.
  fake_->hostname = "  pos-7  ";
  fake_->record = record_of({{1, 2, 3, 4}});
  EXPECT_EQ(socket_.of_getip(), "1.2.3.4");
  ASSERT_EQ(fake_->looked_up.size(), 1u);
  EXPECT_EQ(fake_->looked_up[0], "pos-7");
}

TEST(Winsocket, CreatedByClassNameAndResolvesThroughTheSystem) {
  pb::scripted_message_boxes boxes;
  // The mixed-case name "NVO_WinSocket" finds the class in the registry.
  auto object = pb::ui::create_object_as<nvo_winsocket>("NVO_WinSocket");
  ASSERT_TRUE(object);
  const std::string ip = object->of_getip();
  // The real address depends on the machine, so only the dotted four-number form is checked.
  EXPECT_TRUE(std::regex_match(ip, std::regex(R"((\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3}))"))) << ip;
  EXPECT_TRUE(boxes.shown().empty());
}
