#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "private_x_server.h"

// The main of a GoogleTest program whose cases need a Qt application on a private X server;
// server points at that server while they run, and the cases skip themselves without one.
inline int RunTestsOnPrivateXServer(int argc, char** argv, PrivateXServer*& server,
                                    const char* what) {
    ::testing::InitGoogleTest(&argc, argv);
    PrivateXServer xserver;
    server = &xserver;
    std::unique_ptr<QGuiApplication> app;
    if (xserver.Problem().empty()) {
        qputenv("DISPLAY", QByteArray::fromStdString(xserver.Display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        std::printf("%s skipped: %s\n", what, xserver.Problem().c_str());
    }
    const int result = RUN_ALL_TESTS();
    app.reset();
    server = nullptr;
    return result;
}
