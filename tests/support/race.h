#pragma once

#include "shared/core/db.h"

#include <QString>
#include <array>
#include <functional>

// Two users acting at the same moment, each in a thread with a connection of his own: user 0
// on the fixtures' server, user 1 on the module's, so that on a cluster they write through
// two nodes. Answers, for each user, the text of an exception his action let through (what
// the error box would show him), or an empty text.
std::array<QString, 2> raceOfTwoUsers(const std::function<void(const Db& db, int user)>& act);
