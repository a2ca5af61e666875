#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

// A part of the program built as a shared module of its own, so that the libraries only it needs
// (libcurl for the update check, Qt PrintSupport for printing) are mapped the first time the
// learner asks for it instead of at every start. The module is never unloaded: windows made by
// its code may live until the program ends.
class OnDemandModule {
  public:
    // fileBase: the module's file name without ".so"; factory: its one extern "C" function;
    // purpose: what the learner cannot use without it, as it reads after "No se puede usar ".
    OnDemandModule(QString fileBase, const char* factory, QString purpose);

    // The factory, the module loaded on the first call; nullptr when the module is missing or
    // does not load, after the learner has been told so in the program's message box.
    template <typename Function>
    Function* Factory() {
        return reinterpret_cast<Function*>(ResolveOrTell());
    }
    // The factory without telling anyone; on failure, why it cannot be had lands in reason.
    QFunctionPointer Load(QString* reason);

  private:
    QFunctionPointer ResolveOrTell();

    const QString fileBase_;
    const char* const factoryName_;
    const QString purpose_;
    QLibrary library_;
    QFunctionPointer factory_ = nullptr;
};

// Where modules are looked for, in order: only TECLEON_MODULES_DIR when it is set (the tests'
// build tree), otherwise beside the program (the build tree and the portable folder), then the
// installed tree's library folder.
QStringList OnDemandModuleFolders();
