#include "tests/reports/pdf_text.h"

#include <QProcess>
#include <gtest/gtest.h>

QString pdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
    ADD_FAILURE() << "pdftotext failed: " << pdftotext.readAllStandardError().toStdString();
  return withoutBlanks(QString::fromUtf8(pdftotext.readAllStandardOutput()));
}

QString withoutBlanks(QString text) { return text.remove(u' '); }
