#include "mainwindow.h"

// The detail panel below the grid and the "Websites" menu.
void MainWindow::WireDetailPanel() {}
