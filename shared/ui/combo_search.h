#pragma once

#include <QString>

class QComboBox;

// Index of the first item that begins with the text (case-sensitive), or -1.
int comboItemIndex(const QComboBox& combo, const QString& text);
