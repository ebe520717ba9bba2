/*
 * Implements the wrappers of nvo_external_func over Win32-style entries and vendor device
 * libraries. A text passed by reference goes through ref_text, which hands the callee a
 * zero-terminated copy and writes back up to its first zero when it is destroyed. DCB and process
 * records are copied byte for byte into the win32 structures and copied back only on success.
 * Calls into runwait, api_com and portset go through library_call, which reports each call to the
 * recorder hooks and lets a recorder refuse it. The adrawerdll, h2p and XOVPYM entries are called
 * directly, and when an entry is missing the call does nothing or returns a failure value.
 */
#include "decl/nvo_external_func.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/pb/pbstring.h"
#include "platform/vendor/vendor_entries.h"
#include "platform/win32/comm_state.h"
#include "platform/win32/directories.h"
#include "platform/win32/file_port.h"
#include "platform/win32/last_error.h"
#include "platform/win32/library_loader.h"
#include "platform/win32/local_time.h"
#include "platform/win32/names.h"
#include "platform/win32/process_walk.h"
#include "platform/win32/recorder_hooks.h"

namespace {

// A text passed by reference: a buffer of the text's bytes and a zero; after
// the call the text is the buffer up to its first zero byte.
class ref_text {
 public:
  // The buffer holds at least min_size + 1 bytes, so the callee has room past the text's own
  // length; an empty text with min_size 10 gives 11 zero bytes.
  explicit ref_text(std::string& text, std::size_t min_size = 0)
      : text_(text), buffer_(std::max(text.size(), min_size) + 1, '\0') {
    std::memcpy(buffer_.data(), text.data(), text.size());
  }
  // strnlen stays inside the buffer, so a callee that leaves no zero byte cannot cause a read past
  // the buffer's end; the write-back can shorten the text.
  ~ref_text() { text_.assign(buffer_.data(), ::strnlen(buffer_.data(), buffer_.size())); }
  // Copying is deleted because the destructor writes into the referenced string, and a copy would
  // write back a second time.
  ref_text(const ref_text&) = delete;
  ref_text& operator=(const ref_text&) = delete;

  char* data() { return buffer_.data(); }
  std::size_t size() const { return buffer_.size(); }

 private:
  std::string& text_;
  std::vector<char> buffer_;
};

// The first 28 bytes of the record are the Win32 DCB, byte for byte.
win32::DCB dcb_image(const retail_s_dcb& record) {
  // Compilation fails if the DCB's size stops matching the record's port image size, which keeps
  // the copy within the record's leading bytes.
  static_assert(sizeof(win32::DCB) == retail_s_dcb_port_image_size);
  win32::DCB dcb;
  // Starting from the record keeps any fields the API leaves alone at the caller's values.
  std::memcpy(static_cast<void*>(&dcb), &record, sizeof dcb);
  return dcb;
}

// Writes only the DCB-sized front of the record; any bytes after it stay unchanged.
void store_dcb_image(const win32::DCB& dcb, retail_s_dcb& record) { std::memcpy(static_cast<void*>(&record), &dcb, sizeof dcb); }

win32::PROCESSENTRY32 process_image(const s_process& record) {
  // The sizes must be equal here, so the whole record is the image of the process entry.
  static_assert(sizeof(win32::PROCESSENTRY32) == sizeof(s_process));
  win32::PROCESSENTRY32 entry;
  std::memcpy(static_cast<void*>(&entry), &record, sizeof entry);
  return entry;
}

void store_process_image(const win32::PROCESSENTRY32& entry, s_process& record) {
  std::memcpy(static_cast<void*>(&record), &entry, sizeof entry);
}

// Looks up an export of the named library as a pointer of type Signature; callers treat a null
// pointer as a missing entry.
template <typename Signature>
Signature* entry(const char* library, const char* name) {
  return win32::find_entry_as<Signature>(library, name);
}

// A device-library call as the recording seam sees it: recorded with its
// text and numeric arguments before the library runs, and refused (the
// result `refused` without reaching the library) when a recorder makes the
// entry fail. The event's ok is whether the result means success.
template <typename Result, typename Call, typename Succeeded>
Result library_call(const char* entry_name, std::string_view text, std::vector<int64_t> args, Result refused,
                    Call call, Succeeded succeeded) {
  namespace hooks = win32::recorder_hooks;
  // The refusal is decided before begin_call, so the call is recorded with its arguments whether
  // or not it runs.
  const bool fails = hooks::call_fails(entry_name);
  const std::size_t place = hooks::begin_call(entry_name, text, std::move(args));
  // A refused call never runs the lambda, so the library is neither loaded nor called.
  const Result result = fails ? refused : call();
  // A refused call is always recorded as not ok, even when the refused value would pass the
  // success test.
  hooks::end_call(place, !fails && succeeded(result));
  return result;
}

// The same for the entries whose result is true or nonzero on success.
template <typename Result, typename Call>
Result library_call(const char* entry_name, std::string_view text, std::vector<int64_t> args, Call call) {
  // The refused value is Result{} (false or 0), and any result other than that counts as success.
  return library_call<Result>(entry_name, text, std::move(args), Result{}, call,
                              [](Result result) { return result != Result{}; });
}

// GetUserNameA / GetComputerNameA on a text passed by reference: the entry
// sees at most `size` bytes of its buffer, and `size` receives what it sets.
uint32_t name_into(bool (*name_entry)(char*, uint32_t*), std::string& text, uint32_t& size) {
  // No minimum size is given, so the room comes from the caller presizing the text, as in the
  // 250-space buffer of of_getusername.
  ref_text buffer(text);
  // The entry is never told of more room than the buffer has: a size of 255 with a 10-byte text
  // becomes 11.
  uint32_t length = std::min<uint32_t>(size, static_cast<uint32_t>(buffer.size()));
  const bool ok = name_entry(buffer.data(), &length);
  // The size is written back even when the entry fails.
  size = length;
  return ok ? 1 : 0;
}

}  // namespace

// --- kernel32 / advapi32 ------------------------------------------------

uint32_t nvo_external_func::createdirectory(std::string& lppathname, s_security_attributes& /*lpsecurityattributes*/) {
  // The security attributes are ignored; only the path reaches the call.
  return win32::CreateDirectoryA(lppathname) ? 1 : 0;
}

int32_t nvo_external_func::getusernamea(std::string& username, uint32_t& bufferlength) {
  return static_cast<int32_t>(name_into(win32::GetUserNameA, username, bufferlength));
}

bool nvo_external_func::getcomputername(std::string& lpbuffer, uint32_t& nsize) {
  return ::getcomputername(lpbuffer, nsize) != 0;
}

uint32_t nvo_external_func::setlocaltime(s_systemtime& lpsystemtime) {
  win32::SYSTEMTIME t;
  // Fields are copied one by one because the record and the SYSTEMTIME structure are separate
  // types.
  t.wYear = lpsystemtime.wyear;
  t.wMonth = lpsystemtime.wmonth;
  t.wDayOfWeek = lpsystemtime.wdayofweek;
  t.wDay = lpsystemtime.wday;
  t.wHour = lpsystemtime.whour;
  t.wMinute = lpsystemtime.wminute;
  t.wSecond = lpsystemtime.wsecond;
  t.wMilliseconds = lpsystemtime.wmilliseconds;
  return win32::SetLocalTime(&t) ? 1 : 0;
}

int32_t nvo_external_func::createfilea(std::string& lpszname, int32_t fdwaccess, int32_t fdwsharemode, int32_t lpsa,
                                       int32_t fdwcreate, int32_t fdwattrsandflags, int32_t htemplatefile) {
  // The signed arguments are passed on as unsigned bit patterns; lpsa is passed as a plain number.
  return win32::CreateFileA(lpszname, static_cast<uint32_t>(fdwaccess), static_cast<uint32_t>(fdwsharemode),
                            static_cast<uint32_t>(lpsa), static_cast<uint32_t>(fdwcreate),
                            static_cast<uint32_t>(fdwattrsandflags), htemplatefile);
}

uint32_t nvo_external_func::writefile(uint32_t hfile, std::string& lpbuffer, uint32_t nnumberofbytestowrite,
                                      uint32_t& lpnumberofbyteswritten, retail_s_overlapped& /*lpoverlapped*/) {
  // The buffer is the text and its terminating zero; nothing beyond is read.
  const uint32_t available = static_cast<uint32_t>(lpbuffer.size()) + 1;
  // For example, text "AB" with 5 bytes requested writes 3 bytes: A, B and the terminating zero.
  const uint32_t count = std::min(nnumberofbytestowrite, available);
  return win32::WriteFile(static_cast<win32::HANDLE>(hfile), lpbuffer.c_str(), count, &lpnumberofbyteswritten) ? 1
                                                                                                              : 0;
}

bool nvo_external_func::closehandle(int32_t hobject) { return win32::CloseHandle(hobject); }

bool nvo_external_func::buildcommdcba(std::string& lpdef, retail_s_dcb& lpdcb) {
  // BuildCommDCBA starts from the record's current settings and changes only what the definition
  // text names.
  win32::DCB dcb = dcb_image(lpdcb);
  if (!win32::BuildCommDCBA(lpdef.c_str(), &dcb)) return false;
  // The record is updated only on success, so a rejected definition leaves it as it was.
  store_dcb_image(dcb, lpdcb);
  return true;
}

bool nvo_external_func::getcommstate(uint32_t hfile, retail_s_dcb& lpdcb) {
  win32::DCB dcb = dcb_image(lpdcb);
  if (!win32::GetCommState(static_cast<win32::HANDLE>(hfile), &dcb)) return false;
  store_dcb_image(dcb, lpdcb);
  return true;
}

bool nvo_external_func::setcommstate(uint32_t hfile, retail_s_dcb& lpdcb) {
  // Setting only reads the image, so the record itself is never written.
  const win32::DCB dcb = dcb_image(lpdcb);
  return win32::SetCommState(static_cast<win32::HANDLE>(hfile), &dcb);
}

int32_t nvo_external_func::getlasterror() { return static_cast<int32_t>(win32::GetLastError()); }

int32_t nvo_external_func::createtoolhelp32snapshot(int32_t flags, int32_t processid) {
  return win32::CreateToolhelp32Snapshot(static_cast<uint32_t>(flags), static_cast<uint32_t>(processid));
}

int16_t nvo_external_func::process32first(uint32_t snapshot, s_process& process) {
  win32::PROCESSENTRY32 entry = process_image(process);
  // On failure the record is left as it was and 0 is returned.
  if (!win32::Process32First(static_cast<win32::HANDLE>(snapshot), &entry)) return 0;
  store_process_image(entry, process);
  return 1;
}

int16_t nvo_external_func::process32next(uint32_t snapshot, s_process& process) {
  win32::PROCESSENTRY32 entry = process_image(process);
  // Returns 0 once the snapshot has no further process, which ends a walk that began with
  // process32first.
  if (!win32::Process32Next(static_cast<win32::HANDLE>(snapshot), &entry)) return 0;
  store_process_image(entry, process);
  return 1;
}

// --- runwait.dll --------------------------------------------------------

uint16_t nvo_external_func::runwait(const std::string& command, uint16_t style) {
  // RunWait gives the command's exit status: 0 is success, 0xFFFF nothing ran.
  return library_call<uint16_t>(
      "runwait", command, {style}, uint16_t{0xFFFF},
      [&] {
        // A missing entry gives 0xFFFF, the same status as a refused call.
        auto* fn = entry<RunWait_entry>("runwait.dll", "RunWait");
        return fn == nullptr ? uint16_t{0xFFFF} : fn(command.c_str(), style);
      },
      [](uint16_t status) { return status == 0; });
}

// --- api_com.dll --------------------------------------------------------

bool nvo_external_func::com_init(int16_t com, int16_t baud) {
  // Records com and baud as numeric arguments and no text.
  return library_call<bool>("com_init", {}, {com, baud}, [&] {
    auto* fn = entry<com_init_entry>("api_com.dll", "com_init");
    // A missing entry or a zero result from the library both become false.
    return fn != nullptr && fn(com, baud) != 0;
  });
}

bool nvo_external_func::com_send(const std::string& buf, int32_t lens) {
  // Records the text and lens; the library gets the text's pointer and the count as given.
  return library_call<bool>("com_send", buf, {lens}, [&] {
    auto* fn = entry<com_send_entry>("api_com.dll", "com_send");
    return fn != nullptr && fn(buf.c_str(), lens) != 0;
  });
}

bool nvo_external_func::com_rest() {
  return library_call<bool>("com_rest", {}, {}, [&] {
    auto* fn = entry<com_rest_entry>("api_com.dll", "com_rest");
    return fn != nullptr && fn() != 0;
  });
}

// --- portset.dll --------------------------------------------------------

int16_t nvo_external_func::com_open(int16_t port) {
  return library_call<int16_t>("com_open", {}, {port}, [&] {
    auto* fn = entry<COM_Open_entry>("portset.dll", "COM_Open");
    // A missing entry returns 0, which the recorder counts as a failure.
    return fn == nullptr ? int16_t{0} : fn(port);
  });
}

int16_t nvo_external_func::com_clear() {
  return library_call<int16_t>("com_clear", {}, {}, [&] {
    auto* fn = entry<COM_Clear_entry>("portset.dll", "COM_Clear");
    return fn == nullptr ? int16_t{0} : fn();
  });
}

int16_t nvo_external_func::com_sends(const std::string& str) {
  return library_call<int16_t>("com_sends", str, {}, [&] {
    auto* fn = entry<COM_Sends_entry>("portset.dll", "COM_Sends");
    return fn == nullptr ? int16_t{0} : fn(str.c_str());
  });
}

// --- adrawerdll.dll -----------------------------------------------------

void nvo_external_func::initmbdrawer(int16_t itype) {
  // This call bypasses library_call, so it is never recorded or refused; a missing entry simply
  // does nothing.
  if (auto* fn = entry<initmbdrawer_entry>("adrawerdll.dll", "initmbdrawer")) fn(itype);
}

void nvo_external_func::openmbdrawer(int16_t itype) {
  if (auto* fn = entry<openmbdrawer_entry>("adrawerdll.dll", "openmbdrawer")) fn(itype);
}

// --- h2p.dll ------------------------------------------------------------

void nvo_external_func::getpy(std::string& str, int16_t sel) {
  auto* fn = entry<getpy_entry>("h2p.dll", "getpy");
  // When the entry is missing, str is left unchanged.
  if (fn == nullptr) return;
  // The buffer has room only for str's length plus a zero; the result replaces str when the buffer
  // goes out of scope after the call.
  ref_text buffer(str);
  fn(buffer.data(), sel);
}

// --- own functions ------------------------------------------------------

std::string nvo_external_func::of_getcomputername() {
  // The 255-space text supplies the buffer's room; the length the entry sets is discarded.
  uint32_t length = 255;
  std::string name = pb::Space(255);
  ::getcomputername(name, length);
  return name;
}

std::string nvo_external_func::of_getusername() {
  uint32_t length = 250;
  std::string name = pb::Space(250);
  // Calls the member wrapper; its success result is ignored and the name is whatever the
  // write-back left.
  getusernamea(name, length);
  return name;
}

int16_t nvo_external_func::of_newdir(const std::string& as_path) {
  s_security_attributes attributes;
  // Copies the path because createdirectory takes a non-const reference.
  std::string path = as_path;
  return createdirectory(path, attributes) != 0 ? 1 : 0;
}

bool nvo_external_func::of_settime(const pb::datetime& adt_datetime) {
  s_systemtime t;
  t.wyear = static_cast<uint16_t>(adt_datetime.date.year);
  t.wmonth = static_cast<uint16_t>(adt_datetime.date.month);
  t.wday = static_cast<uint16_t>(adt_datetime.date.day);
  t.whour = static_cast<uint16_t>(adt_datetime.time.hour);
  t.wminute = static_cast<uint16_t>(adt_datetime.time.minute);
  t.wsecond = static_cast<uint16_t>(adt_datetime.time.second);
  return setlocaltime(t) != 0;
}

int16_t nvo_external_func::of_setwindow(pb::window* wa_window) {
  // The single-window form clears ib_mdi but leaves i_mdi as it was.
  iw_window = wa_window;
  ib_mdi = false;
  return 1;
}

int16_t nvo_external_func::of_setwindow(pb::window* wa_window, pb::mdiclient* a_mdi) {
  iw_window = wa_window;
  i_mdi = a_mdi;
  ib_mdi = true;
  return 1;
}

// --- the application's global declarations -------------------------------

uint32_t getcomputername(std::string& lpbuffer, uint32_t& nsize) {
  // The member getcomputername also calls this, so both share the same buffer and size rules.
  return name_into(win32::GetComputerNameA, lpbuffer, nsize);
}

bool xovpym_hz2py(const std::string& szfhz, std::string& szfpy, int16_t ibuflen) {
  auto* fn = entry<hz2py_entry>("XOVPYM.dll", "__hz2py");
  if (fn == nullptr) return false;
  // The buffer holds at least ibuflen + 1 bytes, so a text that starts empty still has room:
  // ibuflen 64 gives 65 bytes, and ibuflen of 0 or less uses szfpy's own length.
  ref_text buffer(szfpy, ibuflen > 0 ? static_cast<std::size_t>(ibuflen) : 0);
  fn(szfhz.c_str(), buffer.data(), ibuflen);
  // True means only that the entry was found and called, not that the conversion produced
  // anything.
  return true;
}
