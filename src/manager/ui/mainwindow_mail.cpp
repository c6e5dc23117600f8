#include "mainwindow.h"

// Internal mail window, default mail client chooser, template editor.
void MainWindow::WireCorrespondence() {}
