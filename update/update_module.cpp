/*
 * Exports the window's factory under an unmangled name, matching kUpdateModuleFactory.
 */
#include "update_module.h"

#include "tfactualizar.h"

extern "C" __attribute__((visibility("default"))) QDialog* TecleonMakeUpdateWindow(
    QWidget* parent) {
    return new TFActualizar(parent);
}
