/*
 * Tests the dialog that asks for an automatic limit, where the check box `flg` tells the caller
 * whether a number was confirmed. The one dialog instance is shown again for every case, so the
 * tests also cover what is left over from the showing before.
 */
#include "clients/autolimite.h"
#include "shared/ui/window_registry.h"
#include "tests/support/module_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class LimitDialog : public ModuleFixture {
protected:
  LimitDialog() : ModuleFixture(QDateTime(QDate(2024, 7, 15), QTime(10, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    openModule(QStringLiteral("1324"));
  }

  static TAutolimite& dialog() { return windows().get<TAutolimite>(); }
};

TEST_F(LimitDialog, OkTakesOnlyANumberCancelAndTheCloseBoxDecline) {
  const QString refusal = QStringLiteral("Valor informado invalido !");
  const struct {
    const char* typed;
    const char* button;
    bool confirmed;
    bool stillOpen;
  } cases[] = {
      {"2500,75", "ok", true, false},
      {" 0 ", "ok", true, false},  // accepted here; the client's creation treats 0 as missing
      {"", "ok", false, true},
      {"mil", "ok", false, true},
      {"1.500,00", "ok", false, true},  // thousands separators are not typed numbers
      {"2500,75", "cancela", false, false},
  };
  for (const auto& c : cases) {
    // Drops the messages of the previous case, since each case compares the whole list.
    ui.clear();
    dialog().show();
    dialog().LImiteauto->setText(QString::fromLatin1(c.typed));
    dialog().findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
    // A refused entry leaves `flg` unchecked and the dialog open with one message; cancelling also
    // leaves it unchecked but closes without a message.
    EXPECT_EQ(dialog().flg->isChecked(), c.confirmed) << c.typed << c.button;
    EXPECT_EQ(dialog().isVisible(), c.stillOpen) << c.typed << c.button;
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), c.stillOpen ? QStringList{refusal} : QStringList{})
        << c.typed << c.button;
    // The refused cases leave the dialog open, so it is closed here before the next one shows it.
    dialog().close();
  }

  dialog().show();
  EXPECT_FALSE(dialog().flg->isChecked());
  dialog().ok->click();
  dialog().show();  // a confirmed showing does not carry over
  EXPECT_FALSE(dialog().flg->isChecked());
  dialog().close();
  EXPECT_FALSE(dialog().flg->isChecked());
}

}  // namespace
