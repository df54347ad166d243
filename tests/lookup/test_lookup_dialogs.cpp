/*
 * Drives the lookup dialogs through their buttons, keys and mouse, and checks what they show and
 * what pickInto() hands to a caller's edit field. A search or a row click fills selecionado, and
 * pickInto() passes that on once the dialog has closed. ScriptedUi stands in for the modal loop: a
 * handler registered by class name acts on the dialog and returns its result. The fixture seeds
 * tipodefrete with two rows, which the tests that search or click rely on.
 */
#include "shared/core/errors.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/lookup/pesquisacentrodecusto.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisaconta.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pesquisaplanodecontas.h"
#include "shared/ui/lookup/pesquisaprodutoeinsumo.h"
#include "shared/ui/lookup/pesquisatipodefrete.h"
#include "shared/ui/lookup/pesquisausu.h"
#include "shared/ui/lookup/pick.h"
#include "tests/lookup/lookup_driver.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Make = std::function<std::unique_ptr<LookupDialog>()>;

// Gives the dialog classes one common function type, so that the tables below can hold a
// constructor per row and the loops can build a fresh dialog through the base class.
template <class Dialog>
std::unique_ptr<LookupDialog> make() {
  return std::make_unique<Dialog>();
}

void clickRow(LookupDialog& dialog, int row) {
  // A view takes its mouse events on the viewport, and visualRect() answers in viewport
  // coordinates. The dialog must be shown and the row in sight, or the click hits nothing.
  const QRect cell = dialog.DBGrid1->visualRect(dialog.selecao->index(row, 0));
  QTest::mouseClick(dialog.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
}

int freightTypeRows() {
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM tipodefrete"));
  q.exec().next();
  return q.value(QStringLiteral("n")).toInt();
}

class LookupDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    moduleTestDb();
    TestDatabase::instance().empty({"tipodefrete"});
    // Both descriptions contain an F, so a search for F lists both rows, with id 1 first.
    insertRow(testDb(), QStringLiteral("tipodefrete"), {{QStringLiteral("id"), 1}, {QStringLiteral("descricao"), "CIF"}});
    insertRow(testDb(), QStringLiteral("tipodefrete"), {{QStringLiteral("id"), 2}, {QStringLiteral("descricao"), "FOB"}});
  }

  ScriptedUi ui;
};

TEST_F(LookupDialogs, EveryMemberCarriesTheFamilysControlsByName) {
  const struct {
    Make make;
    const char* className;
    const char* objectName;
    QString caption;
    const char* titleName;
    QString searchCaption;
  } members[] = {
      {make<TPesquisafornecedor>, "TPesquisafornecedor", "Pesquisafornecedor", "Fornecedor", "Label5", "Nome"},
      {make<TPesquisacliente>, "TPesquisacliente", "Pesquisacliente", "Cliente", "Label5", "Nome"},
      {make<TPesquisaprodutoeinsumo>, "TPesquisaprodutoeinsumo", "Pesquisaprodutoeinsumo",
       QStringLiteral("Produtos e Serviços"), "Label5", "Nome / Codigo fabricante"},
      {make<TPesquisacentrodecusto>, "TPesquisacentrodecusto", "Pesquisacentrodecusto", "Centro de Custo", "Label1",
       QStringLiteral("Descrição")},
      {make<TPesquisaplanodecontas>, "TPesquisaplanodecontas", "Pesquisaplanodecontas", "Plano de Contas", "Label5",
       QStringLiteral("Descrição")},
      {make<TPesquisausu>, "TPesquisausu", "Pesquisausu", "Usuario", "Label5", "Nome"},
      {make<TPesquisatipodefrete>, "TPesquisatipodefrete", "Pesquisatipodefrete", "Tipo de Frete", "Label5",
       QStringLiteral("Descrição")},
      {make<TPesquisaconta>, "TPesquisaconta", "Pesquisaconta", "Conta Banco", "Label5", QStringLiteral("Descrição")},
  };
  for (const auto& m : members) {
    SCOPED_TRACE(m.className);
    auto dialog = m.make();
    EXPECT_STREQ(dialog->metaObject()->className(), m.className);
    EXPECT_EQ(dialog->objectName(), QString::fromLatin1(m.objectName));
    EXPECT_EQ(dialog->windowTitle(), m.caption);
    const auto* title = dialog->findChild<QLabel*>(QString::fromLatin1(m.titleName));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), m.caption);
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("labeldescr"))->text(), m.searchCaption);
    EXPECT_NE(dialog->findChild<DataGrid*>(QStringLiteral("DBGrid1")), nullptr);
    EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("Image1")), nullptr);
    // isHidden() is true here only for a control hidden explicitly. isVisible() would prove
    // nothing, since it is false for every child until the dialog itself is shown.
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("selecionado"))->isHidden());
    const std::pair<const char*, const char*> buttons[] = {
        {"BitBtn3", "&Filtrar"}, {"BitBtn2", "&Confirma"}, {"BitBtn1", "&Voltar"}};
    for (const auto& [name, caption] : buttons)
      EXPECT_EQ(dialog->findChild<QPushButton*>(QString::fromLatin1(name))->text(), QString::fromLatin1(caption));

    auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("descricao"));
    QTest::keyClicks(search, QStringLiteral("mercado sol"));
    EXPECT_EQ(search->text(), QStringLiteral("MERCADO SOL"));
    EXPECT_EQ(search->maxLength(), 45);
  }

  // The inputs callers set: the class letter and search column, the product type.
  TPesquisacentrodecusto costCentre;
  TPesquisaplanodecontas chart;
  // Both account dialogs share a base class and the same starting state: class letter D in a
  // hidden label, and search by description.
  for (AccountLookup* accounts : std::initializer_list<AccountLookup*>{&costCentre, &chart}) {
    EXPECT_EQ(accounts->findChild<QLabel*>(QStringLiteral("tipo"))->text(), QStringLiteral("D"));
    EXPECT_TRUE(accounts->tipo->isHidden());
    EXPECT_EQ(accounts->RadioButton1->text(), QStringLiteral("Descrição"));
    EXPECT_TRUE(accounts->RadioButton1->isChecked());
    EXPECT_EQ(accounts->RadioButton2->text(), QStringLiteral("codigo"));
  }
  TPesquisaprodutoeinsumo product;
  EXPECT_EQ(product.findChild<QLabel*>(QStringLiteral("tipo"))->text(), QStringLiteral("xx"));
  EXPECT_TRUE(product.tipo->isHidden());
}

// One instance across openings: its search, result and pick survive; only "&Voltar" drops the pick.
TEST_F(LookupDialogs, TheCallerGetsThePickOfTheLastOpeningUnlessVoltarDroppedIt) {
  // The openings run in order on one dialog, each starting from the state the last one left. The
  // first picks id 1, the click picks id 2, the next two return 2 again, and from Voltar on the
  // field keeps its old text.
  TPesquisatipodefrete dialog;
  QLineEdit frete;
  QString firstRow, clickedRow;
  const QString unchanged = QStringLiteral("stale");  // a cancelled pick leaves the field as it was
  const struct {
    const char* what;
    std::function<void()> act;
    // A pointer, because firstRow and clickedRow get their values while act runs; a copy made with
    // the table would be empty.
    const QString* returned;
  } openings[] = {
      {"filter picks the first row", [&] {
         filter(dialog, QStringLiteral("F"));
         firstRow = dialog.selecionado->text();
         dialog.BitBtn2->click();
       }, &firstRow},
      {"a row click picks that row", [&] {
         ASSERT_EQ(dialog.selecao->rowCount(), 2) << "the last result is still shown";
         clickRow(dialog, 1);
         clickedRow = dialog.selecionado->text();
         dialog.BitBtn2->click();
       }, &clickedRow},
      {"confirming again returns the earlier opening's pick", [&] { dialog.BitBtn2->click(); }, &clickedRow},
      {"the close box returns it too", [&] {
         dialog.close();
         EXPECT_EQ(dialog.result(), QDialog::Accepted);
       }, &clickedRow},
      {"voltar returns nothing", [&] { dialog.BitBtn1->click(); }, &unchanged},
      {"and the pick stays dropped", [&] { dialog.BitBtn2->click(); }, &unchanged},
  };
  for (const auto& o : openings) {
    SCOPED_TRACE(o.what);
    // Takes the place of the modal loop. The dialog is really shown so that clicks have cells to
    // land on, and the action must have closed it before its result is returned.
    ui.onShow(QStringLiteral("TPesquisatipodefrete"), [&](QDialog&) {
      dialog.show();
      o.act();
      EXPECT_FALSE(dialog.isVisible());
      return dialog.result();
    });
    // Reset before each opening, so a returned pick has to overwrite the text and a dropped one
    // has to leave it alone.
    frete.setText(QStringLiteral("stale"));
    pickInto(dialog, frete);
    EXPECT_EQ(frete.text(), *o.returned);
  }
  EXPECT_EQ(firstRow, QStringLiteral("1"));
  EXPECT_EQ(clickedRow, QStringLiteral("2"));
  EXPECT_EQ(dialog.descricao->text(), QStringLiteral("F"));
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList());
}

TEST_F(LookupDialogs, ADialogThatCannotBeShownOrReadEmptiesTheCallersEdit) {
  QLineEdit target(QStringLiteral("stale"));
  // A plain QDialog has no selecionado to read, so even an accepted result gives no pick and the
  // field is emptied.
  QDialog withoutPick;
  ui.onShow(QStringLiteral("QDialog"), [](QDialog&) { return int(QDialog::Accepted); });
  pickInto(withoutPick, target);
  EXPECT_EQ(target.text(), QString());

  TPesquisausu failing;
  // A pick is present this time, so the empty field below comes from the exception. pickInto()
  // must clear the field and still let the exception through.
  failing.selecionado->setText(QStringLiteral("ana"));
  target.setText(QStringLiteral("stale"));
  ui.onShow(QStringLiteral("TPesquisausu"), [](QDialog&) -> int { throw AppError(QStringLiteral("falhou")); });
  EXPECT_THROW(pickInto(failing, target), AppError);
  EXPECT_EQ(target.text(), QString());
}

// Counts the Delete presses that reach a widget, including those its children pass on.
class DeleteWatch : public QObject {
public:
  int presses = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The type is checked before the cast, since other events are not key events; the comparison
    // adds 0 or 1. Returning false lets the event go on, so watching changes nothing.
    presses += event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete;
    return false;
  }
};

TEST_F(LookupDialogs, CtrlDeleteInTheGridDeletesNothingAndGoesNoFurther) {
  TPesquisatipodefrete dialog;
  DeleteWatch window;
  // A key press that the grid does not accept is passed to its parent, so a filter on the dialog
  // sees what the grid let through.
  dialog.installEventFilter(&window);
  dialog.show();
  filter(dialog, QString());
  dialog.DBGrid1->setFocus();
  QTest::keyClick(dialog.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(window.presses, 0);
  EXPECT_EQ(dialog.selecao->rowCount(), 2);
  EXPECT_EQ(freightTypeRows(), 2);
  EXPECT_EQ(filter(dialog, QString()).size(), 2);
}

TEST_F(LookupDialogs, ADatabaseErrorIsShownAndLeavesTheGridEmpty) {
  TPesquisatipodefrete dialog;
  // The grid is filled first, so its emptiness after the failure shows that the old rows were
  // removed.
  ASSERT_EQ(filter(dialog, QString()).size(), 2);
  testDb().prepare(QStringLiteral("RENAME TABLE tipodefrete TO tipodefrete_fora")).exec();
  // Puts the table back even when an assertion below leaves the test early; the setup of the next
  // test needs it.
  const auto restore = qScopeGuard(
      [] { testDb().prepare(QStringLiteral("RENAME TABLE tipodefrete_fora TO tipodefrete")).exec(); });
  EXPECT_EQ(filter(dialog, QString()), QStringList());
  ASSERT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).first().contains(QStringLiteral("tipodefrete")));
}

TEST_F(LookupDialogs, ARegisterButtonWhoseLibraryIsMissingDoesNothing) {
  const struct {
    Make make;
    const char* button;
    const char* caption;
  } registers[] = {
      {make<TPesquisafornecedor>, "BitBtn4", "&Cadastrar"},
      {make<TPesquisacliente>, "Button1", "Cadastrar"},
      {make<TPesquisaprodutoeinsumo>, "Button1", "Cadastrar"},
  };
  for (const auto& r : registers) {
    auto dialog = r.make();
    SCOPED_TRACE(dialog->metaObject()->className());
    dialog->show();
    dialog->selecionado->setText(QStringLiteral("10000000000001"));
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(r.button));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromLatin1(r.caption));
    button->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->selecionado->text(), QStringLiteral("10000000000001"));
  }
  // No message may appear either: the missing library is passed over in silence.
  EXPECT_TRUE(ui.events().empty());
}

TEST_F(LookupDialogs, TheHeaderPictureIsReloadedOnEveryShowWhenTheFileExists) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  // Declared after dir, so it runs first on the way out and the process has left the folder before
  // it is removed.
  const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
  // Saves a square picture of the given side, or removes the file for 0, then hides and shows the
  // dialog, as loading happens on show. The size is what gets compared, because JPEG does not keep
  // colours exactly.
  const auto reshowWithPicture = [](LookupDialog& dialog, int side) {
    if (side > 0) {
      QImage picture(side, side, QImage::Format_RGB32);
      picture.fill(Qt::darkBlue);
      EXPECT_TRUE(picture.save(QStringLiteral("principal.jpg")));
    } else {
      QFile::remove(QStringLiteral("principal.jpg"));
    }
    dialog.hide();
    dialog.show();
    return dialog.Image1->pixmap().size();
  };
  TPesquisacliente dialog;
  EXPECT_TRUE(dialog.Image1->pixmap().isNull());
  EXPECT_EQ(reshowWithPicture(dialog, 10), QSize(10, 10));
  EXPECT_EQ(reshowWithPicture(dialog, 20), QSize(20, 20));
  EXPECT_EQ(reshowWithPicture(dialog, 0), QSize(20, 20)) << "a missing file keeps the last picture";
}

}  // namespace
