#pragma once

#include <QVariant>

class QWidget;

// "DANFE" of the order list: the invoice with this number and series printed from its
// stored XML. Writes `arqtrabalho.xml`, the PDF (in the folder the user picks, or the
// working directory) and, with a folder, a copy of the XML; then offers the invoice's
// events, each printed after its question.
void printInvoice(const QVariant& nota, const QVariant& serie, QWidget* parent);
