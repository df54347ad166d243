// Runs on an offscreen screen of 1366x768, the smallest common laptop screen.
#include "orders/cadastro.h"
#include "orders/order_items_page.h"
#include "orders/principal.h"
#include "orders/produtos.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/log/log.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>

namespace {

// Names a widget in a failure message by class, object name, position in its parent and size, as
// in "QLineEdit cliente (10,20 120x24)". The outer arg takes all its texts in one call, so a
// percent sign in an object name is not mistaken for a placeholder.
QString describe(const QWidget* widget) {
  return QStringLiteral("%1 %2 (%3)")
      .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
           QStringLiteral("%1,%2 %3x%4")
               .arg(widget->x())
               .arg(widget->y())
               .arg(widget->width())
               .arg(widget->height()));
}

// The size a layout may give a widget at the least: its own minimum where it has one.
QSize leastSize(const QWidget* widget) {
  // Qt reports a minimum of 0 where none was set, so width and height fall back on the hint
  // separately: a minimum of 200x0 with a hint of 150x40 gives 200x40. A widget without a hint
  // answers -1x-1, a size that nothing falls below.
  const QSize hint = widget->minimumSizeHint();
  return {widget->minimumWidth() > 0 ? widget->minimumWidth() : hint.width(),
          widget->minimumHeight() > 0 ? widget->minimumHeight() : hint.height()};
}

// A child sticking out of its parent is cut off, except the content of a scroll area,
// which the user scrolls to.
void collectCutOff(const QWidget* parent, QStringList& cut) {
  const bool scrolledContent = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) != nullptr;
  // The list holds direct children only, and layouts, timers and other objects that are not
  // widgets with them, hence the cast.
  for (const QObject* object : parent->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    // Windows merely owned by the parent, hidden widgets and empty ones take no room in it. A
    // widget is also invisible while one of its ancestors is hidden, so the window must be shown
    // before this is called.
    if (!child || child->isWindow() || !child->isVisible() || child->size().isEmpty())
      continue;
    // The child's geometry is in the parent's coordinates, as rect() is, so the two compare
    // directly. A child at x 90 that is 20 wide reaches 110 and is reported in a parent 100 wide;
    // one that ends flush with the edge is not.
    if (!scrolledContent && !parent->rect().contains(child->geometry()))
      cut << describe(child) + QStringLiteral(" outside ") + describe(parent);
    if (child->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QHeaderView*>(child) ||
        qobject_cast<const QComboBox*>(parent))
      continue;  // the parts of a spin box, a combo box, a tab widget or a grid, laid out by their owner
    const QSize least = leastSize(child);
    if (child->width() < least.width() || child->height() < least.height())
      cut << describe(child) + QStringLiteral(" squeezed below %1x%2").arg(least.width()).arg(least.height());
    // The same list is passed down, so one call gathers the findings of a whole subtree, a
    // parent's before its children's. One child can add two entries, for sticking out and for
    // being squeezed.
    collectCutOff(child, cut);
  }
}

// Whether the edit shows the whole text without scrolling it.
bool showsWhole(QLineEdit* edit, const QString& text) {
  // The width needed is the text's own plus the frame on both sides, the text margins and 4 fixed
  // pixels. A text of 100 pixels with a frame of 2 and no margins needs 100 + 4 + 4 = 108.
  const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
  const QMargins margins = edit->textMargins();
  const int needed =
      edit->fontMetrics().horizontalAdvance(text) + 2 * frame + 4 + margins.left() + margins.right();
  return edit->width() >= needed;
}

// Every page of every tab widget in turn, so that the controls of each are laid out and seen.
void forEachPage(QWidget* window, const std::function<void()>& check) {
  // Runs once for the window as it stands, so a window without tabs is checked too. One visible
  // tab widget of three pages makes four runs in all.
  check();
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (!tabs->isVisible())
      continue;
    const int current = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      // Changing the page only queues the new layout; until the events are processed the controls
      // still have their old sizes.
      QApplication::processEvents();
      check();
    }
    // The page that was in front comes back, so the next tab widget, or a second pass over the
    // window, starts from the same state.
    tabs->setCurrentIndex(current);
  }
}

class WindowsFit : public ModuleFixture {
protected:
  WindowsFit() : ModuleFixture(QDateTime(QDate(2026, 3, 10), QTime(10, 0))) {}
};

TEST_F(WindowsFit, EveryWindowLiesInsideALaptopScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // All limits of the test derive from this size, so a run on another screen stops here instead of
  // blaming the windows. Less the title bar, 768 - 32 = 736 pixels of height remain usable.
  ASSERT_EQ(screen.size(), QSize(1366, 768)) << "the test needs its offscreen screen configuration";
  // The offscreen screen draws no frames; a desktop's title bar takes about this much.
  const QSize usable = screen.size() - QSize(0, 32);
  buildModule(QStringLiteral("1324"));
  // The main window first: showing it opens the connection the others read from.
  QList<QDialog*> dialogs{&windows().get<TPrincipal>()};
  // The application lists its top level widgets in no particular order and includes some that are
  // no dialogs. The main window is already in the list, and the check for it keeps it in front and
  // from being tested twice.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && !dialogs.contains(dialog))
      dialogs << dialog;
  // Guards against a loop that passes because it found too few windows; further windows may be
  // added without touching the number.
  ASSERT_GE(dialogs.size(), 29);
  for (QDialog* window : dialogs) {
    const QString name = QString::fromLatin1(window->metaObject()->className());
    SCOPED_TRACE(name.toStdString());
    window->show();
    QApplication::processEvents();
    const QSize least = leastSize(window);
    // A window 750 high lies inside the screen but fails, as it would not fit below a title bar. A
    // maximized one may fill all 768, yet its least size must still fit into 1366x736, so that it
    // could be shown with a frame.
    EXPECT_TRUE(screen.contains(window->geometry()) && (window->isMaximized() || window->height() <= usable.height()) &&
                least.width() <= usable.width() && least.height() <= usable.height())
        << describe(window).toStdString() << ", at least " << least.width() << "x" << least.height();
    forEachPage(window, [&] {
      // A fresh list for each page, so a failure names only what was cut off in that state of the
      // window.
      QStringList cut;
      collectCutOff(window, cut);
      EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    });
    // The main window stays on screen while the others take their turn.
    if (window != dialogs.front())
      window->hide();
    ui.clear();
  }
}

TEST_F(WindowsFit, PartyEditsShowAWholeCnpj) {
  buildModule(QStringLiteral("1324"));
  // Fourteen digits, against the eleven of a CPF, so this is the longer of the two numbers that
  // identify a party.
  const QString cnpj = QStringLiteral("76861000100106");
  const std::pair<QDialog*, QStringList> cases[] = {
      {&windows().get<TPrincipal>(), {QStringLiteral("fornecedor"), QStringLiteral("cliente")}},
      {&windows().get<Tcadastro>(),
       {QStringLiteral("fornecedor"), QStringLiteral("cliente"), QStringLiteral("Transportadora")}},
  };
  for (const auto& [window, names] : cases) {
    window->show();
    QApplication::processEvents();
    const auto check = [&] {
      for (const QString& name : names) {
        auto* edit = window->findChild<QLineEdit*>(name);
        // ASSERT_NE returns from the lambda alone: the names left for this page are skipped, while
        // the other pages and windows are still checked.
        ASSERT_NE(edit, nullptr) << name.toStdString();
        // An edit on a page behind another has no settled width yet; it is measured when
        // forEachPage brings its page to the front.
        if (!edit->isVisible())
          continue;
        EXPECT_TRUE(showsWhole(edit, cnpj)) << name.toStdString() << " is " << edit->width() << " wide";
      }
    };
    forEachPage(window, check);
    // Also where the window is as small as its layout allows.
    window->showNormal();
    // The window is taken out of a maximized state first, since the size asked for here is meant
    // for a normal window.
    window->resize(leastSize(window));
    QApplication::processEvents();
    forEachPage(window, check);
    window->hide();
    ui.clear();
  }
}

// Every ribbon page shows all its groups on the laptop's screen, without scrolling sideways.
TEST_F(WindowsFit, TheRibbonFitsTheScreen) {
  buildModule(QStringLiteral("1324"));
  TPrincipal& list = windows().get<TPrincipal>();
  list.show();
  QApplication::processEvents();
  for (int i = 0; i < list.ribbon->count(); ++i) {
    // A page gets its real width only once it is in front and its layout has run.
    list.ribbon->setCurrentIndex(i);
    QApplication::processEvents();
    auto* page = qobject_cast<QScrollArea*>(list.ribbon->widget(i));
    ASSERT_NE(page, nullptr);
    QStringList widths;
    // Groups nested in others are left out, as their width is part of the outer group's. The
    // widths serve the failure message only, to show which group takes the room.
    for (QGroupBox* group : page->widget()->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
      widths << group->title() + u'=' + QString::number(group->minimumSizeHint().width());
    // The viewport is the room the page really has; content whose least width exceeds it could be
    // seen only by scrolling sideways.
    EXPECT_LE(page->widget()->minimumSizeHint().width(), page->viewport()->width())
        << list.ribbon->tabText(i).toStdString() << ": " << widths.join(u' ').toStdString();
  }
}

// Each grid shows the largest value its column holds whole, without eliding it.
TEST_F(WindowsFit, GridsShowTheirLargestValuesWhole) {
  // The rows are replaced before the module opens, so the grids read from these tables show only
  // what this test writes.
  TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "pedido_venda_formadepagamento",
                                  "cliente", "fornecedor", "log_pedido_venda"});
  const QString cnpj = QStringLiteral("76861000100106");
  insertRow(testDb(), QStringLiteral("cliente"),
            {{QStringLiteral("cnpjcpf"), cnpj}, {QStringLiteral("rs"), QStringLiteral("AGROPECUARIA BOA VISTA LTDA")}});
  const qint64 order = insertOrder(testDb(), {.cliente = cnpj,
                                              .data = QDateTime(QDate(2026, 3, 9), QTime(13, 18, 28)),
                                              .more = {{QStringLiteral("representacao"), QStringLiteral("30681259000106")},
                                                       {QStringLiteral("status"), QStringLiteral("D")}}});
  // With a quantity of 1 and no discount, quantity times price stays 9999999.99, so the totals are
  // as wide as the prices.
  insertOrderItem(testDb(), {.order = order, .qtd = 1.0, .qtdautorizada = 1.0, .valor = 9999999.99,
                             .valorsolicitado = 9999999.99, .valorautorizado = 9999999.99, .descontoitemsolicitado = 0.0});
  insertRow(testDb(), QStringLiteral("pedido_venda_formadepagamento"),
            {{QStringLiteral("codigocabecalho"), order}, {QStringLiteral("valor"), 9999999.99},
             {QStringLiteral("data"), QDate(2026, 4, 9)}});
  writeOrderLog(testDb(), QStringLiteral("30681259000106"), {QString::number(order), QStringLiteral("Incluir"), QString()});
  // Code 1327 is among those granted; without it openExisting below would refuse to edit the
  // order.
  TPrincipal& list = openModule(QStringLiteral("1324132513271368"));
  list.show();

  // Whether every cell of the column is as wide as the grid's delegate draws its text.
  const auto whole = [](DataGrid& grid, const char* field) {
    auto* model = qobject_cast<QSqlQueryModel*>(grid.model());
    const int column = model->record().indexOf(QString::fromLatin1(field));
    // An unknown field gives column -1 and an empty grid has no cell to measure; these two checks
    // keep either from passing unnoticed.
    EXPECT_GE(column, 0) << field;
    EXPECT_GT(model->rowCount(), 0) << field;
    QStyleOptionViewItem option;
    // Takes over the grid's font and style, without which the delegate would measure the text in
    // another font than the one drawn.
    option.initFrom(&grid);
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex cell = model->index(row, column);
      const int needed = grid.itemDelegate()->sizeHint(option, cell).width();
      EXPECT_LE(needed, grid.columnWidth(column)) << field << " shows \"" << cell.data().toString().toStdString() << '"';
    }
  };
  const auto fields = [](std::initializer_list<const char*> names) { return std::vector<const char*>(names); };
  Tcadastro& form = windows().get<Tcadastro>();
  // Each open runs only when its case is reached, and the order matters: the instalments are read
  // from the form that the order items case has opened.
  const struct {
    const char* grid;
    std::function<DataGrid&()> open;
    std::vector<const char*> fields;
  } cases[] = {
      {"order list", [&]() -> DataGrid& { return *list.DBGrid1; }, fields({"data", "cliente", "representacao", "rs"})},
      {"order items", [&]() -> DataGrid& {
         form.openExisting(order, QStringLiteral("D"));
         return *form.itens->DBGrid1;
       }, fields({"valorsolicitado", "totalsolicitado", "valorautorizado", "total"})},
      {"instalments", [&]() -> DataGrid& { return *form.DBGrid2; }, fields({"valor", "data"})},
      {"products", [&]() -> DataGrid& {
         Tprodutos& products = windows().get<Tprodutos>();
         products.codigo->setText(QString::number(order));
         products.atualizarClick();
         return *products.DBGrid1;
       }, fields({"valorsolicitado", "totalsolicitado"})},
      {"client look-up", [&]() -> DataGrid& {
         TPesquisacliente& lookup = windows().get<TPesquisacliente>();
         lookup.BitBtn3->click();  // "&Filtrar" with nothing typed
         return *lookup.DBGrid1;
       }, fields({"cnpjcpf", "rs"})},
      {"order log", [&]() -> DataGrid& {
         TLog& log = windows().get<TLog>();
         log.doc->setText(QString::number(order));
         // The log window is not put on screen; calling its show handler directly is what loads
         // the rows for the number just typed.
         log.FormShow();
         return *log.DBGrid1;
       }, fields({"data", "usuario"})},
  };
  // Shows the form without waiting for the user and leaves it open, so openExisting returns and
  // the grids of items and instalments can be measured. It must be registered before the first
  // case opens the form.
  ui.onShow(QStringLiteral("Tcadastro"), [](QDialog& d) {
    d.show();
    return int(QDialog::Accepted);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid);
    DataGrid& grid = c.open();
    for (const char* field : c.fields)
      whole(grid, field);
  }
  // An error shown on the way could leave a grid unfilled, so its text is reported along with the
  // widths.
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
}

}  // namespace
