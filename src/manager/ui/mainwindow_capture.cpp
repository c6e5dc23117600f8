#include "mainwindow.h"

// Capture window, manual entry and the sender settings window.
void MainWindow::WireCapture() {}

void MainWindow::LoadSenderSettingsAtStart() {}
