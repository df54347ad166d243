/*
 * Keeps Qt's Brazilian Portuguese texts installed for the object's lifetime; when loading fails
 * the pointer is reset, so the destructor has nothing to remove.
 */
#include "shared/core/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

PortugueseQtTexts::PortugueseQtTexts() : translator_(std::make_unique<QTranslator>()) {
  if (translator_->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator_.get());
  else
    translator_.reset();
}

PortugueseQtTexts::~PortugueseQtTexts() {
  if (translator_)
    QCoreApplication::removeTranslator(translator_.get());
}
