#include "shared/ui/form_controls.h"

#include "platform/clock.h"
#include "shared/core/input_rules.h"
#include "shared/core/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Tab leaves the date for the next control, as in every other field, instead of walking
// through its day, month and year. A click or the focus selects the day, month or year
// under the cursor, so that typed digits replace it: a full section takes no more digits.
class DateField final : public QDateEdit {
public:
  explicit DateField(QWidget* parent) : QDateEdit(parent) { lineEdit()->installEventFilter(this); }

protected:
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
  void focusInEvent(QFocusEvent* event) override {
    QDateEdit::focusInEvent(event);
    setSelectedSection(currentSection());
  }
  // A click lands on the inner edit, which places the cursor once it has handled it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!lineEdit()->hasSelectedText())
              setSelectedSection(currentSection());
          },
          Qt::QueuedConnection);
    return QDateEdit::eventFilter(watched, event);
  }
};

}  // namespace

QLineEdit* upperEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = named<QLineEdit>(parent, name);
  typingLimit(edit, maxLength);
  upperCaseInput(edit);
  // Long texts scroll inside the edit, but a good part of them stays in view.
  showCharacters(edit, qMin(maxLength, 20));
  return edit;
}

// Adds up the digits' width, the frame on both sides, the inner margin and the text margins. With
// 20 digits of 7 pixels, a frame of 1 and no text margins that is 140 + 2 + 4 = 146 pixels. The
// font is measured at the call, so a later font change needs another call.
void showCharacters(QLineEdit* edit, int count) {
  const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
  const QMargins margins = edit->textMargins();
  // The edit's own inner margin is 2 pixels on each side.
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(count, QLatin1Char('0'))) + 2 * frame + 4 +
                        margins.left() + margins.right());
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
  auto* date = named<DateField>(parent, name);
  date->setCalendarPopup(true);
  date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // A picker nobody set holds today, never the widget's own default of the year 2000.
  date->setDate(currentClock().now().date());
  return date;
}

QComboBox* dropDown(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = named<QComboBox>(parent, name);
  combo->addItems(items);
  return combo;
}

const QStringList& brazilianStates() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QStringList states = {
      QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
      QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
      QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
      QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
      QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
      QStringLiteral("SE"), QStringLiteral("TO")};
  return states;
}

QHBoxLayout* lookupRow(QLineEdit* edit, QPushButton* button, QLabel* name) {
  // The row has no parent yet; the caller must add it to a layout, which then owns it.
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  row->addWidget(button);
  // The stretch gives the spare width to the name.
  row->addWidget(name, 1);
  return row;
}
