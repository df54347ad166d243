#pragma once

#include <QString>

class ScriptedUi;

// The next report preview shown saves its report as this PDF with its own "Salvar PDF".
void savePreviewAs(ScriptedUi& ui, const QString& pdf);
