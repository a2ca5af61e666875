/*
 * Each address goes through OpenWebAddress, which drops the result of openUrl; mail differs only
 * in its mailto: scheme.
 */
#include "web_links.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "settings.h"

void OpenWebAddress(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

void OpenHomePage() { OpenWebAddress(QString::fromUtf8(HomePageAddress)); }

void OpenMailTo() {
    OpenWebAddress(QStringLiteral("mailto:") + QString::fromUtf8(ContactEmailAddress));
}
