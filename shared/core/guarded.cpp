/*
 * Rethrows the stored exception to sort it by type; AppError is caught first because it is also a
 * std::exception.
 */
#include "shared/core/guarded.h"

#include "platform/ui.h"
#include "shared/core/errors.h"

void showUncaughtError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AppError& e) {
    ui().error(e.text());
  } catch (const std::exception& e) {
    ui().error(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ui().error(QStringLiteral("Erro inesperado"));
  }
}
