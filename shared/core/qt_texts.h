#pragma once

#include <memory>

class QTranslator;

// Qt's own texts (the Yes/No of a question, the file, print and preview dialogs) in
// Brazilian Portuguese while it lives, from Qt's installed translations; without them the
// texts stay as Qt writes them.
class PortugueseQtTexts {
public:
  PortugueseQtTexts();
  ~PortugueseQtTexts();
  PortugueseQtTexts(const PortugueseQtTexts&) = delete;
  PortugueseQtTexts& operator=(const PortugueseQtTexts&) = delete;

private:
  std::unique_ptr<QTranslator> translator_;
};
