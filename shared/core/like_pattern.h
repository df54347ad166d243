#pragma once

#include <QString>

// LIKE patterns for text the user typed: its %, _ and \ match literally, as typed.
QString likeContaining(const QString& text);
QString likeStartingWith(const QString& text);
