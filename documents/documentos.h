#pragma once

#include "shared/ui/module_routes.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class WaitPanel;

// The documents attached to an order, each of which can be opened from here.
class Tdocumentos : public QDialog {
  Q_OBJECT

public:
  static constexpr std::size_t kSlots = ModuleRoutes::kOrderDocumentSlots;

  explicit Tdocumentos(QWidget* parent = nullptr);

  // Fills the slots with the order's document identifiers and shows the window.
  void showDocuments(const std::array<QString, kSlots>& identifiers);

  std::array<QLineEdit*, kSlots> docs;
  std::array<QLabel*, kSlots> docNames;
  std::array<QPushButton*, kSlots> openButtons;
  QPushButton* Button2;
  WaitPanel* Panel3;

protected:
  void showEvent(QShowEvent* event) override;
};
