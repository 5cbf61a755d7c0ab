/*
 * Converts text between QString and the models' UTF-16 strings; both are UTF-16, so the units pass
 * unchanged.
 */
#include "platform/ui/qt/qt_text.h"

namespace tabulyx::ui::qt {

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace tabulyx::ui::qt
