#pragma once
// A receipt printer on the recording seam: an n_func serving as gfunc with
// receipt settings, a settings file of its own, and every port open, write,
// pause and close recorded (no device is touched, no time passes).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "decl/nvo_external_func.h"
#include "platform/win32/port_recorder.h"
#include "pos/n_func.h"

namespace print_test {

// Bytes written as decimal numbers, as printer manuals list them.
std::string bytes(std::initializer_list<int> values);
// n blanks.
std::string sp(size_t n);

class receipt_fixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a key of section "pos" of the settings file.
  void set_pos_key(const std::string& key, const std::string& value);
  // The bytes of each port session (open to close), in order.
  std::vector<std::string> port_calls() const;
  // Every row of the print buffer (null rows as nullopt).
  std::vector<std::optional<std::string>> buffer_rows() const;

  n_func func;
  nvo_external_func ext;
  std::unique_ptr<win32::port_recorder> recorder;
  std::string settings_file;
};

}  // namespace print_test
