#pragma once

#include <QString>

class QVariant;

// A field's text as the lists show it: empty for null, Brazilian decimal comma without
// thousands separators, dates as dd/mm/yyyy, date-times as dd/mm/yyyy hh:mm:ss (the time
// left out at midnight).
QString fieldText(const QVariant& value);
