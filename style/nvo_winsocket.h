#pragma once
// nvo_winsocket: the local computer's IPv4 address as dotted decimal text,
// found through Windows Sockets 1.1 (start-up, own host name, host record).
// Whatever fails, the caller gets "127.0.0.1".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pbui/power_object.h"

class nvo_winsocket : public pb::ui::power_object {
 public:
  // Records of the Windows Sockets interface as the class declares them;
  // the host record holds copies of what the resolver's record points to.
  struct wsadata {
    int16_t wversion = 0;
    int16_t whighversion = 0;
    char szdescription[257] = {};
    char szsystemstatus[129] = {};
    int16_t wmaxsockets = 0;
    int16_t wmaxudpdg = 0;
    int32_t dwvendorinfo = 0;
  };

  struct hostent {
    std::string hname;
    std::vector<std::string> haliases;
    int16_t haddrtype = 2;  // AF_INET
    int16_t hlen = 4;       // bytes of each address
    std::vector<std::vector<uint8_t>> haddrlist;  // addresses in network byte order, in record order
  };

  struct ipaddress {
    uint8_t addr1 = 0;
    uint8_t addr2 = 0;
    uint8_t addr3 = 0;
    uint8_t addr4 = 0;
  };

  struct wsadatainfo {
    int16_t wversion = 0;
    int16_t whighversion = 0;
    std::string szdescription;
    std::string szsystemstatus;
    int16_t imaxsockets = 0;
    int16_t imaxudpdg = 0;
    std::string lpvendorinfo;
  };

  static constexpr int16_t min_sockets_reqd = 2;
  static constexpr int32_t ws_version_reqd = 257;  // 1.1
  static constexpr int16_t ws_version_major = 1;
  static constexpr int16_t ws_version_minor = 1;
  static constexpr int16_t socket_error = -1;
  static constexpr int16_t wsadescription_len = 257;
  static constexpr int16_t wsasys_status_len = 129;
  static constexpr int16_t max_wsadescription = 256;
  static constexpr int16_t max_wsasysstatus = 128;
  static constexpr int16_t error_success = 0;

  nvo_winsocket();

  std::string of_getip();
  std::string uf_gethostip();
  bool of_socketinit();
  void of_socketcleanup();
};

// The Windows Sockets entries the class calls. The system's version resolves
// through the C library; tests install their own.
class winsocket_api {
 public:
  virtual ~winsocket_api() = default;
  virtual uint32_t WSAStartup(int32_t version_required, nvo_winsocket::wsadata& data) = 0;  // 0 on success
  virtual uint32_t WSACleanup() = 0;
  virtual int32_t gethostname(char* buffer, int32_t length) = 0;  // 0, or -1 on failure
  // The host record, copied out of the resolver; nullopt when the name does not resolve.
  virtual std::optional<nvo_winsocket::hostent> gethostbyname(const std::string& host) = 0;
};

// The entries in use; null restores the system's.
void set_winsocket_api(std::shared_ptr<winsocket_api> api);
std::shared_ptr<winsocket_api> current_winsocket_api();
