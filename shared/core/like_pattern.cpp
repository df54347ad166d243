/*
 * Puts a backslash before typed wildcards and backslashes, and only then adds the outer %, so "5%"
 * becomes "%5\%%" or "5\%%".
 */
#include "shared/core/like_pattern.h"

namespace {

// LIKE's own wildcards and its escape character.
QString escapedForLike(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (QChar c : text) {
    if (c == u'\\' || c == u'%' || c == u'_')
      escaped += u'\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

QString likeContaining(const QString& text) { return u'%' + escapedForLike(text) + u'%'; }

QString likeStartingWith(const QString& text) { return escapedForLike(text) + u'%'; }
