/*
 * Derives the lessons address from HomePageAddress and hands it to OpenWebAddress.
 */
#include "extra_lessons.h"

#include <QString>

#include "settings.h"
#include "version_check.h"
#include "web_links.h"

void mnuDescargarLeccionesExtraClick() {
    OpenWebAddress(QString::fromStdString(ExtraLessonsAddress(HomePageAddress)));
}
