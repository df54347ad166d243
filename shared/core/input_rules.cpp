#include "shared/core/input_rules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <functional>

namespace {

// Checks what the user brings into an edit, key by key, before the edit takes it; so what
// the edit already holds never decides what may be added.
class InputFilter : public QObject {
public:
  explicit InputFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {
    setObjectName(QStringLiteral("inputFilter"));
    edit->installEventFilter(this);
  }

  static InputFilter& of(QLineEdit* edit) {
    auto* existing = edit->findChild<QObject*>(QStringLiteral("inputFilter"), Qt::FindDirectChildrenOnly);
    return existing ? *static_cast<InputFilter*>(existing) : *new InputFilter(edit);
  }

  void acceptOnly(const QString& characterClass) {
    const QRegularExpression accepted(QStringLiteral("^%1$").arg(characterClass));
    accepts_ = [accepted](QChar c) { return accepted.match(QString(c)).hasMatch(); };
  }
  void limitTo(int count) { limit_ = count; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_)
      return false;
    switch (event->type()) {
    case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: return !takes(static_cast<QInputMethodEvent*>(event)->commitString());
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (takes(drop->mimeData()->text()))
        return false;
      drop->acceptProposedAction();
      return true;
    }
    case QEvent::ContextMenu: contextMenu(static_cast<QContextMenuEvent*>(event)); return true;
    default: return false;
    }
  }

private:
  bool keyPress(QKeyEvent* key) {
    if (key->matches(QKeySequence::Paste)) {
      paste();
      return true;
    }
    const QString typed = key->text();
    // Editing and moving keys carry no printable text.
    if (typed.isEmpty() || !std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); }))
      return false;
    return kept(typed) != typed;  // discarded whole: a key is taken or not
  }

  // Lets the edit take a text that needs no filtering; otherwise inserts what is kept of
  // it and answers false, so the caller swallows the original.
  bool takes(const QString& text) {
    const QString keep = kept(text);
    if (keep == text)
      return true;
    edit_->insert(keep);
    return false;
  }
  void paste() { edit_->insert(kept(QApplication::clipboard()->text())); }

  void contextMenu(QContextMenuEvent* event) {
    QMenu* menu = edit_->createStandardContextMenu();
    if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
      pasteAction->disconnect();
      connect(pasteAction, &QAction::triggered, this, [this] { paste(); });
    }
    menu->exec(event->globalPos());
    delete menu;
  }

  // The accepted characters of the text, as many as the room left allows.
  QString kept(const QString& text) const {
    QString keep;
    for (QChar c : text)
      if (c.isPrint() && (!accepts_ || accepts_(c)))
        keep += c;
    if (limit_ >= 0) {
      const int room = limit_ - int(edit_->text().size() - edit_->selectedText().size());
      keep.truncate(qMax(room, 0));
    }
    return keep;
  }

  QLineEdit* edit_;
  std::function<bool(QChar)> accepts_;
  int limit_ = -1;
};

}  // namespace

void upperCaseInput(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    // setText below emits textChanged again; that nested call finds nothing left to change and
    // stops here.
    if (upper == text)
      return;
    // Upper case can be longer ("ß" becomes "SS"): the cursor stays after what it followed.
    const int cursor = int(text.left(edit->cursorPosition()).toUpper().size());
    edit->setText(upper);
    // setText leaves the cursor at the end; one placed after "aß" in "aßb" goes from 2 to 3 in
    // "ASSB".
    edit->setCursorPosition(cursor);
  });
}

void digitsOnly(QLineEdit* edit) { InputFilter::of(edit).acceptOnly(QStringLiteral("[0-9]")); }

void digitsAndComma(QLineEdit* edit) { InputFilter::of(edit).acceptOnly(QStringLiteral("[0-9,]")); }

void digitsAndDot(QLineEdit* edit) { InputFilter::of(edit).acceptOnly(QStringLiteral("[0-9.]")); }

void plainText(QLineEdit* edit) { InputFilter::of(edit).acceptOnly(QStringLiteral("[A-Za-z0-9 !#&*,./@_-]")); }

void typingLimit(QLineEdit* edit, int count) { InputFilter::of(edit).limitTo(count); }
