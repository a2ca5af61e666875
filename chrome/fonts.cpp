#include "fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

void InstallDesignFonts() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));
    // Starts from the current font so that only the family changes, not the size.
    QFont standard = QApplication::font();
    standard.setFamily(QStringLiteral("MS Sans Serif"));
    QApplication::setFont(standard);
}

QFont FontAsInstalled(const QFont& font) {
    const QFontInfo matched(font);
    QFont installed(matched.family());
    installed.setStyleName(matched.styleName());
    installed.setBold(matched.bold());
    installed.setItalic(matched.italic());
    installed.setPointSizeF(matched.pointSizeF());
    return installed;
}
