#pragma once
// A customer display on the recording seam: an n_func serving as gfunc with a
// settings file of its own, every port open, write, pause and close recorded
// (no device is touched, no time passes) and every message box recorded and
// answered with OK.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "decl/nvo_external_func.h"
#include "platform/pb/message_box_script.h"
#include "platform/win32/port_recorder.h"
#include "pos/n_func.h"

namespace display_test {

// Bytes given as numbers, as display manuals list them.
std::string bytes(std::initializer_list<int> values);

// The events with their handles numbered 1, 2, ... in the order they first
// appear (-1 kept), so expected lists need not know the handle table's values.
std::vector<win32::port_event> renumbered(std::vector<win32::port_event> events);

class display_fixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a key of a section of the settings file.
  void set_key(const std::string& section, const std::string& key, const std::string& value);
  // The message-box texts shown, in order.
  std::vector<std::string> box_texts() const;

  n_func func;
  nvo_external_func ext;
  std::unique_ptr<win32::port_recorder> recorder;
  std::unique_ptr<pb::scripted_message_boxes> boxes;
  std::string settings_file;
};

}  // namespace display_test
