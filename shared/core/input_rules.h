#pragma once

class QLineEdit;

// Turns the edit's text to upper case however it arrives: typed, pasted or set in code.
void upperCaseInput(QLineEdit* edit);

// Keys that edits accept: the others are discarded as they are typed.
void digitsOnly(QLineEdit* edit);
void digitsAndComma(QLineEdit* edit);
void digitsAndDot(QLineEdit* edit);
// Unaccented letters, digits, the blank and ! # & * , - . / @ _: no quotes, no line breaks.
void plainText(QLineEdit* edit);
