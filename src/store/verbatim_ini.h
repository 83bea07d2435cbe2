#pragma once

#include <QSettings>

namespace korvel {

// A QSettings format that keeps the file plain: "[Section]" headers and
// "key=value" lines, texts as given. Only what would break a line or be lost
// on reading is escaped: a backslash, line breaks, and blanks at either end
// of a text. Lines starting with ";" or "#" are comments. Registered once.
QSettings::Format VerbatimIniFormat();

} // namespace korvel
