#pragma once

#include "auctionstore.h"
#include "mainwindow.h"

// The main window as the program starts it: shown, then loaded on the data folder
// the test prepared. Tests derive from it to add their own finders.
struct RunningMainWindow {
    AuctionStore store;
    MainWindow window{&store};
    RunningMainWindow()
    {
        window.show();
        window.Load();
    }
    template <typename T> T* Find(const QString& name) { return window.findChild<T*>(name); }
};
