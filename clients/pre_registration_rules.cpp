/*
 * Holds the rules of the pre-registration without touching the database or the screen.
 * PreRegistrationStage::of() takes from a row the values on which the stage lights and the
 * approval refusals are decided. The remaining functions normalise and check the key of a new
 * client by its length.
 */
#include "clients/pre_registration_rules.h"

#include "shared/core/check_digits.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/text.h"

#include <QSqlRecord>
#include <QVariant>

namespace {

const QString kAlreadyRegistered = QStringLiteral("Cliente já cadastrado");

}  // namespace

// A NULL limit reads as 0, which the rules below treat as no limit authorised.
PreRegistrationStage PreRegistrationStage::of(const QSqlRecord& row) {
  return {row.value(QStringLiteral("status")).toString(), row.value(QStringLiteral("Validadoc")).toString(),
          row.value(QStringLiteral("limiteauto")).toDouble()};
}

StageLights stageLights(const std::optional<PreRegistrationStage>& current, bool listHasRows, bool keyPress) {
  StageLights lights;
  lights.pre = keyPress ? !listHasRows : listHasRows;
  if (!current)
    return lights;
  // Each light reads its own column, so one can be lit while an earlier one is not.
  lights.doc = current->validadoc == QStringLiteral("X");
  lights.limit = current->limiteauto != 0;
  lights.registered = current->status.toInt() != 1;
  return lights;
}

// The state of the row is tested before the permission, so a user who lacks the permission still
// learns first what the row is missing. Registration does not read validadoc: it asks for a limit,
// and the Limit stage refuses a row whose documents are not validated.
std::optional<QString> approvalRefusal(ApprovalStage stage, const PreRegistrationStage& row, const QString& permi) {
  const bool pending = row.status == QStringLiteral("1");
  switch (stage) {
  case ApprovalStage::Documentation:
    if (!pending)
      return kAlreadyRegistered;
    if (!hasPermission(permi, permission::kValidateDocumentation))
      return kNoPermission;
    return std::nullopt;
  case ApprovalStage::Limit:
    if (!pending)
      return kAlreadyRegistered;
    if (row.validadoc != QStringLiteral("X"))
      return QStringLiteral("Documentos não validados !!");
    if (!hasPermission(permi, permission::kAuthoriseCreditLimit))
      return kNoPermission;
    return std::nullopt;
  case ApprovalStage::Registration:
    // The missing limit is reported first, even on a registered row.
    if (row.limiteauto == 0)
      return QStringLiteral("Falta Informar o Limite autorizado !!");
    if (!pending)
      return kAlreadyRegistered;
    if (!hasPermission(permi, permission::kRegisterClient))
      return kNoPermission;
    return std::nullopt;
  }
  return std::nullopt;
}

// "123456789" becomes "00123456789", the 12 characters "345678000195" become "00345678000195", and
// "12345" stays as it is.
QString newClientKey(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.size() > 11)
    return padOrCut(text, 14, true, QStringLiteral("0"));
  if (text.size() > 5)
    return padOrCut(text, 11, true, QStringLiteral("0"));
  return text;
}

// Expects a key from newClientKey() and uses the same length bounds, 5 and 11. The length is
// tested first in each condition, so a short code never reaches the check digits.
std::optional<QString> newClientKeyRefusal(const QString& key) {
  if (key.isEmpty())
    return QStringLiteral("CNPJ/CPF e branco invalido");
  if (key.size() > 11 && !isValidCnpj(key))
    return QStringLiteral("cnpj invalido !");
  if (key.size() > 5 && key.size() <= 11 && !isValidCpf(key))
    return QStringLiteral("CPF invalido !");
  return std::nullopt;
}

bool isForeignClientCode(const QString& cnpjcpf) { return cnpjcpf.size() < 6; }
