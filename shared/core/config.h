#pragma once

#include <QString>

class Db;

// The trimmed `valor` of the `mconfig` row with this code; empty when there is none.
QString readConfig(const Db& db, int code);
