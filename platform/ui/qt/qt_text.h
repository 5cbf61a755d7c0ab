// Qt text from the UTF-16 the models hold, and back.
#pragma once
#include <string>

#include <QString>

namespace tabulyx::ui::qt {

QString ToQString(const std::u16string& text);
std::u16string FromQString(const QString& text);

}  // namespace tabulyx::ui::qt
