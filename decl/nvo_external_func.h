#pragma once
// nvo_external_func: the program's Win32 and device-library entries. Its one
// instance is gefunc (decl/globals.h); the device library class reaches
// the operating system and the vendor libraries only through it.
//
// Kernel32-style entries run on the port layer of platform/win32 (ports go
// through its port map; handles come from its own table, -1 on failure).
// Vendor entries are bound by library file and entry name when first called
// (platform/win32/library_loader.h); a missing library or entry fails only
// that call: boolean entries return false, numeric ones 0, entries without a
// result do nothing, and the failure is written to the log.
//
// Under a port recorder (platform/win32/port_recorder.h) every call of the
// api_com, portset and runwait entries is recorded as a call event, and an
// entry the recorder makes fail returns false/0 (runwait 0xFFFF) at once.
#include <cstdint>
#include <string>

#include "decl/structures.h"
#include "platform/pb/datetime.h"

namespace pb {
class window;
class mdiclient;
}  // namespace pb

// Arguments of createfilea: write access, open an existing device, a plain file.
inline constexpr int32_t kGenericWrite = 0x40000000;
inline constexpr int32_t kOpenExisting = 3;
inline constexpr int32_t kFileAttributeNormal = 0x80;

class nvo_external_func {
 public:
  // Set by of_setwindow; nothing else reads or writes them.
  bool ib_mdi = false;
  pb::mdiclient* i_mdi = nullptr;
  pb::window* iw_window = nullptr;

  // --- kernel32 / advapi32 ---------------------------------------------
  // CreateDirectoryA: nonzero when the directory was created, 0 when not
  // (it exists already, its parent is missing, ...).
  uint32_t createdirectory(std::string& lppathname, s_security_attributes& lpsecurityattributes);
  // GetUserNameA: the login name into lpbuffer (at most bufferlength bytes
  // with the terminating zero); nonzero on success.
  int32_t getusernamea(std::string& username, uint32_t& bufferlength);
  // GetComputerNameA: the host name into lpbuffer (at most nsize bytes with
  // the terminating zero); nsize receives the name's length.
  bool getcomputername(std::string& lpbuffer, uint32_t& nsize);
  // SetLocalTime: nonzero when the local clock was set.
  uint32_t setlocaltime(s_systemtime& lpsystemtime);
  // CreateFileA on a port name ("COM1".."COMn", "LPT1", "LPT2", or a name of
  // section "ports" of the settings file): a handle, or -1. Share mode 0 opens
  // the device exclusively.
  int32_t createfilea(std::string& lpszname, int32_t fdwaccess, int32_t fdwsharemode, int32_t lpsa,
                      int32_t fdwcreate, int32_t fdwattrsandflags, int32_t htemplatefile);
  // WriteFile (the form with an overlapped record): writes the first
  // nnumberofbytestowrite bytes of lpbuffer (a zero byte like any other; never
  // more than the buffer holds with its terminating zero); nonzero on success.
  uint32_t writefile(uint32_t hfile, std::string& lpbuffer, uint32_t nnumberofbytestowrite,
                     uint32_t& lpnumberofbyteswritten, retail_s_overlapped& lpoverlapped);
  bool closehandle(int32_t hobject);
  // BuildCommDCBA / GetCommState / SetCommState exchange the first 28 bytes
  // of the record (see retail_s_dcb).
  bool buildcommdcba(std::string& lpdef, retail_s_dcb& lpdcb);
  bool getcommstate(uint32_t hfile, retail_s_dcb& lpdcb);
  bool setcommstate(uint32_t hfile, retail_s_dcb& lpdcb);
  // The Win32 error number of the port layer's last failed call.
  int32_t getlasterror();
  // Process walk: flags 2 (processes), process 0; then first/next with an
  // s_process whose structsize is 296; nonzero while a process was filled in.
  int32_t createtoolhelp32snapshot(int32_t flags, int32_t processid);
  int16_t process32first(uint32_t snapshot, s_process& process);
  int16_t process32next(uint32_t snapshot, s_process& process);

  // --- runwait.dll ------------------------------------------------------
  // RunWait: runs a command line and returns when it has ended. A line
  // "mode.com PORT baud,p,d,s" sets the port's line in-process; any other
  // line runs without a shell. 0 when it ran and succeeded, the program's
  // exit status, or 0xFFFF when nothing ran (refused, or no library).
  uint16_t runwait(const std::string& command, uint16_t style);

  // --- api_com.dll ------------------------------------------------------
  bool com_init(int16_t com, int16_t baud);
  // Sends the text's bytes (up to its first zero byte); an empty text with a
  // count of 1 or more sends one 0x00 byte.
  bool com_send(const std::string& buf, int32_t lens);
  bool com_rest();

  // --- portset.dll ------------------------------------------------------
  int16_t com_open(int16_t port);
  int16_t com_clear();
  int16_t com_sends(const std::string& str);

  // --- adrawerdll.dll ---------------------------------------------------
  void initmbdrawer(int16_t itype);
  void openmbdrawer(int16_t itype);

  // --- h2p.dll ----------------------------------------------------------
  // Rewrites str in place with its pinyin; the result never grows beyond the
  // text's own length.
  void getpy(std::string& str, int16_t sel);

  // --- own functions ----------------------------------------------------
  std::string of_getcomputername();
  std::string of_getusername();
  int16_t of_newdir(const std::string& as_path);
  bool of_settime(const pb::datetime& adt_datetime);
  int16_t of_setwindow(pb::window* wa_window);
  int16_t of_setwindow(pb::window* wa_window, pb::mdiclient* a_mdi);
};

// The application's global declaration of GetComputerNameA (the one
// of_getcomputername reaches): the host name into lpbuffer, nsize receives its
// length; nonzero on success.
uint32_t getcomputername(std::string& lpbuffer, uint32_t& nsize);

// XOVPYM.dll's __hz2py, bound by name when called: the pinyin code of szfhz
// into szfpy, at most ibuflen bytes and a terminating zero. Returns false when
// the library or the entry is missing (szfpy then keeps its text).
bool xovpym_hz2py(const std::string& szfhz, std::string& szfpy, int16_t ibuflen);
