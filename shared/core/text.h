#pragma once

#include <QString>

// Removes leading and trailing blanks and control characters (everything up to U+0020).
QString trimBlanks(const QString& text);

// Trims the text; cuts it to its first `width` characters, or adds `pad` (width - length)
// times in front of it or behind it.
QString padOrCut(const QString& text, int width, bool padInFront, const QString& pad);

// True when `text` holds `part`, letters compared in upper case.
bool containsIgnoringCase(const QString& part, const QString& text);

// The text between the first start marker found at or after `startPosition` and the next
// end marker beginning before `endPosition` (1-based; 0 means the text's length). Markers
// are compared ignoring case; empty when either is not found in range.
QString textBetween(const QString& startMarker, const QString& endMarker, int startPosition,
                    int endPosition, const QString& text);

// The characters of `text`, in order, that occur in `set` (keep) or that do not (drop).
QString keepOrDrop(const QString& text, const QString& set, bool keep);

// Pads every dotted part to three digits: 1.2.10 becomes 001.002.010.
QString padDottedCode(const QString& code);
