#include "fonts.h"

#include <QApplication>
#include <QFont>

void InstallDesignFonts() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));
    QFont standard = QApplication::font();
    standard.setFamily(QStringLiteral("MS Sans Serif"));
    QApplication::setFont(standard);
}
