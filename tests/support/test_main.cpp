#include "tests/support/test_database.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class DropTestDatabase : public ::testing::Environment {
public:
  void TearDown() override { TestDatabase::dropIfCreated(); }
};

}  // namespace

// Every test program runs offscreen with a real QApplication, so windows can be built
// and driven without a display.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new DropTestDatabase);
  return RUN_ALL_TESTS();
}
