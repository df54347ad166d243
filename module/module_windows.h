#pragma once

#include <QHash>
#include <QStringList>

class QDialog;
struct Session;

// The one instance of every window class of the module for an entry call: created in the
// module's creation order, registered for the windows to reach each other, handed the
// session, with each subsystem's entries for the others registered, and freed in the
// module's freeing order.
class ModuleWindows {
public:
  explicit ModuleWindows(const Session& session);
  ~ModuleWindows();
  ModuleWindows(const ModuleWindows&) = delete;
  ModuleWindows& operator=(const ModuleWindows&) = delete;

  // Class names in the order they were created.
  const QStringList& created() const { return created_; }

private:
  QStringList created_;
  QHash<QString, QDialog*> owned_;
};
