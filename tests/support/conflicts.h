#pragma once

#include <QString>

// Makes the next `times` statements of kind `event` (UPDATE, INSERT) on `table` fail as a
// statement or commit that lost to another transaction does (error 1213; or another
// server error, such as 1062 for a key another user took), through a trigger; the trigger
// goes at the end of the scope.
class InjectedConflicts {
public:
  InjectedConflicts(const QString& table, const QString& event, int times, int error = 1213);
  ~InjectedConflicts();
  InjectedConflicts(const InjectedConflicts&) = delete;
  InjectedConflicts& operator=(const InjectedConflicts&) = delete;

  // How many of the failures are still to come.
  int left() const;

private:
  QString trigger_;
};
