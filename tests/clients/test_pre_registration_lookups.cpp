/*
 * Drives the pre-registration form against a local stub of the postal code and registry services
 * and checks what reaches its fields, its messages and log_cliente. A test that reaches a service
 * starts a LookupServer, writes its addresses to quintora.ini with pointAt, and only then opens
 * the form through whileShown, whose callback types and clicks while the dialog is up. A click
 * returns once its look-up has ended, so the checks can follow it directly. Messages and errors
 * gather in ui and are mostly read after the form has closed.
 */
#include "clients/cad_cliente_precadastro.h"
#include "shared/ui/window_registry.h"
#include "tests/support/lookup_server.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include "shared/core/wait_panel.h"
#include <gtest/gtest.h>

namespace {

const QString kCompany = QStringLiteral("11222333000181");
// Given to the stub as its fixed captcha, so that a test can type the right answer without reading
// the picture.
const QString kCaptcha = QStringLiteral("K7P4Q");

// The first company's street is padded with spaces and its CEP is punctuated, so the expected
// values show both being tidied. Its CEP, 14.010-000, becomes 14010000, the one key under "ceps",
// which is how a registry look-up also gets an IBGE code. The second company carries markup in its
// name and status.
QJsonObject data() {
  return QJsonDocument::fromJson(R"({
    "ceps": {
      "14010000": {"logradouro": "Rua Visconde de Inhaúma", "complemento": "até 500", "bairro": "Centro",
                   "localidade": "Ribeirão Preto", "uf": "SP", "ibge": "3543402"}
    },
    "companies": {
      "11222333000181": {"nome": "AGROPECUARIA BOA VISTA LTDA", "fantasia": "BOA VISTA",
                         "logradouro": " RUA DAS PALMEIRAS ", "numero": "120", "complemento": "SALA 2",
                         "bairro": "JARDIM SUMARE", "municipio": "RIBEIRAO PRETO", "uf": "SP",
                         "cep": "14.010-000", "email": "CONTATO@BOAVISTA.COM.BR", "telefone": "(16) 3610-2200",
                         "situacao": "ATIVA"},
      "11444777000161": {"nome": "<b>NOME</b>", "municipio": "RIBEIRAO PRETO", "uf": "SP", "cep": "14010000",
                         "situacao": "<a href=\"http://example.com/x\">ATIVA</a>"}
    }
  })")
      .object();
}

class PreRegistrationLookups : public ModuleFixture {
protected:
  PreRegistrationLookups() : ModuleFixture(QDateTime(QDate(2024, 7, 15), QTime(10, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    // The registry test reads the first log_cliente row of its CNPJ without any ordering, so a row
    // left by another test could be taken for its own.
    TestDatabase::instance().empty({"cliente_precadastro", "cliente", "log_cliente", "mconfig"});
    openModule(QStringLiteral("1324"));
  }

  // quintora.ini of the working directory points the look-ups at the stub.
  static void pointAt(const LookupServer& server, int totalMs = 5000) {
    // WriteOnly truncates the file, so each call replaces the settings of the test before.
    QFile ini(QDir::current().filePath(QStringLiteral("quintora.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The two-argument arg fills %1 and %2 in one pass; the next arg takes the lowest marker left,
    // which is %3.
    ini.write(QStringLiteral("[consultas]\ncep=%1\ncnpj=%2\nconexao_ms=2000\ntotal_ms=%3\n")
                  .arg(server.postalCodeUrl(), server.registryUrl())
                  .arg(totalMs)
                  .toUtf8());
  }

  static Tcad_cliente_precadastro& form() { return windows().get<Tcad_cliente_precadastro>(); }

  // The handler has to be registered before openNew, which is what brings the dialog up. It holds
  // act by reference, so it must run before whileShown returns.
  void whileShown(const QString& cnpjcpf, const std::function<void(Tcad_cliente_precadastro&)>& act) {
    ui.onShow(QStringLiteral("Tcad_cliente_precadastro"), [&](QDialog& window) {
      window.show();
      act(form());
      window.close();
      return 0;
    });
    form().openNew(cnpjcpf);
  }
};

TEST_F(PreRegistrationLookups, TheCepFillsTheAddressAndAnUnknownOneOnlyTheCountry) {
  const LookupServer server(data());
  pointAt(server);
  whileShown(kCompany, [&](Tcad_cliente_precadastro& f) {
    f.cep->setText(QStringLiteral("14010000"));
    f.Button1->click();
    // Street and complement are joined by a space and put in capitals, accented letters included:
    // "até 500" ends the line as "ATÉ 500".
    EXPECT_EQ(f.endereco->text(), QStringLiteral("RUA VISCONDE DE INHAÚMA ATÉ 500"));
    EXPECT_EQ(f.cmun->text(), QStringLiteral("3543402"));
    EXPECT_EQ(f.cidade->text(), QStringLiteral("RIBEIRÃO PRETO"));
    EXPECT_EQ(f.bairro->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(f.uf->currentText(), QStringLiteral("SP"));

    // Emptied so that the 1058 below can only come from the second look-up, whose CEP is not in
    // data(). The address of the first one has to survive it.
    f.cpais->clear();
    f.cep->setText(QStringLiteral("99999999"));
    f.Button1->click();
    EXPECT_EQ(f.endereco->text(), QStringLiteral("RUA VISCONDE DE INHAÚMA ATÉ 500"));
    EXPECT_EQ(f.cpais->text(), QStringLiteral("1058"));
    EXPECT_EQ(f.pais->text(), QStringLiteral("BRASIL"));
  });
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
}

TEST_F(PreRegistrationLookups, AServiceThatDoesNotAnswerInTimeShowsItsMessageAndChangesNothing) {
  LookupServer::Options slow;
  slow.delayMs = 3000;
  const LookupServer server(data(), slow);
  // The stub answers after 3000 ms and the look-up may take 300 in all, so the total runs out long
  // before an answer, and also before the 2000 ms allowed for connecting.
  pointAt(server, 300);
  whileShown(kCompany, [&](Tcad_cliente_precadastro& f) {
    f.cep->setText(QStringLiteral("14010000"));
    f.Button1->click();
    EXPECT_TRUE(f.endereco->text().isEmpty());
    EXPECT_TRUE(f.cpais->text().isEmpty());
  });
  // An assertion rather than an expectation, because front() on an empty list is undefined.
  ASSERT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).front().contains(QStringLiteral("127.0.0.1")))
      << ui.texts(UiEvent::Kind::Error).front().toStdString();
}

TEST_F(PreRegistrationLookups, TheRegistryFillsTheCompanyAndItsStatusReachesTheLog) {
  LookupServer::Options fixed;
  fixed.fixedCaptcha = kCaptcha;
  const LookupServer server(data(), fixed);
  pointAt(server);
  const QString captchaFile = QDir::current().filePath(QStringLiteral("captch.png"));
  whileShown(kCompany, [&](Tcad_cliente_precadastro& f) {
    f.PageControl1->setCurrentIndex(1);
    f.Button2->click();  // no captcha typed yet
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);

    // Removed so that the permissions checked next are those of the picture Button3 writes, not of
    // one left by an earlier step or run.
    QFile::remove(captchaFile);
    f.Button3->click();
    // Qt reports the owner's rights again as the current user's, hence two pairs for one mode,
    // 0600. A right for the group or for others would break the equality.
    EXPECT_EQ(QFile::permissions(captchaFile),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(f.Image2->pixmap().isNull());
    f.EdtCaptcha->setText(kCaptcha);
    // The refused attempt left the form on page 0, so page 1 is chosen again; otherwise the check
    // after the click would hold without the click doing anything. Should the switch fetch a new
    // picture, the fixed captcha still matches the text typed.
    f.PageControl1->setCurrentIndex(1);
    f.Button2->click();
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    EXPECT_EQ(f.nome->text(), QStringLiteral("AGROPECUARIA BOA VISTA LTDA"));
    EXPECT_EQ(f.fantasia->text(), QStringLiteral("BOA VISTA"));
    EXPECT_EQ(f.cep->text(), QStringLiteral("14010000"));
    // The registry's street line and district replace the CEP service's; the IBGE code is the service's.
    EXPECT_EQ(f.endereco->text(), QStringLiteral("RUA DAS PALMEIRAS,120-SALA 2"));
    EXPECT_EQ(f.bairro->text(), QStringLiteral("JARDIM SUMARE"));
    EXPECT_EQ(f.cidade->text(), QStringLiteral("RIBEIRAO PRETO"));
    EXPECT_EQ(f.cmun->text(), QStringLiteral("3543402"));
    EXPECT_EQ(f.email->text(), QStringLiteral("CONTATO@BOAVISTA.COM.BR"));
    EXPECT_EQ(f.telefone->text(), QStringLiteral("(16) 3610-2200"));
    EXPECT_EQ(f.situacao->text(), QStringLiteral("Situação: ATIVA"));

    // The registry's answer in data() has neither of these two values, so they are entered by hand
    // before saving.
    f.contato->setText(QStringLiteral("JOAO"));
    f.tipopag->setCurrentIndex(1);
    f.salvar->click();
  });
  // Compared as a whole list, in order: the first text comes from the click without a captcha, the
  // second from the save, and a further message would fail the test.
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message),
            (QStringList{QStringLiteral("É necessário digitar o captcha."), QStringLiteral("Salvo com sucesso")}));
  SqlQuery log = testDb().prepare(QStringLiteral("SELECT descricao FROM log_cliente WHERE documento = :c"));
  log.bind(QStringLiteral("c"), kCompany).exec();
  ASSERT_TRUE(log.next());
  EXPECT_TRUE(log.value(QStringLiteral("descricao")).toString().endsWith(QStringLiteral("  -  Situação: ATIVA")));
}

// The "Consulta" page opens with the captcha of the CNPJ shown, and the picture's arrival
// moves none of its controls.
TEST_F(PreRegistrationLookups, TheConsultaPageOpensWithItsCaptchaInPlace) {
  const LookupServer server(data());
  pointAt(server);
  whileShown(kCompany, [&](Tcad_cliente_precadastro& f) {
    // QTabWidget signals a page change only when the index differs, so starting from 0 makes the
    // next line a real change.
    f.PageControl1->setCurrentIndex(0);
    f.PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(f.Image2->pixmap().isNull());
    // With the label emptied and the layout settled by processEvents, the button is measured
    // without a picture, and then again once one has arrived. Mapping to the form also catches a
    // shift of a parent widget.
    f.Image2->clear();
    QApplication::processEvents();
    const QPoint before = f.Button3->mapTo(&f, QPoint());
    f.Button3->click();
    QApplication::processEvents();
    EXPECT_FALSE(f.Image2->pixmap().isNull());
    EXPECT_EQ(f.Button3->mapTo(&f, QPoint()), before);
  });
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
}

// The registry's answer is text: markup in it shows as it came, never as a link.
TEST_F(PreRegistrationLookups, MarkupInTheRegistrysAnswerStaysText) {
  LookupServer::Options fixed;
  fixed.fixedCaptcha = kCaptcha;
  const LookupServer server(data(), fixed);
  pointAt(server);
  whileShown(QStringLiteral("11444777000161"), [&](Tcad_cliente_precadastro& f) {
    f.Button3->click();
    f.EdtCaptcha->setText(kCaptcha);
    f.Button2->click();
    EXPECT_EQ(f.situacao->text(), QStringLiteral("Situação: <a href=\"http://example.com/x\">ATIVA</a>"));
    // text() returns the same string in either format, so this is the check that matters: QLabel's
    // default, AutoText, would detect the tags and draw a link.
    EXPECT_EQ(f.situacao->textFormat(), Qt::PlainText);
  });
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
}

// A slow service can be given up on from the panel; the form stays as it was.
TEST_F(PreRegistrationLookups, ALookUpRunsAwayFromTheWindowAndCanBeCancelled) {
  LookupServer::Options slow;
  slow.delayMs = 10000;
  const LookupServer server(data(), slow);
  // The answer would take 10 s and the time limit is 20 s, so the cancel at 1.5 s is what ends the
  // look-up.
  pointAt(server, 20000);
  whileShown(kCompany, [&](Tcad_cliente_precadastro& f) {
    for (QPushButton* button : {f.Button1, f.Button3}) {
      bool painted = false;
      // Both timers are set before the click because the click returns only when the look-up is
      // over. They can fire in between only if events are still processed meanwhile.
      QTimer::singleShot(200, &f, [&] { painted = !f.consultando->isHidden(); });
      QTimer::singleShot(1500, &f, [&] { f.consultando->cancelar->click(); });
      f.cep->setText(QStringLiteral("14010000"));
      button->click();
      EXPECT_TRUE(painted);  // the window ran its events while the service kept silent
      EXPECT_TRUE(f.consultando->isHidden());
    }
    EXPECT_TRUE(f.endereco->text().isEmpty());
    EXPECT_TRUE(f.cpais->text().isEmpty());
    EXPECT_TRUE(f.Image2->pixmap().isNull());
  });
  // Giving up is the user's own choice and is reported neither as a message nor as an error.
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Message).isEmpty());
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty());
}

TEST_F(PreRegistrationLookups, OnlyACompanyCanBeConsulted) {
  // Eleven digits, and a text that is no number at all; a CNPJ such as kCompany has fourteen.
  for (const char* cnpjcpf : {"52998224725", "AB12"}) {
    ui.clear();
    whileShown(QString::fromLatin1(cnpjcpf), [&](Tcad_cliente_precadastro& f) {
      // Filled in so that the refusal cannot be the one for a missing captcha.
      f.EdtCaptcha->setText(kCaptcha);
      f.PageControl1->setCurrentIndex(1);
      f.Button2->click();
      EXPECT_EQ(f.PageControl1->currentIndex(), 1);  // the page stays on "Consulta"
    });
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Só permite consulta de CNPJ")}) << cnpjcpf;
  }
}

}  // namespace
