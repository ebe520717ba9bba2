// Machine identifiers: the processor identification and the disk serial.
#include <cpuid.h>

#include <cstdio>
#include <string>

#include "tests/utils/qdutils_library.h"
#include "utils/ide_serial.h"

namespace {

TEST(GetCPUIDByHex, LeafOneAsThirtyTwoUpperCaseDigits) {
  auto cpu_id = QDUTILS_BIND(GetCPUIDByHex);
  ASSERT_NE(cpu_id, nullptr);
  std::string id = cpu_id();
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
  // EAX, EBX, ECX, EDX in this order. Only the top byte of EBX (the
  // initial APIC id) differs between cores, so it is left out.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  ASSERT_TRUE(__get_cpuid(1, &eax, &ebx, &ecx, &edx));
  char expected[33];
  std::snprintf(expected, sizeof expected, "%08X%08X%08X%08X", eax, ebx, ecx, edx);
  EXPECT_EQ(id.substr(0, 8), std::string(expected, 8)) << id;
  EXPECT_EQ(id.substr(10), std::string(expected + 10)) << id;
}

TEST(GetIdeSerialNumber, AtMostTwentyCharactersOrEmpty) {
  auto serial = QDUTILS_BIND(GetIdeSerialNumber);
  ASSERT_NE(serial, nullptr);
  const char* text = serial();
  ASSERT_NE(text, nullptr);
  EXPECT_LE(std::string(text).size(), 20u);
}

// Identify data as the drive sends it: two characters per 16-bit word, the
// first in the high byte, so each pair arrives reversed.
void put_ata_string(uint8_t (&identify)[qdutils::kIdentifySize], std::size_t at, std::string s) {
  for (std::size_t i = 0; i < s.size(); i += 2) {
    identify[at + i] = static_cast<uint8_t>(s[i + 1]);
    identify[at + i + 1] = static_cast<uint8_t>(s[i]);
  }
}

TEST(IdeSerial, WordsAreSwappedAndFillerKept) {
  struct Case {
    std::string stored;  // 20 bytes as the drive holds them in reading order
    std::string expected;
  };
  const Case cases[] = {
      {"WD-WCC4N1234567ABCDE", "WD-WCC4N1234567ABCDE"},
      {"      S3Z9NB0K123456", "      S3Z9NB0K123456"},  // leading filler blanks kept
      {"ABC123              ", "ABC123              "},
      {std::string("AB\0\0CDEFGHIJKLMNOPQR", 20), "AB"},     // a zero byte ends it
  };
  for (const Case& c : cases) {
    uint8_t identify[qdutils::kIdentifySize] = {};
    put_ata_string(identify, 20, c.stored);
    EXPECT_EQ(qdutils::serial_from_identify(identify), c.expected);
  }
}

}  // namespace
