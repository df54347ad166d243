#include "documents/documentos.h"

Tdocumentos::Tdocumentos(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("documentos"));
  setWindowTitle(QStringLiteral("Documentos"));
}
