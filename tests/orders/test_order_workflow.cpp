/*
 * Exercises the order list and its freight window end to end against a test database, with dialogs
 * answered by script instead of by a person. A typical case inserts an order, opens the list on it
 * with a string of permission codes, queues the answers, clicks a button and then compares the
 * messages, the questions, the stored row and the log rows. Answers and window handlers have to be
 * set up before the click, because the click runs the whole action before it returns. Two fixtures
 * build on WorkflowFixture: one for the status and authorisation buttons, with a further suite for
 * shipment authorisation, and one for freight programming. Refusals are checked as closely as
 * successes: an action that is turned down must leave the row and the log as they were.
 */
#include "orders/mais.h"
#include "orders/principal.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pesquisatipodefrete.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"
#include "tests/orders/workflow_fixture.h"
#include "tests/support/conflicts.h"
#include "tests/support/test_database.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

using LogRows = std::vector<std::pair<QString, QString>>;

// The expected texts hold accented characters, so narrow literals that carry them are converted
// with fromUtf8 further down; fromLatin1 is kept for names, codes and values in plain ASCII.
const QString kNoPermission = QStringLiteral("Você não tem Permissão !");
const QString kChangedByAnother = QStringLiteral("Pedido alterado por outro usuário, atualize a lista !");
// Permission codes are written one after another, four digits each, with no separator. This string
// holds eight: 1326, 1331, 1332, 1494, 1495, 1503, 1504 and 1619. A code added here must also have
// four digits, or the loop that cuts the string into fours goes out of step.
const QString kEveryCode = QStringLiteral("13261331133214941495150315041619");

// Builds the whole question text: the question, a carriage return, the order number and a fixed
// suffix. For order 7, "Deseja excluir o Pedido " becomes "Deseja excluir o Pedido ", a carriage
// return, then "7 - ENTREGAR CEDO". The suffix is constant, so this only fits orders built from
// kOrder.
QString confirmation(const char* question, qint64 order) {
  return QString::fromUtf8(question) + u'\r' + QString::number(order) + QStringLiteral(" - ENTREGAR CEDO");
}

// Adds one helper to the shared fixture so that table-driven tests can name their button as text.
class OrderWorkflow : public WorkflowFixture {
protected:
  // Looks the button up by object name. The ASSERT inside a void helper leaves only the helper,
  // not the calling test, so after a wrong name the test carries on and its later expectations
  // fail too; the first failure, which prints the button name, is the one to read.
  void press(TPrincipal& list, const char* button) {
    QPushButton* b = list.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }
};

// Takes five buttons through the same four stages: wrong status, missing code, question declined,
// question accepted. Each stage inserts its own order, so a log row or a change left by one stage
// cannot satisfy or spoil the checks of the next.
TEST_F(OrderWorkflow, SimpleActionsCheckStatusAndPermissionThenAskUpdateLogAndRefresh) {
  // One row describes one button. Its code is the single permission whose absence must refuse the
  // action; BitBtn6 and BitBtn17 share 1494 and differ in the status they accept and the column
  // they write.
  const struct {
    const char* button;
    QStringList allowed;
    QStringList refused;
    const char* refusal;
    const char* code;
    const char* question;
    const char* title;
    const char* column;
    const char* value;  // the column afterwards
    const char* logType;
    const char* logText;
    const char* success;
  } actions[] = {
      {"BitBtn3", {"A", "D"}, {"E", "P"}, "status nao permite Finaliza", "1332",
       "Deseja Finalizar como nao autorizado o Pedido ", "Não Autorizado", "status", "F", "Não autorizador", "",
       "Autorizado com Sucesso!!"},
      {"BitBtn6", {"D"}, {"A"}, "status nao permite Finaliza", "1494", "Deseja autorizar a parte financeira do pedido ",
       "Autorizar", "Autorizafinaceiro", "USUARIO", "Autorizacao financeira", "", "Autorizado com Sucesso!!"},
      {"BitBtn17", {"A"}, {"D"}, "status nao permite Autorizar Embarque", "1494",
       "Deseja autorizar embarque com parcelas em atraso ", "Autorizar", "autorizafinaceiroemb", "USUARIO",
       "Autorizacao financeira embarque", "Autorização do financeira para cliente com parcelas vencidas",
       "Autorizado com Sucesso!!"},
      {"BitBtn13", {"E"}, {"A"}, "status nao permite Finalizar Embarque", "1504", "Deseja Finalizar o Embarque do Pedido ",
       "Não Autorizado", "status", "T", "Finalizar embarque", "", "Finaliado com Sucesso!!"},
      // Back to D from a finished or cancelled order, and from D itself, which changes nothing.
      {"BitBtn7", {"C", "F", "T", "D"}, {"N", "L"}, "status nao permite voltar", "1495", "Deseja voltar status do pedido ",
       "Volta status", "status", "D", "Voltar Status", "", "Autorizado com Sucesso!!"},
  };
  for (const auto& a : actions) {
    SCOPED_TRACE(a.button);
    // An action that writes the status has the status itself as its untouched value; the others
    // write an authorisation column that starts out empty. The flag picks which of the two
    // expectUntouched compares with.
    const bool writesStatus = QString::fromLatin1(a.column) == QStringLiteral("status");
    // Confirms that a refused or declined action had no effect: the status is as inserted, the
    // target column has its starting value and the order has no log row.
    const auto expectUntouched = [&](qint64 id, const QString& status) {
      EXPECT_EQ(order(id, "status").toString(), status);
      EXPECT_EQ(order(id, a.column).toString(), writesStatus ? status : QString());
      EXPECT_TRUE(logRows(id).empty());
    };

    // The user holds all the codes here, so only the status can be the reason for the refusal. No
    // question may appear before that refusal.
    for (const QString& status : a.refused) {
      const qint64 id = insertOrder(testDb(), {.status = status, .more = kOrder});
      press(listOn(id, kEveryCode), a.button);
      EXPECT_EQ(messages(), QStringList{QString::fromUtf8(a.refusal)}) << status.toStdString();
      EXPECT_TRUE(questions().isEmpty());
      expectUntouched(id, status);
    }

    const QString first = a.allowed.first();
    // The status is now an allowed one, which leaves the missing code as the only possible reason
    // for the refusal.
    const qint64 withoutCode = insertOrder(testDb(), {.status = first, .more = kOrder});
    QString codes;
    // Rebuilds the code string without the one under test. For BitBtn3, whose code is 1332, the
    // result is 13261331 followed by 14941495150315041619, seven codes out of eight. This shows
    // that no other code stands in for the missing one.
    for (qsizetype at = 0; at < kEveryCode.size(); at += 4)
      if (kEveryCode.mid(at, 4) != QLatin1String(a.code))
        codes += kEveryCode.mid(at, 4);
    press(listOn(withoutCode, codes), a.button);
    EXPECT_EQ(messages(), QStringList{kNoPermission});
    EXPECT_TRUE(questions().isEmpty());
    expectUntouched(withoutCode, first);

    const qint64 declined = insertOrder(testDb(), {.status = first, .more = kOrder});
    TPrincipal& declining = listOn(declined, kEveryCode);
    // Queued before the click, since the question comes up while the click is still running.
    ui.answerQuestion(false);
    press(declining, a.button);
    EXPECT_EQ(questions(), QStringList{confirmation(a.question, declined)});
    EXPECT_TRUE(messages().isEmpty());
    expectUntouched(declined, first);

    // Runs the accepted path once for each allowed status. For BitBtn7 on status D the column
    // reads D before and after, so there the log row and the success message are what prove that
    // the action ran.
    for (const QString& status : a.allowed) {
      const qint64 id = insertOrder(testDb(), {.status = status, .more = kOrder});
      TPrincipal& list = listOn(id, kEveryCode);
      ui.answerQuestion(true);
      press(list, a.button);
      EXPECT_EQ(questions(), QStringList{confirmation(a.question, id)}) << status.toStdString();
      EXPECT_EQ(questionTitles(), QStringList{QString::fromUtf8(a.title)});
      EXPECT_EQ(order(id, a.column).toString(), QString::fromLatin1(a.value)) << status.toStdString();
      // The comparison is with the complete list of rows, so a second log entry for the same
      // action would fail as well.
      EXPECT_EQ(logRows(id), (LogRows{{QString::fromUtf8(a.logType), QString::fromUtf8(a.logText)}}));
      EXPECT_EQ(messages(), QStringList{QString::fromUtf8(a.success)});
      // Reads the value from the list, not from the database, to show that the list was refreshed
      // after the update.
      EXPECT_EQ(shown(list, id, a.column).toString(), QString::fromLatin1(a.value)) << "the list was not read again";
    }
  }
}

TEST_F(OrderWorkflow, FinishingTheShipmentStampsTheServersTime) {
  const qint64 id = insertOrder(testDb(), {.status = QStringLiteral("E"), .more = kOrder});
  TPrincipal& list = listOn(id, kEveryCode);
  ui.answerQuestion(true);
  list.findChild<QPushButton*>(QStringLiteral("BitBtn13"))->click();
  // Allows two minutes either way between the stored time and this machine's clock. kOrder starts
  // with a shipment date in March 2024, so an order that was not stamped would miss the limit by
  // far.
  EXPECT_LT(qAbs(order(id, "data_prog_embarque").toDateTime().secsTo(QDateTime::currentDateTime())), 120);
}

// Both authorisation columns are filled before the order goes back from E to D. Reverting must
// touch the status alone, so the names ANA and BIA have to survive it.
TEST_F(OrderWorkflow, RevertingKeepsTheFinancialAuthorisations) {
  const qint64 id = insertOrder(
      testDb(), {.status = QStringLiteral("E"),
                 .more = merged(kOrder, {{QStringLiteral("Autorizafinaceiro"), QStringLiteral("ANA")},
                                         {QStringLiteral("autorizafinaceiroemb"), QStringLiteral("BIA")}})});
  TPrincipal& list = listOn(id, kEveryCode);
  ui.answerQuestion(true);
  list.BitBtn7->click();
  EXPECT_EQ(order(id, "status").toString(), QStringLiteral("D"));
  EXPECT_EQ(order(id, "Autorizafinaceiro").toString(), QStringLiteral("ANA"));
  EXPECT_EQ(order(id, "autorizafinaceiroemb").toString(), QStringLiteral("BIA"));
}

// The same button sets or clears the mark depending on the flag that the order carries: null
// becomes X, and X becomes empty. The question, the log text and the stored value all follow from
// that starting flag.
TEST_F(OrderWorkflow, CertificateSwitchesEitherWay) {
  const struct {
    QVariant flag;
    const char* question;
    const char* after;
    const char* log;
  } cases[] = {
      {QVariant(), "Pedido Com Certificação ? ", "X", "Marcado como com certificacao"},
      {QStringLiteral("X"), "Pedido sem Certificação ? ", "", "Marcado como Sem certificacao"},
  };
  for (const auto& c : cases) {
    // Status N is used on purpose: the orders that the earlier table calls invoiced can still be
    // switched, so this action does not depend on an open status.
    const qint64 id = insertOrder(testDb(), {.status = QStringLiteral("N"),
                                             .more = merged(kOrder, {{QStringLiteral("comcertificacao"), c.flag}})});
    TPrincipal& list = listOn(id, QStringLiteral("1619"));
    ui.answerQuestion(true);
    list.BitBtn25->click();
    EXPECT_EQ(questions(), QStringList{confirmation(c.question, id)});
    EXPECT_EQ(questionTitles(), QStringList{QStringLiteral("Certificação")});
    // toString gives an empty text for null as well as for an empty string, so the second case
    // accepts either as cleared.
    EXPECT_EQ(order(id, "comcertificacao").toString(), QString::fromLatin1(c.after));
    EXPECT_EQ(logRows(id), (LogRows{{QString::fromLatin1(c.log), QString()}}));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Atualizado com Sucesso!!")});
    EXPECT_EQ(shown(list, id, "comcertificacao").toString(), QString::fromLatin1(c.after));
  }
  // With 1326 in place of 1619 the switch is refused, and the flag stays null instead of turning
  // into an empty string.
  const qint64 id = insertOrder(testDb(), {.more = kOrder});
  listOn(id, QStringLiteral("1326")).BitBtn25->click();
  EXPECT_EQ(messages(), QStringList{kNoPermission});
  EXPECT_TRUE(order(id, "comcertificacao").isNull());
}

// Cancelling takes two dialogs, first an input box for the justification and then the
// confirmation. Closing the input box does not stop the action: the order is still cancelled, and
// the log simply has nothing after "justificativa:".
TEST_F(OrderWorkflow, CancellingSetsCWhateverTheStatusWithTheJustification) {
  const struct {
    std::optional<QString> justification;  // nullopt: the input box is cancelled
    const char* log;
  } cases[] = {{QStringLiteral("cliente desistiu"), " - justificativa:cliente desistiu"}, {std::nullopt, " - justificativa:"}};
  for (const auto& c : cases) {
    const qint64 id = insertOrder(testDb(), {.status = QStringLiteral("N"), .more = kOrder});
    TPrincipal& list = listOn(id, QStringLiteral("1326"));
    ui.answerInput(c.justification);
    ui.answerQuestion(true);
    list.excluir->click();
    // An ASSERT, because the next line takes the front of the event list, which must not be empty.
    ASSERT_EQ(ui.texts(UiEvent::Kind::Input), QStringList{QStringLiteral("Cancelamento")});
    // The input box has to be the first recorded event, which fixes the order of the two dialogs:
    // justification, then confirmation.
    EXPECT_EQ(ui.events().front().title, QStringLiteral("Justificativa do cancelamento"));
    EXPECT_EQ(questions(), QStringList{confirmation("Deseja excluir o Pedido ", id)});
    EXPECT_EQ(questionTitles(), QStringList{QStringLiteral("Excluir")});
    EXPECT_EQ(order(id, "status").toString(), QStringLiteral("C"));
    // The log text starts with the order number. For order 7 and the first case it reads "id:7 -
    // justificativa:cliente desistiu".
    EXPECT_EQ(logRows(id), (LogRows{{QStringLiteral("Excluir"), QStringLiteral("id:%1").arg(id) + QString::fromLatin1(c.log)}}));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Excluido com Sucesso!!")});
  }
  // A justification alone is not enough. Once it has been typed, answering no to the confirmation
  // leaves the status at D, the value an order gets when none is given, and shows no message.
  const qint64 id = insertOrder(testDb(), {.more = kOrder});
  TPrincipal& list = listOn(id, QStringLiteral("1326"));
  ui.answerInput(QStringLiteral("engano"));
  ui.answerQuestion(false);
  list.excluir->click();
  EXPECT_EQ(order(id, "status").toString(), QStringLiteral("D"));
  EXPECT_TRUE(messages().isEmpty());
  // No input or answer is queued for this click: without code 1326 the refusal is the only message
  // expected.
  listOn(id, QStringLiteral("1327")).excluir->click();
  EXPECT_EQ(messages(), QStringList{kNoPermission});
}

// The list is read first and the row is changed behind it, so each button acts on outdated data.
// The action must notice this, write neither column nor log, show the changed-by-another message
// and read the list again.
TEST_F(OrderWorkflow, AChangeByAnotherUserSinceTheListWasReadIsNotOverwritten) {
  const struct {
    const char* what;
    const char* button;
    const char* listed;
    // The other user's change need not be in the column that the button writes. With BitBtn6 the
    // status moves from D to A while the button would fill Autorizafinaceiro, and the action must
    // still stop.
    Row otherChange;
    const char* column;  // what the action would have written
  } cases[] = {
      {"Não autorizadar: another user approved", "BitBtn3", "D", {{QStringLiteral("status"), QStringLiteral("A")}}, "status"},
      {"Autorizar financeiro: another user approved", "BitBtn6", "D", {{QStringLiteral("status"), QStringLiteral("A")}},
       "Autorizafinaceiro"},
      {"Aut. fina. embarque: another user authorised the shipment", "BitBtn17", "A",
       {{QStringLiteral("status"), QStringLiteral("E")}}, "autorizafinaceiroemb"},
      {"Terminado: another user reverted", "BitBtn13", "E", {{QStringLiteral("status"), QStringLiteral("D")}}, "status"},
      {"Volta Status: another user invoiced", "BitBtn7", "T", {{QStringLiteral("status"), QStringLiteral("N")}}, "status"},
      {"Volta Status on D: another user approved", "BitBtn7", "D", {{QStringLiteral("status"), QStringLiteral("A")}}, "status"},
      {"E&xcluir: another user invoiced", "excluir", "D", {{QStringLiteral("status"), QStringLiteral("N")}}, "status"},
      {"Com/Sem Certificado: another user switched it", "BitBtn25", "D",
       {{QStringLiteral("comcertificacao"), QStringLiteral("X")}}, "comcertificacao"},
      {"Autorizar Embarque: another user reverted", "BitBtn12", "A", {{QStringLiteral("status"), QStringLiteral("D")}}, "status"},
      {"Autorizar Pedido: another user made it pending", "BitBtn2", "D", {{QStringLiteral("status"), QStringLiteral("P")}},
       "status"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 id = insertOrder(testDb(), {.status = QString::fromLatin1(c.listed), .more = kOrder});
    insertOrderItem(testDb(), {.order = id, .more = kSaleItem});
    TPrincipal& list = listOn(id, kEveryCode);
    // Must come after listOn and before the click; any earlier, the list would already show the
    // new value and there would be nothing stale to detect.
    changeByAnotherUser(id, c.otherChange);
    // Read after the other user's change, so it is that user's value which has to survive. For
    // "Volta Status on D" this gives A, and a plain write of D would be caught here.
    const QString expected = order(id, c.column).toString();
    // Only the cancel button opens an input box before its question, so it alone needs this extra
    // answer.
    if (QString::fromLatin1(c.button) == QStringLiteral("excluir"))
      ui.answerInput(QStringLiteral("engano"));
    // The answer is yes, so an unchanged row cannot be put down to a declined question.
    ui.answerQuestion(true);
    press(list, c.button);
    EXPECT_EQ(messages(), QStringList{kChangedByAnother});
    EXPECT_EQ(order(id, c.column).toString(), expected);
    EXPECT_TRUE(logRows(id).empty());
    EXPECT_EQ(shown(list, id, c.column).toString(), expected) << "the list was not read again";
  }
}

// Makes the UPDATE on the order header fail with one or two injected conflicts. One conflict is
// absorbed: the action runs again and succeeds, leaving exactly one log row. A second one ends it
// with the same message as a change by another user, and nothing is written.
TEST_F(OrderWorkflow, AnUpdateThatLostToAnotherTransactionRunsOnceMoreThenEndsAsAChangeByAnotherUser) {
  const struct {
    const char* what;
    const char* button;
    const char* listed;
    const char* column;
    const char* applied;  // the column's value once the update went through
    int conflicts;
  } cases[] = {
      {"Excluir, one conflict", "excluir", "D", "status", "C", 1},
      {"Excluir, two conflicts", "excluir", "D", "status", "C", 2},
      {"Autorizar financeiro, one conflict", "BitBtn6", "D", "Autorizafinaceiro", "USUARIO", 1},
      {"Autorizar financeiro, two conflicts", "BitBtn6", "D", "Autorizafinaceiro", "USUARIO", 2},
      {"Com/Sem Certificado, one conflict", "BitBtn25", "D", "comcertificacao", "X", 1},
      {"Autorizar Embarque, two conflicts", "BitBtn12", "A", "status", "E", 2},
      {"Autorizar Pedido, one conflict", "BitBtn2", "D", "status", "T", 1},
      {"Autorizar Pedido, two conflicts", "BitBtn2", "D", "status", "T", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 id = insertOrder(testDb(), {.status = QString::fromLatin1(c.listed), .more = kOrder});
    insertOrderItem(testDb(), {.order = id, .more = kSaleItem});
    TPrincipal& list = listOn(id, kEveryCode);
    const QString before = order(id, c.column).toString();
    {
      // Lives in its own block, so the injection object is destroyed before the checks below read
      // the database.
      const InjectedConflicts conflicts(QStringLiteral("pedido_venda_cabecalho"), QStringLiteral("UPDATE"), c.conflicts);
      if (QString::fromLatin1(c.button) == QStringLiteral("excluir"))
        ui.answerInput(QStringLiteral("engano"));
      ui.answerQuestion(true);
      press(list, c.button);
      // Nothing left over means that the action really met all the injected conflicts. With two,
      // that shows a second attempt was made; without this check, a case that met no conflict
      // would pass as a successful retry.
      EXPECT_EQ(conflicts.left(), 0);
    }
    // A conflict must not reach the user as an error dialog. If one did, its text is printed with
    // the failure.
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
    if (c.conflicts == 1) {
      EXPECT_EQ(order(id, c.column).toString(), QString::fromLatin1(c.applied));
      EXPECT_EQ(logRows(id).size(), 1u);
      // The success texts differ between the buttons, so only the conflict message is ruled out.
      // value(0) gives an empty string when there is no message, where an index would run past the
      // end.
      EXPECT_NE(messages().value(0), kChangedByAnother);
    } else {
      EXPECT_EQ(messages(), QStringList{kChangedByAnother});
      EXPECT_EQ(order(id, c.column).toString(), before);
      EXPECT_TRUE(logRows(id).empty());
    }
  }
}

// Opening the module sets outdated orders to C by itself. With one conflict the update is repeated
// and the order becomes C; with two it stays D, and the list must still open without a message.
TEST_F(OrderWorkflow, StaleOrdersLockedByAnotherTransactionAreLeftForTheNextStartAndTheListOpens) {
  // The order date lies 90 days and the shipment date 80 days before kMonday, which is old enough
  // for the opening step to pick the order up.
  const qint64 stale = insertOrder(testDb(), {.more = {{QStringLiteral("cliente"), kClient},
                                                       {QStringLiteral("data"), kMonday.addDays(-90).startOfDay()},
                                                       {QStringLiteral("data_prog_embarque"), kMonday.addDays(-80).startOfDay()}}});
  for (const int conflicts : {1, 2}) {
    SCOPED_TRACE(conflicts);
    {
      const InjectedConflicts injected(QStringLiteral("pedido_venda_cabecalho"), QStringLiteral("UPDATE"), conflicts);
      openModule(QStringLiteral("1324"));  // fails unless the list opens without a message
    }
    EXPECT_EQ(order(stale, "status").toString(), conflicts == 1 ? QStringLiteral("C") : QStringLiteral("D"));
    // Puts the order back to D for the next pass. The first pass leaves it at C, and the second
    // expects D after two conflicts, so without this reset it would fail.
    testDb().prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET status = 'D' WHERE id = :id")).bind(QStringLiteral("id"), stale).exec();
  }
}

// Adds nothing to its base; it only groups the shipment tests under a suite name of their own.
class ShipmentAuthorisation : public OrderWorkflow {};

// For an order paid in advance, BitBtn12 compares the linked receivable with the order's value
// before it asks for confirmation. Underpaid, unsettled or missing receivables stop it with a
// message, while an overpayment puts an extra question first.
TEST_F(ShipmentAuthorisation, AnAdvancePaymentMustBeSettledForTheOrdersValue) {
  const QString paidMore = QStringLiteral(
      "Valor recebido maior que valor do pedido deseja prosseguir? \rRecebido -> R$ 1.250,50\rPedido -> R$ 1.200,00");
  const struct {
    const char* what;
    bool linked;  // the order names an existing receivable
    const char* status;
    double paid;
    // Answers are used up in the order of the questions. "paid more, go on" needs two, one for the
    // overpayment and one for the confirmation; "paid more, stop" needs only the first, because
    // declining it ends the action.
    std::vector<bool> answers;
    QStringList questions;  // beyond the confirmation when it is asked
    bool confirmationAsked;
    // Three outcomes share this field: nullptr means authorised, an empty text means that the user
    // stopped and no message appears, and any other text is the expected refusal.
    const char* message;  // nullptr: authorised
  } cases[] = {
      {"paid in full", true, "B", 1200.0, {true}, {}, true, nullptr},
      {"paid within the cent", true, "B", 1200.004, {true}, {}, true, nullptr},
      {"paid more, go on", true, "B", 1250.5, {true, true}, {paidMore}, true, nullptr},
      {"paid more, stop", true, "B", 1250.5, {false}, {paidMore}, false, ""},
      {"paid less", true, "B", 1199.99, {}, {}, false, "Valor Recebido Diferente do valor do pedido !"},
      {"not settled", true, "A", 1200.0, {}, {}, false, "Pedido avista ou antecipado não está baixado no sistema !"},
      {"receivable missing", false, "B", 1200.0, {}, {}, false,
       "Pedido avista ou antecipado com problema no lançamento a receber contate TI"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 advance = insertReceivable(
        testDb(), {.valorpago = c.paid,
                   .more = merged(kReceivable, {{QStringLiteral("status"), QString::fromLatin1(c.status)}})});
    // For the missing receivable the order points 1000 above the id just inserted, where no row
    // exists.
    const qint64 receivable = advance + (c.linked ? 0 : 1000);
    const qint64 id = insertOrder(testDb(), {.status = QStringLiteral("A"),
                                             .more = merged(kOrder,
                                                            {{QStringLiteral("tipopag"), QStringLiteral("ANTECIPADO")},
                                                             {QStringLiteral("receberavista"), receivable}})});
    insertOrderItem(testDb(), {.order = id, .more = kSaleItem});
    // A bonus item: not in the order's value.
    insertOrderItem(testDb(), {.order = id, .tipocfop = QStringLiteral("Bonificação"), .more = kSaleItem});
    TPrincipal& list = listOn(id, QStringLiteral("1503"));
    for (bool answer : c.answers)
      ui.answerQuestion(answer);
    list.BitBtn12->click();
    QStringList expectedQuestions = c.questions;
    if (c.confirmationAsked)
      expectedQuestions << confirmation("Deseja Autorizar o Embarque do Pedido ", id);
    EXPECT_EQ(questions(), expectedQuestions);
    // The overpayment question comes first and has no title, which sets it apart from the
    // confirmation checked further down.
    if (!c.questions.isEmpty()) {
      EXPECT_EQ(questionTitles().front(), QString());
    }
    if (c.message) {
      // Looks at the first character to tell the silent stop, an empty text, from a real message.
      // The status must remain A in both cases.
      EXPECT_EQ(messages(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
      EXPECT_EQ(order(id, "status").toString(), QStringLiteral("A"));
    } else {
      EXPECT_EQ(questionTitles().back(), QStringLiteral("Não Autorizado"));
      EXPECT_EQ(messages(), QStringList{QStringLiteral("Autorizado com Sucesso!!")});
      EXPECT_EQ(order(id, "status").toString(), QStringLiteral("E"));
      EXPECT_EQ(logRows(id), (LogRows{{QStringLiteral("Autorizacao de embarque"), QString()}}));
    }
  }
}

// Checks the order in which BitBtn12 can be stopped: by status, by permission, and by an overdue
// instalment that lacks the finance authorisation. Only the last case gets as far as the question.
TEST_F(ShipmentAuthorisation, StatusPermissionAndOverdueInstalments) {
  // One instalment due on 1 March 2024 is shared by all the cases, so they differ only in status,
  // codes and authorisation.
  insertReceivable(testDb(), {.datavencimento = QDateTime(QDate(2024, 3, 1), QTime(0, 0)), .more = kReceivable});
  const struct {
    const char* what;
    const char* status;
    const char* codes;
    // Two spaces stand for an authorisation that is filled in but blank. It must count as none, so
    // the overdue client stays blocked.
    QVariant financeAuthorisation;
    const char* message;  // nullptr: asks
  } cases[] = {
      {"not approved", "D", "1503", QVariant(), "status nao permite Autorizar Embarque"},
      {"without the code", "A", "1331", QStringLiteral("ANA"), "Você não tem Permissão !"},
      {"overdue without authorisation", "A", "1503", QStringLiteral("  "),
       "Pedido temporariamente bloqueado !     \rCliente com parcelar em atraso e sem autorização do financeiro !!"},
      {"overdue with authorisation", "A", "1503", QStringLiteral("ANA"), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 id = insertOrder(testDb(), {.status = QString::fromLatin1(c.status),
                                             .more = merged(kOrder, {{QStringLiteral("autorizafinaceiroemb"),
                                                                      c.financeAuthorisation}})});
    insertOrderItem(testDb(), {.order = id, .more = kSaleItem});
    TPrincipal& list = listOn(id, QString::fromLatin1(c.codes));
    // Only the case that reaches the question gets an answer, and it is no. The status therefore
    // stays as inserted in all four cases, and a single final check covers them.
    if (!c.message)
      ui.answerQuestion(false);
    list.BitBtn12->click();
    EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    EXPECT_EQ(questions().size(), c.message ? 0 : 1);
    EXPECT_EQ(order(id, "status").toString(), QString::fromLatin1(c.status));
  }
}

// With a limit of 5000 and an order worth 1200, the status decides where the order counts. D shows
// it as the current order and leaves 3.800,00; P counts it nowhere, so 5.000,00 remain; A shows
// 0,00 as current but still lowers the balance to 3.800,00.
TEST_F(OrderWorkflow, CreditAnalysisCountsTheCurrentOrderOnlyWhileTyped) {
  setLimit(5000);
  const struct {
    const char* status;
    const char* current;
    const char* balance;
  } cases[] = {{"D", "1.200,00", "3.800,00"}, {"P", "0,00", "5.000,00"}, {"A", "0,00", "3.800,00"}};
  for (const auto& c : cases) {
    // Clears the orders of the previous case, which would otherwise go on using up the client's
    // limit and shift the balance.
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens"});
    const qint64 id = insertOrder(testDb(), {.status = QString::fromLatin1(c.status), .more = kOrder});
    insertOrderItem(testDb(), {.order = id, .more = kSaleItem});
    // An empty code string: the credit analysis has to open without any of the permissions.
    TPrincipal& list = listOn(id, QString());
    QStringList shownFigures;
    // Reads the labels while the window is showing, since the click returns only after it has
    // closed. The handler is set again on each pass because it refers to a list that belongs to
    // that pass.
    ui.onShow(QStringLiteral("Tanalizecli"), [&](QDialog& w) {
      for (const char* label : {"cliente", "pa", "sc"})
        shownFigures << w.findChild<QLabel*>(QString::fromLatin1(label))->text().trimmed();
      return int(QDialog::Accepted);
    });
    list.BitBtn23->click();
    EXPECT_EQ(shownFigures, (QStringList{kClient + QStringLiteral(" - Alfa"), QString::fromLatin1(c.current),
                                         QString::fromLatin1(c.balance)}))
        << c.status;
    EXPECT_TRUE(messages().isEmpty());
  }
}

}  // namespace

namespace {

// Adds a scripted user of the freight window to the shared fixture. The tests either click BitBtn5
// in the list or call programFreight directly.
class FreightProgrammingWindow : public WorkflowFixture {
protected:
  // Plays the user of the freight window: what it showed, then new values and a button.
  void whenShown(QStringList& shownValues, const QString& price, const char* button) {
    // Nothing happens here yet: the handler runs when the window opens during a later click. The
    // price is copied, but shownValues is held by reference and must outlive that click, and
    // button must point to text that lasts as long, such as a literal.
    ui.onShow(QStringLiteral("Tmais"), [&shownValues, price, button](QDialog& d) {
      auto& w = static_cast<Tmais&>(d);
      // Taken before the fields are overwritten below, so it records what the window loaded from
      // the order.
      shownValues = {w.Transportadora->text(), w.dtransportadora->text(), w.frete->text(), w.dfrete->text(),
                     w.ps->text(), w.ciffob->text(), w.dataprogemb->date().toString(Qt::ISODate)};
      w.Transportadora->setText(QStringLiteral("55666777000188"));
      w.frete->setText(QStringLiteral("2"));
      w.ps->setText(price);
      w.dataprogemb->setDate(QDate(2024, 4, 2));
      w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
      return 0;
    });
  }
};

// Code 1489 opens the freight window and 1608 is needed in addition for closed orders. The
// invoiced order is refused with 1489 alone, the open one with 1608 alone, and the invoiced one
// goes through when both are held.
TEST_F(FreightProgrammingWindow, ClosedOrdersPermissionsAndTheUpdate) {
  for (const auto& [cnpj, name] : {std::pair{"44555666000177", "TRANSPORTES UM"}, {"55666777000188", "TRANSPORTES DOIS"}})
    insertRow(testDb(), QStringLiteral("fornecedor"),
              {{QStringLiteral("cnpjcpf"), QString::fromLatin1(cnpj)}, {QStringLiteral("rs"), QString::fromLatin1(name)}});
  for (int id : {1, 2})
    insertRow(testDb(), QStringLiteral("tipodefrete"), {{QStringLiteral("id"), id}, {QStringLiteral("descricao"), QStringLiteral("CARGA %1").arg(id)}});
  const qint64 invoiced = insertOrder(testDb(), {.status = QStringLiteral("N"), .more = kOrder});
  const qint64 typed = insertOrder(
      testDb(), {.more = merged(kOrder, {{QStringLiteral("fornecedor_frete"), QStringLiteral("44555666000177")},
                                         {QStringLiteral("tipotransporte"), 1}, {QStringLiteral("valorfrete"), 150.5},
                                         {QStringLiteral("ciffob"), QStringLiteral("FOB")}})});
  const struct {
    qint64 order;
    const char* codes;
    QString message;
  } refusals[] = {{invoiced, "1489", QStringLiteral("status nao permite Autorização")},
                  {typed, "1608", QStringLiteral("Você não tem Permissão !")}};
  for (const auto& r : refusals) {
    listOn(r.order, QString::fromLatin1(r.codes)).BitBtn5->click();
    EXPECT_EQ(messages(), QStringList{r.message}) << r.codes;
    // A refusal must come before the window is shown, not when it is saved.
    EXPECT_TRUE(ui.texts(UiEvent::Kind::ShowModal).isEmpty());
  }

  // "Sair" writes nothing; a price that is no number stops before anything is written.
  QStringList shownValues;
  // The scripted user still types new values before leaving with Button2, so the window has
  // something that it must discard.
  whenShown(shownValues, QStringLiteral("80"), "Button2");
  listOn(typed, QStringLiteral("1489")).BitBtn5->click();
  // Carrier and freight type appear with the names looked up from their tables, and the stored
  // 150.5 is shown with a decimal comma as "150,5".
  EXPECT_EQ(shownValues, (QStringList{QStringLiteral("44555666000177"), QStringLiteral("TRANSPORTES UM"), QStringLiteral("1"),
                                      QStringLiteral("CARGA 1"), QStringLiteral("150,5"), QStringLiteral("FOB"),
                                      kShipment.date().toString(Qt::ISODate)}));
  // The second character is the letter O, not a zero, so the text cannot be read as a number.
  whenShown(shownValues, QStringLiteral("8O"), "Button1");
  listOn(typed, QStringLiteral("1489")).BitBtn5->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1u);
  // Covers both attempts above: neither leaving the window nor the unreadable price may have
  // replaced the carrier.
  EXPECT_EQ(order(typed, "fornecedor_frete").toString(), QStringLiteral("44555666000177"));

  // Spaces around the number and a decimal comma are both accepted: " 80,25 " is stored as 80.25.
  whenShown(shownValues, QStringLiteral(" 80,25 "), "Button1");
  listOn(invoiced, QStringLiteral("14891608")).BitBtn5->click();
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Atualizado com Sucesso!!")});
  EXPECT_EQ(order(invoiced, "fornecedor_frete").toString(), QStringLiteral("55666777000188"));
  EXPECT_EQ(order(invoiced, "tipotransporte").toInt(), 2);
  EXPECT_DOUBLE_EQ(order(invoiced, "valorfrete").toDouble(), 80.25);
  EXPECT_EQ(order(invoiced, "data_prog_embarque").toDate(), QDate(2024, 4, 2));
  EXPECT_EQ(logRows(invoiced).back(), (std::pair<QString, QString>{QStringLiteral("Atualizar Mais"), QString()}));
}

}  // namespace

namespace {

// Pins down the order of the two permission checks for a closed order. With no codes at all the
// status refusal appears, so 1608 is asked for first; with 1608 alone the missing 1489 is
// reported.
TEST_F(FreightProgrammingWindow, ACancelledOrderAsksForItsStatusRightFirstAndASaveRefreshesTheList) {
  const qint64 cancelled = insertOrder(testDb(), {.status = QStringLiteral("C"), .more = kOrder});
  const struct {
    const char* codes;
    QString message;
  } refusals[] = {{"", QStringLiteral("status nao permite Autorização")},
                  {"1489", QStringLiteral("status nao permite Autorização")},
                  {"1608", kNoPermission}};
  for (const auto& r : refusals) {
    listOn(cancelled, QString::fromLatin1(r.codes)).BitBtn5->click();
    EXPECT_EQ(messages(), QStringList{r.message}) << r.codes;
    EXPECT_TRUE(ui.texts(UiEvent::Kind::ShowModal).isEmpty()) << r.codes;
  }

  QStringList shownValues;
  whenShown(shownValues, QStringLiteral("80"), "Button1");
  TPrincipal& list = listOn(cancelled, QStringLiteral("14891608"));
  list.BitBtn5->click();
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Atualizado com Sucesso!!")});
  // Taken from the open list, so the save must have refreshed it and not just written to the
  // database.
  EXPECT_EQ(shown(list, cancelled, "fornecedor_frete").toString(), QStringLiteral("55666777000188"));
  EXPECT_DOUBLE_EQ(shown(list, cancelled, "valorfrete").toDouble(), 80.0);
}

// Works as a representative who is linked to only one of two carriers. The order starts with the
// other one, so its name stays empty in the window until the look-up supplies the linked carrier.
TEST_F(FreightProgrammingWindow, ARepresentativeSeesOnlyHisCarriersAndBothLookUpsFillTheirFields) {
  const QString rep = QStringLiteral("11222333000181");
  TestDatabase::instance().empty({"fornecedor", "ligafornecedorfor", "tipodefrete"});
  for (const auto& [cnpj, name] : {std::pair{"44555666000177", "TRANSPORTES UM"}, {"55666777000188", "TRANSPORTES DOIS"}})
    insertRow(testDb(), QStringLiteral("fornecedor"),
              {{QStringLiteral("cnpjcpf"), QString::fromLatin1(cnpj)}, {QStringLiteral("rs"), QString::fromLatin1(name)}});
  // The only link row: it ties the representative to TRANSPORTES UM and leaves TRANSPORTES DOIS
  // out of his reach.
  insertRow(testDb(), QStringLiteral("ligafornecedorfor"),
            {{QStringLiteral("forne"), rep}, {QStringLiteral("cli"), QStringLiteral("44555666000177")}});
  for (int id : {1, 2})
    insertRow(testDb(), QStringLiteral("tipodefrete"), {{QStringLiteral("id"), id}, {QStringLiteral("descricao"), QStringLiteral("CARGA %1").arg(id)}});
  const qint64 id = insertOrder(
      testDb(), {.representacao = rep,
                 .more = merged(kOrder, {{QStringLiteral("fornecedor_frete"), QStringLiteral("55666777000188")},
                                         {QStringLiteral("tipotransporte"), 1}})});
  openModule(QStringLiteral("13241489"), rep);

  QStringList names, lookups;
  ui.onShow(QStringLiteral("TPesquisafornecedor"), [&](QDialog& d) {
    auto& lookup = static_cast<TPesquisafornecedor&>(d);
    // Records the title and the filter that the window passes to the carrier look-up; the filter
    // has to be the representative's own number.
    lookups << lookup.titulo->text() << lookup.tipo;
    lookup.selecionado->setText(QStringLiteral("44555666000177"));
    return int(QDialog::Accepted);
  });
  // Held by reference in the handler below, so changing it between two clicks changes what the
  // next look-up does: "2" picks that type, and an empty text cancels.
  QString freightPick = QStringLiteral("2");
  ui.onShow(QStringLiteral("TPesquisatipodefrete"), [&](QDialog& d) {
    static_cast<TPesquisatipodefrete&>(d).selecionado->setText(freightPick);
    return freightPick.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
  });
  // Runs while the freight window is open, so the look-ups started by Button3 and Button5 are
  // answered from inside this handler. Their handlers must therefore be registered already.
  ui.onShow(QStringLiteral("Tmais"), [&](QDialog& d) {
    auto& w = static_cast<Tmais&>(d);
    names << w.dtransportadora->text() << w.dfrete->text();  // a carrier not linked to him has no name
    w.Button3->click();
    w.Button5->click();
    names << w.Transportadora->text() << w.dtransportadora->text() << w.frete->text() << w.dfrete->text();
    freightPick.clear();
    w.Button5->click();  // a cancelled look-up keeps the type
    names << w.frete->text();
    w.Button1->click();
    return 0;
  });
  EXPECT_TRUE(windows().get<Tmais>().programFreight(id, QStringLiteral("D")));
  EXPECT_EQ(lookups, (QStringList{QStringLiteral("Transportadora"), rep}));
  // In order: the unlinked carrier without a name and the original type, then carrier and type
  // with their names after both look-ups, and last the type that the cancelled look-up left alone.
  EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("CARGA 1"), QStringLiteral("44555666000177"),
                                QStringLiteral("TRANSPORTES UM"), QStringLiteral("2"), QStringLiteral("CARGA 2"),
                                QStringLiteral("2")}));
  EXPECT_EQ(order(id, "fornecedor_frete").toString(), QStringLiteral("44555666000177"));
  EXPECT_EQ(order(id, "tipotransporte").toInt(), 2);
}

// An order without a shipment date must show an empty field, and saving it unchanged must write
// null again and not some default date.
TEST_F(FreightProgrammingWindow, AnOrderWithoutShipmentDateShowsItEmptyAndKeepsItNull) {
  const qint64 dated = insertOrder(testDb(), {.more = kOrder});
  const qint64 undated = insertOrder(testDb(), {.more = merged(kOrder, {{QStringLiteral("data_prog_embarque"), QVariant()}})});
  // Opens the module with code 1489 before the window is called directly, without going through
  // the list's button.
  listOn(dated, QStringLiteral("1489"));
  QStringList shownDates;
  ui.onShow(QStringLiteral("Tmais"), [&shownDates](QDialog& d) {
    auto& w = static_cast<Tmais&>(d);
    shownDates << w.dataprogemb->text().trimmed();
    w.Button1->click();  // the date as shown
    return 0;
  });
  // The same window serves both orders, the dated one first, so a date left over from the first
  // would show up in the second.
  Tmais& mais = windows().get<Tmais>();
  EXPECT_TRUE(mais.programFreight(dated, QStringLiteral("D")));
  EXPECT_TRUE(mais.programFreight(undated, QStringLiteral("D")));
  EXPECT_EQ(shownDates, (QStringList{QStringLiteral("28/03/2024"), QString()}));
  // Compared as date and time, so a save with the date untouched must also keep the stored time of
  // day.
  EXPECT_EQ(order(dated, "data_prog_embarque").toDateTime(), kShipment);
  EXPECT_TRUE(order(undated, "data_prog_embarque").isNull());
}

TEST_F(FreightProgrammingWindow, WithoutASelectedOrderNothingIsWritten) {
  const qint64 id = insertOrder(testDb(), {.more = kOrder});
  TPrincipal& list = listOn(id, QStringLiteral("14891608"));
  // An invalid index leaves the grid with no current row. The ASSERT that follows makes sure of
  // it, since with a row still selected the test would check something else.
  list.DBGrid1->setCurrentIndex(QModelIndex());
  ASSERT_TRUE(list.currentOrderId().isEmpty());
  // Would press save if the window opened after all, so that a wrongly opened window also shows up
  // as a write.
  ui.onShow(QStringLiteral("Tmais"), [](QDialog& d) {
    static_cast<Tmais&>(d).Button1->click();
    return 0;
  });
  // Drops what was recorded while the list was opening, so the checks below see only the click.
  ui.clear();
  list.BitBtn5->click();
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Selecione um pedido")});
  EXPECT_TRUE(ui.texts(UiEvent::Kind::ShowModal).isEmpty());
  // An empty order id read as a number gives 0, so a log row written without a selection would be
  // found under that id.
  EXPECT_TRUE(logRows(0).empty());
}

TEST_F(FreightProgrammingWindow, EveryActionOnOneOrderAsksForOneWhenNoneIsSelected) {
  const qint64 id = insertOrder(testDb(), {.more = kOrder});
  // Eleven codes, but not those of BitBtn3, BitBtn7, BitBtn25 and excluir: 1332, 1495, 1619 and
  // 1326 are absent. These buttons must still answer with "Selecione um pedido", which shows that
  // the selection is checked before the permission.
  TPrincipal& list = listOn(id, QStringLiteral("13251327133114491450148915031570160816091610"));
  list.DBGrid1->setCurrentIndex(QModelIndex());
  ASSERT_TRUE(list.currentOrderId().isEmpty());
  for (const char* name : {"Editar", "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn5", "BitBtn7", "BitBtn8", "BitBtn10",
                           "BitBtn12", "BitBtn18", "BitBtn21", "BitBtn23", "BitBtn24", "BitBtn25", "excluir"}) {
    auto* button = list.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(button) << name;
    // Cleared for each button, so a message from the previous one cannot pass for this one's.
    ui.clear();
    button->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Selecione um pedido")}) << name;
    EXPECT_TRUE(ui.texts(UiEvent::Kind::ShowModal).isEmpty()) << name;
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Question).isEmpty()) << name;
  }
  EXPECT_TRUE(logRows(0).empty());
  // The order that was in the list but not selected must not have been acted on by any of the
  // buttons.
  EXPECT_EQ(order(id, "status").toString(), QStringLiteral("D"));
}

}  // namespace
