/*
 * Finds the local IPv4 address through a replaceable winsocket_api. of_getip starts sockets
 * through of_socketinit, reads the host name, resolves it and formats the first address. It calls
 * of_socketcleanup on every path and falls back to 127.0.0.1. set_winsocket_api fills a static
 * slot, and current_winsocket_api returns that slot's content or, when it is empty, a shared
 * system instance that counts start-ups under a mutex and resolves with getaddrinfo.
 */
#include "style/nvo_winsocket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/pb/messagebox.h"
#include "platform/pb/pbstring.h"
#include "platform/pbui/class_registry.h"

namespace {

// The host name buffer holds 255 characters plus a terminator.
constexpr int32_t kHostNameLength = 255;
constexpr const char* kFallbackAddress = "127.0.0.1";

// Windows Sockets on this system: start-ups are counted per process as
// Windows does; names resolve through getaddrinfo, IPv4 only.
class system_winsocket final : public winsocket_api {
 public:
  // The requested version is ignored and start-up always succeeds. Version 1.1 (0x0101) and 32767
  // sockets are reported, so every check in of_socketinit passes.
  uint32_t WSAStartup(int32_t, nvo_winsocket::wsadata& data) override {
    std::lock_guard lock(mutex_);
    ++startups_;
    data = nvo_winsocket::wsadata{};
    data.wversion = 0x0101;
    data.whighversion = 0x0202;
    std::strcpy(data.szdescription, "WinSock 2.0");
    std::strcpy(data.szsystemstatus, "Running");
    data.wmaxsockets = 32767;
    data.wmaxudpdg = 32767;
    return 0;
  }

  // A cleanup without a matching start-up returns all ones and leaves the count at zero.
  uint32_t WSACleanup() override {
    std::lock_guard lock(mutex_);
    if (startups_ == 0) return static_cast<uint32_t>(-1);
    --startups_;
    return 0;
  }

  int32_t gethostname(char* buffer, int32_t length) override {
    // A truncated name need not come back terminated from gethostname, so the last byte of the
    // buffer is forced to a terminator.
    if (length <= 0 || ::gethostname(buffer, static_cast<size_t>(length)) != 0) return -1;
    buffer[length - 1] = '\0';
    return 0;
  }

  // AI_CANONNAME asks for the canonical name; when none comes back, hname falls back to the name
  // asked for. Only IPv4 entries are copied, four bytes each.
  std::optional<nvo_winsocket::hostent> gethostbyname(const std::string& host) override {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    nvo_winsocket::hostent record;
    record.hname = found->ai_canonname ? found->ai_canonname : host;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
      if (entry->ai_family != AF_INET) continue;
      const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
      // s_addr is in network byte order, so bytes[0] is the first part of the dotted form.
      const auto* bytes = reinterpret_cast<const uint8_t*>(&in->sin_addr.s_addr);
      record.haddrlist.emplace_back(bytes, bytes + 4);
    }
    ::freeaddrinfo(found);
    return record;
  }

 private:
  std::mutex mutex_;
  int64_t startups_ = 0;
};

// A function-local static, so the slot exists on first use; it stays empty until something is
// installed.
std::shared_ptr<winsocket_api>& installed_api() {
  static std::shared_ptr<winsocket_api> api;
  return api;
}

// The first address of the record, at most hlen bytes of it (and never more
// than the four bytes of an IPv4 address). nullopt for a record without addresses.
std::optional<nvo_winsocket::ipaddress> first_address(const nvo_winsocket::hostent& record) {
  if (record.haddrlist.empty()) return std::nullopt;
  const std::vector<uint8_t>& source = record.haddrlist.front();
  uint8_t bytes[4] = {};
  const size_t count = std::min({static_cast<size_t>(std::max<int16_t>(record.hlen, 0)), source.size(), size_t{4}});
  std::copy_n(source.begin(), count, bytes);
  return nvo_winsocket::ipaddress{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::string dotted(const nvo_winsocket::ipaddress& ip) {
  return std::to_string(ip.addr1) + "." + std::to_string(ip.addr2) + "." + std::to_string(ip.addr3) + "." +
         std::to_string(ip.addr4);
}

const pb::ui::class_registration registration("nvo_winsocket", [] { return std::make_unique<nvo_winsocket>(); });

}  // namespace

// Installing null empties the slot, so current_winsocket_api goes back to the system instance.
void set_winsocket_api(std::shared_ptr<winsocket_api> api) { installed_api() = std::move(api); }

std::shared_ptr<winsocket_api> current_winsocket_api() {
  // The system instance is created once, on the first call, and shared by every later caller.
  static const auto system = std::make_shared<system_winsocket>();
  return installed_api() ? installed_api() : system;
}

nvo_winsocket::nvo_winsocket() : pb::ui::power_object("nvo_winsocket") {}

std::string nvo_winsocket::of_getip() {
  const auto api = current_winsocket_api();
  std::optional<nvo_winsocket::ipaddress> address;
  if (of_socketinit()) {
    char hostname[kHostNameLength + 1];
    // The buffer is padded with blanks and terminated, and pb::Trim strips surrounding blanks from
    // the name before the lookup.
    std::memset(hostname, ' ', kHostNameLength);
    hostname[kHostNameLength] = '\0';
    if (api->gethostname(hostname, kHostNameLength) != socket_error) {
      if (const auto record = api->gethostbyname(pb::Trim(hostname))) address = first_address(*record);
    }
  }
  // Cleanup runs whether or not start-up succeeded, and its result is ignored.
  of_socketcleanup();
  return address ? dotted(*address) : kFallbackAddress;
}

std::string nvo_winsocket::uf_gethostip() { return of_getip(); }

// The checks run in order: start-up result, at least two sockets, then version 257 (1.1) or newer.
// The first check that fails shows its message box and returns false.
bool nvo_winsocket::of_socketinit() {
  wsadata lst_wsad;
  if (current_winsocket_api()->WSAStartup(ws_version_reqd, lst_wsad) != error_success) {
    pb::MessageBox("Sockets Initialize Error!", "Windows Socket is not responding.", pb::Information, pb::OK);
    return false;
  }
  if (lst_wsad.wmaxsockets < min_sockets_reqd) {
    pb::MessageBox("Sockets Not availiable", "This function required at least one socket!", pb::Information, pb::OK);
    return false;
  }
  if (lst_wsad.wversion < ws_version_reqd) {
    pb::MessageBox("Sockets Version Error", "WinSocket Version is too old!", pb::Information, pb::OK);
    return false;
  }
  return true;
}

void nvo_winsocket::of_socketcleanup() { current_winsocket_api()->WSACleanup(); }
