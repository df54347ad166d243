#pragma once

class QLineEdit;

// Turns the edit's text to upper case however it arrives: typed, pasted or set in code.
void upperCaseInput(QLineEdit* edit);

// Keys that edits accept. A typed key outside the set is discarded, and a paste or a drop
// keeps only the accepted characters, whatever the edit already holds; a text set in code
// (a stored value, a look-up's result) is taken as it is.
void digitsOnly(QLineEdit* edit);
void digitsAndComma(QLineEdit* edit);
void digitsAndDot(QLineEdit* edit);
// Unaccented letters, digits, the blank and ! # & * , - . / @ _: no quotes, no line breaks.
void plainText(QLineEdit* edit);

// Typing, pasting and dropping stop at `count` characters; a longer text set in code stays
// whole, since the column it came from holds it.
void typingLimit(QLineEdit* edit, int count);
