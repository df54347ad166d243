#pragma once

#include "reports/certificate_sql.h"
#include "reports/engine/report.h"

#include <QDateTime>

// The quality certificate "CERTIFICADO DE QUALIDADE", portrait A4.
Report certificateReport(const CertificatePrintData& data, const QDateTime& printedAt);
