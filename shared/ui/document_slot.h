#pragma once

#include <functional>

class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class WaitPanel;
struct NewDocumentPreset;

// A document slot of a window: the identifier edit, the document's name beside it and
// its buttons; a window without "..." or "Novo Doc" leaves them null.
struct DocumentSlot {
  QLineEdit* number;
  QLabel* name;
  QPushButton* pick = nullptr;
  QPushButton* open = nullptr;
  QPushButton* create = nullptr;
};

// The name follows the identifier; "..." picks from the document search; "Abrir doc" runs
// the document viewer with the window's wait panel; "Novo Doc" opens the document manager
// with the preset the window gives at that moment and puts the new identifier in the slot.
void connectDocumentSlot(QObject* window, const DocumentSlot& slot, WaitPanel& panel,
                         std::function<NewDocumentPreset()> preset = {});
