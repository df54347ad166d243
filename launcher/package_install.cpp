#include "launcher/package_install.h"

#include "launcher/install_layout.h"
#include "platform/ui.h"

namespace {

// pkexec's answers when no consent was given: the dialog was dismissed (126), or the
// password was wrong or nobody could be asked (127). The helper never uses them.
constexpr int kDismissed = 126;
constexpr int kNotAuthorised = 127;

const QString kHelperPrefix = QStringLiteral("instalar-atualizacao: ");

// The helper ends every refusal with one line of its own.
QString lastLine(const QString& output) {
  const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QString line = lines.isEmpty() ? QString() : lines.last().trimmed();
  if (line.startsWith(kHelperPrefix))
    line = line.mid(kHelperPrefix.size());
  return line;
}

}  // namespace

ProgramRun installPackage(const QString& package, const QString& signature) {
  // Both by their full paths: polkit's rule names the helper so, and the user's PATH
  // must not choose what asks for the administrator's password.
  return ui().runProgram(QStringLiteral("/usr/bin/pkexec"), {packageInstallerPath(), package, signature});
}

InstallOutcome installOutcome(const ProgramRun& run) {
  if (!run.started)
    return {false, QStringLiteral("Não foi possível pedir a autorização do administrador (pkexec) para instalar a "
                                  "atualização: nada foi instalado.")};
  if (run.exitCode == 0)
    return {true, QStringLiteral("A atualização do Lanvero foi instalada. Abra o Lanvero novamente para usar a nova "
                                 "versão.")};
  if (run.exitCode == kDismissed || run.exitCode == kNotAuthorised)
    return {false, QStringLiteral("A instalação da atualização não foi autorizada pelo administrador: nada foi "
                                  "instalado.")};
  if (run.exitCode < 0)
    return {false, QStringLiteral("A atualização não foi instalada: o instalador foi interrompido.")};
  const QString why = lastLine(run.errorOutput);
  return {false, why.isEmpty()
                     ? QStringLiteral("A atualização não foi instalada (o instalador terminou com o código %1).")
                           .arg(run.exitCode)
                     : QStringLiteral("A atualização não foi instalada: %1").arg(why)};
}
