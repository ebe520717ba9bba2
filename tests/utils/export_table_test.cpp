/*
 * These tests check the shared library's export table and two behaviours common to its exports.
 * One test compares the library's dynamic symbols, listed by nm, with a fixed set of names. Others
 * check that null texts read as empty, and that a returned pointer keeps its text while only
 * another thread calls.
 */
#include <cstdio>
#include <set>
#include <string>
#include <thread>

#include "tests/utils/qdutils_library.h"

namespace {

// NothingElseIsExported compares the whole set, so adding or removing an export needs this list
// changed too.
const std::set<std::string> kExports = {
    "EncryStrEx",  "EncryStrHexEx", "DESryStrEx",  "DESryStrHexEx",      "ConSQLSuccess",
    "YYYYYY5",     "VORIDE15",      "Killpro",     "strjt2ft",           "filejt2ft",
    "StrToUTF_8",  "GetIdeSerialNumber", "GetCPUIDByHex"};

// Runs nm on the library and collects one name per output line, with the line end stripped. The
// set is empty when the pipe cannot be opened or nm prints nothing, and the caller skips in that
// case.
std::set<std::string> defined_dynamic_symbols(const std::string& path) {
  std::set<std::string> names;
  std::string command = "nm -D --defined-only --format=just-symbols '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string name(line);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    if (!name.empty()) names.insert(name);
  }
  pclose(pipe);
  return names;
}

TEST(ExportTable, EveryExportBindsByItsPlainName) {
  for (const std::string& name : kExports) {
    // Bound with a dummy type only to check that the symbol is there; it is never called.
    EXPECT_NE(qdutils_test::bind<void()>(name.c_str()), nullptr) << name;
  }
}

TEST(ExportTable, NothingElseIsExported) {
  std::set<std::string> names = defined_dynamic_symbols(qdutils_test::library_path());
  if (names.empty()) GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(names, kExports);
}

TEST(ExportTable, NullTextsReadAsEmpty) {
  auto encrypt = QDUTILS_BIND(EncryStrHexEx);
  auto decrypt = QDUTILS_BIND(DESryStrHexEx);
  auto trad = QDUTILS_BIND(strjt2ft);
  auto utf8 = QDUTILS_BIND(StrToUTF_8);
  ASSERT_TRUE(encrypt && decrypt && trad && utf8);
  EXPECT_STREQ(encrypt(nullptr, nullptr), "");
  EXPECT_STREQ(encrypt(nullptr, "key"), "");
  EXPECT_STREQ(decrypt(nullptr, "key"), "");
  EXPECT_STREQ(trad(nullptr), "");
  EXPECT_STREQ(utf8(nullptr), "");
}

TEST(ExportTable, ResultStaysUntilTheSameThreadCallsAgain) {
  auto encrypt = QDUTILS_BIND(EncryStrHexEx);
  ASSERT_NE(encrypt, nullptr);
  std::string first_copy = encrypt("first", "k");
  // The second pointer is taken after the copy so it can be checked once another thread has
  // called.
  const char* first = encrypt("first", "k");
  std::string other;
  std::thread([&] { other = encrypt("another text", "k"); }).join();
  // This guards the last check: the other thread really produced a different text, which could
  // have overwritten the first.
  EXPECT_NE(other, first_copy);
  EXPECT_EQ(std::string(first), first_copy);
}

}  // namespace
