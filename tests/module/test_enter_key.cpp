// Enter in each kind of window, on the offscreen screen.
#include "clients/complementocli.h"
#include "orders/complemento.h"
#include "orders/infoduplicatas.h"
#include "shared/core/messa.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTest>
#include <functional>

namespace {

class EnterKey : public ModuleFixture {
protected:
  EnterKey() : ModuleFixture(QDateTime(QDate(2026, 3, 10), QTime(10, 0))) {}
};

// A dialog's confirming button takes Enter from any of its fields; a look-up's filter box
// filters with it and its grid picks the current row.
TEST_F(EnterKey, PressesEachWindowsDefault) {
  // The table is emptied so that the row inserted next is the only client, which the filter case
  // counts on.
  TestDatabase::instance().empty({"cliente"});
  insertRow(testDb(), QStringLiteral("cliente"),
            {{QStringLiteral("cnpjcpf"), QStringLiteral("22333444000155")}, {QStringLiteral("rs"), QStringLiteral("ALFA")}});
  openModule(QStringLiteral("1324"));
  // The last two cases share this window: the filter leaves its one row in the grid for the next
  // case to pick, so their order matters.
  TPesquisacliente& lookup = windows().get<TPesquisacliente>();
  // The windows and fields are given as functions, so each is looked up only when its case runs.
  const struct {
    const char* window;
    std::function<QDialog&()> dialog;
    std::function<QWidget*()> focus;  // where Enter is pressed
    std::function<bool()> done;
    bool closes;
  } cases[] = {
      {"value prompt", [&]() -> QDialog& { return windows().get<Tcomplemento>(); },
       [&] { return windows().get<Tcomplemento>().valor; }, [&] { return windows().get<Tcomplemento>().flg->isChecked(); },
       true},
      {"new pre-registration key", [&]() -> QDialog& {
         TComplementocli& key = windows().get<TComplementocli>();
         key.login->setText(QStringLiteral("1234"));
         return key;
       }, [&] { return windows().get<TComplementocli>().login; },
       [&] { return windows().get<TComplementocli>().flg->isChecked(); }, true},
      {"receivable account data", [&]() -> QDialog& { return windows().get<Tinfoduplicatas>(); },
       [&] { return windows().get<Tinfoduplicatas>().contabanco; },
       [&] { return ui.texts(UiEvent::Kind::Message) == QStringList{QStringLiteral("Centro de custo não informado")}; },
       false},
      {"look-up's filter box", [&]() -> QDialog& { return lookup; }, [&] { return lookup.descricao; },
       [&] { return lookup.selecao->rowCount() == 1; }, false},
      {"look-up's grid", [&]() -> QDialog& { return lookup; }, [&] { return lookup.DBGrid1; },
       [&] { return lookup.selecionado->text() == QStringLiteral("22333444000155"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    QDialog& dialog = c.dialog();
    dialog.show();
    // Keyboard focus belongs to the active window, so the dialog is made active before its field
    // asks for focus.
    QApplication::setActiveWindow(&dialog);
    QWidget* focus = c.focus();
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_TRUE(c.done());
    // Covers both directions: a window with closes false, such as the look-up after filtering,
    // must still be open.
    EXPECT_EQ(dialog.isVisible(), !c.closes);
    // Puts away a window that stayed open, and the next line drops its messages, as the receivable
    // case compares the whole list.
    dialog.hide();
    ui.clear();
  }

  // This window is tried without any field: the key goes to the window itself.
  Tmessag message;
  message.show();
  QApplication::setActiveWindow(&message);
  QTest::keyClick(&message, Qt::Key_Return);
  EXPECT_FALSE(message.isVisible());
}

}  // namespace
