#pragma once

#include <QDialog>

// The document manager: creates one document of the store and uploads its file.
class Tcad_pattipoobjeto : public QDialog {
  Q_OBJECT

public:
  explicit Tcad_pattipoobjeto(QWidget* parent = nullptr);
};
