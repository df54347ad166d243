/*
 * Tests the address look-up by CEP, the company look-up by CNPJ and the reading of their settings.
 * Most tests start a local LookupServer with the shared JSON data and options for delays, failures
 * or odd answers, then point a service object at its addresses through settingsOf. Results are
 * compared field by field; failures are compared by the message errorOf extracts. Company look-ups
 * go in two steps on the same object: captcha first, then consult with the text of the picture.
 */
#include "clients/company_registry.h"
#include "clients/lookup_settings.h"
#include "clients/postal_code_service.h"
#include "tests/support/files.h"
#include "tests/support/lookup_server.h"
#include "tests/support/qt_printers.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Parsed once, on first use, and shared by the tests. The keys are bare digits, while some tests
// ask with punctuation. Several entries are odd on purpose: an error marker as text, an array in
// place of an address, a number in place of a string, and a company whose status is null.
const QJsonObject& data() {
  static const QJsonObject parsed = QJsonDocument::fromJson(R"({
    "ceps": {
      "01001000": {"logradouro": "Praça da Sé", "complemento": "lado ímpar", "bairro": "Sé",
                   "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"},
      "14025000": {"logradouro": "AVENIDA PRESIDENTE VARGAS", "localidade": "Ribeirão Preto", "uf": "SP"},
      "38400100": {"logradouro": "praca  tubal vilela", "localidade": "Uberlândia", "uf": "MG"},
      "06020000": {"logradouro": "Rodoanel Mário Covas", "localidade": "Osasco", "uf": "SP"},
      "74000000": {"logradouro": "Rua", "localidade": "Goiânia", "uf": "GO"},
      "99999990": {"erro": "true"},
      "99999991": ["not", "an", "address"]
    },
    "companies": {
      "11222333000181": {"nome": "AGROPECUARIA BOA VISTA LTDA", "fantasia": "BOA VISTA",
                         "logradouro": "RUA DAS PALMEIRAS", "numero": 120, "complemento": "SALA 2",
                         "bairro": "CENTRO", "municipio": "RIBEIRAO PRETO", "uf": "SP", "cep": "14010000",
                         "email": "contato@boavista.example.com.br", "telefone": "(16) 3610-2200",
                         "situacao": "ATIVA"},
      "42731986000110": {"status": null, "nome": "SEM SITUACAO LTDA"}
    }
  })").object();
  return parsed;
}

const QString kCaptcha = QStringLiteral("K7P4Q");
// Punctuated, although the data holds this company under 11222333000181, so each look-up with it
// also covers the punctuated form.
const QString kCompany = QStringLiteral("11.222.333/0001-81");
// Has no entry in the data, which makes it the well-formed number nobody is registered under.
const QString kUnknownCompany = QStringLiteral("60174635000137");

// The total time-out is the part tests vary: 300 ms to give up before a slow answer, 20000 ms to
// make sure something other than the time-out ends the wait.
LookupSettings settingsOf(const LookupServer& server, int totalTimeoutMs = 5000) {
  return {server.postalCodeUrl(), server.registryUrl(), 2000, totalTimeoutMs};
}

// Turns a raised LookupError into its text. A call that returns normally gives "<no error>", which
// matches none of the expected messages, so the assertion fails and shows why. Exceptions of
// unrelated types pass through and fail the test.
template <class Call>
std::string errorOf(Call call) {
  try {
    call();
  } catch (const LookupError& e) {
    return e.text().toStdString();
  }
  return "<no error>";
}

TEST(PostalCodeService, MapsTheAddressAndSplitsOffAKnownStreetType) {
  LookupServer server(data());
  PostalCodeService service(settingsOf(server));

  const auto found = service.search(QStringLiteral("01001-000"));
  // ASSERT rather than EXPECT: the test must stop here, since front() on an empty result is
  // undefined.
  ASSERT_EQ(found.size(), 1u);
  const PostalAddress& a = found.front();
  EXPECT_EQ(a.ibge, QStringLiteral("3550308"));
  EXPECT_EQ(a.complement, QStringLiteral("lado ímpar"));
  EXPECT_EQ(a.district, QStringLiteral("Sé"));
  EXPECT_EQ(a.city, QStringLiteral("São Paulo"));
  EXPECT_EQ(a.state, QStringLiteral("SP"));

  // The type keeps the spelling the service sent, and only the rest becomes the name: "AVENIDA
  // PRESIDENTE VARGAS" gives "AVENIDA" and "PRESIDENTE VARGAS". When no type is split off, the
  // type is empty and the name holds the whole text.
  const struct {
    const char* cep;
    const char* type;
    const char* name;
  } cases[] = {
      {"01001000", "Praça", "da Sé"},
      {"14025000", "AVENIDA", "PRESIDENTE VARGAS"},
      {"38400100", "praca", "tubal vilela"},       // no accent, lower case, doubled blank
      {"06020000", "", "Rodoanel Mário Covas"},    // starts like a type but is none
      {"74000000", "", "Rua"},                      // a type with no name after it stays the name
  };
  for (const auto& c : cases) {
    const auto addresses = service.search(QString::fromLatin1(c.cep));
    ASSERT_EQ(addresses.size(), 1u) << c.cep;
    // The expected texts hold accents and are read as UTF-8; the CEPs above are plain digits, for
    // which Latin-1 is enough.
    EXPECT_EQ(addresses.front().streetType, QString::fromUtf8(c.type)) << c.cep;
    EXPECT_EQ(addresses.front().streetName, QString::fromUtf8(c.name)) << c.cep;
  }
}

TEST(PostalCodeService, UnknownAndIllFormedCepsFindNothing) {
  LookupServer server(data());
  PostalCodeService service(settingsOf(server));
  EXPECT_TRUE(service.search(QStringLiteral("88888888")).empty());  // {"erro": true}
  EXPECT_TRUE(service.search(QStringLiteral("99999990")).empty());  // {"erro": "true"}

  // This stub fails every request, so a CEP that reached it would raise.
  LookupServer failing(data(), {.failStatus = 500});
  // The inputs are nothing at all, seven digits, nine digits, a letter O in place of a zero, and a
  // word. Each must come back empty without a request being made.
  PostalCodeService unasked(settingsOf(failing));
  for (const char* cep : {"", "1400000", "140000000", "14O25-000", "CEP"})
    EXPECT_TRUE(unasked.search(QString::fromLatin1(cep)).empty()) << cep;

  // ViaCEP's answer to a CEP it finds ill-formed.
  LookupServer badRequest(data(), {.failStatus = 400});
  // This CEP does have an entry in the data, so the empty result comes from status 400 alone.
  // Statuses 404 and 500 raise instead, as the next test checks.
  EXPECT_TRUE(PostalCodeService(settingsOf(badRequest)).search(QStringLiteral("14025000")).empty());
}

TEST(PostalCodeService, UnusableAnswersRaiseSayingWhatCameBack) {
  // The last case answers with valid JSON of the wrong shape: the entry for 99999991 is an array,
  // so parsing succeeds and the check for an address has to catch it.
  const struct {
    const char* what;
    LookupServer::Options options;
    const char* cep;
    const char* message;
  } cases[] = {
      {"HTML page", {.malformed = true}, "01001000", "não é JSON"},
      {"server error", {.failStatus = 500}, "01001000", "erro HTTP 500"},
      {"not found", {.failStatus = 404}, "01001000", "erro HTTP 404"},
      {"JSON array", {}, "99999991", "não é um endereço"},
  };
  for (const auto& c : cases) {
    LookupServer server(data(), c.options);
    PostalCodeService service(settingsOf(server));
    const std::string message = errorOf([&] { service.search(QString::fromLatin1(c.cep)); });
    EXPECT_THAT(message, HasSubstr(c.message)) << c.what;
    // Whatever went wrong, the message must also name the settings file.
    EXPECT_THAT(message, HasSubstr("quintora.ini")) << c.what;
  }
}

TEST(LookupTransport, ATimeOutAndARefusedConnectionNameTheHost) {
  LookupServer slow(data(), {.fixedCaptcha = kCaptcha, .delayMs = 3000});
  PostalCodeService postalCodes(settingsOf(slow, 300));
  CompanyRegistry registry(settingsOf(slow, 300));
  QElapsedTimer clock;
  clock.start();
  const std::string expected = "O serviço em 127.0.0.1 não respondeu a tempo";
  EXPECT_THAT(errorOf([&] { postalCodes.search(QStringLiteral("01001000")); }), HasSubstr(expected));
  EXPECT_THAT(errorOf([&] { registry.captcha(kCompany); }), HasSubstr(expected));
  // Two time-outs of 300 ms take about 600 ms. The bound lies below the server's delay of 3000 ms,
  // so waiting out even one answer would fail here.
  EXPECT_LT(clock.elapsed(), 2500);

  LookupServer gone(data());
  // The addresses are taken while the server is running; after stop() nothing listens there and
  // the connection is refused.
  const LookupSettings settings = settingsOf(gone);
  gone.stop();
  EXPECT_THAT(errorOf([&] { PostalCodeService(settings).search(QStringLiteral("01001000")); }),
              HasSubstr("Não foi possível conectar ao serviço em 127.0.0.1"));
}

// Whatever the service sends, no more than the cap is ever kept: a long answer and a small
// compressed one that inflates far past it are refused alike, naming the host.
TEST(LookupTransport, AnAnswerPastTheCapIsRefusedAndACompressedOneIsNotInflatedPastIt) {
  // The first answer announces no length, so its size shows only while it arrives. The second is
  // 256 KB as sent, well under the cap of 2048 KB, so it is refused only if the inflated bytes are
  // counted.
  const struct {
    const char* what;
    LookupServer::Options options;
  } cases[] = {
      {"64 MB without a length", {.hugeMb = 64}},
      {"256 KB of gzip inflating to 256 MB", {.gzipBombMb = 256}},
  };
  const std::string expected = "A resposta do serviço em 127.0.0.1 passou de 2048 KB e foi recusada";
  for (const auto& c : cases) {
    LookupServer server(data(), c.options);
    EXPECT_THAT(errorOf([&] { PostalCodeService(settingsOf(server)).search(QStringLiteral("01001000")); }),
                HasSubstr(expected))
        << c.what;
    EXPECT_THAT(errorOf([&] { CompanyRegistry(settingsOf(server)).captcha(kCompany); }), HasSubstr(expected))
        << c.what;
  }
}

TEST(LookupTransport, TheCancelFlagEndsAWaitingLookUpAtOnce) {
  // The answer would take 10 seconds and the time-out is 20, so only the flag can end the wait
  // within the 5 seconds allowed below.
  LookupServer slow(data(), {.fixedCaptcha = kCaptcha, .delayMs = 10000});
  std::atomic<bool> cancelled{false};
  QElapsedTimer clock;
  clock.start();
  // The flag is raised from a second thread because search blocks this one; the 300 ms let the
  // request get under way first.
  std::thread user([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancelled = true;
  });
  EXPECT_THROW(PostalCodeService(settingsOf(slow, 20000)).search(QStringLiteral("01001000"), &cancelled),
               LookupCancelled);
  user.join();
  // The flag is still set, so this call covers a look-up that is cancelled before it begins.
  EXPECT_THROW(CompanyRegistry(settingsOf(slow, 20000)).captcha(kCompany, &cancelled), LookupCancelled);
  EXPECT_LT(clock.elapsed(), 5000);
}

TEST(CompanyRegistry, TheCaptchaIsAPictureAndItsTextConsults) {
  LookupServer server(data(), {.fixedCaptcha = kCaptcha});
  CompanyRegistry registry(settingsOf(server));

  const QImage picture = QImage::fromData(registry.captcha(kCompany), "PNG");
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(picture.width(), picture.height());
  // The lower-case text with blanks around it must be accepted for K7P4Q. The captcha call above
  // has to come first, since the consultation answers that picture.
  const std::optional<RegistryAnswer> company = registry.consult(kCompany, QStringLiteral(" k7p4q "));
  ASSERT_TRUE(company.has_value());
  EXPECT_EQ(company->name, QStringLiteral("AGROPECUARIA BOA VISTA LTDA"));
  EXPECT_EQ(company->tradeName, QStringLiteral("BOA VISTA"));
  EXPECT_EQ(company->street, QStringLiteral("RUA DAS PALMEIRAS"));
  EXPECT_EQ(company->number, QStringLiteral("120"));  // a number in the JSON
  EXPECT_EQ(company->complement, QStringLiteral("SALA 2"));
  EXPECT_EQ(company->district, QStringLiteral("CENTRO"));
  EXPECT_EQ(company->city, QStringLiteral("RIBEIRAO PRETO"));
  EXPECT_EQ(company->state, QStringLiteral("SP"));
  EXPECT_EQ(company->cep, QStringLiteral("14010000"));
  EXPECT_EQ(company->email, QStringLiteral("contato@boavista.example.com.br"));
  EXPECT_EQ(company->telephone, QStringLiteral("(16) 3610-2200"));
  EXPECT_EQ(company->status, QStringLiteral("ATIVA"));

  // The first captcha is used up, so a new one is fetched. An unknown company is an empty answer,
  // not an error.
  registry.captcha(kUnknownCompany);
  EXPECT_FALSE(registry.consult(kUnknownCompany, kCaptcha).has_value());
}

// The steps build on each other: each consultation uses up the captcha fetched before it, so their
// order matters.
TEST(CompanyRegistry, RefusalsRaiseTheServiceMessage) {
  LookupServer server(data(), {.fixedCaptcha = kCaptcha});
  CompanyRegistry registry(settingsOf(server));

  registry.captcha(kCompany);
  // Sent encoded: the '#' belongs to the text and does not end the address before it.
  EXPECT_EQ(errorOf([&] { registry.consult(kCompany, QStringLiteral("K7P4Q#")); }), "Captcha inválido");
  // A captcha serves one consultation, right or wrong.
  EXPECT_THAT(errorOf([&] { registry.consult(kCompany, kCaptcha); }), HasSubstr("Captcha expirado"));
  // Differs from the known company only in the last digit, 2 for 1, which makes the check digits
  // wrong. The captcha itself is still handed out; the refusal comes with the consultation.
  registry.captcha(QStringLiteral("11222333000182"));
  EXPECT_THAT(errorOf([&] { registry.consult(QStringLiteral("11222333000182"), kCaptcha); }),
              HasSubstr("CNPJ inválido"));
  // The captcha's session lives in the cookie of the object that asked for it.
  registry.captcha(kCompany);
  CompanyRegistry stranger(settingsOf(server));
  EXPECT_THAT(errorOf([&] { stranger.consult(kCompany, kCaptcha); }), HasSubstr("Captcha expirado"));
  // The stranger's failed attempt did not use up this object's captcha, which still serves its one
  // consultation.
  EXPECT_TRUE(registry.consult(kCompany, kCaptcha).has_value());
}

TEST(CompanyRegistry, UnusableAnswersRaiseSayingWhatCameBack) {
  const struct {
    const char* what;
    LookupServer::Options options;
    const char* captchaMessage;
    const char* consultMessage;
  } cases[] = {
      {"HTML page", {.fixedCaptcha = kCaptcha, .malformed = true}, "não é uma imagem PNG", "não é um objeto JSON"},
      {"server error", {.fixedCaptcha = kCaptcha, .failStatus = 500}, "erro HTTP 500", "erro HTTP 500"},
  };
  // The consultation is tried even though the captcha failed, so each of the two steps is shown to
  // check its own answer.
  for (const auto& c : cases) {
    LookupServer server(data(), c.options);
    CompanyRegistry registry(settingsOf(server));
    EXPECT_THAT(errorOf([&] { registry.captcha(kCompany); }), HasSubstr(c.captchaMessage)) << c.what;
    EXPECT_THAT(errorOf([&] { registry.consult(kCompany, kCaptcha); }), HasSubstr(c.consultMessage)) << c.what;
  }

  LookupServer server(data(), {.fixedCaptcha = kCaptcha});
  CompanyRegistry registry(settingsOf(server));
  // This entry has a name but a null "status" and no "situacao". Such an answer must raise, unlike
  // the unknown company, which gives an empty result.
  registry.captcha(QStringLiteral("42731986000110"));
  EXPECT_THAT(errorOf([&] { registry.consult(QStringLiteral("42731986000110"), kCaptcha); }),
              HasSubstr("não traz a situação"));
}

TEST(CompanyRegistry, WithoutAnAddressItSaysWhereToSetOne) {
  CompanyRegistry registry(LookupSettings{});
  // No server runs here. The consultation must give the same message although no captcha was
  // fetched, so the missing address is reported ahead of a missing captcha.
  for (const std::string& message : {errorOf([&] { registry.captcha(kCompany); }),
                                     errorOf([&] { registry.consult(kCompany, kCaptcha); })}) {
    EXPECT_THAT(message, HasSubstr("Consulta de CNPJ não configurada"));
    EXPECT_THAT(message, HasSubstr("quintora.ini"));
  }
}

TEST(LookupSettings, ReadsSectionConsultasAndFallsBackToTheDefaults) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("quintora.ini"));
  // Read before the file is written, so these are the values for a missing file: a default address
  // for CEPs, none for companies.
  const LookupSettings missing = readLookupSettings(path);
  EXPECT_EQ(missing.postalCodeUrl, QStringLiteral("https://viacep.com.br/ws/"));
  EXPECT_TRUE(missing.registryUrl.isEmpty());
  EXPECT_EQ(missing.connectTimeoutMs, 10000);
  EXPECT_EQ(missing.totalTimeoutMs, 30000);

  writeFile(path, "[consultas]\ncep=http://127.0.0.1:8080/ws/\ncnpj=http://127.0.0.1:8080/cnpj/\n"
                  "conexao_ms=1500\ntotal_ms=4000\n");
  const LookupSettings given = readLookupSettings(path);
  EXPECT_EQ(given.postalCodeUrl, QStringLiteral("http://127.0.0.1:8080/ws/"));
  EXPECT_EQ(given.registryUrl, QStringLiteral("http://127.0.0.1:8080/cnpj/"));
  EXPECT_EQ(given.connectTimeoutMs, 1500);
  EXPECT_EQ(given.totalTimeoutMs, 4000);

  // A time-out of nothing, zero or below would never wait or never end.
  writeFile(path, "[consultas]\ncep=\nconexao_ms=rapido\ntotal_ms=-5\n[outra]\ncnpj=http://x/\n");
  // Each bad value falls back on its own: the empty address to the default, "rapido" to 10000 and
  // -5 to 30000. The cnpj line stands under another section and must not be picked up.
  const LookupSettings wrong = readLookupSettings(path);
  EXPECT_EQ(wrong.postalCodeUrl, QStringLiteral("https://viacep.com.br/ws/"));
  EXPECT_TRUE(wrong.registryUrl.isEmpty());
  EXPECT_EQ(wrong.connectTimeoutMs, 10000);
  EXPECT_EQ(wrong.totalTimeoutMs, 30000);
}

}  // namespace
