#pragma once

#include <QString>
#include <optional>

class QSqlRecord;

// What the approval stages read of a pre-registration row.
struct PreRegistrationStage {
  QString status;     // "1" pending, "2" registered
  QString validadoc;  // "X" once the documents were validated
  double limiteauto = 0;  // 0 (or none) = no limit authorised

  static PreRegistrationStage of(const QSqlRecord& row);
};

// The four stage indicators of the list, true = reached (green).
struct StageLights {
  bool pre = false;
  bool doc = false;
  bool limit = false;
  bool registered = false;
};

// Painted from the current row; without one only `pre` can be reached. A key press in
// the grid paints `pre` the other way round.
StageLights stageLights(const std::optional<PreRegistrationStage>& current, bool listHasRows, bool keyPress);

enum class ApprovalStage { Documentation, Limit, Registration };

// The refusal of a stage on the row, checked in the stage's order, or none.
std::optional<QString> approvalRefusal(ApprovalStage stage, const PreRegistrationStage& row, const QString& permi);

// The CNPJ/CPF typed for a new pre-registration, trimmed: more than 11 characters are a
// CNPJ, padded with "0" in front to 14 (or cut to its first 14); 6 to 11 a CPF, padded to
// 11; up to 5 a foreign client's code, kept as it is.
QString newClientKey(const QString& typed);
// The refusal of such a key, or none; a foreign client's code is taken unchecked. A CPF
// with a character that is not a digit throws AppError.
std::optional<QString> newClientKeyRefusal(const QString& key);

// A code of fewer than 6 characters is a foreign client ("cadastro avulso").
bool isForeignClientCode(const QString& cnpjcpf);
