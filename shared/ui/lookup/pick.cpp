#include "shared/ui/lookup/pick.h"

#include "platform/ui.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

void pickInto(QDialog& dialog, QLineEdit& target) {
  try {
    ui().showModal(dialog);
  } catch (...) {
    target.clear();
    throw;
  }
  const auto* picked = dialog.findChild<QLabel*>(QStringLiteral("selecionado"));
  // A cancelled pick keeps what the field held: a document slot emptied here would be
  // released by the next save.
  if (picked && picked->text().isEmpty())
    return;
  target.setText(picked ? picked->text() : QString());
}
