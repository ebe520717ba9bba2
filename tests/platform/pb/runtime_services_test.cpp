// Message boxes, clocks and the environment record.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "platform/pb/clock.h"
#include "platform/pb/environment.h"
#include "platform/pb/manual_clock.h"
#include "platform/pb/message_box_script.h"

namespace {

// While boxes lives, MessageBox shows nothing. Each call is recorded with its arguments and
// answered from the queued answers in order. Once the queue is empty, the answer is 1, the first
// button. The second call leaves out its last arguments, which arrive as the Information icon and
// the OK button.
TEST(MessageBoxes, ScriptRecordsEachBoxAndAnswersInTurn) {
  pb::scripted_message_boxes boxes;
  boxes.answer(2);
  EXPECT_EQ(pb::MessageBox("警告", "退出?", pb::Question, pb::YesNo, 2), 2);
  EXPECT_EQ(pb::MessageBox("提示", "好"), 1);  // no answer left: the first button
  ASSERT_EQ(boxes.shown().size(), 2u);
  const auto& first = boxes.shown()[0];
  EXPECT_EQ(first.title, "警告");
  EXPECT_EQ(first.text, "退出?");
  EXPECT_EQ(first.icon, pb::Question);
  EXPECT_EQ(first.buttons, pb::YesNo);
  EXPECT_EQ(first.default_button, 2);
  EXPECT_EQ(boxes.shown()[1].icon, pb::Information);
  EXPECT_EQ(boxes.shown()[1].buttons, pb::OK);
}

TEST(MessageBoxes, WithoutUserInterfaceTheDefaultButtonAnswers) {
  // With no script and no QApplication, the call returns the default button it was given, 2.
  EXPECT_EQ(pb::MessageBox("t", "x", pb::Question, pb::YesNo, 2), 2);
}

TEST(MessageBoxes, OffscreenProgramAnswersWithDefaultInsteadOfWaiting) {
  // The platform is set before QApplication is built. Even with a running application, the box
  // returns the default 2 instead of waiting for a click.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "runtime_services_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  EXPECT_EQ(pb::MessageBox("警告", "退出?", pb::Question, pb::YesNo, 2), 2);
}

TEST(Clock, ManualClockMovesOnlyOnSleepAndAdvance) {
  pb::manual_clock clock;
  // Cpu counts only the milliseconds passed to sleep_ms and advance: 8 + 0 + 2 = 10. pauses keeps
  // every sleep, including the zero one. Once the scope ends, the manual clock is no longer the
  // current clock.
  clock.set_now({{2024, 1, 2}, {3, 4, 5, 0}});
  {
    pb::scoped_clock_backend use(clock);
    EXPECT_EQ(pb::Cpu(), 0u);
    pb::sleep_ms(8);
    pb::sleep_ms(0);
    clock.advance(2);
    EXPECT_EQ(pb::Cpu(), 10u);
    EXPECT_EQ(pb::Today(), (pb::date{2024, 1, 2}));
    EXPECT_EQ(pb::Now(), (pb::time{3, 4, 5, 0}));
  }
  EXPECT_EQ(clock.pauses(), (std::vector<uint32_t>{8, 0}));
  EXPECT_NE(&pb::current_clock(), &clock);
}

TEST(Clock, SystemClockCountsUpAndSleeps) {
  // Unsigned subtraction keeps the elapsed count right even if the counter wraps between the two
  // reads.
  uint32_t before = pb::Cpu();
  pb::sleep_ms(20);
  uint32_t after = pb::Cpu();
  EXPECT_GE(after - before, 20u);
  pb::date today = pb::Today();
  EXPECT_GE(today.year, 2020);
  EXPECT_GE(today.month, 1);
  EXPECT_LE(today.month, 12);
}

TEST(Environment, ReportsTheNtLineAboveVersionThree) {
  pb::environment env;
  // GetEnvironment returns 1 when it has filled env.
  ASSERT_EQ(pb::GetEnvironment(env), 1);
  EXPECT_EQ(env.ostype, pb::OSType::windowsnt);
  EXPECT_GT(env.osmajorrevision, 3);
}

TEST(Environment, CurrentDirectoryIsTheProcessDirectory) {
  EXPECT_EQ(pb::GetCurrentDirectory(), std::filesystem::current_path().string());
}

}  // namespace
