#pragma once

// Opens the page of extra lessons under the home page in the browser; no window of ours opens
// and the lesson clock runs on.
void mnuDescargarLeccionesExtraClick();
