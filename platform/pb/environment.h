#pragma once
// What the program asks of its surroundings: the environment record and the
// current directory.
#include <cstdint>
#include <string>

namespace pb {

enum class OSType { aix, hpux, macintosh, osf1, sol2, windows, windowsnt };

struct environment {
  OSType ostype = OSType::windowsnt;
  int16_t osmajorrevision = 0;
  int16_t osminorrevision = 0;
  int16_t osfixesrevision = 0;
  int16_t pbmajorrevision = 0;
  int16_t pbminorrevision = 0;
  int16_t numberofcolors = 0;
  int16_t screenheight = 0;
  int16_t screenwidth = 0;
};

// Fills the record; 1 on success. This layer supplies the process walk and
// the tray that the program's checks stand for, so it reports the NT line
// with a major version above 3.
int16_t GetEnvironment(environment& env);

// The process's current directory, without a trailing "/" (except "/").
std::string GetCurrentDirectory();

}  // namespace pb
