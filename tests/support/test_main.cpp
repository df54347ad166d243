#include "tests/support/test_database.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string_view>

namespace {

class ReleaseTestDatabase : public ::testing::Environment {
public:
  void TearDown() override { TestDatabase::releaseIfClaimed(); }
};

bool listingOnly(int argc, char** argv) {
  return std::any_of(argv, argv + argc, [](const char* arg) { return std::string_view(arg) == "--gtest_list_tests"; });
}

}  // namespace

// Every test program runs offscreen with a real QApplication, so windows can be built
// and driven without a display. Listing the cases, as ctest does when it starts, needs
// neither.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::unique_ptr<QApplication> app(listingOnly(argc, argv) ? nullptr : new QApplication(argc, argv));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ReleaseTestDatabase);
  return RUN_ALL_TESTS();
}
