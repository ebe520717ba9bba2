/*
 * Keeps memory-folder files as shared byte strings in one process-wide registry and serves them to
 * shapelib through its file hooks. A memory_folder registers a name like "memory:3" when made, and
 * when destroyed erases that name and every file under "name/"; put and bytes replace or copy a
 * file under the registry lock. open_hook finds or creates a file by its full name and gives
 * shapelib a heap open_file that holds a shared reference to the bytes and its own position. Read,
 * write, seek and tell work on that object alone, and close_hook deletes it, so bytes erased from
 * the registry live on while a handle still holds them.
 */
#include "platform/pb/dbase_memory_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>

namespace pb::dbase {
namespace {

using file_bytes = std::shared_ptr<std::string>;

// Every memory folder of the process and the files in them, by full name.
struct registry {
  // Held by every function that looks up or changes the two containers below; the hooks that read
  // and write an open file's bytes do not take it.
  std::mutex mutex;
  std::set<std::string> folders;
  // Keyed by full name ("folder/leaf") and ordered, so all of a folder's files sit together right
  // after "folder/".
  std::map<std::string, file_bytes> files;
};

registry& folders_and_files() {
  static registry all;
  return all;
}

// What shapelib holds as an open file.
struct open_file {
  file_bytes bytes;
  // Offset of the next read or write; after a seek it may lie past the end.
  size_t position = 0;
  bool writable = false;
};

open_file* opened(SAFile file) { return reinterpret_cast<open_file*>(file); }

std::string folder_of(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// The file of that name; made empty first for "w", made where it does not
// exist only for "w" and only in a memory folder. Nothing for other names.
file_bytes file_to_open(const std::string& name, bool truncate) {
  registry& all = folders_and_files();
  const std::lock_guard<std::mutex> hold(all.mutex);
  auto found = all.files.find(name);
  if (!truncate) return found == all.files.end() ? nullptr : found->second;
  if (found != all.files.end()) {
    // The string is cleared in place, so handles already open on this file see it emptied too.
    found->second->clear();
    return found->second;
  }
  // A file is created only under a registered folder: a disk path such as "/tmp/t.dbf" has folder
  // "/tmp", which is not registered, so the open fails.
  if (all.folders.count(folder_of(name)) == 0) return nullptr;
  return all.files[name] = std::make_shared<std::string>();
}

SAFile open_hook(const char* name, const char* access) {
  // Any 'w' in the mode truncates or creates, as fopen's "w" and "w+" do; a mode with neither 'w'
  // nor 'r', such as "a", is refused next.
  const bool truncate = std::strchr(access, 'w') != nullptr;
  if (!truncate && std::strchr(access, 'r') == nullptr) return nullptr;
  try {
    file_bytes bytes = file_to_open(name, truncate);
    if (!bytes) return nullptr;
    // "r+" may write without truncating; plain "r" gives a handle whose writes return 0.
    const bool writable = truncate || std::strchr(access, '+') != nullptr;
    return reinterpret_cast<SAFile>(new open_file{std::move(bytes), 0, writable});
  } catch (const std::exception&) {
    errno = ENOMEM;
    return nullptr;
  }
}

// As fread: the bytes there are, up to `count` items; the number of whole
// items read.
SAOffset read_hook(void* into, SAOffset size, SAOffset count, SAFile file) {
  open_file& f = *opened(file);
  SAOffset wanted = 0;
  if (size == 0 || f.position >= f.bytes->size()) return 0;
  // When size * count overflows, the whole file size is asked for, and the min below cuts that to
  // what remains.
  if (__builtin_mul_overflow(size, count, &wanted)) wanted = f.bytes->size();
  const size_t length = std::min<size_t>(wanted, f.bytes->size() - f.position);
  std::memcpy(into, f.bytes->data() + f.position, length);
  f.position += length;
  // Only whole items are counted: with size 4 and 10 bytes left, all 10 bytes are copied and 2 is
  // returned.
  return length / size;
}

SAOffset write_hook(void* from, SAOffset size, SAOffset count, SAFile file) {
  open_file& f = *opened(file);
  SAOffset length = 0;
  size_t end = 0;
  if (!f.writable || __builtin_mul_overflow(size, count, &length) || __builtin_add_overflow(f.position, length, &end)) {
    return 0;
  }
  try {
    // Growing past the end fills the gap with zero bytes: a 10-byte file written 4 bytes at
    // position 20 ends at 24 bytes, with bytes 10 to 19 zero.
    if (end > f.bytes->size()) f.bytes->resize(end);
  } catch (const std::exception&) {
    errno = ENOMEM;
    return 0;
  }
  if (length > 0) std::memcpy(f.bytes->data() + f.position, from, length);
  f.position = end;
  return count;
}

// As fseek: 0 when the position was set, -1 when it would lie before the
// start. The offset is a signed one handed over as unsigned.
SAOffset seek_hook(SAFile file, SAOffset offset, int whence) {
  open_file& f = *opened(file);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(f.position);
  if (whence == SEEK_END) base = static_cast<int64_t>(f.bytes->size());
  int64_t position = 0;
  const bool known = whence == SEEK_SET || whence == SEEK_CUR || whence == SEEK_END;
  // The cast recovers a negative offset sent as unsigned: -4 from SEEK_END on a 10-byte file gives
  // 6. A position past the end is allowed, and a later write fills the gap.
  if (!known || __builtin_add_overflow(base, static_cast<int64_t>(offset), &position) || position < 0) {
    errno = EINVAL;
    return static_cast<SAOffset>(-1);
  }
  f.position = static_cast<size_t>(position);
  return 0;
}

SAOffset tell_hook(SAFile file) { return opened(file)->position; }

int flush_hook(SAFile) { return 0; }

int close_hook(SAFile file) {
  delete opened(file);
  return 0;
}

int remove_hook(const char* name) {
  registry& all = folders_and_files();
  const std::lock_guard<std::mutex> hold(all.mutex);
  return all.files.erase(name) == 1 ? 0 : -1;
}

}  // namespace

// The counter only grows, so no name is reused in the process, and a handle still open on a gone
// folder's file never meets a new file of the same name.
memory_folder::memory_folder() {
  static std::atomic<uint64_t> made{0};
  name_ = "memory:" + std::to_string(++made);
  registry& all = folders_and_files();
  const std::lock_guard<std::mutex> hold(all.mutex);
  all.folders.insert(name_);
}

memory_folder::~memory_folder() {
  registry& all = folders_and_files();
  const std::lock_guard<std::mutex> hold(all.mutex);
  all.folders.erase(name_);
  // The trailing slash keeps "memory:1" from erasing the files of "memory:12".
  const std::string prefix = name_ + "/";
  auto file = all.files.lower_bound(prefix);
  while (file != all.files.end() && file->first.starts_with(prefix)) file = all.files.erase(file);
}

std::string memory_folder::path(const std::string& leaf) const { return name_ + "/" + leaf; }

void memory_folder::put(const std::string& leaf, std::string bytes) {
  auto file = std::make_shared<std::string>(std::move(bytes));
  registry& all = folders_and_files();
  const std::lock_guard<std::mutex> hold(all.mutex);
  // Only the shared pointer is replaced: handles open on the old file keep the old bytes, and
  // later opens see these.
  all.files[path(leaf)] = std::move(file);
}

std::optional<std::string> memory_folder::bytes(const std::string& leaf) const {
  registry& all = folders_and_files();
  const std::lock_guard<std::mutex> hold(all.mutex);
  auto file = all.files.find(path(leaf));
  if (file == all.files.end()) return std::nullopt;
  return *file->second;
}

SAHooks memory_hooks() {
  SAHooks hooks{};
  SASetupDefaultHooks(&hooks);  // shapelib's own error report and number parsing
  hooks.FOpen = open_hook;
  hooks.FRead = read_hook;
  hooks.FWrite = write_hook;
  hooks.FSeek = seek_hook;
  hooks.FTell = tell_hook;
  hooks.FFlush = flush_hook;
  hooks.FClose = close_hook;
  hooks.Remove = remove_hook;
  return hooks;
}

}  // namespace pb::dbase
