#include "clients/cliente_precadastro.h"

#include "shared/core/module_db.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/window_registry.h"

Tcliente_precadastro::Tcliente_precadastro(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("cliente_precadastro"));
  setWindowTitle(QStringLiteral("Cliente pré cadastro"));
}

void Tcliente_precadastro::loggeral(const QString& documento, const QString& tipo, const QString&,
                                    const QString& descricao) {
  writeClientLog(moduleDb(), windows().session().login.usuario, {documento, tipo, descricao});
}
